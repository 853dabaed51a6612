// Geometry of windows: the frame a content area is grown by, and what
// happens when the program moves or sizes an open window (at once, or
// pending until the idle pass) and when the system moves or sizes it
// (Moved, Resizing, Resized).
#include "ui/window_geometry.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/object.h"
#include "quillon/entrypoints/windows.h"
#include "ui/system_values.h"
#include "ui/window_object.h"
#include "ui_world.h"

#if !defined(_WIN32)
#include "ui/posix/fake_windows.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui/window_messages.h"
#endif

namespace ql::test {
namespace {

using ui::Rect16;
using ui::WindowObject;
using Strings = std::vector<std::string>;

// Borders 4 (sizing) or 3 (dialog), caption 19, small caption 15, menu 20.
const ui::native::Metrics kMetrics{1280, 1024, 4, 4, 3, 3, 19, 15, 20, ui::native::Box{0, 0, 1280, 1024}};

TEST(FrameArithmetic, TheContentIsGrownByBorderCaptionAndMenu) {
  struct Case {
    const char* name;
    int32_t frame;
    bool growIcon;
    uint32_t style;
    bool hasMenu, mdi;
    ui::native::Box expected;  // around content left 100, top 200, right 300, bottom 400
  } const cases[] = {
      {"document, sizing border", 0, true, ui::kStyleCaption, false, false, {96, 177, 304, 404}},
      {"document, dialog border", 0, false, ui::kStyleCaption, false, false, {97, 178, 303, 403}},
      {"with a menu bar", 0, true, ui::kStyleCaption, true, false, {96, 157, 304, 404}},
      {"menu bar on the MDI frame", 0, true, ui::kStyleCaption, true, true, {96, 177, 304, 404}},
      {"tool window: small caption", 3, false, ui::kStyleCaption, false, false, {97, 182, 303, 403}},
      {"floating tool window", 7, false, ui::kStyleCaption, false, false, {97, 182, 303, 403}},
      {"frame 2: no caption", 2, false, ui::kStyleCaption, false, false, {97, 197, 303, 403}},
      {"frame 4: no caption", 4, false, ui::kStyleCaption, false, false, {97, 197, 303, 403}},
      {"style without a caption", 0, false, 0, false, false, {97, 197, 303, 403}},
  };
  for (const Case& c : cases) {
    WindowObject w{};
    w.frame = c.frame;
    w.growIcon = c.growIcon;
    w.bounds = Rect16{200, 100, 400, 300};
    const ui::native::Box got = ui::FrameAround(&w, c.style, c.hasMenu, c.mdi, kMetrics);
    EXPECT_EQ(got.left, c.expected.left) << c.name;
    EXPECT_EQ(got.top, c.expected.top) << c.name;
    EXPECT_EQ(got.right, c.expected.right) << c.name;
    EXPECT_EQ(got.bottom, c.expected.bottom) << c.name;
  }
}

#if !defined(_WIN32)
// The stand-in's frames have no borders: a window's native position and
// size are its content area, so what reached the native window is read
// back directly.

namespace fake = ui::fake;
using ui::RuntimeViewWindow;

RuntimeViewWindow* ViewOf(RuntimeObject* w) { return ui::AsWindow(w)->view; }

const fake::FakeWindow& NativeOf(RuntimeObject* w) { return *fake::WindowOf(ViewOf(w)->NativeHandle()); }

using OpenWindowGeometry = UiTest;

// Left (param 0) or Width (param 2) set on an open window, then the idle
// pass: when the change reaches the native window and which event says so.
TEST_F(OpenWindowGeometry, TheProgramsChangeReachesTheWindowAtOnceOrAtTheIdlePass) {
  struct Case {
    const char* name;
    int32_t frame, placement;
    bool activated;  // activated before: WM_MOVE / WM_SIZE fire the events then
    uint32_t param;
    bool atOnce;     // the native window follows before the idle pass
    Strings eventsAtOnce;
    Strings eventsAtIdle;
  } const cases[] = {
      // Placement 0: moved with the frame arithmetic at once; the idle pass
      // finds nothing left to do, and before the first activation no
      // WM_MOVE fires Moved.
      {"placement 0, move", 0, 0, false, 0, true, {}, {}},
      {"placement 0, size", 0, 0, false, 2, true, {}, {}},
      // A Placement applies the pending change at once, with its event.
      {"placement 2, move", 0, 2, false, 0, true, {"GeoWindow Moved"}, {}},
      {"placement 2, size", 0, 2, false, 2, true, {"GeoWindow Resized"}, {}},
      // Frames 2 and 4 wait for the idle pass, which fires the event.
      {"frame 2, move", 2, 0, false, 0, false, {}, {"GeoWindow Moved"}},
      {"frame 4, size", 4, 0, false, 2, false, {}, {"GeoWindow Resized"}},
      // Once activated, the events come from WM_MOVE / WM_SIZE, not from here.
      {"activated, placement 2", 0, 2, true, 2, true, {}, {}},
      {"activated, frame 2", 2, 0, true, 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    WindowDesign d{.className = "GeoWindow", .bounds = {20, 10, 120, 210}, .frame = c.frame, .placement = c.placement};
    ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
    ui::RunIdlePass();
    auto nativeValue = [&] { return c.param == 0 ? NativeOf(w.get()).position.x : NativeOf(w.get()).width; };
    const int32_t before = nativeValue();
    const int32_t value = before + 40;
    if (c.activated) ui::OnActivate(ViewOf(w.get()), true);
    trace().clear();
    windowPosSetter(w.get(), c.param, value);
    EXPECT_EQ(nativeValue(), c.atOnce ? value : before) << c.name;
    EXPECT_EQ(trace(), c.eventsAtOnce) << c.name;
    trace().clear();
    ui::RunIdlePass();
    EXPECT_EQ(nativeValue(), value) << c.name << ": applied by now";
    EXPECT_EQ(trace(), c.eventsAtIdle) << c.name;
    EXPECT_EQ(windowPosGetter(w.get(), c.param), value) << c.name;
    RuntimeCloseWindow(w.get());
  }
}

// What the system tells an open window about its place and size, as the
// message handlers receive it, and the events that follow.
TEST_F(OpenWindowGeometry, MovesAndSizesFromTheSystemFireMovedResizingAndResized) {
  struct Case {
    const char* name;
    bool activated;
    std::function<void(RuntimeViewWindow*)> messages;
    Strings expected;
  } const cases[] = {
      {"WM_MOVE", true, [](RuntimeViewWindow* v) { ui::OnMove(v); }, {"SysWindow Moved"}},
      {"WM_SIZE", true, [](RuntimeViewWindow* v) { ui::OnSize(v, false); }, {"SysWindow Resized"}},
      {"WM_SIZE, minimised", true, [](RuntimeViewWindow* v) { ui::OnSize(v, true); }, {}},
      {"before the first activation", false,
       [](RuntimeViewWindow* v) {
         ui::OnMove(v);
         ui::OnSize(v, false);
       },
       {}},
      {"a drag-resize", true,
       [](RuntimeViewWindow* v) {
         ui::OnEnterSizeMove(v);
         ui::OnSize(v, false);
         ui::OnSize(v, false);
         ui::OnExitSizeMove(v);
       },
       {"SysWindow Resizing", "SysWindow Resizing", "SysWindow Resized"}},
      {"a drag that only moved", true,
       [](RuntimeViewWindow* v) {
         ui::OnEnterSizeMove(v);
         ui::OnMove(v);
         ui::OnExitSizeMove(v);
       },
       {"SysWindow Moved"}},
      {"maximised during a drag", true,
       [](RuntimeViewWindow* v) {
         ui::OnEnterSizeMove(v);
         ui::OnMaximizeOrRestore(v);
         ui::OnSize(v, false);
         ui::OnExitSizeMove(v);
       },
       {"SysWindow Resized"}},
  };
  for (const Case& c : cases) {
    ObjectRef w = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "SysWindow"}));
    RuntimeViewWindow* view = ViewOf(w.get());
    if (c.activated) ui::OnActivate(view, true);
    trace().clear();
    c.messages(view);
    EXPECT_EQ(trace(), c.expected) << c.name;
    RuntimeCloseWindow(w.get());
  }
}

// A size change the system made reaches the bounds the program reads.
TEST_F(OpenWindowGeometry, TheBoundsAreReadBackFromTheWindowAtEachMoveAndSize) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "ReadBack"}));
  RuntimeViewWindow* view = ViewOf(w.get());
  ui::OnActivate(view, true);
  fake::FakeWindow* f = fake::WindowOf(view->NativeHandle());
  f->position = ui::native::Point{33, 44};
  f->width = 250;
  f->height = 120;
  ui::OnMove(view);
  EXPECT_EQ(windowPosGetter(w.get(), 0), 33);
  EXPECT_EQ(windowPosGetter(w.get(), 1), 44);
  ui::OnSize(view, false);
  EXPECT_EQ(windowPosGetter(w.get(), 2), 250);
  EXPECT_EQ(windowPosGetter(w.get(), 3), 120);
}
#endif

}  // namespace
}  // namespace ql::test
