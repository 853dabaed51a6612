// The control kinds at the display's DPI, on Win32: whatever DPI the wine
// prefix reports (scripts/dpi-check.sh runs these at 96, 120, 144 and 192
// DPI), each control shows its design rectangle scaled, its text fits it in
// its font, the separator's line stays one crisp pixel pair, and a window
// moved to a screen of another DPI follows it.
#if defined(_WIN32)

#include <windows.h>

#include <gtest/gtest.h>

#include <math.h>

#include <string>
#include <vector>

#include "control_world.h"
#include "controls/common/control_layer.h"
#include "core/object.h"
#include "platform/common_controls.h"
#include "ui/control_object.h"
#include "ui/view_window.h"
#include "ui/window.h"

namespace ql::test {
namespace {

HWND HandleOf(RuntimeObject* control) { return static_cast<HWND>(ui::AsControl(control)->pane->NativeHandle()); }
HWND ViewHandle(RuntimeObject* window) { return static_cast<HWND>(ui::AsWindow(window)->view->NativeHandle()); }

// Worked out here, not by the runtime's conversion.
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}
int ScaledTo(int design, int dpi) { return static_cast<int>(lround(design * dpi / 96.0)); }

// A native window's rectangle in its view's client coordinates.
RECT PlacedAt(RuntimeObject* window, RuntimeObject* control) {
  RECT r{};
  GetWindowRect(HandleOf(control), &r);
  MapWindowPoints(nullptr, ViewHandle(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The text's extent in a font, "&" prefixes taken out as the control draws.
SIZE ExtentIn(HFONT font, std::wstring text) {
  std::wstring shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size;
}

int FontHeight(HFONT font) {
  LOGFONTW f{};
  GetObjectW(font, sizeof f, &f);
  return f.lfHeight;
}

// Texts of the sizes the calculator uses, in the fonts it uses.
KindWindow Calculator() {
  KindWindow w;
  w.className = "ScaledCalculator";
  w.bounds = {40, 40, 349, 330};
  w.controls = {
      KindDesign{.kind = "StaticText", .className = "question", .bounds = {10, 10, 26, 280},
                 .values = {{"Text", std::string("For a Given Solution, Calculate")}, {"TextSize", int32_t{11}}}},
      KindDesign{.kind = "StaticText", .className = "unit", .bounds = {36, 200, 52, 260},
                 .values = {{"Text", std::string("millimol")}, {"TextSize", int32_t{11}}}},
      KindDesign{.kind = "EditField", .className = "formula", .bounds = {34, 10, 56, 190},
                 .values = {{"Text", std::string("NaCl")}}},
      KindDesign{.kind = "PopupMenu", .className = "units", .bounds = {64, 10, 86, 110},
                 .values = {{"InitialValue", std::string("mg\r\ng\r\nmillimol")}, {"TextSize", int32_t{11}}}},
      KindDesign{.kind = "PushButton", .className = "calculate", .bounds = {64, 120, 88, 220},
                 .values = {{"Caption", std::string("&Calculate")}, {"TextSize", int32_t{11}}}},
      KindDesign{.kind = "GroupBox", .className = "group", .bounds = {96, 10, 180, 280},
                 .values = {{"Caption", std::string("Formul&a")}}},
      KindDesign{.kind = "Separator", .className = "line", .bounds = {190, 10, 195, 280}},
      KindDesign{.kind = "Listbox", .className = "list", .bounds = {200, 10, 300, 280},
                 .values = {{"ColumnCount", int32_t{2}}}},
  };
  return w;
}

class ScaledControls : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::InitialiseCommonControls();
    ui::InstallControlLayer();
    ClearEventActions();
    ASSERT_TRUE(LoadAppearancePlugin());
    window_ = ObjectRef::Adopt(OpenKindWindow(Calculator()));
    ui::RunIdlePass();
    ShowWindow(ViewHandle(window_.get()), SW_SHOW);
    RedrawWindow(ViewHandle(window_.get()), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
  }
  void TearDown() override {
    window_ = ObjectRef();
    ClearEventActions();
    UiTest::TearDown();
  }
  RuntimeObject* Control(const std::string& key) { return Kind(window_.get(), key); }
  // Every control sits at its design rectangle scaled to `dpi` (a combo
  // box's height is its closed height, chosen by the system).
  void ExpectPlacedAt(int dpi) {
    for (const KindDesign& d : Calculator().controls) {
      const RECT r = PlacedAt(window_.get(), Control(d.className));
      EXPECT_NEAR(r.left, ScaledTo(d.bounds.left, dpi), 1) << d.className;
      EXPECT_NEAR(r.top, ScaledTo(d.bounds.top, dpi), 1) << d.className;
      EXPECT_NEAR(r.right, ScaledTo(d.bounds.right, dpi), 1) << d.className;
      if (d.kind != "PopupMenu") {
        EXPECT_NEAR(r.bottom, ScaledTo(d.bounds.bottom, dpi), 1) << d.className;
      }
      // What application code reads is the design.
      EXPECT_EQ(GetInt(Control(d.className), "Left"), d.bounds.left) << d.className;
      EXPECT_EQ(GetInt(Control(d.className), "Width"), d.bounds.right - d.bounds.left) << d.className;
      EXPECT_EQ(GetInt(Control(d.className), "Height"), d.bounds.bottom - d.bounds.top) << d.className;
    }
  }
  ObjectRef window_;
};

TEST_F(ScaledControls, EveryControlShowsItsDesignRectangleTimesTheScale) {
  ExpectPlacedAt(ScreenDpi());
  RECT client{};
  GetClientRect(ViewHandle(window_.get()), &client);
  EXPECT_NEAR(client.right, ScaledTo(290, ScreenDpi()), 1);
  EXPECT_NEAR(client.bottom, ScaledTo(309, ScreenDpi()), 1);
}

TEST_F(ScaledControls, TextsFitTheirControlsInTheirFontsMadeForTheDpi) {
  const int dpi = ScreenDpi();
  struct Case {
    const char* key;
    const wchar_t* text;
  };
  for (const Case& c : {Case{"question", L"For a Given Solution, Calculate"}, Case{"unit", L"millimol"},
                        Case{"calculate", L"&Calculate"}}) {
    RuntimeObject* control = Control(c.key);
    HFONT font = static_cast<HFONT>(ui::AsControl(control)->pane->Font());
    ASSERT_NE(font, nullptr) << c.key;
    EXPECT_EQ(FontHeight(font), -ScaledTo(11, dpi)) << c.key << ": 11 design pixels at " << dpi << " DPI";
    const SIZE text = ExtentIn(font, c.text);
    RECT client{};
    GetClientRect(HandleOf(control), &client);
    EXPECT_LE(text.cx, client.right) << c.key;
    EXPECT_LE(text.cy, client.bottom) << c.key;
  }
  // The pop-up's rows beside its arrow button.
  HWND combo = HandleOf(Control("units"));
  HFONT comboFont = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
  EXPECT_EQ(FontHeight(comboFont), -ScaledTo(11, dpi));
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  for (const wchar_t* row : {L"mg", L"g", L"millimol"})
    EXPECT_LE(ExtentIn(comboFont, row).cx, info.rcItem.right - info.rcItem.left) << "row " << row;
}

// The help window's multi-line texts in their boxes and font (the system
// face at 12), with the lines each breaks into at 96 DPI.
constexpr wchar_t kHelpText[] =
    L"There are two functions available in Titrix:\r\n\r\n"
    L"The first function, under the \"Solutions\" tab, is able to parse a chemical formula, return its molecular "
    L"weight, and calculate the selected property required for the solution based on the other two input "
    L"variables.\r\n\r\n"
    L"The second function, under the \"Dilutions\" tab, calculates the volume of a stock solution that must be "
    L"added to DI water in order to produce the desired final solution.";
constexpr wchar_t kAboutText[] = L"Titrix is written by the Titrix developers.\r\nFree software under the MIT licence.";
constexpr wchar_t kContactText[] = L"Please send questions, comments or suggestions to the developers at:";

struct HelpCase {
  const char* key;
  const wchar_t* text;
  ui::Rect16 bounds;
  int linesAt96;
};
constexpr HelpCase kHelpCases[] = {
    {"helpText", kHelpText, {14, 20, 219, 212}, 15},
    {"aboutText", kAboutText, {231, 20, 275, 212}, 2},
    {"contactText", kContactText, {293, 20, 321, 212}, 2},
};

// Lines and height of a text word-wrapped as a multi-line label draws it.
struct Wrapped {
  int lines, height;
};
Wrapped WrapIn(HFONT font, const wchar_t* text, int width) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  RECT box{0, 0, width, 0};
  DrawTextW(dc, text, -1, &box, DT_WORDBREAK | DT_CALCRECT);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return Wrapped{box.bottom / metrics.tmHeight, box.bottom};
}

// Each help text wrapped in its label's font at the display's DPI, in the
// label's width there.
std::vector<Wrapped> HelpTextsWrapped() {
  const int dpi = ScreenDpi();
  KindWindow help;
  help.className = "ScaledHelp";
  help.bounds = {40, 40, 380, 272};
  for (const HelpCase& c : kHelpCases)
    help.controls.push_back(KindDesign{.kind = "StaticText", .className = c.key, .bounds = c.bounds,
                                       .values = {{"TextFont", std::string("System")},
                                                  {"TextSize", int32_t{12}},
                                                  {"MultiLine", true}}});
  ObjectRef window = ObjectRef::Adopt(OpenKindWindow(help));
  ui::RunIdlePass();
  std::vector<Wrapped> wrapped;
  for (const HelpCase& c : kHelpCases) {
    HFONT font = static_cast<HFONT>(ui::AsControl(Kind(window.get(), c.key))->pane->Font());
    EXPECT_NE(font, nullptr) << c.key;
    wrapped.push_back(WrapIn(font, c.text, ScaledTo(c.bounds.right, dpi) - ScaledTo(c.bounds.left, dpi)));
  }
  return wrapped;
}

TEST_F(ScaledControls, TheHelpWindowsTextsFitTheirBoxes) {
  const int dpi = ScreenDpi();
  const std::vector<Wrapped> wrapped = HelpTextsWrapped();
  for (size_t i = 0; i < wrapped.size(); ++i) {
    const HelpCase& c = kHelpCases[i];
    EXPECT_LE(wrapped[i].height, ScaledTo(c.bounds.bottom, dpi) - ScaledTo(c.bounds.top, dpi)) << c.key << " at " << dpi << " DPI";
  }
}

// Known fault, off until fixed: the system face resolves to a bitmap font
// whose sizes are not the 96-DPI ones scaled, so the long help text breaks
// into 15 lines at 96 and 120 DPI, 14 at 144 and 11 at 192. Above 120 DPI
// the system registers the face's 120-DPI rasters (12 px asked gives 16),
// so the 96-DPI breaks cannot be measured there; the outline faces break it
// into 17 or 18 lines at every scale, more than the box holds.
TEST_F(ScaledControls, DISABLED_TheHelpWindowsTextsBreakAsAt96Dpi) {
  const int dpi = ScreenDpi();
  const std::vector<Wrapped> wrapped = HelpTextsWrapped();
  for (size_t i = 0; i < wrapped.size(); ++i)
    EXPECT_EQ(wrapped[i].lines, kHelpCases[i].linesAt96) << kHelpCases[i].key << " at " << dpi << " DPI";
}

TEST_F(ScaledControls, TheSeparatorsEtchedLineStaysOnePixelPairThroughItsMiddle) {
  const int dpi = ScreenDpi();
  HWND view = ViewHandle(window_.get());
  const int top = ScaledTo(190, dpi), bottom = ScaledTo(195, dpi);
  const int left = ScaledTo(10, dpi), right = ScaledTo(280, dpi);
  const int middle = (top + bottom) / 2;
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  HDC dc = GetDC(view);
  for (int x = left; x < right; x += 7)
    for (int y = top; y < bottom; ++y) {
      const COLORREF want = y == middle ? shadow : y == middle + 1 ? light : face;
      ASSERT_EQ(GetPixel(dc, x, y), want) << x << "," << y << " at " << dpi << " DPI";
    }
  ReleaseDC(view, dc);
}

TEST_F(ScaledControls, AWindowMovedToAScreenOfAnotherDpiScalesEveryControlAndFont) {
  // The screen it moves to: half as large again (144 from 96).
  const int dpi = ScreenDpi() * 3 / 2;
  HWND view = ViewHandle(window_.get());
  SendMessageW(view, WM_ACTIVATE, WA_ACTIVE, 0);
  trace().clear();
  RECT suggested{0, 0, ScaledTo(290, dpi), ScaledTo(309, dpi)};
  AdjustWindowRectEx(&suggested, GetWindowLongW(view, GWL_STYLE), GetMenu(view) != nullptr,
                     GetWindowLongW(view, GWL_EXSTYLE));
  OffsetRect(&suggested, 100 - suggested.left, 80 - suggested.top);
  SendMessageW(view, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  Pump();
  RECT frame{};
  GetWindowRect(view, &frame);
  EXPECT_EQ(frame.left, suggested.left);
  EXPECT_EQ(frame.top, suggested.top);
  EXPECT_EQ(frame.right, suggested.right);
  EXPECT_EQ(frame.bottom, suggested.bottom);
  ExpectPlacedAt(dpi);
  EXPECT_EQ(GetInt(window_.get(), "Width"), 290);
  EXPECT_EQ(GetInt(window_.get(), "Height"), 309);
  for (const char* key : {"question", "calculate"})
    EXPECT_EQ(FontHeight(static_cast<HFONT>(ui::AsControl(Control(key))->pane->Font())), -ScaledTo(11, dpi)) << key;
  HFONT comboFont = reinterpret_cast<HFONT>(SendMessageW(HandleOf(Control("units")), WM_GETFONT, 0, 0));
  EXPECT_EQ(FontHeight(comboFont), -ScaledTo(11, dpi)) << "the control was given the new font";
}

}  // namespace
}  // namespace ql::test

#endif
