#include "platform/locale.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

namespace ql::platform {
namespace {

// Counting hooks over the C heap, so the comparison's blocks can be checked
// without the runtime's allocator.
struct Ledger {
  size_t taken = 0, returned = 0;
  size_t bytesTaken = 0, bytesReturned = 0;
};
Ledger g_ledger;

void* CountedAllocate(size_t size) {
  ++g_ledger.taken;
  g_ledger.bytesTaken += size;
  return malloc(size);
}
void CountedRelease(void* block, size_t size) {
  if (!block) return;
  ++g_ledger.returned;
  g_ledger.bytesReturned += size;
  free(block);
}
void* NoMemory(size_t) { return nullptr; }
char16_t AsciiUpper(char16_t unit) { return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit; }

LocaleOrder Compare(const TextCompareHooks& hooks, const std::string& a, const std::string& b) {
  return CompareTextIgnoringCase(hooks, 1252, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                 static_cast<int32_t>(b.size()));
}

TEST(LocaleComparison, ReturnsEveryBlockItTakesFromTheHooks) {
  g_ledger = Ledger();
  const TextCompareHooks hooks = {CountedAllocate, CountedRelease, AsciiUpper};
  EXPECT_EQ(Compare(hooks, "apple", "APPLE"), LocaleOrder::Equal);
  EXPECT_EQ(Compare(hooks, "apple", "banana"), LocaleOrder::Less);
  EXPECT_EQ(Compare(hooks, "", "pear"), LocaleOrder::Less);
  EXPECT_GT(g_ledger.taken, 0u);
  EXPECT_EQ(g_ledger.returned, g_ledger.taken);
  EXPECT_EQ(g_ledger.bytesReturned, g_ledger.bytesTaken);
}

TEST(LocaleComparison, FailsWhenTheHooksHaveNoMemory) {
  const TextCompareHooks hooks = {NoMemory, CountedRelease, AsciiUpper};
  struct Case {
    std::string a, b;
    LocaleOrder order;
  } cases[] = {
      {"apple", "APPLE", LocaleOrder::Failed},
      {"", "pear", LocaleOrder::Failed},
      // Nothing to decode, nothing to allocate.
      {"", "", LocaleOrder::Equal},
  };
  for (const Case& c : cases) EXPECT_EQ(Compare(hooks, c.a, c.b), c.order) << c.a << " / " << c.b;
}

#if !defined(_WIN32)
char16_t Unchanged(char16_t unit) { return unit; }

// POSIX folds case with the mapping it is handed; Win32 leaves it to the system.
TEST(LocaleComparison, FoldsCaseWithTheHooksMapping) {
  const TextCompareHooks folding = {CountedAllocate, CountedRelease, AsciiUpper};
  const TextCompareHooks exact = {CountedAllocate, CountedRelease, Unchanged};
  EXPECT_EQ(Compare(folding, "Apple", "aPPLE"), LocaleOrder::Equal);
  EXPECT_EQ(Compare(exact, "apple", "APPLE"), LocaleOrder::Greater);
  EXPECT_EQ(Compare(exact, "APPLE", "apple"), LocaleOrder::Less);
}

// POSIX answers as a US English system, whose script is Western.
TEST(Locale, SystemCodePageIsWesternOnPosix) {
  EXPECT_EQ(UserDefaultLanguage(), 0x0409);
  EXPECT_EQ(SystemCodePage(), 1252u);
}
#endif

}  // namespace
}  // namespace ql::platform
