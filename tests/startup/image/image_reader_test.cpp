/*
 * Tests the reading of an image's sections. ParseLocator takes up to 8 locator bytes and decides
 * whether the sections come from five development files in the current folder or from a block
 * appended to the executable, and where any auxiliary block lies. ReadImage follows that choice to
 * fill code, data, imports, resources and options. It works through FakeImageFiles, whose record
 * of the names it opened lets the tests check the order of reading.
 */
#include "startup/image/image_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "startup/image/fake_image_files.h"
#include "startup/image/synthetic_image.h"

namespace ql {
namespace {

using test::Bytes;

// Copies a section buffer or a string into Bytes, so sections can be compared with EXPECT_EQ.
Bytes Of(const ByteBuffer& b) { return Bytes(b.data(), b.data() + b.size()); }
Bytes Of(const std::string& s) { return Bytes(s.begin(), s.end()); }

const Bytes kCode = {0xC3, 0x90, 0x90};
const Bytes kData = {1, 2, 3, 4, 5};
const Bytes kImports = {0x03, 0, 0, 0, 0};
const Bytes kRsrc = {'P', 'M', 'B', ' ', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const Bytes kOptions = {0x00, 0, 0, 0, 0};

void ExpectSections(const ImageSections& s) {
  EXPECT_EQ(Of(s.code), kCode);
  EXPECT_EQ(Of(s.data), kData);
  EXPECT_EQ(Of(s.imports), kImports);
  EXPECT_EQ(Of(s.resources), kRsrc);
  EXPECT_EQ(Of(s.options), kOptions);
}

TEST(ImageLocator, ChoosesTheLayoutAndTheAuxiliaryBlock) {
  using L = ImageLocator::Layout;
  using A = ImageLocator::Auxiliary;
  // size is what ReadLocator returns, where -1 means there is no locator resource; bytes are the
  // locator's first bytes.
  struct Case {
    const char* what;
    int64_t size;
    std::string bytes;
    L layout;
    uint32_t block;
    A auxiliary;
    uint32_t auxiliaryOffset;
  };
  // "PICK" in the first four bytes selects development files at length 4 or 8. Otherwise the first
  // four bytes are the block offset, read low byte first: "\x10\x20\0\0" gives 0x2010. A second
  // word "POKE" means no auxiliary block, zero means a development file, and any other value is an
  // offset into the executable, such as 0x3000.
  const Case cases[] = {
      {"no resource", -1, "", L::Development, 0, A::DevelopmentFile, 0},
      {"PICK POKE", 8, "PICKPOKE", L::Development, 0, A::DevelopmentFile, 0},
      {"PICK alone", 4, "PICK", L::Development, 0, A::DevelopmentFile, 0},
      {"block, no auxiliary", 8, std::string("\x10\x20\x00\x00POKE", 8), L::Appended, 0x2010, A::None, 0},
      {"block, data3.dat", 8, std::string("\x10\x20\x00\x00\x00\x00\x00\x00", 8), L::Appended, 0x2010,
       A::DevelopmentFile, 0},
      {"block and auxiliary block", 8, std::string("\x10\x20\x00\x00\x00\x30\x00\x00", 8), L::Appended, 0x2010,
       A::Executable, 0x3000},
      {"longer resource", 12, std::string("\x01\x00\x00\x00POKEjunk", 12), L::Appended, 1, A::None, 0},
  };
  for (const Case& c : cases) {
    uint8_t bytes[8] = {};
    // Copies at most 8 bytes, as ReadLocator does, so the 12-byte case passes only its first 8.
    for (size_t i = 0; i < c.bytes.size() && i < 8; ++i) bytes[i] = static_cast<uint8_t>(c.bytes[i]);
    ImageLocator locator;
    LoadFailure failure;
    ASSERT_TRUE(ParseLocator(c.size, bytes, &locator, &failure)) << c.what;
    EXPECT_EQ(locator.layout, c.layout) << c.what;
    EXPECT_EQ(locator.blockOffset, c.block) << c.what;
    EXPECT_EQ(locator.auxiliary, c.auxiliary) << c.what;
    EXPECT_EQ(locator.auxiliaryOffset, c.auxiliaryOffset) << c.what;
  }
}

// Six bytes that do not start with "PICK" are neither the short development form nor a full 8-byte
// locator.
TEST(ImageLocator, AShortLocatorThatIsNotPickFailsTheLoad) {
  uint8_t bytes[8] = {'P', 'O', 'K', 'E', 1, 2};
  ImageLocator locator;
  LoadFailure failure;
  EXPECT_FALSE(ParseLocator(6, bytes, &locator, &failure));
  EXPECT_STREQ(failure.message(), "the image locator holds 6 bytes instead of 8");
}

TEST(ImageReader, ReadsTheAppendedBlockInItsFixedOrder) {
  test::FakeImageFiles files;
  files.Append(test::AppendedBlock(kCode, kData, kImports, kRsrc, kOptions), 100);
  ImageSections sections;
  LoadFailure failure;
  ASSERT_TRUE(ReadImage(files, &sections, &failure)) << failure.message();
  ExpectSections(sections);
  // code, data and import sections with their prefixes, then the rsrc length.
  EXPECT_EQ(sections.resourceFileOffset, 100 + 4 + 3 + 4 + 5 + 4 + 5 + 4);
  EXPECT_EQ(files.opened, (std::vector<std::string>{"<executable>"}));
}

TEST(ImageReader, EmptySectionsAreLegalAndAnEmptyRsrcHasOffsetZero) {
  test::FakeImageFiles files;
  files.Append(test::AppendedBlock(kCode, {}, {}, {}, {}));
  ImageSections sections;
  LoadFailure failure;
  ASSERT_TRUE(ReadImage(files, &sections, &failure)) << failure.message();
  EXPECT_EQ(Of(sections.code), kCode);
  EXPECT_TRUE(sections.data.empty() && sections.imports.empty() && sections.resources.empty() &&
              sections.options.empty());
  // The offset stays 0 for an empty rsrc even though an appended block was read.
  EXPECT_EQ(sections.resourceFileOffset, 0u);
}

TEST(ImageReader, ATruncatedBlockFailsWhereverItEnds) {
  const Bytes block = test::AppendedBlock(kCode, kData, kImports, kRsrc, kOptions);
  // Every cut from 0 up to one byte short must fail, either inside a section or before the first
  // length word.
  for (size_t cut = 0; cut < block.size(); ++cut) {
    test::FakeImageFiles files;
    files.Append(Bytes(block.begin(), block.begin() + cut));
    ImageSections sections;
    LoadFailure failure;
    EXPECT_FALSE(ReadImage(files, &sections, &failure)) << "cut at " << cut;
    const std::string message = failure.message();
    EXPECT_TRUE(message.find("runs past the end of the file") != std::string::npos ||
                message.find("ends before the length") != std::string::npos)
        << message;
  }
}

TEST(ImageReader, ALengthPastTheEndOrABlockOffsetBeyondTheFileFails) {
  struct Case {
    const char* what;
    Bytes block;
    uint32_t offset;
    const char* message;
  };
  Bytes huge;
  // The code length 0xFFFFFFF0 is 4294967280. The file is 100 + 4 + 1 = 105 bytes long, and the
  // code starts at offset 104.
  test::Append32(huge, 0xFFFFFFF0);
  huge.push_back(0xC3);
  const Case cases[] = {
      {"code length near 4 GiB", huge, 100,
       "the code section (4294967280 bytes from file offset 104) runs past the end of the file (105 bytes)"},
      {"block offset beyond the file", test::AppendedBlock(kCode, {}, {}, {}, {}), 5000,
       "the appended block ends before the length of its code section (at file offset 5000)"},
  };
  for (const Case& c : cases) {
    test::FakeImageFiles files;
    files.Append(c.block, 100);
    // Overwrites the locator's block offset. 5000 lies beyond the whole file, so not even the code
    // length can be read.
    test::Put32(*files.locator, 0, c.offset);
    ImageSections sections;
    LoadFailure failure;
    EXPECT_FALSE(ReadImage(files, &sections, &failure)) << c.what;
    EXPECT_STREQ(failure.message(), c.message) << c.what;
  }
}

TEST(ImageReader, AnExecutableThatCannotBeOpenedFails) {
  test::FakeImageFiles files;
  files.Append(test::AppendedBlock(kCode, {}, {}, {}, {}));
  files.executable.reset();
  ImageSections sections;
  LoadFailure failure;
  EXPECT_FALSE(ReadImage(files, &sections, &failure));
  EXPECT_STREQ(failure.message(), "the executable file could not be opened for reading");
}

TEST(ImageReader, ThePickLocatorReadsTheFiveDevelopmentFilesInOrder) {
  test::FakeImageFiles files;
  files.locator = Of(std::string("PICKPOKE"));
  files.DevelopmentFiles(kCode, kData, kImports, kRsrc, kOptions);
  ImageSections sections;
  LoadFailure failure;
  ASSERT_TRUE(ReadImage(files, &sections, &failure)) << failure.message();
  ExpectSections(sections);
  EXPECT_EQ(sections.resourceFileOffset, 0u);
  // The imports are opened first, then the other four files in section order; the executable is
  // never opened.
  EXPECT_EQ(files.opened,
            (std::vector<std::string>{"import.dat", "code.dat", "data.dat", "rsrc.dat", "options.dat"}));
}

TEST(ImageReader, AMissingDevelopmentFileFailsTheLoad) {
  for (const char* missing : {"import.dat", "code.dat", "data.dat", "rsrc.dat", "options.dat"}) {
    // With no locator resource the development layout is chosen, as in the locator test's "no
    // resource" case.
    test::FakeImageFiles files;  // no locator resource at all
    files.DevelopmentFiles(kCode, kData, kImports, kRsrc, kOptions);
    files.folder.erase(missing);
    ImageSections sections;
    LoadFailure failure;
    EXPECT_FALSE(ReadImage(files, &sections, &failure)) << missing;
    // Each missing file stops the load with a message naming that file.
    EXPECT_EQ(std::string(failure.message()),
              std::string("the file \"") + missing + "\" could not be opened in the current folder");
  }
}

}  // namespace
}  // namespace ql
