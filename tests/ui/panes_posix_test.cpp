// Panes over the POSIX stand-in of native windows: native parents and
// positions, visibility with tab pages, the Tab order, hit-testing and mouse
// dispatch, the key pre-translation, resizing with locked controls. The
// stand-in records what a real window would be (ui/posix/fake_windows.h).
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include "core/object.h"
#include "quillon/entrypoints/windows.h"
#include "startup/application/main_loop.h"
#include "ui/control_panes.h"
#include "ui/keys.h"
#include "ui/posix/fake_windows.h"
#include "ui/shortcuts.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui/window_layer.h"
#include "ui/window_messages.h"
#include "ui_world.h"

namespace ql::test {
namespace {

namespace fake = ui::fake;
namespace native = ui::native;
using ui::AsControl;
using ui::AsWindow;
using ui::FocusDirection;
using ui::MouseEvent;
using ui::Pane;
using ui::Rect16;
using ui::RuntimeViewWindow;
using Strings = std::vector<std::string>;

// Returns the view that the tests query for the native handle, the focus pane, the tracking state
// and the tool-tip window.
RuntimeViewWindow* ViewOf(RuntimeObject* w) { return AsWindow(w)->view; }

// Names the focused control by its class name, which the designs set to the control's key, so a
// step can compare it with "First" or "Last". It gives "none" when no pane has the focus or the
// pane has no control.
std::string FocusKey(RuntimeObject* w) {
  Pane* p = ViewOf(w)->FocusPane();
  RuntimeObject* c = p ? p->Control() : nullptr;
  return c ? std::string(StringText(c->cls->name), StringLength(c->cls->name)) : "none";
}

using NativePanes = UiTest;

// Inner lies wholly inside Group's bounds, so Group's ClaimsChild takes it as a child. Label lies
// outside and stays a child of the view.
TEST_F(NativePanes, NativeParentsFollowContainmentAndPositionsTheParentsCoordinates) {
  WindowDesign d;
  d.className = "NativeWindow";
  d.controls = {
      ControlDesign{.className = "Group", .bounds = {10, 10, 110, 210}, .kind = PaneKind::Group},
      ControlDesign{.className = "Inner", .bounds = {30, 20, 50, 120}},
      ControlDesign{.className = "Label", .bounds = {150, 10, 170, 90}, .kind = PaneKind::Label},
  };
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  const fake::FakeWindow* inner = fake::WindowOf(PaneOf(w.get(), "Inner")->NativeHandle());
  EXPECT_EQ(inner->parent, PaneOf(w.get(), "Group")->NativeHandle());
  // The expectations read each bounds literal as top, left, bottom, right. Inner's left 20 minus
  // Group's left 10 gives x 10, and its top 30 minus Group's top 10 gives y 20, so positions are
  // in the parent's coordinates.
  EXPECT_EQ(inner->position.x, 10);
  EXPECT_EQ(inner->position.y, 20);
  // A control of the default kind gets the BUTTON native class and a label gets QL_Pane, as
  // NativeClassOf in ui_world.cpp chooses.
  EXPECT_EQ(inner->className, "BUTTON");
  EXPECT_EQ(inner->style & 0x50000000u, 0x50000000u) << "WS_CHILD | WS_VISIBLE";
  // The fake window keeps a pointer back to the pane it was made for.
  EXPECT_EQ(inner->pane, PaneOf(w.get(), "Inner"));
  const fake::FakeWindow* label = fake::WindowOf(PaneOf(w.get(), "Label")->NativeHandle());
  EXPECT_EQ(label->parent, ViewOf(w.get())->NativeHandle());
  EXPECT_EQ(label->className, "QL_Pane");
  const fake::FakeWindow* group = fake::WindowOf(PaneOf(w.get(), "Group")->NativeHandle());
  // Group was created with ui::kButtonGroupBox as its style. Only the low four bits of the style
  // are compared, against the value expected for that group-box style.
  EXPECT_EQ(group->style & 0xF, 7u);
}

TEST_F(NativePanes, AComboBoxIsTallerByItsDropDownList) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "ComboWindow"}));
  // A bare Pane subclass with no control. No design kind maps to the COMBOBOX native class, so the
  // test creates this pane by hand.
  struct ComboPane : Pane {};
  auto* pane = new ComboPane;
  pane->CreatePaneWindow(ViewOf(w.get()), nullptr, Rect16{10, 10, 30, 110}, ui::PaneWindowSpec{.className = "COMBOBOX"});
  // The pane is 20 high (top 10 to bottom 30) and its native window is 220 high, so 200 is added
  // for the drop-down list. Growing the pane to 30 gives 230, so SetBounds keeps the same extra
  // height.
  EXPECT_EQ(fake::WindowOf(pane->NativeHandle())->height, 220);
  pane->SetBounds(Rect16{10, 10, 40, 110});
  EXPECT_EQ(fake::WindowOf(pane->NativeHandle())->height, 230);
  // No control holds this pane, so the test closes it itself.
  pane->Close();
}

TEST_F(NativePanes, APaneOnAHiddenPageStaysHiddenUntilItsPageShows) {
  WindowDesign d;
  d.className = "PagePaneWindow";
  d.controls = {ControlDesign{.className = "OnPage2", .tabPage = 2}};
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  ui::RunIdlePass();  // the window shows
  Pane* pane = PaneOf(w.get(), "OnPage2");
  // The tab panel would make this call when it switches to another page; the test makes the call
  // directly.
  pane->SetPageShown(false);  // page 1 is selected
  EXPECT_FALSE(fake::WindowOf(pane->NativeHandle())->visible);
  // Visible is set to false and then back to true, but the native window must stay hidden while
  // its page is not shown, whatever Visible says.
  ControlVisibleSetter(ControlOf(w.get(), "OnPage2"), 0, false);
  ControlVisibleSetter(ControlOf(w.get(), "OnPage2"), 0, true);
  EXPECT_FALSE(fake::WindowOf(pane->NativeHandle())->visible) << "Visible true on an unselected page";
  // Showing the page shows the native window, because Visible was left true.
  pane->SetPageShown(true);  // its page is selected
  EXPECT_TRUE(fake::WindowOf(pane->NativeHandle())->visible);
}

// While the window is hidden (as it opens) its panes' native windows wait:
// a control hidden and shown again costs no call, and what the panes show
// when the window does is what they are then.
TEST_F(NativePanes, PanesOfAHiddenWindowShowAsTheyAreWhenTheWindowShows) {
  WindowDesign d;
  d.className = "OpeningWindow";
  d.controls = {ControlDesign{.className = "Rearranged"}, ControlDesign{.className = "Hidden"}};
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  const fake::FakeWindow* rearranged = fake::WindowOf(PaneOf(w.get(), "Rearranged")->NativeHandle());
  const fake::FakeWindow* hidden = fake::WindowOf(PaneOf(w.get(), "Hidden")->NativeHandle());
  // Everything before the idle pass runs on a window that is not yet shown.
  ASSERT_FALSE(native::IsShown(ViewOf(w.get())->NativeHandle()));
  ControlVisibleSetter(ControlOf(w.get(), "Rearranged"), 0, false);
  ControlVisibleSetter(ControlOf(w.get(), "Rearranged"), 0, true);
  ControlVisibleSetter(ControlOf(w.get(), "Hidden"), 0, false);
  // While the window is hidden, no show call reaches the native windows, not even for a hide
  // followed by a show.
  EXPECT_EQ(rearranged->showChanges, 0);
  EXPECT_EQ(hidden->showChanges, 0);
  // RunIdlePass is what shows a newly opened window.
  ui::RunIdlePass();  // the window shows
  EXPECT_TRUE(native::IsShown(ViewOf(w.get())->NativeHandle()));
  EXPECT_TRUE(rearranged->visible);
  // Rearranged is shown together with the window, without a show change on its own native window.
  EXPECT_EQ(rearranged->showChanges, 0);
  // Hidden keeps the state it was given while the window was hidden.
  EXPECT_FALSE(hidden->visible);
  // Once it shows, changes reach the native windows at once.
  ControlVisibleSetter(ControlOf(w.get(), "Hidden"), 0, true);
  EXPECT_TRUE(hidden->visible);
  EXPECT_EQ(hidden->showChanges, 2);
}

TEST_F(NativePanes, ClosingTheWindowDestroysEveryNativeWindow) {
  WindowDesign d;
  d.className = "CountWindow";
  d.controls = {ControlDesign{.className = "A"}, ControlDesign{.className = "B", .kind = PaneKind::Label}};
  const size_t before = fake::LiveWindowCount();
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  // Three native windows are made: the view, plus one for each control, the label included, since
  // a label gets a QL_Pane window. No tool-tip window is made, because neither control has a help
  // tag.
  EXPECT_EQ(fake::LiveWindowCount(), before + 3);
  RuntimeCloseWindow(w.get());
  // Closing the window destroys all three, and the count returns to where it was.
  EXPECT_EQ(fake::LiveWindowCount(), before);
}

// Help tags are the tool tips of the panes' windows: one tool-tip window per
// window, made with the first tag; a tool per tagged pane, following HelpTag
// and going with its control and with the window.
TEST_F(NativePanes, HelpTagsAreToolTipsOfThePanesWindows) {
  using Tools = std::vector<std::pair<native::Handle, std::string>>;
  ObjectRef untagged = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "UntaggedWindow"}));
  EXPECT_EQ(ViewOf(untagged.get())->ToolTips(), nullptr) << "no tag, no tool-tip window";

  WindowDesign d;
  d.className = "HelpTagWindow";
  d.controls = {
      ControlDesign{.className = "Mass", .kind = PaneKind::Label, .helpTag = "The mass to weigh out"},
      ControlDesign{.className = "Plain", .bounds = {40, 10, 60, 90}},
      ControlDesign{.className = "Field", .bounds = {70, 10, 90, 90}, .kind = PaneKind::TextField, .helpTag = "Grams"},
  };
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  // The window has tags, so the view made its tool-tip window. The fake records that window's
  // class, its owner and the tools added to it.
  const fake::FakeWindow* tips = fake::WindowOf(ViewOf(w.get())->ToolTips());
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->className, "tooltips_class32");
  EXPECT_EQ(tips->owner, ViewOf(w.get())->NativeHandle());
  auto window = [&](const char* key) { return PaneOf(w.get(), key)->NativeHandle(); };
  // Tools are listed in the order the panes were added. Plain has no tag, so it has no tool.
  EXPECT_EQ(tips->tools, (Tools{{window("Mass"), "The mass to weigh out"}, {window("Field"), "Grams"}}));

  // Each step sets one control's HelpTag and gives the whole tool list expected after that step.
  struct Step {
    const char* key;
    const char* tag;
    std::vector<std::pair<const char*, const char*>> tools;  // control, text
  } const steps[] = {
      {"Plain", "Press to weigh", {{"Mass", "The mass to weigh out"}, {"Field", "Grams"}, {"Plain", "Press to weigh"}}},
      {"Mass", "Weigh this", {{"Mass", "Weigh this"}, {"Field", "Grams"}, {"Plain", "Press to weigh"}}},
      {"Field", "", {{"Mass", "Weigh this"}, {"Plain", "Press to weigh"}}},
  };
  // Tagging Plain appends its tool at the end. Retagging Mass changes Mass's text in place. An
  // empty tag on Field removes Field's tool.
  for (const Step& s : steps) {
    String tag = NewStringFromCText(s.tag);
    controlHelpTagSetter(ControlOf(w.get(), s.key), 0, tag.get());
    Tools expected;
    // Keys become native handles only here, because the steps are static data written before the
    // window's panes exist.
    for (const auto& [key, text] : s.tools) expected.emplace_back(window(key), text);
    EXPECT_EQ(tips->tools, expected) << s.key << " tagged \"" << s.tag << "\"";
  }
  ControlClose(ControlOf(w.get(), "Plain"));
  EXPECT_EQ(tips->tools, (Tools{{window("Mass"), "Weigh this"}})) << "a closed control's tool goes";
  RuntimeCloseWindow(w.get());
  // The tool-tip window is destroyed along with the window.
  EXPECT_TRUE(tips->destroyed);
}

// --- Tab order ---

WindowDesign TabWindow() {
  // Seven controls in creation order. Only First, Field and Last can take the focus, plus Paged
  // when its page shows: Label is a label, Off is disabled and Gone is invisible.
  WindowDesign d;
  d.className = "TabWindow";
  d.controls = {
      ControlDesign{.className = "First", .bounds = {10, 10, 30, 90}},
      ControlDesign{.className = "Label", .bounds = {40, 10, 60, 90}, .kind = PaneKind::Label},
      ControlDesign{.className = "Off", .bounds = {70, 10, 90, 90}, .enabled = false},
      ControlDesign{.className = "Gone", .bounds = {100, 10, 120, 90}, .visible = false},
      ControlDesign{.className = "Paged", .bounds = {130, 10, 150, 90}, .tabPage = 2},
      ControlDesign{.className = "Field", .bounds = {160, 10, 180, 90}, .kind = PaneKind::TextField},
      ControlDesign{.className = "Last", .bounds = {190, 10, 210, 90}},
  };
  return d;
}

using TabOrder = UiTest;

TEST_F(TabOrder, FollowsCreationOrderAndSkipsWhatCannotTakeTheFocus) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(TabWindow()));
  // Page 2 is hidden first, so Paged drops out of the order until it is shown.
  PaneOf(w.get(), "Paged")->SetPageShown(false);
  RuntimeViewWindow* view = ViewOf(w.get());
  EXPECT_EQ(FocusKey(w.get()), "none") << "a new window has no focused control";
  struct Step {
    FocusDirection direction;
    const char* expected;
  };
  // Next runs First, Field, Last and wraps to First. Previous runs back through Last, Field, First
  // and wraps to Last.
  const Step steps[] = {
      {FocusDirection::Next, "First"},     {FocusDirection::Next, "Field"},     {FocusDirection::Next, "Last"},
      {FocusDirection::Next, "First"},     {FocusDirection::Previous, "Last"},  {FocusDirection::Previous, "Field"},
      {FocusDirection::Previous, "First"}, {FocusDirection::Previous, "Last"},
  };
  for (const Step& s : steps) {
    view->MoveFocus(s.direction);
    EXPECT_EQ(FocusKey(w.get()), s.expected);
  }
  // Paged sits between Gone and Field in creation order. So from Last, Previous reaches Field and
  // then Paged.
  PaneOf(w.get(), "Paged")->SetPageShown(true);
  view->MoveFocus(FocusDirection::Previous);
  EXPECT_EQ(FocusKey(w.get()), "Field");
  view->MoveFocus(FocusDirection::Previous);
  EXPECT_EQ(FocusKey(w.get()), "Paged") << "its page is shown now";
}

TEST_F(TabOrder, ShiftTabWithoutFocusTakesTheLastAndFocusEventsFire) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(TabWindow()));
  // Activating the window lets the focus change reach the system focus, which the last check
  // reads.
  ui::OnActivate(ViewOf(w.get()), true);  // the system's focus follows in the active window
  trace().clear();
  // With no focused control, Previous starts from the end and lands on Last.
  ViewOf(w.get())->MoveFocus(FocusDirection::Previous);
  EXPECT_EQ(FocusKey(w.get()), "Last");
  ViewOf(w.get())->MoveFocus(FocusDirection::Next);
  // The old control gets LostFocus before the new one gets GotFocus.
  EXPECT_EQ(trace(), (Strings{"Last GotFocus", "Last LostFocus", "First GotFocus"}));
  EXPECT_EQ(native::FocusedWindow(), PaneOf(w.get(), "First")->NativeHandle());
}

// --- Keys ---

using KeyPreTranslation = UiTest;

// Offers a key down to the view's pre-translation. The result tells whether the key was consumed.
bool Key(RuntimeObject* w, uint32_t vk, uint32_t modifiers = 0, bool extended = false) {
  return ui::PreTranslateKeyDown(ViewOf(w), vk, extended, modifiers);
}

TEST_F(KeyPreTranslation, TabShiftTabAndArrowsMoveTheFocus) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(TabWindow()));
  PaneOf(w.get(), "Paged")->SetPageShown(false);
  struct Case {
    uint32_t vk, modifiers;
    bool consumed;
    const char* focus;
  };
  // Tab with no focus gives First, Shift+Tab wraps to Last, and Ctrl+Tab leaves the focus alone.
  // Left acts as Previous and gives Field. Right on Field is not consumed. Tab then moves on to
  // Last, Down acts as Next and wraps to First, and Up goes back to Last.
  const Case cases[] = {
      {ui::kKeyTab, 0, true, "First"},
      {ui::kKeyTab, ui::kModifierShift, true, "Last"},
      {ui::kKeyTab, ui::kModifierControl, false, "Last"},  // Ctrl+Tab is not the window's
      {ui::kKeyLeft, 0, true, "Field"},
      {ui::kKeyRight, 0, false, "Field"},  // a text field keeps the arrows
      {ui::kKeyTab, 0, true, "Last"},
      {ui::kKeyDown, 0, true, "First"},
      {ui::kKeyUp, 0, true, "Last"},
  };
  for (const Case& c : cases) {
    // The message prints the key code so a failing case can be told apart from the others.
    EXPECT_EQ(Key(w.get(), c.vk, c.modifiers), c.consumed) << c.vk;
    EXPECT_EQ(FocusKey(w.get()), c.focus) << c.vk;
  }
}

TEST_F(KeyPreTranslation, FocusedControlFirstThenTheWindowUnlessATextFieldHasTheFocus) {
  WindowDesign d = TabWindow();
  d.className = "KeyOrderWindow";
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  // First is a button, so the key goes to First first and then to the window.
  ViewOf(w.get())->SetFocusPane(PaneOf(w.get(), "First"));
  trace().clear();
  // The trace shows the first byte of the key text handed to KeyDown: the key 'A' arrives as 97, a
  // lowercase a.
  EXPECT_FALSE(Key(w.get(), 'A'));  // neither consumed it, nor does the default handling
  // Neither handler consumed the key, so both were asked, the focused control before the window.
  EXPECT_EQ(trace(), (Strings{"First KeyDown 97", "KeyOrderWindow KeyDown 97"}));
  ViewOf(w.get())->SetFocusPane(PaneOf(w.get(), "Field"));
  trace().clear();
  Key(w.get(), 'A');
  EXPECT_EQ(trace(), (Strings{"Field KeyDown 97"})) << "the window's KeyDown is not offered";
  trace().clear();
  // Function keys and arrows also stay with the text field, and the window is not offered them.
  Key(w.get(), ui::kKeyF1);
  EXPECT_EQ(trace(), (Strings{"Field KeyDown 200"}));
  trace().clear();
  Key(w.get(), ui::kKeyLeft);
  EXPECT_EQ(trace(), (Strings{"Field KeyDown 28"}));
}

TEST_F(KeyPreTranslation, ReturnPushesTheDefaultButtonAndEscapeTheCancelButton) {
  WindowDesign d;
  d.className = "ButtonsWindow";
  d.controls = {
      ControlDesign{.className = "Field", .kind = PaneKind::TextField},
      ControlDesign{.className = "Ok", .bounds = {40, 10, 60, 90}, .isDefault = true},
      ControlDesign{.className = "Cancel", .bounds = {70, 10, 90, 90}, .isCancel = true},
      ControlDesign{.className = "Other", .bounds = {100, 10, 120, 90}},
  };
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  RuntimeObject* ok = ControlOf(w.get(), "Ok");
  RuntimeObject* cancel = ControlOf(w.get(), "Cancel");
  RuntimeObject* other = ControlOf(w.get(), "Other");
  // With no focused control, Return pushes the default button Ok and Escape pushes the cancel
  // button Cancel.
  EXPECT_TRUE(Key(w.get(), ui::kKeyReturn));
  EXPECT_EQ(PushCount(ok), 1);
  EXPECT_TRUE(Key(w.get(), ui::kKeyEscape));
  EXPECT_EQ(PushCount(cancel), 1);
  ViewOf(w.get())->SetFocusPane(PaneOf(w.get(), "Other"));
  // A focused push button takes Return itself, so Ok's count stays at 1.
  EXPECT_TRUE(Key(w.get(), ui::kKeyReturn));
  EXPECT_EQ(PushCount(other), 1) << "the focused push button";
  EXPECT_EQ(PushCount(ok), 1);
  // Ok is then disabled and the focus moves to Field, a text field, so Return reaches no button
  // and is not consumed.
  controlEnabledSetter(ok, 0, false);
  ViewOf(w.get())->SetFocusPane(PaneOf(w.get(), "Field"));
  EXPECT_FALSE(Key(w.get(), ui::kKeyReturn)) << "a disabled default button is not pushed";
}

TEST_F(KeyPreTranslation, ControlShortcutsComeFirst) {
  WindowDesign d = TabWindow();
  d.className = "ShortcutWindow";
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  Pane* last = PaneOf(w.get(), "Last");
  String text = NewStringFromCText("Alt+L");
  // The text "Alt+L" is bound to Last as a push-button shortcut. On a TestPane the shortcut's
  // action is Push.
  ui::EnterControlShortcut(last, ui::ShortcutKind::PushButton, text.get());
  trace().clear();
  // Alt+L is matched before any KeyDown, and Push on the TestPane writes "Last Push" to the trace.
  EXPECT_TRUE(Key(w.get(), 'L', ui::kModifierAlt));
  EXPECT_EQ(trace(), Strings{"Last Push"}) << "no KeyDown once the shortcut consumed the key";
  RuntimeCloseWindow(w.get());
  // Once the window has closed, the lookup finds no shortcut for the pane.
  EXPECT_FALSE(ui::FindShortcut(static_cast<ui::ShortcutTarget*>(last), ui::ShortcutKind::PushButton, nullptr))
      << "the pane's shortcut went with it";
}

// --- Mouse ---

using MouseDispatch = UiTest;

// Under and Over overlap, and Over is created second. Under always handles its press, while Over
// handles it only when laterHandles is set. The window class name differs between the two
// variants, so each variant keeps its own design entry.
WindowDesign Overlapping(bool laterHandles) {
  WindowDesign d;
  d.className = laterHandles ? "OverlapHandled" : "OverlapPassed";
  d.controls = {
      ControlDesign{.className = "Under", .bounds = {10, 10, 50, 100}, .handlesMouseDown = true},
      ControlDesign{.className = "Over", .bounds = {30, 50, 70, 150}, .handlesMouseDown = laterHandles},
  };
  return d;
}

// Builds an event at view-client coordinates, with every other field left at its default.
MouseEvent At(int32_t x, int32_t y) {
  MouseEvent e;
  e.x = x;
  e.y = y;
  return e;
}

TEST_F(MouseDispatch, TheLaterPaneGetsAClickInTheOverlapTheEarlierOneWhenItPasses) {
  struct Case {
    bool laterHandles;
    int32_t x, y;
    Strings expected;
  };
  // Under spans x 10 to 100 and y 10 to 50; Over spans x 50 to 150 and y 30 to 70. At (60, 40)
  // both are hit: Over gets (10, 10), and if Over passes, Under gets (50, 30). (20, 20) hits only
  // Under, at (10, 10). (200, 150) hits neither, so the window gets it in its own coordinates.
  const Case cases[] = {
      {true, 60, 40, {"Over MouseDown 10,10"}},
      {false, 60, 40, {"Over MouseDown 10,10", "Under MouseDown 50,30"}},
      {true, 20, 20, {"Under MouseDown 10,10"}},
      {true, 200, 150, {"OverlapHandled MouseDown 200,150"}},
  };
  for (const Case& c : cases) {
    ObjectRef w = ObjectRef::Adopt(OpenWindow(Overlapping(c.laterHandles)));
    trace().clear();
    // The fake's left button must read as down, or the press ends its tracking at once, as a later
    // test shows.
    fake::SetMouseButtons(true, false);
    ui::OnMouseDown(ViewOf(w.get()), At(c.x, c.y));
    EXPECT_EQ(trace(), c.expected) << c.x << "," << c.y;
    fake::SetMouseButtons(false, false);
    // The release ends any tracking before the window closes, so each case starts afresh.
    ui::OnMouseUp(ViewOf(w.get()), At(c.x, c.y));
    RuntimeCloseWindow(w.get());
  }
}

TEST_F(MouseDispatch, AHandledPressTracksTheReleaseToThePressedControl) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(Overlapping(true)));
  fake::SetMouseButtons(true, false);
  ui::OnMouseDown(ViewOf(w.get()), At(60, 40));
  // Over handled the press at (60, 40), so Over becomes the tracking pane.
  EXPECT_EQ(ViewOf(w.get())->TrackingPane(), PaneOf(w.get(), "Over"));
  trace().clear();
  fake::SetMouseButtons(false, false);
  // The release at (5, 5) lies outside Over, yet it goes to Over in Over's coordinates: 5 - 50 =
  // -45 and 5 - 30 = -25.
  ui::OnMouseUp(ViewOf(w.get()), At(5, 5));
  EXPECT_EQ(trace(), Strings{"Over MouseUp -45,-25"});
  EXPECT_FALSE(ViewOf(w.get())->Tracking());
}

TEST_F(MouseDispatch, AButtonReleasedDuringThePressEndsTheTrackingAtOnce) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(Overlapping(true)));
  fake::SetMouseButtons(false, false);
  // Both buttons are up, and the cursor, given in screen coordinates, sits at client point (61,
  // 41) when the press arrives.
  fake::SetCursor(native::MapPoint(ViewOf(w.get())->NativeHandle(), nullptr, {61, 41}));
  trace().clear();
  ui::OnMouseDown(ViewOf(w.get()), At(60, 40));
  // Over handles the press, but the buttons are already up, so Over gets a MouseUp at once at the
  // cursor: 61 - 50 = 11 and 41 - 30 = 11.
  EXPECT_EQ(trace(), (Strings{"Over MouseDown 10,10", "Over MouseUp 11,11"}));
  EXPECT_FALSE(ViewOf(w.get())->Tracking());
}

// The loop's tracking poll reads the button that started the tracking: a
// right press drags while the right button is held, whatever the left does.
TEST_F(MouseDispatch, ThePollFollowsTheButtonThatStartedTheTracking) {
  struct Case {
    const char* name;
    bool rightPress;
    bool leftHeld, rightHeld;  // during the first poll; both are up for the second
    Strings expected;
  };
  // In the first case the window, which handles its own presses, drags to (30, 25) while left is
  // held. The second poll then sees both buttons up and ends with a MouseUp at (40, 30). When only
  // the other button is held, the first poll already ends with a MouseUp at (30, 25), and the
  // second poll adds nothing.
  const Case cases[] = {
      {"left press, left held", false, true, false, {"PollWindow MouseDrag 30,25", "PollWindow MouseUp 40,30"}},
      {"right press, right held", true, false, true, {"PollWindow MouseDrag 30,25", "PollWindow MouseUp 40,30"}},
      {"right press, only left held", true, true, false, {"PollWindow MouseUp 30,25"}},
      {"left press, only right held", false, false, true, {"PollWindow MouseUp 30,25"}},
  };
  // Installs the window layer whose trackMouse hook the cases call as the loop's poll.
  ui::InstallWindowLayer();
  for (const Case& c : cases) {
    ObjectRef w = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "PollWindow", .handlesMouseDown = true}));
    RuntimeViewWindow* view = ViewOf(w.get());
    auto cursorAt = [&](int32_t x, int32_t y) { fake::SetCursor(native::MapPoint(view->NativeHandle(), nullptr, {x, y})); };
    MouseEvent press = At(20, 20);
    press.rightButton = c.rightPress;
    // The fake's buttons match the press, so the press starts tracking instead of ending it.
    fake::SetMouseButtons(!c.rightPress, c.rightPress);
    ui::OnMouseDown(view, press);
    // The trace is cleared after the press, so only the polls' events are compared.
    trace().clear();
    cursorAt(30, 25);
    fake::SetMouseButtons(c.leftHeld, c.rightHeld);
    CurrentWindowLayerHooks().trackMouse();
    cursorAt(40, 30);
    fake::SetMouseButtons(false, false);
    CurrentWindowLayerHooks().trackMouse();
    EXPECT_EQ(trace(), c.expected) << c.name;
    EXPECT_FALSE(view->Tracking()) << c.name;
    RuntimeCloseWindow(w.get());
  }
}

TEST_F(MouseDispatch, MovingOverControlsEntersAndExitsThem) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(Overlapping(true)));
  RuntimeViewWindow* view = ViewOf(w.get());
  trace().clear();
  ui::OnMouseMove(view, At(20, 20));
  ui::OnMouseMove(view, At(21, 20));
  ui::OnMouseMove(view, At(200, 150));
  ui::OnMouseLeave(view);
  // Under is hit at (20, 20) and (21, 20) but not at (200, 150). The window gets MouseEnter before
  // any control does. For each move, the control under the point is told before the window, in its
  // own coordinates (20 - 10 = 10). Leaving Under gives Under's MouseExit, and leaving the view
  // gives the window's MouseExit.
  EXPECT_EQ(trace(), (Strings{"OverlapHandled MouseEnter", "Under MouseEnter", "Under MouseMove 10,10",
                              "OverlapHandled MouseMove 20,20", "Under MouseMove 11,10",
                              "OverlapHandled MouseMove 21,20", "Under MouseExit", "OverlapHandled MouseMove 200,150",
                              "OverlapHandled MouseExit"}));
}

// --- Resizing ---

using Resizing = UiTest;

TEST_F(Resizing, LockedControlsFollowTheWindowsSizeChange) {
  WindowDesign d;
  d.className = "LockWindow";
  // Read as top, left, bottom, right, the window is 300 wide and 200 high.
  d.bounds = {0, 0, 200, 300};
  d.controls = {
      ControlDesign{.className = "Free", .bounds = {10, 10, 30, 90}},
      ControlDesign{.className = "Stretch", .bounds = {40, 10, 60, 290}, .lockLeft = true, .lockRight = true},
      ControlDesign{.className = "Corner", .bounds = {170, 220, 190, 290}, .lockRight = true, .lockBottom = true},
  };
  ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
  RuntimeViewWindow* view = ViewOf(w.get());
  ui::OnActivate(view, true);  // WM_SIZE counts after the first activation
  native::Box client = native::ClientBoxOnScreen(view->NativeHandle());
  // The client area grows by 50 in width and by 30 in height.
  native::PlaceClientArea(view->NativeHandle(), native::Box{client.left, client.top, client.right + 50, client.bottom + 30});
  trace().clear();
  // OnSize applies the change, and the window's Resized fires once.
  ui::OnSize(view, false);
  EXPECT_EQ(TraceOf("LockWindow"), Strings{"LockWindow Resized"});
  struct Case {
    const char* key;
    int32_t left, top, width, height;
  };
  // Free keeps its place at 10, 10 and its size of 80 by 20. Stretch, locked left and right, keeps
  // its left at 10 and grows from 280 to 280 + 50 = 330 wide. Corner, locked right and bottom,
  // keeps its size and moves by the growth: left 220 + 50 = 270 and top 170 + 30 = 200.
  for (const Case& c : {Case{"Free", 10, 10, 80, 20}, Case{"Stretch", 10, 40, 330, 20}, Case{"Corner", 270, 200, 70, 20}}) {
    RuntimeObject* control = ControlOf(w.get(), c.key);
    // Indices 0 to 3 of ctlPosGetter read left, top, width and height, in the order of the Case
    // fields.
    EXPECT_EQ(ctlPosGetter(control, 0), c.left) << c.key;
    EXPECT_EQ(ctlPosGetter(control, 1), c.top) << c.key;
    EXPECT_EQ(ctlPosGetter(control, 2), c.width) << c.key;
    EXPECT_EQ(ctlPosGetter(control, 3), c.height) << c.key;
    // The native window is checked too, so the change must reach it and not only the control's
    // properties.
    const fake::FakeWindow* native = fake::WindowOf(PaneOf(w.get(), c.key)->NativeHandle());
    EXPECT_EQ(native->position.x, c.left) << c.key;
    EXPECT_EQ(native->width, c.width) << c.key;
  }
  // The window's width becomes 300 + 50 = 350.
  EXPECT_EQ(windowPosGetter(w.get(), 2), 350);
}

}  // namespace
}  // namespace ql::test

#endif
