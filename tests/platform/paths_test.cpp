/*
 * Table-driven checks of the path helpers, with one expected-answer table per platform chosen at
 * compile time. Three things are checked: how a path is classified as absolute and as a volume
 * root, how a relative name is resolved against the executable's folder, and how a folder and a
 * name are joined. Resolved paths are expected to lose their trailing separators. A join is
 * expected to put exactly one separator between the folder and the name.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace ql::platform {
namespace {


// One path with the answers expected from IsAbsolutePath and IsVolumeRoot.
struct SyntaxRow {
  const char* path;
  bool absolute;
  bool volumeRoot;
};

#if defined(_WIN32)
// A drive-relative name such as "C:relative" counts as absolute, but "\\rooted" with no drive does
// not. A server name with no share, or an empty server name, is absolute but not a root. A digit
// is not a drive letter.
const SyntaxRow kSyntaxRows[] = {
    {"C:", true, true},
    {"c:\\", true, true},
    {"C:\\dir", true, false},
    {"C:relative", true, false},
    {"\\\\server\\share", true, true},
    {"\\\\server\\share\\", true, true},
    {"\\\\server", true, false},
    {"\\\\server\\share\\dir", true, false},
    {"\\\\\\share", true, false},
    {"elements.txt", false, false},
    {"\\rooted", false, false},
    {"1:", false, false},
};
#else
const SyntaxRow kSyntaxRows[] = {
    {"/", true, true},
    {"/tmp", true, false},
    {"elements.txt", false, false},
    {"./x", false, false},
    {"C:\\x", false, false},
};
#endif

TEST(PathSyntax, TellsAbsolutePathsAndVolumeRoots) {
  for (const SyntaxRow& row : kSyntaxRows) {
    // Names the row's path in any failure, since the loop alone gives no way to tell which row
    // failed.
    SCOPED_TRACE(row.path);
    EXPECT_EQ(IsAbsolutePath(row.path), row.absolute);
    EXPECT_EQ(IsVolumeRoot(row.path), row.volumeRoot);
  }
}

TEST(AbsolutePath, JoinsRelativeNamesToTheExecutablesFolder) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
#if defined(_WIN32)
  EXPECT_EQ(AbsolutePath("sub\\name.txt\\"), folder + "\\sub\\name.txt");
  // The drive root's backslash is dropped as well, giving a bare "C:". The POSIX root below
  // instead keeps its single slash.
  EXPECT_EQ(AbsolutePath("D:\\data\\"), "D:\\data");
  EXPECT_EQ(AbsolutePath("C:\\"), "C:");
#else
  EXPECT_EQ(AbsolutePath("sub/name.txt/"), folder + "/sub/name.txt");
  EXPECT_EQ(AbsolutePath("/data//"), "/data");
  EXPECT_EQ(AbsolutePath("/"), "/");
#endif
}

TEST(ChildPath, PutsOneSeparatorBetweenFolderAndName) {
  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  };
#if defined(_WIN32)
  const Case cases[] = {{"C:\\Users\\me", "A.dll", "C:\\Users\\me\\A.dll"},
                        {"C:", "A.dll", "C:\\A.dll"},
                        {"C:\\", "A.dll", "C:\\A.dll"},
                        {"\\\\server\\share", "x", "\\\\server\\share\\x"}};
#else
  const Case cases[] = {{"/home/me/.config", "A.dll", "/home/me/.config/A.dll"}, {"/", "A.dll", "/A.dll"}};
#endif
  for (const Case& c : cases) EXPECT_EQ(ChildPath(c.folder, c.name), c.path) << c.folder;
}

}  // namespace
}  // namespace ql::platform
