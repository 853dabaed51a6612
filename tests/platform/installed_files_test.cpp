/*
 * Checks that CreateHiddenFile writes every byte of a new file in the temporary folder, fails for
 * a file that already exists, a missing folder or an empty path, and on Windows sets the hidden
 * attribute. It also checks that DeleteFileAt removes the file and fails once nothing is left.
 */
#include "platform/installed_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/systemfolders.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace ql::platform {
namespace {

std::string TemporaryFile(const char* name) {
  const std::string folder = SpecialFolderPath(SpecialFolder::Temporary);
  // The tick count makes the name differ from run to run, so a file left behind by an earlier run
  // is unlikely to clash.
  const std::string unique = std::string(name) + "-" + std::to_string(TickCount());
  return ChildPath(folder.c_str(), unique.c_str());
}

// Reads one byte at a time. A file that cannot be opened gives an empty vector, just as an empty
// file does, which is why the empty-file test also checks PathExists.
std::vector<uint8_t> Contents(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = fopen(path.c_str(), "rb")) {
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(f);
  }
  return bytes;
}

TEST(InstalledFiles, AreCreatedNewWithAllTheirBytesAndDeleted) {
  const std::string path = TemporaryFile("quillon-installed");
  const std::vector<uint8_t> bytes = {'M', 'Z', 0, 1, 2, 0xFF};
  ASSERT_TRUE(CreateHiddenFile(path.c_str(), bytes.data(), bytes.size()));
  EXPECT_EQ(Contents(path), bytes);
  EXPECT_FALSE(CreateHiddenFile(path.c_str(), bytes.data(), 1)) << "only a new file is created";
  EXPECT_EQ(Contents(path), bytes) << "and the existing one is left alone";
#if defined(_WIN32)
  const DWORD attributes = GetFileAttributesA(path.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
#endif
  EXPECT_TRUE(DeleteFileAt(path.c_str()));
  EXPECT_FALSE(PathExists(path.c_str(), false));
  EXPECT_FALSE(DeleteFileAt(path.c_str())) << "nothing left to delete";
}

TEST(InstalledFiles, AnEmptyFileIsAFile) {
  const std::string path = TemporaryFile("quillon-installed-empty");
  ASSERT_TRUE(CreateHiddenFile(path.c_str(), nullptr, 0));
  EXPECT_TRUE(PathExists(path.c_str(), false));
  EXPECT_TRUE(Contents(path).empty());
  EXPECT_TRUE(DeleteFileAt(path.c_str()));
}

TEST(InstalledFiles, AFolderThatIsNotThereTakesNoFile) {
  // The folder part is itself a fresh temporary name that is never created, so the file has
  // nowhere to go.
  const std::string path = TemporaryFile("quillon-no-such-folder") + "/x.dll";
  const uint8_t byte = 1;
  EXPECT_FALSE(CreateHiddenFile(path.c_str(), &byte, 1));
  EXPECT_FALSE(CreateHiddenFile("", &byte, 1));
  EXPECT_FALSE(DeleteFileAt(""));
}

}  // namespace
}  // namespace ql::platform
