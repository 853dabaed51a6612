// Windows and panes at the display's DPI, on Win32: whatever DPI the wine
// prefix reports (scripts/dpi-check.sh runs these at 96, 120, 144 and 192
// DPI), application code sees design units and the screen shows them scaled.
#if defined(_WIN32)

#include <windows.h>

#include <gtest/gtest.h>

#include <math.h>

#include "core/object.h"
#include "quillon/entrypoints/windows.h"
#include "startup/application/application.h"
#include "startup/application/main_loop.h"
#include "ui/view_window.h"
#include "ui/window_layer.h"
#include "ui_world.h"

namespace ql::test {
namespace {

using ui::AsWindow;
using Strings = std::vector<std::string>;

// The native window of a runtime window object's view.
HWND Hwnd(RuntimeObject* w) { return static_cast<HWND>(AsWindow(w)->view->NativeHandle()); }
HWND Hwnd(ui::Pane* p) { return static_cast<HWND>(p->NativeHandle()); }

// The prefix's DPI as the screen reports it, and a design value there:
// worked out here, not by the runtime's conversion.
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}
// lround rounds halves away from zero. With a 144 DPI prefix, Scaled(57) is 85.5 → 86.
int Scaled(int design) { return static_cast<int>(lround(design * ScreenDpi() / 96.0)); }

// Installs the window layer after the base setup. Teardown resets the application and main-loop
// state after the base teardown, so each test starts without windows or state left by another.
class ScaledWindows : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::InstallWindowLayer();
  }
  void TearDown() override {
    UiTest::TearDown();
    ResetApplicationState();
    ResetMainLoopState();
  }
  // Shows the new window and runs main-loop passes while messages are pending, at most 200 so a
  // steady stream cannot stall the test. It then sends WM_ACTIVATE so the window is active before
  // the test checks it.
  static RuntimeObject* Open(const WindowDesign& d) {
    RuntimeObject* w = OpenWindow(d);
    RuntimeShowWindow(w);
    for (int i = 0; i < 200; ++i) {
      MSG m;
      if (!PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) break;
      RunProtected(RunMainLoopPass);
    }
    SendMessageW(Hwnd(w), WM_ACTIVATE, WA_ACTIVE, 0);
    return w;
  }
};

// Bounds here are top, left, bottom, right: the window is 290 wide and 209 high. "Left" ends at 97
// where "Right" begins, so the two panes touch.
WindowDesign Sheet() {
  WindowDesign d;
  d.className = "ScaledSheet";
  d.bounds = {0, 0, 209, 290};
  d.controls = {
      ControlDesign{.className = "Label", .bounds = {100, 10, 120, 150}, .kind = PaneKind::Label},
      ControlDesign{.className = "Left", .bounds = {130, 10, 150, 97}},
      ControlDesign{.className = "Right", .bounds = {130, 97, 150, 187}},
  };
  return d;
}

TEST_F(ScaledWindows, TheWindowAndItsPanesShowTheirDesignTimesTheScaleAndReadBackTheDesign) {
  ObjectRef w = ObjectRef::Adopt(Open(Sheet()));
  HWND view = Hwnd(w.get());
  RECT client{};
  GetClientRect(view, &client);
  // Allows one pixel because the runtime's rounding and this file's lround may differ by one.
  EXPECT_NEAR(client.right, Scaled(290), 1);
  EXPECT_NEAR(client.bottom, Scaled(209), 1);
  // Getter index 2 is the width and 3 the height, both read back in design units.
  EXPECT_EQ(windowPosGetter(w.get(), 2), 290);
  EXPECT_EQ(windowPosGetter(w.get(), 3), 209);
  struct Case {
    const char* key;
    int left, top, right, bottom;
  };
  for (const Case& c : {Case{"Label", 10, 100, 150, 120}, Case{"Left", 10, 130, 97, 150}, Case{"Right", 97, 130, 187, 150}}) {
    RECT r{};
    GetWindowRect(Hwnd(PaneOf(w.get(), c.key)), &r);
    // Turns the pane's screen rectangle into the view's client coordinates, the frame in which the
    // design bounds were given.
    MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_NEAR(r.left, Scaled(c.left), 1) << c.key;
    EXPECT_NEAR(r.top, Scaled(c.top), 1) << c.key;
    EXPECT_NEAR(r.right, Scaled(c.right), 1) << c.key;
    EXPECT_NEAR(r.bottom, Scaled(c.bottom), 1) << c.key;
    RuntimeObject* control = ControlOf(w.get(), c.key);
    // For a control, index 0 is the left edge and 2 the width.
    EXPECT_EQ(ctlPosGetter(control, 0), c.left) << c.key;
    EXPECT_EQ(ctlPosGetter(control, 2), c.right - c.left) << c.key;
  }
  // Neighbours that touch in design units touch on the screen.
  RECT left{}, right{};
  GetWindowRect(Hwnd(PaneOf(w.get(), "Left")), &left);
  GetWindowRect(Hwnd(PaneOf(w.get(), "Right")), &right);
  // Exact equality holds only because the shared edge at 97 is scaled once, not derived from each
  // pane's own size.
  EXPECT_EQ(left.right, right.left);

  // Setting a size shows it scaled and reads back unchanged.
  windowPosSetter(w.get(), 2, 333);
  GetClientRect(view, &client);
  EXPECT_NEAR(client.right, Scaled(333), 1);
  EXPECT_EQ(windowPosGetter(w.get(), 2), 333);
}

// A window without a placement is moved by its position properties: odd
// design values whose frame, rounded to design units, would be off by one.
TEST_F(ScaledWindows, PositionAndSizeSetWithoutAPlacementReadBackUnchanged) {
  struct Case {
    int32_t frame;
    const char* kind;
  };
  // A document frame, 0, and a floating one, 3, each built without a placement.
  for (const Case& c : {Case{0, "document"}, Case{3, "floating"}}) {
    WindowDesign d = Sheet();
    d.className = std::string("ScaledUnplaced") + c.kind;
    d.placement = 0;
    d.frame = c.frame;
    ObjectRef w = ObjectRef::Adopt(Open(d));
    HWND view = Hwnd(w.get());
    struct Set {
      uint32_t which;
      int32_t value;
    };
    // Sets left, top, width and height, then moves the window again. Each value must read back at
    // once, and the second move must leave the size alone.
    for (const Set& s : {Set{0, 101}, Set{1, 77}, Set{2, 333}, Set{3, 211}, Set{0, 57}, Set{1, 143}}) {
      windowPosSetter(w.get(), s.which, s.value);
      EXPECT_EQ(windowPosGetter(w.get(), s.which), s.value) << c.kind << " property " << s.which;
    }
    EXPECT_EQ(windowPosGetter(w.get(), 0), 57) << c.kind;
    EXPECT_EQ(windowPosGetter(w.get(), 1), 143) << c.kind;
    EXPECT_EQ(windowPosGetter(w.get(), 2), 333) << c.kind;
    EXPECT_EQ(windowPosGetter(w.get(), 3), 211) << c.kind;
    // The screen shows the design scaled: the client area's edges exactly.
    RECT client{};
    GetClientRect(view, &client);
    POINT origin{0, 0};
    ClientToScreen(view, &origin);
    // Exact: the origin is the scaled design position, with no pixel of slack.
    EXPECT_EQ(origin.x, Scaled(57)) << c.kind;
    EXPECT_EQ(origin.y, Scaled(143)) << c.kind;
    // The size on screen is the difference of the scaled edges. At 144 DPI this is 585 − 86 = 499,
    // where Scaled(333) alone would give 500.
    EXPECT_EQ(client.right, Scaled(57 + 333) - Scaled(57)) << c.kind;
    EXPECT_EQ(client.bottom, Scaled(143 + 211) - Scaled(143)) << c.kind;
    RuntimeCloseWindow(w.get());
  }
}

TEST_F(ScaledWindows, MousePositionsReachEventsInDesignUnits) {
  ObjectRef w = ObjectRef::Adopt(Open(Sheet()));
  trace().clear();
  HWND label = Hwnd(PaneOf(w.get(), "Label"));
  // At 144 DPI the click lands on device pixel (8, 9), which scales back to (5, 6) in the label.
  // The window then sees it offset by the label's origin (10, 100), giving 15,106.
  SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Scaled(5), Scaled(6)));
  SendMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(Scaled(5), Scaled(6)));
  // Only the button-down is traced; the button-up adds no entry.
  EXPECT_EQ(trace(), (Strings{"Label MouseDown 5,6", "ScaledSheet MouseDown 15,106"}));
  trace().clear();
  SendMessageW(Hwnd(w.get()), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Scaled(250), Scaled(20)));
  EXPECT_EQ(trace(), Strings{"ScaledSheet MouseDown 250,20"});
}

TEST_F(ScaledWindows, SizeLimitsHoldTheContentInDesignUnits) {
  WindowDesign d = Sheet();
  d.className = "ScaledLimits";
  d.minWidth = 200;
  d.minHeight = 150;
  d.maxWidth = 600;
  d.maxHeight = 500;
  ObjectRef w = ObjectRef::Adopt(Open(d));
  HWND hwnd = Hwnd(w.get());
  MINMAXINFO info{};
  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  // Adjusting an empty rectangle gives the non-client frame alone. Each limit is then the scaled
  // content limit plus that frame.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, GetWindowLongW(hwnd, GWL_STYLE), FALSE, GetWindowLongW(hwnd, GWL_EXSTYLE));
  const int ew = frame.right - frame.left, eh = frame.bottom - frame.top;
  EXPECT_EQ(info.ptMinTrackSize.x, Scaled(200) + ew);
  EXPECT_EQ(info.ptMinTrackSize.y, Scaled(150) + eh);
  EXPECT_EQ(info.ptMaxTrackSize.x, Scaled(600) + ew);
  EXPECT_EQ(info.ptMaxTrackSize.y, Scaled(500) + eh);
}

TEST_F(ScaledWindows, AWindowMovedToAScreenOfAnotherDpiTakesTheSuggestedFrameAndFiresResized) {
  ObjectRef w = ObjectRef::Adopt(Open(Sheet()));
  HWND view = Hwnd(w.get());
  // A DPI half again the screen's, for example 96 → 144 or 144 → 216.
  const int dpi = ScreenDpi() * 3 / 2;
  auto there = [dpi](int design) { return static_cast<int>(lround(design * dpi / 96.0)); };
  // The client size the design has at the new DPI, grown by the window's frame and moved to (120,
  // 90).
  RECT suggested{0, 0, there(290), there(209)};
  AdjustWindowRectEx(&suggested, GetWindowLongW(view, GWL_STYLE), FALSE, GetWindowLongW(view, GWL_EXSTYLE));
  OffsetRect(&suggested, 120 - suggested.left, 90 - suggested.top);
  trace().clear();
  // The message is sent by number. Its DPI goes in both words of wParam, and lParam carries the
  // suggested window rectangle.
  SendMessageW(view, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  RECT frame{};
  GetWindowRect(view, &frame);
  EXPECT_EQ(frame.left, suggested.left);
  EXPECT_EQ(frame.top, suggested.top);
  EXPECT_EQ(frame.right, suggested.right);
  EXPECT_EQ(frame.bottom, suggested.bottom);
  // Resized must fire exactly once, while the size in design units stays 290 by 209.
  EXPECT_EQ(TraceOf("ScaledSheet Resized"), Strings{"ScaledSheet Resized"});
  EXPECT_EQ(windowPosGetter(w.get(), 2), 290);
  EXPECT_EQ(windowPosGetter(w.get(), 3), 209);
  RECT label{};
  GetWindowRect(Hwnd(PaneOf(w.get(), "Label")), &label);
  MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&label), 2);
  EXPECT_NEAR(label.left, there(10), 1);
  EXPECT_NEAR(label.top, there(100), 1);
  EXPECT_NEAR(label.right, there(150), 1);
  EXPECT_NEAR(label.bottom, there(120), 1);
  // Mouse positions at the new DPI still arrive in design units.
  trace().clear();
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(there(250), there(20)));
  EXPECT_EQ(trace(), Strings{"ScaledSheet MouseDown 250,20"});
}

}  // namespace
}  // namespace ql::test

#endif
