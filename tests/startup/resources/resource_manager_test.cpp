/*
 * Checks how a resources section is indexed by ResourceIndex. Index takes a byte view of the
 * section and the file offset where it starts, and fills an entry per record in section order.
 * Count, EntryAt and Find then read those entries, and a failed Index reports through the
 * LoadFailure it is given. Sections are built with test::Resources. Each record used here has a
 * 14-byte header: the type in its first four bytes with the last character first, and a 32-bit
 * size at byte 10. The data follows the header, so a record with n bytes of data takes 14 + n
 * bytes.
 */
#include "startup/resources/resource_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "startup/image/synthetic_image.h"
#include "support/assertion_recorder.h"

namespace ql {
namespace {

using test::Bytes;

constexpr uint32_t kText = FourCharCode("TEXT");
constexpr uint32_t kBitmap = FourCharCode("BMP ");

ByteView View(const Bytes& b) { return ByteView{b.data(), b.size()}; }

std::string TextOf(const ResourceEntry& e) { return std::string(reinterpret_cast<const char*>(e.data), e.size); }

TEST(ResourceManager, FourCharCodesKeepTheFirstCharacterInTheHighByte) {
  // The codes are ASCII packed big-end first: 'B' 0x42, 'M' 0x4D, 'P' 0x50, ' ' 0x20.
  EXPECT_EQ(FourCharCode("BMP "), 0x424D5020u);
  EXPECT_EQ(resource_type::kPlugin, 0x514C506Cu);
  // The section shows the characters in reverse order.
  const Bytes record = test::Resources().Add(kBitmap, 1, {}).bytes();
  // The record's first four bytes hold the code low byte first, so read as text they come out
  // reversed.
  EXPECT_EQ(std::string(record.begin(), record.begin() + 4), " PMB");
}

// Records of 3, 0 and 1 data bytes take 17, 14 and 15 bytes, so their data starts at 0+14, 17+14 =
// 31 and 31+14 = 45.
TEST(ResourceManager, IndexesEveryRecordInSectionOrderWithItsDataAndFileOffset) {
  const Bytes section = test::Resources()
                            .Add(kText, 7, {'a', 'b', 'c'})
                            .Add(kBitmap, 65535, {})  // size 0 is legal
                            .Add(kText, 0, {'z'})
                            .bytes();
  ResourceIndex index;
  LoadFailure failure;
  // A base of 1000 shows that fileOffset is the section's base plus the data's offset within the
  // section.
  ASSERT_TRUE(index.Index(View(section), 1000, &failure));
  ASSERT_EQ(index.Count(), 3u);
  struct Expected {
    uint32_t type;
    uint16_t number;
    size_t dataAt;
    uint32_t size;
  } expected[] = {{kText, 7, 14, 3}, {kBitmap, 65535, 31, 0}, {kText, 0, 45, 1}};
  for (size_t i = 0; i < 3; ++i) {
    const ResourceEntry e = index.EntryAt(i);
    EXPECT_EQ(e.type, expected[i].type) << i;
    EXPECT_EQ(e.number, expected[i].number) << i;
    EXPECT_EQ(e.data, section.data() + expected[i].dataAt) << i;
    EXPECT_EQ(e.size, expected[i].size) << i;
    EXPECT_EQ(e.fileOffset, 1000 + expected[i].dataAt) << i;
    // The zero-size record is found too, so found() does not depend on a non-zero size.
    EXPECT_TRUE(e.found()) << i;
  }
}

// The two 'TEXT' 128 records check that a duplicate never hides the first. 'BMP ' 65535 and 'CURS'
// 128 check that a number alone never matches across types.
TEST(ResourceManager, FindTakesTheFirstOfATypeAndSixteenBitNumberAndNeverCrossesTypes) {
  const Bytes section = test::Resources()
                            .Add(kBitmap, 128, {'B'})
                            .Add(kText, 128, {'f', 'i', 'r', 's', 't'})
                            .Add(kText, 128, {'s', 'e', 'c', 'o', 'n', 'd'})
                            .Add(kText, 65535, {'m', 'a', 'x'})
                            .Add(kText, 5, {})
                            .bytes();
  ResourceIndex index;
  LoadFailure failure;
  ASSERT_TRUE(index.Index(View(section), 0, &failure));
  struct Case {
    uint32_t type;
    uint16_t number;
    const char* text;  // null: not found
  } cases[] = {
      {kText, 128, "first"},
      {kBitmap, 128, "B"},
      {kText, 65535, "max"},
      {kText, 5, ""},
      {kText, 129, nullptr},
      {kBitmap, 65535, nullptr},
      {FourCharCode("CURS"), 128, nullptr},
      {FourCharCode("text"), 128, nullptr},  // codes compare exactly
  };
  for (const Case& c : cases) {
    const ResourceEntry e = index.Find(c.type, c.number);
    EXPECT_EQ(e.found(), c.text != nullptr) << c.type << " " << c.number;
    if (c.text) {
      EXPECT_EQ(TextOf(e), c.text) << c.number;
      EXPECT_EQ(e.type, c.type);
    } else {
      // A miss gives a null pointer and size 0, never a pointer into the section.
      EXPECT_EQ(e.data, nullptr);
      EXPECT_EQ(e.size, 0u);
    }
  }
}

TEST(ResourceManager, AnEmptySectionHasNoEntries) {
  ResourceIndex index;
  LoadFailure failure;
  // A default ByteView is accepted as a section with no records, not as a failure.
  EXPECT_TRUE(index.Index(ByteView{}, 0, &failure));
  EXPECT_EQ(index.Count(), 0u);
  EXPECT_FALSE(index.Find(kText, 0).found());
}

TEST(ResourceManager, AnIndexAtOrBeyondTheCountIsReportedAndGivesTheEmptyEntry) {
  const Bytes section = test::Resources().Add(kText, 1, {'x'}).bytes();
  ResourceIndex index;
  LoadFailure failure;
  ASSERT_TRUE(index.Index(View(section), 0, &failure));
  // SIZE_MAX shows the bound check does not wrap, for example by adding one to the index.
  for (size_t i : {size_t{1}, size_t{2}, SIZE_MAX}) {
    // A fresh recorder for each index makes the count of one apply to a single EntryAt call.
    test::AssertionRecorder recorder;
    EXPECT_FALSE(index.EntryAt(i).found()) << i;
    ASSERT_EQ(recorder.count(), 1u) << i;
    EXPECT_EQ(recorder.reports()[0].source, "WindowsResourceManager");
    // The report must match the manager's assertion exactly: its source, its line and its
    // condition text.
    EXPECT_EQ(recorder.reports()[0].line, 109);
    EXPECT_EQ(recorder.reports()[0].condition, "index < GetCount()");
  }
}

// Every cut of a well-formed section leaves a record incomplete, except the
// cuts at record boundaries; an incomplete record refuses the whole section
// and the entries already there stay as they were.
TEST(ResourceManager, ASectionWithARecordRunningPastItIsRefusedWhole) {
  const Bytes whole = test::Resources().Add(kText, 1, {'a', 'b'}).Add(kText, 2, {}).Add(kText, 3, {'c'}).bytes();
  const Bytes earlier = test::Resources().Add(kBitmap, 9, {}).bytes();
  // Maps each cut at a record boundary to the number of whole records before it: records of 16, 14
  // and 15 bytes end at 16, 30 and 45.
  const std::map<size_t, size_t> recordsAtBoundary = {{0, 0}, {16, 1}, {30, 2}, {45, 3}};
  ASSERT_EQ(whole.size(), 45u);
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    const Bytes section(whole.begin(), whole.begin() + cut);
    const auto boundary = recordsAtBoundary.find(cut);
    const bool complete = boundary != recordsAtBoundary.end();
    ResourceIndex index;
    LoadFailure failure;
    // One entry indexed first lets the test tell a refused section, which leaves the count at 1,
    // from one that cleared the index.
    ASSERT_TRUE(index.Index(View(earlier), 0, &failure));
    EXPECT_EQ(index.Index(View(section), 0, &failure), complete) << cut;
    EXPECT_EQ(index.Count(), 1 + (complete ? boundary->second : 0)) << cut;
    // The same failure object serves both calls, and the first succeeds, so it is set only by the
    // refused section.
    EXPECT_EQ(failure.failed(), !complete) << cut;
  }
}

TEST(ResourceManager, ASizeBeyondTheSectionIsRefusedWithoutWrapping) {
  // 3 is one past the two data bytes. 0xFFFFFFF2 plus the 14-byte header is 2^32, which wraps to 0
  // in 32-bit arithmetic, so an end computed that way would pass as within the section.
  for (uint32_t size : {3u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFF2u}) {
    Bytes section = test::Resources().Add(kText, 1, {'a', 'b'}).bytes();
    // Overwrites the size field of the only record, leaving its two data bytes in place.
    test::Put32(section, 10, size);
    ResourceIndex index;
    LoadFailure failure;
    EXPECT_FALSE(index.Index(View(section), 0, &failure)) << size;
    EXPECT_EQ(index.Count(), 0u);
    EXPECT_NE(std::string(failure.message()).find("runs past the end of the section"), std::string::npos);
  }
}

TEST(ResourceManager, TheIndexGrowsAndKeepsSectionOrder) {
  test::Resources resources;
  // 100 records numbered from 1000 down to 901, each carrying its own position as its single data
  // byte. The index must grow to hold them all and must not sort them by number.
  for (uint16_t n = 0; n < 100; ++n) resources.Add(kText, static_cast<uint16_t>(1000 - n), {static_cast<uint8_t>(n)});
  ResourceIndex index;
  LoadFailure failure;
  ASSERT_TRUE(index.Index(View(resources.bytes()), 0, &failure));
  ASSERT_EQ(index.Count(), 100u);
  for (size_t i = 0; i < 100; ++i) {
    EXPECT_EQ(index.EntryAt(i).number, 1000 - i);
    EXPECT_EQ(index.EntryAt(i).data[0], i);
  }
  // 950 is 1000 − 50, so its record is the one at position 50.
  EXPECT_EQ(index.Find(kText, 950).data[0], 50);
}

}  // namespace
}  // namespace ql
