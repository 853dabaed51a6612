/*
 * Tests the runtime string record and its reference counting. NewStringFromBytes,
 * NewStringFromWide and NewStringFromCText build a record with a reference count, a length, a
 * size, an encoding and a text buffer. The buffer opens with a length byte capped at 255, then
 * holds the bytes and a terminating NUL. Empty input gives a nil string, and lock, unlock and
 * AssignString move the count. WritableStringText copies a shared record before a write, and the
 * name comparisons fold letters.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "core/allocator.h"
#include "core/string.h"
#include "quillon/entrypoints/strings.h"
#include "support/assertion_recorder.h"

namespace ql {
namespace {

TEST(StringRecord, BytesGiveCountLengthSizeAndBuffer) {
  String s = NewStringFromBytes("abc", 3, QL_ENCODING_UTF8);
  RuntimeString* r = s.get();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->refCount, 1);
  EXPECT_EQ(r->length, 3);
  // The size is one length byte, the three text bytes and one NUL: 1 + 3 + 1 = 5.
  EXPECT_EQ(r->size, 5u);
  EXPECT_EQ(r->encoding, QL_ENCODING_UTF8);
  EXPECT_EQ(r->text[0], 3);
  EXPECT_EQ(memcmp(r->text + 1, "abc", 4), 0);  // includes the NUL
}

TEST(StringRecord, LongTextStores255InItsLengthByte) {
  std::string text(300, 'x');
  String s = NewStringFromBytes(text.data(), 300, QL_ENCODING_ASCII);
  // 300 does not fit in one byte, so the length byte holds 255 while length() keeps the full 300.
  // The cast keeps a signed char from reading as -1.
  EXPECT_EQ(static_cast<uint8_t>(s.get()->text[0]), 255);
  EXPECT_EQ(s.length(), 300);
}

TEST(StringRecord, WideTextEndsInTwoNulsAndIsUtf16) {
  const char16_t units[] = {u'h', u'i'};
  String s = NewStringFromWide(units, 2);
  RuntimeString* r = s.get();
  // length counts bytes: two UTF-16 units of two bytes each make 4. The size is 1 length byte + 4
  // + 2 NUL bytes = 7.
  EXPECT_EQ(r->length, 4);
  EXPECT_EQ(r->size, 7u);
  EXPECT_EQ(r->encoding, QL_ENCODING_UTF16);
  EXPECT_EQ(r->text[0], 4);
  EXPECT_EQ(r->text[5], 0);
  EXPECT_EQ(r->text[6], 0);
}

TEST(StringRecord, EmptyTextIsNil) {
  // A zero or negative count gives a nil string, whatever the pointer holds.
  EXPECT_TRUE(NewStringFromBytes("x", 0, QL_ENCODING_ASCII).empty());
  EXPECT_TRUE(NewStringFromBytes("x", -4, QL_ENCODING_ASCII).empty());
  EXPECT_TRUE(NewStringFromWide(u"x", 0).empty());
  EXPECT_TRUE(NewStringFromCText("").empty());
  // A nil record reads as empty text of length 0 in ASCII.
  EXPECT_STREQ(StringText(nullptr), "");
  EXPECT_EQ(StringLength(nullptr), 0);
  EXPECT_EQ(StringEncoding(nullptr), QL_ENCODING_ASCII);
}

TEST(StringReferences, LockUnlockAndAssignment) {
  RuntimeString* s = NewStringFromCText("value").release();
  EXPECT_EQ(RuntimeLockString(s), s);
  EXPECT_EQ(s->refCount, 2);
  // Locking and unlocking the same record in one call leaves its count as it was.
  RuntimeLockUnlockStrings(s, s);
  EXPECT_EQ(s->refCount, 2);
  RuntimeUnlockString(s);
  EXPECT_EQ(s->refCount, 1);
  RuntimeString* field = nullptr;
  // AssignString takes a reference on the new value and drops the old one. Assigning nil back
  // releases the field's reference.
  AssignString(&field, s);
  EXPECT_EQ(s->refCount, 2);
  AssignString(&field, nullptr);
  EXPECT_EQ(s->refCount, 1);
  // Nil is accepted by both calls. The final unlock drops the last reference.
  RuntimeLockString(nullptr);
  RuntimeUnlockString(nullptr);
  RuntimeUnlockString(s);
}

TEST(StringReferences, StaticRecordsAreNeverFreed) {
  struct {
    RuntimeString header;
    char buffer[4];
  } record = {{1, nullptr, 4, 2, QL_ENCODING_UTF8}, {2, 'o', 'k', 0}};
  // The buffer sits right after its header in a stack record, so reaching zero must not free it.
  record.header.text = record.buffer;
  RuntimeUnlockString(&record.header);  // an unbalanced release
  EXPECT_EQ(record.header.refCount, 0);
  RuntimeUnlockString(&record.header);
  // A further release leaves the count at 0 rather than going below it.
  EXPECT_EQ(record.header.refCount, 0);
}

// A buffer handed out right after its record made the record look static:
// on x86_64, texts of 27 to 30 bytes were never freed.
TEST(StringReferences, EveryLengthIsFreedWithItsLastReference) {
  // Every length must bring the allocator back to this byte count once its strings are dropped.
  const size_t before = AllocatedBytes();
  for (int32_t length = 1; length <= 300; ++length) {
    const std::string text(static_cast<size_t>(length), 'x');
    // Many alive at once: once the released blocks are used up, records and
    // buffers are carved from fresh chunks, one after another.
    std::vector<String> alive;
    for (int i = 0; i < 300; ++i) {
      alive.push_back(NewStringFromBytes(text.data(), length, QL_ENCODING_ASCII));
      ASSERT_EQ(alive.back().length(), length);
    }
    // Clearing the vector drops the last reference of all 300 strings.
    alive.clear();
    const char16_t units[] = {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n'};
    // The wide string lives only for this statement, so it is made and freed before the count is
    // checked.
    if (length <= 14) String wide = NewStringFromWide(units, length);
    ASSERT_EQ(AllocatedBytes(), before) << "length " << length;
  }
}

TEST(StringReferences, WritableTextUnsharesFirst) {
  String a = NewStringFromCText("shared");
  String b = a;
  RuntimeString* before = b.get();
  // The call receives the slot, so it can put a private copy into b while a keeps the shared
  // record.
  char* p = WritableStringText(b.slot(), 0);
  *p = 'S';
  EXPECT_NE(b.get(), before);
  EXPECT_STREQ(a.text(), "shared");
  EXPECT_STREQ(b.text(), "Shared");
  // Not shared now: written in place.
  RuntimeString* own = b.get();
  *WritableStringText(b.slot(), 5) = 'D';
  // b now holds the only reference, so the write lands in the same record.
  EXPECT_EQ(b.get(), own);
  EXPECT_STREQ(b.text(), "ShareD");
}

TEST(StringReferences, WritableTextOutOfRangeIsReported) {
  String s = NewStringFromCText("ab");
  test::AssertionRecorder recorder;
  // Index 2 is one past the last character of "ab", and -1 is below the first. Each is reported
  // once, with source "string".
  WritableStringText(s.slot(), 2);
  WritableStringText(s.slot(), -1);
  EXPECT_EQ(recorder.count(), 2u);
  EXPECT_EQ(recorder.reports()[0].source, "string");
}

TEST(StringNames, FoldingTreatsMacRomanPairsAsEqual) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"listbox", "LISTBOX", true}, {"\x8A", "\x80", true},  {"\x8E", "E", false},
      {"\xF5", "I", true},          {"abc", "abd", false},   {"ab", "abc", false},
  };
  // By the table, letters match in either case, some high bytes equal others, and a prefix is not
  // equal to the longer name.
  for (const Case& c : cases) EXPECT_EQ(NamesEqual(c.a, c.b), c.equal) << c.a << " / " << c.b;
  // A prefix orders before the longer name; "b" orders after "A".
  EXPECT_LT(CompareNameBytes("ab", 2, "abc", 3), 0);
  EXPECT_GT(CompareNameBytes("b", 1, "A", 1), 0);
}

}  // namespace
}  // namespace ql
