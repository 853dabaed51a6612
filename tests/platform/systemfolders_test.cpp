/*
 * Checks where the special folders resolve. Preferences and Temporary must be existing absolute
 * directories with no trailing separator, and Root must be an existing volume root. On Win32,
 * Preferences follows APPDATA only when it names an existing absolute folder; otherwise it falls
 * back to the shell's value. On POSIX, Preferences follows an absolute XDG_CONFIG_HOME, creating
 * it and dropping its trailing slash, or else uses HOME/.config. Temporary follows TMPDIR when
 * TMPDIR is a folder, or else "/tmp". Each variable is changed through a guard whose destructor
 * restores the previous value.
 */
#include "platform/systemfolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <stdlib.h>
#include <unistd.h>
#endif

namespace ql::platform {
namespace {
namespace fs = std::filesystem;


TEST(SpecialFolders, AreExistingAbsoluteFolders) {
  for (SpecialFolder folder : {SpecialFolder::Preferences, SpecialFolder::Temporary}) {
    const std::string path = SpecialFolderPath(folder);
    SCOPED_TRACE(path);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(IsAbsolutePath(path.c_str()));
    EXPECT_TRUE(fs::is_directory(path));
    // The size check exempts the POSIX root "/", which is a lone separator.
    EXPECT_FALSE(path.size() > 1 && (path.back() == '/' || path.back() == '\\'));
  }
}

TEST(SpecialFolders, TheRootIsAVolumeRootThatExists) {
  const std::string root = SpecialFolderPath(SpecialFolder::Root);
  SCOPED_TRACE(root);
#if defined(_WIN32)
  // The Win32 root is a bare drive such as "C:", with no backslash.
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(root[1], ':');
#else
  EXPECT_EQ(root, "/");
#endif
  EXPECT_TRUE(IsVolumeRoot(root.c_str()));
  EXPECT_TRUE(PathExists(root.c_str(), true));
}

#if defined(_WIN32)
// Sets APPDATA for one test and puts the old value back.
class AppData {
 public:
  explicit AppData(const std::wstring& value) {
    wchar_t old[MAX_PATH + 1];
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", old, MAX_PATH + 1);
    // GetEnvironmentVariableW returns 0 when the variable is unset, and the needed size when the
    // value does not fit the buffer. So only a value that was read whole is restored; in any other
    // case the destructor removes the variable.
    had_ = n > 0 && n <= MAX_PATH;
    if (had_) old_ = old;
    SetEnvironmentVariableW(L"APPDATA", value.c_str());
  }
  // Passing nullptr to SetEnvironmentVariableW deletes the variable.
  ~AppData() { SetEnvironmentVariableW(L"APPDATA", had_ ? old_.c_str() : nullptr); }
  const std::wstring& old() const { return old_; }

 private:
  std::wstring old_;
  bool had_ = false;
};

TEST(SpecialFolders, PreferencesAreTheFolderAppDataNamesWhenItExists) {
  const fs::path scratch = fs::temp_directory_path() / ("quillon-appdata-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(scratch);
  // The session's own: APPDATA and the shell's folder service agree on it.
  const std::string usual = SpecialFolderPath(SpecialFolder::Preferences);
  {
    AppData named(scratch.wstring());
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Preferences), scratch.string());
  }
  // A relative name (of a folder that exists here) or a missing folder: the
  // shell's folder service.
  const fs::path relative = "quillon-relative-appdata";
  // The folder is created relative to the working directory, so the relative name points at a real
  // folder. Only its being relative can cause it to be rejected.
  fs::create_directories(relative);
  for (const std::wstring& value : {relative.wstring(), (scratch / "missing").wstring()}) {
    AppData named(value);
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Preferences), usual);
  }
  fs::remove_all(relative);
  fs::remove_all(scratch);
}
#else
// Sets an environment variable for one test and puts the old value back.
class Variable {
 public:
  Variable(const char* name, const std::string& value) : name_(name) {
    // The comma operator stores the old value and records that there was one.
    if (const char* old = getenv(name)) old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~Variable() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

class XdgFolders : public testing::Test {
 protected:
  // Each test gets a fresh folder. Removing it first clears anything left by an earlier run under
  // the same process id.
  XdgFolders() : root_(fs::temp_directory_path() / ("quillon-xdg-" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~XdgFolders() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(XdgFolders, PreferencesFollowXdgConfigHomeAndAreCreated) {
  const fs::path config = root_ / "config" / "deeper";
  // The trailing slash is there to check that it gets dropped. "deeper" does not exist yet, so the
  // is_directory check proves the folder was created.
  Variable xdg("XDG_CONFIG_HOME", config.string() + "/");
  EXPECT_EQ(SpecialFolderPath(SpecialFolder::Preferences), config.string());
  EXPECT_TRUE(fs::is_directory(config));
}

TEST_F(XdgFolders, PreferencesFallBackToDotConfigInHome) {
  // A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config.
  Variable xdg("XDG_CONFIG_HOME", "relative/is/ignored");
  Variable home("HOME", root_.string());
  EXPECT_EQ(SpecialFolderPath(SpecialFolder::Preferences), (root_ / ".config").string());
}

TEST_F(XdgFolders, TemporaryFollowsTmpdirWhenItIsAFolder) {
  {
    Variable tmpdir("TMPDIR", root_.string());
    EXPECT_EQ(SpecialFolderPath(SpecialFolder::Temporary), root_.string());
  }
  Variable tmpdir("TMPDIR", (root_ / "missing").string());
  // A TMPDIR that does not exist falls back to "/tmp".
  EXPECT_EQ(SpecialFolderPath(SpecialFolder::Temporary), "/tmp");
}
#endif

}  // namespace
}  // namespace ql::platform
