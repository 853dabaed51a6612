// The object side of windows: creation order, stored properties, controls
// entering a window and their keys, implicit instances, menu handlers,
// closing; the frame, placement, sizing-limit and locked-edge rules.
#include <gtest/gtest.h>

#include "core/entrypoint_table.h"
#include "core/object.h"
#include "core/string.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/windows.h"
#include "support/assertion_recorder.h"
#include "ui/control_panes.h"
#include "ui/frames.h"
#include "ui/menu_hooks.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui/window_geometry.h"
#include "ui_world.h"

namespace ql::test {
namespace {

namespace native = ui::native;
using ui::AsControl;
using ui::AsWindow;
using ui::RuntimeViewWindow;
using ui::Rect16;
using ui::WindowObject;
using Strings = std::vector<std::string>;

// Wraps C text in a String so tests can hand names and titles to the runtime entry points that
// take Strings.
String Str(const char* s) { return NewStringFromCText(s); }

// Both controls take their class names as keys. c2's bounds are top, left, bottom, right, so it
// sits 40 down and 10 across and is 20 high by 80 wide; c1 keeps the default bounds.
WindowDesign TwoControls(const char* name = "OrderWindow") {
  WindowDesign d;
  d.className = name;
  d.controls = {ControlDesign{.className = "c1"}, ControlDesign{.className = "c2", .bounds = {40, 10, 60, 90}}};
  return d;
}

using WindowCreation = UiTest;

TEST_F(WindowCreation, EventsFollowTheFixedOrder) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(TwoControls()));
  // The window's Layout and CreateControls come first, then each control's _Layout and CreatePane
  // in design order, then SetupBindings. The controls' Open events run before the window's own
  // Open, so the window's Open can rely on every control being open.
  EXPECT_EQ(trace(), (Strings{"OrderWindow Layout", "OrderWindow CreateControls", "c1 _Layout", "c2 _Layout",
                              "c1 CreatePane", "c2 CreatePane", "OrderWindow SetupBindings", "c1 Open", "c2 Open",
                              "OrderWindow Open"}));
  WindowObject* fields = AsWindow(w.get());
  // A finished creation leaves a live view, sets controlsBuilt and gives the view one pane per
  // design control.
  ASSERT_NE(fields->view, nullptr);
  EXPECT_TRUE(fields->controlsBuilt);
  EXPECT_EQ(fields->view->PaneCount(), 2u);
}

TEST_F(WindowCreation, LayoutDesignValuesDecodeByWindowPropertyIndex) {
  WindowDesign d = TwoControls("DecodedWindow");
  // The bounds read as top, left, bottom, right, so this window is 240 wide and 150 high, matching
  // the width and height checks below.
  d.bounds = {0, 0, 150, 240};
  d.title = "Solutions";
  d.frame = 1;
  // Placement 0 in the design still gives the centred position expected below, the one that
  // placement code 2 yields in the Placement test.
  d.placement = 0;
  d.minWidth = 100;
  d.maxHeight = 400;
  d.visible = false;
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  String title = String::Adopt(windowTitleGetter(w.get(), 0));
  EXPECT_STREQ(title.text(), "Solutions");
  EXPECT_EQ(windowFrameGetter(w.get(), 0), 1);
  EXPECT_FALSE(WindowVisibleGetter(w.get(), 0));
  EXPECT_EQ(AsWindow(w.get())->minWidth, 100);
  EXPECT_EQ(AsWindow(w.get())->maxHeight, 400);
  // Frame 1's default placement, 2: centred and a quarter of the free height down.
  const native::Metrics& m = native::SystemMetrics();
  // Position indexes 0 to 3 are left, top, width and height. On a 1024 by 768 screen this would be
  // (1024 - 240) / 2 = 392 and (768 - 150) / 4 = 154.
  EXPECT_EQ(windowPosGetter(w.get(), 0), (m.screenWidth - 240) / 2);
  EXPECT_EQ(windowPosGetter(w.get(), 1), (m.screenHeight - 150) / 4);
  EXPECT_EQ(windowPosGetter(w.get(), 2), 240);
  EXPECT_EQ(windowPosGetter(w.get(), 3), 150);
  EXPECT_FALSE(AsWindow(w.get())->view->ShownFlag()) << "Visible false clears the shown flag";
}

TEST_F(WindowCreation, ControlsTakeTheirDesignAndWindow) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(TwoControls("DesignWindow")));
  RuntimeObject* c2 = ControlOf(w.get(), "c2");
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(AsControl(c2)->window, w.get());
  EXPECT_EQ(AsControl(c2)->windowView, AsWindow(w.get())->view);
  // Control position index 1 is the top, so 40 from c2's design. Index 3 is the height, 60 - 40 =
  // 20.
  EXPECT_EQ(ctlPosGetter(c2, 1), 40);
  EXPECT_EQ(ctlPosGetter(c2, 3), 20);
  // The name is read through the generic string getter at the ControlObject name offset, so it
  // checks the stored field itself.
  String name = String::Adopt(stringGetter(c2, offsetof(ui::ControlObject, name)));
  EXPECT_STREQ(name.text(), "c2");
  ASSERT_NE(AsControl(c2)->pane, nullptr);
  // The pane maps back to its control, so native pane events can find the runtime object.
  EXPECT_EQ(ui::PaneControl(AsControl(c2)->pane), c2);
}

TEST_F(WindowCreation, ClosedWindowStoresWhatItIsGiven) {
  String name = Str("Window");
  // A bare Window gets a view as soon as it is made, which the next checks rely on before closing
  // it.
  RuntimeObject* w = RuntimeNewObject(RuntimeLookupClass(name.get()));  // a bare Window: no Layout, no controls
  ASSERT_NE(w, nullptr);
  ObjectRef hold = ObjectRef::Adopt(w);
  RuntimeViewWindow* view = AsWindow(w)->view;
  ASSERT_NE(view, nullptr);
  ui::CloseWindowView(w);
  EXPECT_EQ(AsWindow(w)->view, nullptr);
  // Once the view is gone, the setters only store values: setting the width to 333 leaves left
  // where it was.
  windowPosSetter(w, 2, 333);
  EXPECT_EQ(windowPosGetter(w, 2), 333);
  EXPECT_EQ(windowPosGetter(w, 0), AsWindow(w)->bounds.left) << "Width changes nothing else";
  windowFullScreenSetter(w, 0, true);
  EXPECT_TRUE(windowFullScreenGetter(w, 0));
  windowBackColorSetter(w, 0, 0x123456);
  EXPECT_EQ(windowBackColorGetter(w, 0), 0x123456);
  String t = Str("later");
  windowTitleSetter(w, 0, t.get());
  String back = String::Adopt(windowTitleGetter(w, 0));
  EXPECT_STREQ(back.text(), "later");
  RuntimeShowWindow(w);
  EXPECT_TRUE(WindowVisibleGetter(w, 0)) << "Show on a closed window only sets Visible";
  EXPECT_EQ(AsWindow(w)->view, nullptr);
}

TEST_F(WindowCreation, TitleOfNilIsReported) {
  AssertionRecorder recorder;
  windowTitleSetter(nullptr, 0, nullptr);
  ASSERT_EQ(recorder.count(), 1u);
  // A nil window is reported once, with the condition "view" and a message naming the title
  // setter.
  EXPECT_EQ(recorder.reports()[0].condition, "view");
  EXPECT_EQ(recorder.reports()[0].message, "Trying to set the window's title, but there was no window");
}

// --- Controls entering a window ---

using WindowControls = UiTest;

TEST_F(WindowControls, KeysAreClassNamesAndArrayMembersCarryTheirIndex) {
  WindowDesign d;
  d.className = "KeyWindow";
  d.controls = {ControlDesign{.className = "Label", .index = 2}, ControlDesign{.className = "Field"}};
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  // An array member's key is its class name, a dollar sign and its index. So "Label" with index 2
  // is found only as "Label$2", and the bare "Label" lookup below finds nothing.
  EXPECT_NE(ControlOf(w.get(), "Label$2"), nullptr);
  EXPECT_NE(ControlOf(w.get(), "label$2"), nullptr) << "keys compare without regard to case";
  EXPECT_EQ(ControlOf(w.get(), "Label"), nullptr);
  String label = Str("Label");
  // The returned reference is adopted, so the lookup hands back a retained object. That is why the
  // count below is 2.
  ObjectRef member = ObjectRef::Adopt(RuntimeControlArrayItemReference(w.get(), label.get(), 2));
  EXPECT_EQ(member.get(), ControlOf(w.get(), "Label$2"));
  EXPECT_EQ(member.get()->refCount, 2) << "the table's reference and ours";
  String missing = Str("Nothing");
  // An unknown key gives nil rather than a report.
  EXPECT_EQ(RuntimeControlReference(w.get(), missing.get()), nullptr);
}

TEST_F(WindowControls, ControlByIndexCountsControlsInTableOrder) {
  WindowDesign d = TwoControls("IndexWindow");
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  // The count and the index lookup both follow the order controls entered the table: index 0 is c1
  // and index 1 is c2.
  EXPECT_EQ(windowControlCountGetter(w.get(), 0), 2);
  struct Case {
    int32_t index;
    const char* key;  // nullptr: nil
  };
  // Indexes past the end (2) or negative (-1) give nil.
  for (const Case& c : {Case{0, "c1"}, Case{1, "c2"}, Case{2, nullptr}, Case{-1, nullptr}}) {
    ObjectRef got = ObjectRef::Adopt(windowControl(w.get(), c.index));
    EXPECT_EQ(got.get(), c.key ? ControlOf(w.get(), c.key) : nullptr) << c.index;
  }
}

TEST_F(WindowControls, SecondAddWithTheSameKeyReplacesTheEntry) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(TwoControls("ReplaceWindow")));
  RuntimeObject* first = ControlOf(w.get(), "c1");
  // Holding the first object here lets its count be checked after the table drops it.
  ObjectRef keep = ObjectRef::Retain(first);
  RuntimeObject* second = WindowAllocateObject(w.get(), first->cls);
  // Index -1 gives the plain class-name key, the same key c1 already holds, so the add replaces
  // that entry instead of adding a second one.
  AsControl(second)->index = -1;
  WindowAddControl(w.get(), second);
  EXPECT_EQ(ControlOf(w.get(), "c1"), second);
  // The table released the first object, so only keep's reference is left. The second object is
  // held by the table and by the allocation, which RuntimeUnlockObject gives back at the end.
  EXPECT_EQ(first->refCount, 1) << "the table let go of the first";
  EXPECT_EQ(second->refCount, 2);
  // Joining a built window: _Layout, the pane, Open.
  EXPECT_EQ(TraceOf("c1").back(), "c1 Open");
  // Joining an already built window gives the newcomer a pane straight away.
  EXPECT_NE(AsControl(second)->pane, nullptr);
  RuntimeUnlockObject(second);
}

TEST_F(WindowControls, AddControlMisuseIsReported) {
  AssertionRecorder recorder;
  WindowAddControl(nullptr, nullptr);
  // A nil window is reported under the condition "self".
  EXPECT_TRUE(recorder.Saw("self"));
}

TEST_F(WindowControls, MenuHandlersAreKeptByItemName) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(TwoControls("HandlerWindow")));
  String objectName = Str("Object");
  RuntimeObject* handler = RuntimeNewObject(RuntimeLookupClass(objectName.get()));
  String item = Str("FileQuit");
  WindowAddMenuHandler(w.get(), item.get(), handler);
  // The window retains the handler, so the count goes from the creation's 1 to 2.
  EXPECT_EQ(handler->refCount, 2);
  String other = Str("filequit");
  // Item names compare without regard to case, so "filequit" finds the handler added as
  // "FileQuit".
  EXPECT_EQ(ui::WindowMenuHandler(w.get(), other.get()), handler);
  ui::CloseWindowView(w.get());
  EXPECT_EQ(handler->refCount, 1) << "closing released the handler";
  RuntimeUnlockObject(handler);
  AssertionRecorder recorder;
  // The window's view is closed by this point. A nil item name is still caught and reported as
  // "name".
  WindowAddMenuHandler(w.get(), nullptr, nullptr);
  EXPECT_TRUE(recorder.Saw("name"));
}

// --- Implicit instances ---

using ImplicitWindows = UiTest;

TEST_F(ImplicitWindows, ReferenceByClassNameOpensOneWindowUntilItCloses) {
  WindowDesign d = TwoControls("ImplicitA");
  String name = Str("ImplicitA");
  // The generated accessor: nil, so it creates the window, which becomes the instance.
  EXPECT_EQ(RuntimeGetImplicitWindow(name.get()), nullptr);
  ObjectRef made = ObjectRef::Adopt(OpenWindow(d));
  ObjectRef again = ObjectRef::Adopt(RuntimeGetImplicitWindow(name.get()));
  EXPECT_EQ(again.get(), made.get());
  // Closing takes the window out of the implicit table. The next open registers a new object, not
  // the old one.
  ui::CloseWindowView(made.get());
  EXPECT_EQ(RuntimeGetImplicitWindow(name.get()), nullptr) << "closing removed the entry";
  ObjectRef second = ObjectRef::Adopt(OpenWindow(d));
  ObjectRef found = ObjectRef::Adopt(RuntimeGetImplicitWindow(name.get()));
  EXPECT_EQ(found.get(), second.get());
  EXPECT_NE(second.get(), made.get());
}

TEST_F(ImplicitWindows, WindowMadeBeforeAnyReferenceIsNotTheInstance) {
  WindowDesign d = TwoControls("ImplicitB");
  ObjectRef explicitly = ObjectRef::Adopt(OpenWindow(d));
  String name = Str("ImplicitB");
  // A window opened before any lookup is not registered. Only a window opened after a nil lookup
  // becomes the instance.
  EXPECT_EQ(RuntimeGetImplicitWindow(name.get()), nullptr);
  ObjectRef implicitly = ObjectRef::Adopt(OpenWindow(d));
  ObjectRef found = ObjectRef::Adopt(RuntimeGetImplicitWindow(name.get()));
  EXPECT_EQ(found.get(), implicitly.get());
  EXPECT_NE(found.get(), explicitly.get());
}

// --- Closing ---

using WindowClosing = UiTest;

TEST_F(WindowClosing, CancelCloseTrueKeepsTheWindowOpen) {
  WindowDesign d = TwoControls("StubbornWindow");
  d.cancelClose = true;
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  // Clearing the trace leaves only the close attempt's events to check.
  trace().clear();
  RuntimeCloseWindow(w.get());
  // CancelClose returning true stops the close before any Close event runs, and the view stays.
  EXPECT_EQ(trace(), Strings{"StubbornWindow CancelClose"});
  EXPECT_NE(AsWindow(w.get())->view, nullptr);
}

// A control's Close reads what its pane shows: every pane still exists.
int32_t g_panesAtClose = -1;
// The test installs this as the window class's events[4] handler and expects it to see both panes
// still there during the close.
void CountPanesAtClose(RuntimeObject* w) { g_panesAtClose = int32_t(AsWindow(w)->view->PaneCount()); }

TEST_F(WindowClosing, CloseEventsRunWhileThePanesExistThenEverythingGoes) {
  WindowDesign d = TwoControls("ClosingWindow");
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  RuntimeObject* c1 = ControlOf(w.get(), "c1");
  // A control with an outside reference keeps its table entry after the close. c2 has none and is
  // dropped.
  ObjectRef keep = ObjectRef::Retain(c1);  // referenced elsewhere: keeps its entry
  w.get()->cls->events[4].handler = EntryAddress(CountPanesAtClose);
  const size_t before = ui::OpenWindowCount();
  trace().clear();
  RuntimeCloseWindow(w.get());
  // The handler is stored on the class object, so it is cleared before any later window of this
  // class runs it.
  w.get()->cls->events[4].handler = nullptr;
  EXPECT_EQ(TraceOf("c"), (Strings{"c1 Close", "c2 Close"}));
  EXPECT_EQ(g_panesAtClose, 2);
  EXPECT_EQ(AsWindow(w.get())->view, nullptr);
  // The close takes exactly one window off the open count and clears c1's pane pointer.
  EXPECT_EQ(ui::OpenWindowCount(), before - 1);
  EXPECT_EQ(AsControl(c1)->pane, nullptr);
  EXPECT_EQ(ControlOf(w.get(), "c1"), c1);
  EXPECT_EQ(ControlOf(w.get(), "c2"), nullptr);
  EXPECT_EQ(c1->refCount, 1) << "only our reference is left";
}

TEST_F(WindowClosing, OpenAndCloseLeaveNoObjectBehind) {
  WindowDesign d = TwoControls("LeakWindow");
  {
    // A first open and close runs before the baseline is taken. Whatever that first cycle leaves
    // in place is then counted in the baseline, so the 20 cycles below must add no live object.
    ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
    RuntimeCloseWindow(w.get());
  }
  const size_t live = LiveObjectCount();
  for (int i = 0; i < 20; ++i) {
    ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
    RuntimeCloseWindow(w.get());
  }
  EXPECT_EQ(LiveObjectCount(), live);
}

// --- Rules ---

TEST(Frames, ProceduresPlacementsAndStyles) {
  struct Case {
    int32_t frame;
    int32_t procedure;
    int32_t placement;
    bool owned, tool, mdi;
  };
  // Frames 0 to 10 each map to a procedure, a default placement and at most one of owned, tool or
  // MDI child. Frame 11 and -1 get -1 for both numbers and no flags.
  const Case cases[] = {
      {0, 8, 4, false, false, true}, {1, 3, 2, true, false, false},  {2, 2, 2, true, false, false},
      {3, 1, 0, false, true, false}, {4, 4, 2, false, false, false}, {5, 5, 2, false, false, false},
      {6, 6, 4, false, false, true}, {7, 9, 0, false, true, false},  {8, 10, 0, true, false, false},
      {9, 8, 4, false, false, true}, {10, 1, 0, false, true, false}, {11, -1, -1, false, false, false},
      {-1, -1, -1, false, false, false},
  };
  for (const Case& c : cases) {
    const ui::FrameInfo& f = ui::FrameOf(c.frame);
    EXPECT_EQ(f.procedure, c.procedure) << c.frame;
    EXPECT_EQ(f.defaultPlacement, c.placement) << c.frame;
    EXPECT_EQ(f.owned, c.owned) << c.frame;
    EXPECT_EQ(f.toolWindow, c.tool) << c.frame;
    EXPECT_EQ(f.mdiChild, c.mdi) << c.frame;
  }
  using namespace ui;
  // The same frame-based style function covers an MDI frame, a frame without a sizing border and a
  // popup dialog frame.
  EXPECT_EQ(WindowStyle(FrameOf(0), true, true, false), kStyleCaption | kStyleSystemMenu | kStyleThickFrame);
  EXPECT_EQ(WindowStyle(FrameOf(6), false, true, false), kStyleCaption) << "frame 6 has no sizing border";
  EXPECT_EQ(WindowStyle(FrameOf(2), false, false, true),
            kStylePopup | kStyleDialogFrame | kStyleSystemMenu | kStyleMinimizeBox | kStyleMaximizeBox);
}

TEST(Placement, CodesMoveTheBounds) {
  // Only the screen size, 1024 by 768, enters the worked numbers here. The bounds below are 300
  // wide and 200 high.
  const native::Metrics m{1024, 768, 4, 4, 3, 3, 19, 15, 19, native::Box{0, 0, 1024, 768}};
  const Rect16 b{0, 0, 200, 300};
  struct Case {
    int32_t code;
    int16_t left, top;
  };
  // Codes 1 to 3 all centre the window across and put it a quarter of the free height down: (1024
  // - 300) / 2 = 362 and (768 - 200) / 4 = 142. Codes 5 and -1 leave the origin alone.
  for (const Case& c : {Case{0, 4, 100}, Case{1, 362, 142}, Case{2, 362, 142}, Case{3, 362, 142}, Case{4, 10, 50},
                        Case{5, 0, 0}, Case{-1, 0, 0}}) {
    const Rect16 r = ui::ApplyPlacement(b, c.code, m);
    EXPECT_EQ(r.left, c.left) << c.code;
    EXPECT_EQ(r.top, c.top) << c.code;
    // Every placement code moves the window but keeps its size.
    EXPECT_EQ(r.right - r.left, 300) << c.code;
    EXPECT_EQ(r.bottom - r.top, 200) << c.code;
  }
}

TEST(LockedEdges, ControlsMoveOrGrowByExactlyTheSizeChange) {
  // The rectangle reads top 50, left 20, bottom 70, right 120.
  const Rect16 b{50, 20, 70, 120};
  struct Case {
    bool left, top, right, bottom;
    int32_t dW, dH;
    Rect16 expected;
  };
  // Locked on left and right, the width grows by dW, so right goes 120 + 40 = 160. Locked on right
  // only, the whole control shifts 40 across. Vertical locks do the same with dH, so locking
  // bottom only moves top from 50 to 80. A shrink of -500 clamps right to left and bottom to top.
  const Case cases[] = {
      {false, false, false, false, 40, 30, {50, 20, 70, 120}},  // locked on no side: stays
      {true, false, true, false, 40, 30, {50, 20, 70, 160}},    // left and right: stretches
      {false, false, true, false, 40, 30, {50, 60, 70, 160}},   // right only: moves
      {false, true, false, true, 40, 30, {50, 20, 100, 120}},   // top and bottom: grows down
      {false, false, false, true, 40, 30, {80, 20, 100, 120}},  // bottom only: moves down
      {true, true, true, true, -40, -10, {50, 20, 60, 80}},     // shrinking
      {true, true, true, true, -500, -500, {50, 20, 50, 20}},   // never a negative size
  };
  for (const Case& c : cases) {
    const Rect16 r = ui::LockedBounds(b, c.left, c.top, c.right, c.bottom, c.dW, c.dH);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    EXPECT_EQ(r.right, c.expected.right);
  }
}

TEST(SizingLimits, DraggedRectangleKeepsTheContentWithinTheLimits) {
  // The first three values are the horizontal frame width, the vertical frame width and the
  // caption height, which the expected edges below use as 4, 4 and 20.
  const ui::SizingFrame f{4, 4, 20, 0, 100, 100};  // client at (100, 100)
  // The limits read as minimum width 200, minimum height 150, maximum width 400 and maximum height
  // 300.
  const ui::SizeLimits limits{200, 150, 400, 300};
  struct Case {
    ui::SizingEdge edge;
    native::Box dragged, expected;
  };
  const Case cases[] = {
      // Right edge past the maximum width: right = client left + max + frame.
      {ui::SizingEdge::Right, {96, 76, 900, 400}, {96, 76, 504, 400}},
      // Right edge below the minimum.
      {ui::SizingEdge::Right, {96, 76, 150, 400}, {96, 76, 304, 400}},
      // Left edge too far left: left = right - max - 2 fx.
      {ui::SizingEdge::Left, {0, 76, 504, 400}, {96, 76, 504, 400}},
      // Bottom edge past the maximum height: bottom = client top + max + fy.
      {ui::SizingEdge::Bottom, {96, 76, 400, 900}, {96, 76, 400, 404}},
      // Top edge too low: top = bottom - min - 2 fy - caption.
      {ui::SizingEdge::Top, {96, 300, 400, 404}, {96, 226, 400, 404}},
  };
  // Worked numbers: for the right edge, 100 + 400 + 4 = 504 at the maximum and 100 + 200 + 4 = 304
  // at the minimum. For the left edge, 504 - 400 - 8 = 96. For the bottom, 100 + 300 + 4 = 404.
  // For the top, 404 - 150 - 8 - 20 = 226. Only the dragged edge moves.
  for (const Case& c : cases) {
    native::Box r = c.dragged;
    ui::ClampSizingRect(c.edge, limits, f, &r);
    EXPECT_EQ(r.left, c.expected.left) << int(c.edge);
    EXPECT_EQ(r.top, c.expected.top) << int(c.edge);
    EXPECT_EQ(r.right, c.expected.right) << int(c.edge);
    EXPECT_EQ(r.bottom, c.expected.bottom) << int(c.edge);
  }
  native::Box free{0, 0, 5, 5};
  // With all four limits zero, the clamp leaves the dragged rectangle untouched.
  ui::ClampSizingRect(ui::SizingEdge::Right, ui::SizeLimits{0, 0, 0, 0}, f, &free);
  EXPECT_EQ(free.right, 5) << "all four 0: no limits";
}

}  // namespace
}  // namespace ql::test
