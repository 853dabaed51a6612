// Control fonts: the face-name map and the font cache.
#include <gtest/gtest.h>

#include "core/string.h"
#include "ui/fonts.h"
#if !defined(_WIN32)
#include "ui/posix/fake_windows.h"
#endif

namespace ql::test {
namespace {

using namespace ui;

// "Systems" and "" check that the whole name is matched, not a prefix. Names with no mapping give
// null rather than themselves.
TEST(ControlFonts, FaceNamesMapWithoutRegardToCase) {
  struct Case {
    const char* textFont;
    const char* face;  // nullptr: used unchanged
  };
  const Case cases[] = {
      {"System", "MS Sans Serif"},  {"application", "MS Sans Serif"}, {"GENEVA", "MS Sans Serif"},
      {"SmallSystem", "MS Sans Serif"}, {"Courier", "Courier New"},  {"Times", "Times New Roman"},
      {"helvetica", "Arial"},       {"Osaka", "MS UI Gothic"},       {"Tahoma", nullptr},
      {"", nullptr},                {"Systems", nullptr},
  };
  for (const Case& c : cases) {
    // The runtime string passed in as the control's text font.
    String name = NewStringFromCText(c.textFont);
    const char* mapped = MappedFaceName(name.get());
    if (c.face) EXPECT_STREQ(mapped, c.face) << c.textFont;
    else EXPECT_EQ(mapped, nullptr) << c.textFont;
  }
}

TEST(ControlFonts, CharacterSetsOfScriptCodes) {
  struct Case {
    int32_t script;
    uint8_t charset;
  };
  // Script codes 0 and 7 both give character set 1.
  for (const Case& c : {Case{13, 128}, Case{21, 136}, Case{12, 177}, Case{14, 178}, Case{16, 161}, Case{19, 162},
                        Case{24, 222}, Case{34, 204}, Case{0, 1}, Case{7, 1}})
    EXPECT_EQ(CharsetOfScriptCode(c.script), c.charset) << c.script;
}

// FontRequest here is face, size, bold, italic and underline. The face is matched without regard
// to case, so both spellings share one cache entry, while bold is part of the key.
TEST(ControlFonts, AnEqualRequestSharesTheCachedFontAndCountsAUse) {
  String helvetica = NewStringFromCText("Helvetica");
  String lower = NewStringFromCText("HELVETICA");
  void* first = AcquireControlFont(FontRequest{helvetica.get(), 0, true, false, false});
  ASSERT_NE(first, nullptr);
  const size_t cached = CachedFontCount();
  void* second = AcquireControlFont(FontRequest{lower.get(), 0, true, false, false});
  EXPECT_EQ(second, first);
  EXPECT_EQ(FontUseCount(first), 2);
  EXPECT_EQ(CachedFontCount(), cached);
  void* plain = AcquireControlFont(FontRequest{helvetica.get(), 0, false, false, false});
  EXPECT_NE(plain, first);
  EXPECT_EQ(CachedFontCount(), cached + 1);
  // second is the same font as first, so releasing it takes one use off first.
  ReleaseControlFont(second);
  EXPECT_EQ(FontUseCount(first), 1);
#if !defined(_WIN32)
  const fake::FakeFont* made = fake::FontOf(first);
  EXPECT_EQ(made->face, "Arial");
  // A negative height asks for the character height. A requested size of 0 becomes 12.
  EXPECT_EQ(made->plan.height, -12) << "size 0 means 12";
  EXPECT_EQ(made->plan.weight, 700);
  EXPECT_EQ(fake::FontOf(plain)->plan.weight, 400);
#endif
  // Each acquisition is released once, leaving the cache's use counts as they were.
  ReleaseControlFont(first);
  ReleaseControlFont(plain);
}

#if !defined(_WIN32)
TEST(ControlFonts, AnUnknownFaceIsUsedUnchanged) {
  String face = NewStringFromCText("Tahoma");
  void* font = AcquireControlFont(FontRequest{face.get(), 9, false, true, true});
  EXPECT_EQ(fake::FontOf(font)->face, "Tahoma");
  EXPECT_EQ(fake::FontOf(font)->plan.height, -9);
  EXPECT_TRUE(fake::FontOf(font)->plan.italic);
  EXPECT_TRUE(fake::FontOf(font)->plan.underline);
  ReleaseControlFont(font);
}

// An optional sixth field of FontRequest is the DPI.
TEST(ControlFonts, EachDpiHasItsOwnFontAndAFontFollowsItsWindowToAnother) {
  String face = NewStringFromCText("Tahoma");
  const FontRequest at96{face.get(), 11, false, false, false, 96};
  const FontRequest at144{face.get(), 11, false, false, false, 144};
  void* small = AcquireControlFont(at96);
  void* large = AcquireControlFont(at144);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  EXPECT_NE(small, large) << "the DPI is part of the request";
  EXPECT_EQ(fake::FontOf(small)->plan.dpi, 96);
  EXPECT_EQ(fake::FontOf(large)->plan.dpi, 144);
  // The font keeps its height in design units and its DPI beside it, never a height already
  // scaled.
  EXPECT_EQ(fake::FontOf(large)->plan.height, -11) << "the height stays in design units";
  EXPECT_EQ(ControlFontDpi(large), 144);

  // No DPI asked: the system's, the same entry as asking for it.
  void* system = AcquireControlFont(FontRequest{face.get(), 11, false, false, false});
  EXPECT_EQ(system, small);
  // Under the fake, the system DPI decides which entry an unspecified request finds. It is set
  // back to 96 straight away so later tests see the default.
  fake::SetSystemDpi(144);
  void* systemNow = AcquireControlFont(FontRequest{face.get(), 11, false, false, false});
  fake::SetSystemDpi(96);
  EXPECT_EQ(systemNow, large);

  // Moving to another DPI: the same face, size and style there, one more use.
  const int32_t largeUses = FontUseCount(large);
  // Finds or makes the font with the same face, size and style at the new DPI and counts one more
  // use of it, so the caller must release it.
  EXPECT_EQ(ControlFontAtDpi(small, 144), large);
  EXPECT_EQ(FontUseCount(large), largeUses + 1);
  EXPECT_EQ(ControlFontAtDpi(large, 144), large) << "already there: one more use of itself";
  void* huge = ControlFontAtDpi(small, 1000);
  EXPECT_EQ(ControlFontDpi(huge), 480) << "beyond 480: 480";
  int unknown = 0;
  // A pointer the cache never gave out yields no font and a DPI of 0.
  EXPECT_EQ(ControlFontAtDpi(&unknown, 144), nullptr);
  EXPECT_EQ(ControlFontDpi(&unknown), 0);
  // One release per acquisition: small has two uses, through system, and large has four, through
  // systemNow and both ControlFontAtDpi calls.
  for (void* f : {small, large, system, systemNow, large, large, huge}) ReleaseControlFont(f);
}
#endif

}  // namespace
}  // namespace ql::test
