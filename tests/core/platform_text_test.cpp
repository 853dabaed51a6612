#include "core/platform_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ql {
namespace {

TEST(PlatformText, PathBytesBecomeStringsOfThePathEncoding) {
#if defined(_WIN32)
  EXPECT_EQ(PathEncoding(), SystemEncoding());
#else
  EXPECT_EQ(PathEncoding(), static_cast<uint32_t>(QL_ENCODING_UTF8));
#endif
  const std::string bytes = "folder/caf\xC3\xA9";
  const String path = PathString(bytes);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(std::string(path.text(), static_cast<size_t>(path.length())), bytes);
  EXPECT_EQ(path.encoding(), PathEncoding());
}

// Platform answers "no path" with no bytes; the runtime's answer is nil.
TEST(PlatformText, NoBytesIsNil) { EXPECT_TRUE(PathString(std::string()).get() == nullptr); }

}  // namespace
}  // namespace ql
