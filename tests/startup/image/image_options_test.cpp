/*
 * Tests ParseOptions on the options section. Key 0x00 turns MDI on and reads a 32-bit title
 * length, then the title bytes, then a 32-bit encoding only when that length is positive. Any
 * other key byte is reported and skipped, and reading goes on at the next byte. A record cut short
 * anywhere makes the parse fail.
 */
#include "startup/image/image_options.h"

#include <gtest/gtest.h>

#include <string>

#include "startup/image/synthetic_image.h"
#include "support/assertion_recorder.h"

namespace ql {
namespace {

using test::Bytes;

ByteView View(const Bytes& b) { return ByteView{b.data(), b.size()}; }

// Builds one key-0 record: the byte 0x00, the title length as 32 bits, the title text, and the
// encoding only for a non-empty title. For "Titrix" that is 1 + 4 + 6 + 4 = 15 bytes.
Bytes MdiRecord(const std::string& title, uint32_t encoding) {
  Bytes b = {0x00};
  test::Append32(b, static_cast<uint32_t>(title.size()));
  b.insert(b.end(), title.begin(), title.end());
  if (!title.empty()) test::Append32(b, encoding);
  return b;
}

TEST(ImageOptions, AnEmptySectionLeavesMdiOff) {
  ImageOptions options;
  LoadFailure failure;
  ASSERT_TRUE(ParseOptions(ByteView{}, &options, &failure));
  EXPECT_FALSE(options.mdi);
  EXPECT_TRUE(options.mdiTitle.empty());
}

TEST(ImageOptions, KeyZeroTurnsMdiOnWithItsTitle) {
  struct Case {
    const char* what;
    Bytes section;
    std::string title;
    uint32_t encoding;
  };
  Bytes negative = {0x00};
  test::Append32(negative, 0xFFFFFFFF);  // not positive: no text, no encoding
  // The two cases without an encoding word expect the title's encoding to come out as
  // QL_ENCODING_ASCII.
  const Case cases[] = {
      {"titled", MdiRecord("Titrix", QL_ENCODING_UTF8), "Titrix", QL_ENCODING_UTF8},
      {"empty title", MdiRecord("", 0), "", QL_ENCODING_ASCII},
      {"negative length", negative, "", QL_ENCODING_ASCII},
  };
  for (const Case& c : cases) {
    ImageOptions options;
    LoadFailure failure;
    ASSERT_TRUE(ParseOptions(View(c.section), &options, &failure)) << c.what << ": " << failure.message();
    EXPECT_TRUE(options.mdi) << c.what;
    EXPECT_EQ(std::string(options.mdiTitle.text(), options.mdiTitle.length()), c.title) << c.what;
    EXPECT_EQ(options.mdiTitle.encoding(), c.encoding) << c.what;
  }
}

TEST(ImageOptions, OtherKeysAreReportedAndReadingGoesOnWithTheNextByte) {
  // The unknown key 0x07 before the record and 0x2A after it give one report each, which makes two
  // in all. The MDI record between them is still read.
  Bytes section = {0x07};
  test::AppendBytes(section, MdiRecord("Frame", QL_ENCODING_ASCII));
  section.push_back(0x2A);
  test::AssertionRecorder recorder;
  ImageOptions options;
  LoadFailure failure;
  ASSERT_TRUE(ParseOptions(View(section), &options, &failure)) << failure.message();
  EXPECT_TRUE(options.mdi);
  EXPECT_EQ(std::string(options.mdiTitle.text()), "Frame");
  ASSERT_EQ(recorder.count(), 2u);
  for (const auto& report : recorder.reports()) {
    EXPECT_EQ(report.source, "loaderX86");
    EXPECT_EQ(report.line, 377);
    EXPECT_EQ(report.condition, "0");
  }
}

TEST(ImageOptions, ARecordRunningPastTheSectionFailsWhereverItIsCut) {
  const Bytes whole = MdiRecord("Titrix", QL_ENCODING_UTF8);
  // Cuts run from 1 byte up to one byte short of the whole record. Cut 0 is left out because an
  // empty section is legal and leaves MDI off.
  for (size_t cut = 1; cut < whole.size(); ++cut) {
    const Bytes section(whole.begin(), whole.begin() + cut);
    ImageOptions options;
    LoadFailure failure;
    EXPECT_FALSE(ParseOptions(View(section), &options, &failure)) << "cut at " << cut;
    EXPECT_TRUE(failure.failed());
  }
}

}  // namespace
}  // namespace ql
