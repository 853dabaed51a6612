// The panes of the intrinsic control kinds over the POSIX stand-in of the
// standard controls (controls/<kind>/posix/fake_<kind>.h): what each pane
// puts into its control, and the events the user's actions and the
// program's assignments deliver.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <functional>

#include "control_world.h"
#include "controls/common/control_layer.h"
#include "controls/common/posix/fake_controls.h"
#include "controls/common/posix/fake_notices.h"
#include "controls/edit_field/edit_pane.h"
#include "controls/edit_field/posix/fake_edit_field.h"
#include "controls/list_box/list_pane.h"
#include "controls/common/deferred_updates.h"
#include "controls/list_box/posix/fake_list_box.h"
#include "controls/popup_menu/posix/fake_popup_menu.h"
#include "controls/push_button/posix/fake_push_button.h"
#include "controls/tab_panel/posix/fake_tab_panel.h"
#include "core/class_lookup.h"
#include "core/compiled_code.h"
#include "core/core_class_table.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/windows.h"
#include "ui/keys.h"
#include "ui/menu_hooks.h"
#include "ui/posix/fake_windows.h"
#include "ui/shortcuts.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui/window_messages.h"

namespace ql::test {
namespace {

namespace fake = ui::fake;
using Strings = std::vector<std::string>;

// Each test opens windows of kind controls over the fake:: controls. windows_ holds every window
// the test opened, so controls of earlier windows stay reachable by class name, and window_ points
// at the last one for View() and CloseWindowView.
class ControlPanes : public UiTest {
 protected:
  // The control layer is installed before any window opens. Handlers left by an earlier test are
  // dropped, and the record of drawn labels is emptied so a label test sees only its own drawing.
  void SetUp() override {
    UiTest::SetUp();
    ui::InstallControlLayer();
    ClearEventActions();
    fake::TakeDrawnLabels();
  }
  // Event actions are cleared before the base teardown. Several of them capture the test body's
  // locals by reference.
  void TearDown() override {
    ClearEventActions();
    UiTest::TearDown();
  }
  // A window of one control (plus `more`), open and shown.
  RuntimeObject* Open(const KindDesign& d, std::vector<KindDesign> more = {}) {
    // The window class name is "W_" plus the control's class name, so each test's window class
    // differs from another test's as long as its first control's name differs.
    KindWindow w;
    w.className = "W_" + d.className;
    w.controls.push_back(d);
    for (KindDesign& m : more) w.controls.push_back(std::move(m));
    windows_.push_back(ObjectRef::Adopt(OpenKindWindow(w)));
    window_ = windows_.back().get();
    ui::RunIdlePass();  // shown, as the loop's first pass shows it
    return Kind(window_, d.className);
  }
  // The control of that class in any window this test opened.
  RuntimeObject* Control(const std::string& key) {
    // Windows are searched in the order they were opened and the first match is returned. Tests
    // that reuse a class name like "vol" in later windows therefore resolve to the earliest window
    // that still has it.
    for (const ObjectRef& w : windows_)
      if (RuntimeObject* c = Kind(w.get(), key)) return c;
    return nullptr;
  }
  // The fake:: lookups such as EditOf and WindowOf take the pane's native handle, so most checks
  // go through Handle(key).
  ui::Pane* PaneOf(const std::string& key) { return ui::AsControl(Control(key))->pane; }
  ui::native::Handle Handle(const std::string& key) { return PaneOf(key)->NativeHandle(); }
  ui::RuntimeViewWindow* View() { return ui::AsWindow(window_)->view; }
  // Only exact matches count: "vol TextChange" is counted and "vol TextChange2" is not.
  size_t Count(const std::string& entry) {
    size_t n = 0;
    for (const std::string& t : trace()) n += t == entry;
    return n;
  }
  std::vector<ObjectRef> windows_;
  RuntimeObject* window_ = nullptr;  // the last opened
};

// --- Containers ---

// Controls placed in a group box on a tab page: each is made in the native
// window it stays in, the group box's or the tab control's, and never moved.
// One placed in another container than containment gives comes above the
// container's other children, where moving it there used to put it.
TEST_F(ControlPanes, AControlPlacedInAContainerIsMadeWhereItStays) {
  // Bounds are {top, left, bottom, right}. placed_stock's {92,102,114,172} lies inside both group
  // boxes, yet it was placed in placed_group2.
  Open(KindDesign{.kind = "TabPanel", .className = "placed_tabs", .bounds = {1, 1, 310, 291},
                  .values = {{"TabDefinition", std::string("One\r\nTwo")}}},
       {KindDesign{.kind = "GroupBox", .className = "placed_group2", .bounds = {35, 12, 281, 278}, .tabPage = 2,
                   .initialParent = "placed_tabs"},
        KindDesign{.kind = "GroupBox", .className = "placed_group1", .bounds = {86, 12, 297, 278}, .tabPage = 1,
                   .initialParent = "placed_tabs"},
        KindDesign{.kind = "EditField", .className = "placed_field", .bounds = {142, 116, 164, 171}, .tabPage = 1,
                   .initialParent = "placed_group1"},
        KindDesign{.kind = "StaticText", .className = "placed_stock", .bounds = {92, 102, 114, 172}, .tabPage = 2,
                   .initialParent = "placed_group2"},
        KindDesign{.kind = "StaticText", .className = "placed_loose", .bounds = {20, 300, 40, 380}}});
  struct Case {
    const char* key;
    const char* nativeParent;  // the control whose native window holds it; "" for the window
    bool aboveSiblings;        // placed where containment would not put it (group1 also holds stock's bounds)
  };
  const Case cases[] = {{"placed_group1", "placed_tabs", false},
                        {"placed_group2", "placed_tabs", false},
                        {"placed_field", "placed_tabs", false},
                        {"placed_stock", "placed_group2", true},
                        {"placed_loose", "", false}};
  for (const Case& c : cases) {
    const fake::FakeWindow* w = fake::WindowOf(Handle(c.key));
    ASSERT_NE(w, nullptr) << c.key;
    // An empty nativeParent means the control sits directly in the window's view, so the expected
    // parent is the view's own native handle.
    const ui::native::Handle expected = *c.nativeParent ? Handle(c.nativeParent) : View()->NativeHandle();
    EXPECT_EQ(w->parent, expected) << c.key;
    // Zero reparents shows that the control was created in its final native window rather than
    // moved there afterwards.
    EXPECT_EQ(w->reparents, 0) << c.key;
    EXPECT_EQ(w->aboveSiblings, c.aboveSiblings) << c.key;
  }
  // Each lies under the container it was placed in.
  EXPECT_EQ(PaneOf("placed_field")->Parent(), PaneOf("placed_group1"));
  EXPECT_EQ(PaneOf("placed_stock")->Parent(), PaneOf("placed_group2"));
  EXPECT_EQ(PaneOf("placed_loose")->Parent(), View());
}

// --- Edit fields ---

TEST_F(ControlPanes, TextSetBeforeOpeningIsShownWithoutTextChange) {
  RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = "conc",
                                          .values = {{"Text", std::string("12.5")}}, .events = {"TextChange"}});
  // The assertions read the control as the opening left it: the text is already shown, yet no
  // TextChange was traced.
  const fake::FakeEdit& e = fake::EditOf(Handle("conc"));
  EXPECT_EQ(Utf8(ui::native::EditText(Handle("conc"), false).get()), "12.5");
  // The control is asked for both change and selection-change notifications, which the edit pane
  // turns into TextChange and SelChange.
  EXPECT_EQ(e.eventMask, ui::native::kNotifyChange | ui::native::kNotifySelectionChange);
  EXPECT_EQ(Count("conc TextChange"), 0u);
  EXPECT_EQ(GetString(field, "Text"), "12.5");
}

// A calculation rewrites its result many times between two loop passes:
// each text fires TextChange and reads back at once, in order; the control
// is told only the last, once, when the loop's pass runs the updates.
TEST_F(ControlPanes, AnOpenFieldsAssignmentsReachTheControlOncePerPass) {
  // Worked case: five assignments give five TextChange events and no setText call, and the
  // control's text stays empty. The first pass then writes "1.25" once, and a second pass writes
  // nothing because the queue is empty.
  RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = "vol", .events = {"TextChange"}});
  const fake::FakeEdit& e = fake::EditOf(Handle("vol"));
  const int32_t writesBefore = e.setTextCalls;
  const Strings texts = {"0.1", "0.18", "0.342", "0.5", "1.25"};
  for (const std::string& t : texts) SetProperty(field, "Text", t);
  EXPECT_EQ(Count("vol TextChange"), texts.size());
  EXPECT_EQ(e.setTextCalls, writesBefore) << "nothing reaches the control inside the pass";
  EXPECT_TRUE(e.text.empty());
  ui::RunDeferredPaneUpdates();
  EXPECT_EQ(e.setTextCalls, writesBefore + 1);
  EXPECT_EQ(e.text, u"1.25");
  EXPECT_EQ(Count("vol TextChange"), texts.size()) << "the write itself fires nothing";
  ui::RunDeferredPaneUpdates();
  EXPECT_EQ(e.setTextCalls, writesBefore + 1) << "written once";

  Strings seen;  // what a TextChange handler reads back
  // The handler reads Text during each TextChange and sees each assigned value in order. Text
  // therefore returns the pending value, not the control's older one.
  OnEvent("vol", "TextChange", [&](RuntimeObject* c) {
    seen.push_back(GetString(c, "Text"));
    return true;
  });
  for (const std::string& t : texts) SetProperty(field, "Text", t);
  EXPECT_EQ(seen, texts);
}

// Whatever asks the control, and whatever the control is about to do of its
// own, comes after the text the program assigned last.
TEST_F(ControlPanes, APendingTextIsWrittenBeforeAnythingElseReachesTheControl) {
  // Each case assigns "12" and acts before any loop pass runs. The pending text must reach the
  // control first, so a "3" typed at caret 0 gives "312", not "3".
  struct Case {
    const char* what;
    std::function<void(RuntimeObject* field, ui::native::Handle h)> act;
    std::u16string shown;  // the control's text afterwards
  } const cases[] = {
      {"reading Text", [](RuntimeObject* f, ui::native::Handle) { EXPECT_EQ(GetString(f, "Text"), "12"); }, u"12"},
      {"reading SelStart", [](RuntimeObject* f, ui::native::Handle) { EXPECT_EQ(GetInt(f, "SelStart"), 0); },
       u"12"},
      {"setting SelStart", [](RuntimeObject* f, ui::native::Handle) { SetProperty(f, "SelStart", 1); }, u"12"},
      {"a key typed", [](RuntimeObject*, ui::native::Handle h) { fake::TypeInto(h, "3"); }, u"312"},
      {"the control's paint, or another program reading its text",
       [](RuntimeObject*, ui::native::Handle h) { ui::native::Tell(h, ui::NoticeKind::ContentAsked); }, u"12"},
  };
  for (const Case& c : cases) {
    RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = "vol"});
    ui::native::Handle h = Handle("vol");
    SetProperty(field, "Text", std::string("12"));
    c.act(field, h);
    EXPECT_EQ(fake::EditOf(h).text, c.shown) << c.what;
    const int32_t writes = fake::EditOf(h).setTextCalls;
    ui::RunDeferredPaneUpdates();
    // The later pass finds nothing to write, because the act already flushed the pending text.
    EXPECT_EQ(fake::EditOf(h).setTextCalls, writes) << c.what << ": nothing is left for the pass";
    EXPECT_EQ(fake::EditOf(h).text, c.shown) << c.what;
    // Each case closes its window, and the next case opens a fresh field under the same name.
    ui::CloseWindowView(window_);
  }
}

TEST_F(ControlPanes, PasswordTextsGoToTheControlAtOnceAndAClosedFieldLeavesTheQueue) {
  // A password field skips the deferred queue: the control shows "**" at once, with no pass run.
  RuntimeObject* secret = Open(KindDesign{.kind = "EditField", .className = "pin", .values = {{"Password", true}}});
  SetProperty(secret, "Text", std::string("ab"));
  EXPECT_EQ(fake::EditOf(Handle("pin")).text, u"**");
  EXPECT_EQ(GetString(secret, "Text"), "ab");

  RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = "vol"});
  ui::Pane* pane = PaneOf("vol");
  // An ordinary field's assignment is queued instead. The queue must then drop it when the window
  // closes, before the pass runs.
  SetProperty(field, "Text", std::string("5"));
  EXPECT_TRUE(ui::DeferredUpdateQueued(static_cast<ui::EditPane*>(pane)));
  // Retaining the field keeps the object alive after its window closes, so Text can still be read
  // from it.
  ObjectRef keep = ObjectRef::Retain(field);
  ui::CloseWindowView(window_);
  ui::RunDeferredPaneUpdates();  // the closed pane is not run (ASan sees a use after free otherwise)
  EXPECT_EQ(GetString(keep.get(), "Text"), "5") << "closed: the text the program assigned last";
}

// Worked case: assigning "1" fires one TextChange. Typing "50" at caret 1 fires one more per
// character, 3 in all, and Text reads "150" from the control. After the window closes, Text
// returns the assigned "1", not the typed text.
TEST_F(ControlPanes, TypingFiresTextChangeAndTextReadsTheControlWhileOpen) {
  RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = "vol", .events = {"TextChange"}});
  SetProperty(field, "Text", std::string("1"));
  EXPECT_EQ(Count("vol TextChange"), 1u) << "an open field's assignment notifies";
  ui::RunDeferredPaneUpdates();  // the loop's pass before the user types
  fake::EditOf(Handle("vol")).selection = {1, 1};
  fake::TypeInto(Handle("vol"), "50");
  EXPECT_EQ(Count("vol TextChange"), 3u);
  EXPECT_EQ(GetString(field, "Text"), "150");
  ObjectRef keep = ObjectRef::Retain(field);
  ui::CloseWindowView(window_);
  EXPECT_EQ(GetString(keep.get(), "Text"), "1") << "closed: the text the program assigned last";
}

// The handler assigns Text during TextChange. That assignment must not fire a nested TextChange,
// so one typed character gives exactly one event.
TEST_F(ControlPanes, TextChangeDoesNotNest) {
  RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = "f", .events = {"TextChange"}});
  OnEvent("f", "TextChange", [](RuntimeObject* o) {
    SetProperty(o, "Text", std::string("replaced"));
    return false;
  });
  fake::TypeInto(Handle("f"), "x");
  EXPECT_EQ(Count("f TextChange"), 1u);
  EXPECT_EQ(GetString(field, "Text"), "replaced");
}

TEST_F(ControlPanes, PasswordFieldsShowStarsAndKeepTheRealText) {
  // Each character except the tab is shown as a star, so "ab\tc" shows "**\t*". Typing and
  // backspacing edit the real text at the selection's positions.
  RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = "pw",
                                          .values = {{"Password", true}, {"Text", std::string("ab\tc")}}});
  EXPECT_EQ(Utf8(ui::native::EditText(Handle("pw"), false).get()), "**\t*");
  EXPECT_EQ(GetString(field, "Text"), "ab\tc");
  fake::EditOf(Handle("pw")).selection = {4, 4};
  fake::TypeInto(Handle("pw"), "d");
  EXPECT_EQ(Utf8(ui::native::EditText(Handle("pw"), false).get()), "**\t**");
  EXPECT_EQ(GetString(field, "Text"), "ab\tcd") << "typing reaches the real text";
  fake::EditOf(Handle("pw")).selection = {0, 1};
  fake::TypeInto(Handle("pw"), "\b");
  EXPECT_EQ(GetString(field, "Text"), "b\tcd");
  // Once Password is turned off, the control shows the real text as it stands.
  SetProperty(field, "Password", false);
  EXPECT_EQ(Utf8(ui::native::EditText(Handle("pw"), false).get()), "b\tcd");
}

// Delete and a paste in a password field change the real text; the field
// shows a star for each character it holds.
TEST_F(ControlPanes, PasswordFieldsTakeDeleteAndPasteIntoTheRealText) {
  // Worked case: in "abc", Delete at caret 1 gives "ac", and Delete over {0,1} gives "c". Pasting
  // "XY" at caret 1 gives "cXY", and pasting over {0,1} gives "XYXY". Every text here is ASCII
  // with no tab, so the control shows text.size() stars.
  RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = "pw",
                                          .values = {{"Password", true}, {"Text", std::string("abc")}}});
  struct Step {
    const char* what;
    ui::native::TextRange selection;
    std::function<void()> act;
    std::string text;
  } const steps[] = {
      {"Delete at the caret takes the next character", {1, 1}, [&] { fake::PressKey(Handle("pw"), ui::kKeyDelete); }, "ac"},
      {"Delete over a selection", {0, 1}, [&] { fake::PressKey(Handle("pw"), ui::kKeyDelete); }, "c"},
      {"another key leaves the text", {0, 0}, [&] { fake::PressKey(Handle("pw"), ui::kKeyRight); }, "c"},
      {"a paste at the caret", {1, 1}, [&] { fake::PasteInto(Handle("pw")); }, "cXY"},
      {"a paste over a selection", {0, 1}, [&] { fake::PasteInto(Handle("pw")); }, "XYXY"},
  };
  fake::SetClipboardText("XY");
  for (const Step& s : steps) {
    fake::EditOf(Handle("pw")).selection = s.selection;
    s.act();
    EXPECT_EQ(GetString(field, "Text"), s.text) << s.what;
    EXPECT_EQ(Utf8(ui::native::EditText(Handle("pw"), false).get()), std::string(s.text.size(), '*')) << s.what;
  }
  // In a read-only field, Delete leaves the real text untouched.
  SetProperty(field, "ReadOnly", true);
  fake::EditOf(Handle("pw")).selection = {0, 0};
  fake::PressKey(Handle("pw"), ui::kKeyDelete);
  EXPECT_EQ(GetString(field, "Text"), "XYXY") << "a read-only field keeps its text";
}

// LimitText 0 sets the control's limit to 1000000. Colours reach the control with their first and
// last bytes swapped: 0x112233 becomes 0x332211, and 0xFF0000 becomes 0x0000FF.
TEST_F(ControlPanes, SettingsReachTheControl) {
  struct Case {
    PropertyValues values;
    std::function<void(const fake::FakeEdit&)> check;
  } const cases[] = {
      {{{"LimitText", int32_t{0}}}, [](const fake::FakeEdit& e) { EXPECT_EQ(e.limit, 1000000); }},
      {{{"LimitText", int32_t{5}}}, [](const fake::FakeEdit& e) { EXPECT_EQ(e.limit, 5); }},
      {{{"ReadOnly", true}}, [](const fake::FakeEdit& e) { EXPECT_TRUE(e.readOnly); }},
      {{{"BackColor", Rgb{0x112233}}}, [](const fake::FakeEdit& e) { EXPECT_EQ(e.background, 0x332211u); }},
      {{{"TextColor", Rgb{0xFF0000}}}, [](const fake::FakeEdit& e) { EXPECT_EQ(e.textColour, 0x0000FFu); }},
      {{{"Alignment", int32_t{2}}}, [](const fake::FakeEdit& e) { EXPECT_EQ(e.alignment, 2); }},
      // The control takes its text mode only while empty: a field opening
      // with a text must get it before the text.
      {{{"Text", std::string("12")}}, [](const fake::FakeEdit& e) { EXPECT_TRUE(e.plainText) << "not Styled"; }},
      {{{"Styled", true}, {"Text", std::string("12")}},
       [](const fake::FakeEdit& e) { EXPECT_FALSE(e.plainText) << "Styled keeps rich text"; }},
  };
  // Each case gets its own class name s0, s1 and so on. Control("s2") below therefore finds the
  // field opened ReadOnly.
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "s" + std::to_string(n++);
    Open(KindDesign{.kind = "EditField", .className = name, .values = c.values});
    c.check(fake::EditOf(Handle(name)));
  }
  SetProperty(Control("s2"), "ReadOnly", false);
  EXPECT_FALSE(fake::EditOf(Handle("s2")).readOnly) << "an open field follows";
}

// A field that is not Styled, and a password field, paste the clipboard's
// characters themselves, for the paste command and for the keys that ask
// the control for one (which the control would serve with the clipboard's
// formats); a Styled field leaves the keys to the control, which here does
// nothing with them.
TEST_F(ControlPanes, PlainAndPasswordFieldsPasteOnlyTheCharactersForThePasteKeys) {
  // Worked case: each field holds "ab" with the caret at 2. A paste key appends "42", and a key
  // that is not a paste key leaves "ab". A password field shows its four characters as stars.
  fake::SetClipboardText("42");
  struct Case {
    const char* what;
    PropertyValues values;
    uint32_t key;  // 0: the paste command
    uint32_t modifiers;
    const char* text;   // Text afterwards
    const char* shown;  // what the control shows
  } const cases[] = {
      {"Ctrl+V", {}, 'V', ui::kModifierControl, "ab42", "ab42"},
      {"Shift+Insert", {}, ui::kKeyInsert, ui::kModifierShift, "ab42", "ab42"},
      {"the paste command", {}, 0, 0, "ab42", "ab42"},
      {"Ctrl+Shift+V", {}, 'V', ui::kModifierControl | ui::kModifierShift, "ab", "ab"},
      {"Ctrl+Alt+V", {}, 'V', ui::kModifierControl | ui::kModifierAlt, "ab", "ab"},
      {"Ctrl+Insert (copy)", {}, ui::kKeyInsert, ui::kModifierControl, "ab", "ab"},
      {"Ctrl+V in a password field", {{"Password", true}}, 'V', ui::kModifierControl, "ab42", "****"},
      {"Ctrl+V in a read-only field", {{"ReadOnly", true}}, 'V', ui::kModifierControl, "ab", "ab"},
      {"Ctrl+V in a Styled field: the control's", {{"Styled", true}}, 'V', ui::kModifierControl, "ab", "ab"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Distinct class names keep Handle(name) on this case's window, because lookups return the
    // earliest match.
    const std::string name = "paste" + std::to_string(n++);
    PropertyValues values = c.values;
    values.emplace_back("Text", std::string("ab"));
    RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = name, .values = values});
    fake::EditOf(Handle(name)).selection = {2, 2};
    fake::SetModifiers(c.modifiers);
    if (c.key)
      fake::PressKey(Handle(name), c.key);
    else
      fake::PasteInto(Handle(name));
    // The modifiers are reset so that no later case or test sees them held down.
    fake::SetModifiers(0);
    EXPECT_EQ(GetString(field, "Text"), c.text) << c.what;
    EXPECT_EQ(Utf8(ui::native::EditText(Handle(name), false).get()), c.shown) << c.what;
  }
}

TEST_F(ControlPanes, MultiLineTextKeepsItsParagraphEnds) {
  // The designed "one\r\ntwo" is kept with a single carriage return between the paragraphs, and
  // the pane keeps the Return key instead of passing it on.
  RuntimeObject* field = Open(KindDesign{.kind = "EditField", .className = "help",
                                          .values = {{"MultiLine", true}, {"Text", std::string("one\r\ntwo")}}});
  EXPECT_EQ(GetString(field, "Text"), "one\rtwo");
  EXPECT_TRUE(PaneOf("help")->KeepsReturn());
}

// The enabler records the enabled item names in the order the pane enables them.
struct Enabled : ui::MenuItemEnabler {
  void EnableItem(const char* name) override { items.push_back(name); }
  Strings items;
};

// Worked case: with a selection and a clipboard, all four items are enabled. A read-only field
// offers only Copy. A password field offers Clear but never Cut or Copy, and Paste is absent there
// because its clipboard is empty.
TEST_F(ControlPanes, EditMenuItemsFollowSelectionReadOnlyAndPassword) {
  struct Case {
    PropertyValues values;
    bool selection, clipboard;
    Strings items;
  } const cases[] = {
      {{}, true, true, {"EditCut", "EditCopy", "EditClear", "EditPaste"}},
      {{}, false, false, {}},
      {{{"ReadOnly", true}}, true, true, {"EditCopy"}},
      {{{"Password", true}}, true, false, {"EditClear"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "m" + std::to_string(n++);
    PropertyValues values = c.values;
    values.push_back({"Text", std::string("abc")});
    Open(KindDesign{.kind = "EditField", .className = name, .values = values, .events = {"EnableMenuItems"}});
    // {0,2} selects "ab" of "abc", and {1,1} is a bare caret with nothing selected.
    fake::EditOf(Handle(name)).selection = c.selection ? ui::native::TextRange{0, 2} : ui::native::TextRange{1, 1};
    fake::SetClipboardText(c.clipboard ? "clip" : "");
    Enabled enabled;
    PaneOf(name)->EnableMenuItems(enabled);
    EXPECT_EQ(enabled.items, c.items) << name;
    EXPECT_EQ(Count(name + " EnableMenuItems"), 1u);
  }
  // Running EditCut on m0 with "ab" selected puts "ab" on the clipboard and leaves "c".
  fake::EditOf(Handle("m0")).selection = {0, 2};
  String cut = Make("EditCut");
  EXPECT_TRUE(PaneOf("m0")->MenuCommand(cut.get()));
  EXPECT_EQ(fake::ClipboardTextNow(), "ab");
  EXPECT_EQ(GetString(Control("m0"), "Text"), "c");
}

// --- Pop-up menus ---

TEST_F(ControlPanes, InitialValueRowsAreLoadedOnceAndAPendingIndexSelectsWithoutChange) {
  // The trailing CR LF in InitialValue adds no empty row, so there are three rows. The property is
  // emptied once the rows are loaded, and the designed ListIndex 1 selects "g" without firing
  // Change.
  RuntimeObject* popup = Open(KindDesign{.kind = "PopupMenu", .className = "unit",
                                          .values = {{"InitialValue", std::string("mg\r\ng\r\nkg\r\n")},
                                                     {"ListIndex", int32_t{1}}},
                                          .events = {"Change"}});
  EXPECT_EQ(fake::ComboOf(Handle("unit")).rows, (Strings{"mg", "g", "kg"}));
  EXPECT_EQ(GetString(popup, "InitialValue"), "") << "consumed";
  EXPECT_EQ(GetInt(popup, "ListIndex"), 1);
  EXPECT_EQ(GetString(popup, "Text"), "g");
  EXPECT_EQ(Count("unit Change"), 0u);
  EXPECT_EQ(GetInt(popup, "ListCount"), 3);
}

// Each assignment fires Change, even when the value is the same. A Change handler that assigns
// does not nest a second Change. Index 7 with three rows selects nothing.
TEST_F(ControlPanes, ListIndexDeliversChangeEachTimeButNeverNested) {
  RuntimeObject* popup = Open(KindDesign{.kind = "PopupMenu", .className = "mode", .events = {"Change"}});
  for (const char* row : {"Formula", "Weight", "Other"}) RuntimePopupAddRow(popup, Make(row).get());
  SetProperty(popup, "ListIndex", int32_t{0});
  EXPECT_EQ(Count("mode Change"), 1u);
  EXPECT_EQ(GetString(popup, "Text"), "Formula");
  SetProperty(popup, "ListIndex", int32_t{0});
  EXPECT_EQ(Count("mode Change"), 2u) << "the same value fires again";
  OnEvent("mode", "Change", [](RuntimeObject* o) {
    SetProperty(o, "ListIndex", int32_t{2});
    return false;
  });
  fake::PickRow(Handle("mode"), 1);
  EXPECT_EQ(Count("mode Change"), 3u);
  EXPECT_EQ(GetInt(popup, "ListIndex"), 2) << "changed by the handler, without a nested Change";
  // The handler is removed so that the out-of-range assignment below runs with no handler.
  ClearEventActions();
  SetProperty(popup, "ListIndex", int32_t{7});
  EXPECT_EQ(GetInt(popup, "ListIndex"), -1) << "no such row: none selected";
  EXPECT_EQ(GetString(popup, "Text"), "");
}

// With one row, index 1 and index -1 are out of range for remove and get. Set at 5 and insert at 3
// lie beyond the rows as well.
TEST_F(ControlPanes, RowIndicesOutsideTheRowsRaiseOutOfBounds) {
  RuntimeObject* popup = Open(KindDesign{.kind = "PopupMenu", .className = "p"});
  RuntimePopupAddRow(popup, Make("a").get());
  struct Case {
    std::function<void()> call;
  } const cases[] = {
      {[&] { RuntimePopupRemoveRow(popup, 1); }},
      {[&] { RuntimePopupRemoveRow(popup, -1); }},
      {[&] { String::Adopt(RuntimePopupGetRow(popup, 1)); }},
      {[&] { RuntimePopupSetRow(popup, 5, nullptr); }},
      {[&] { RuntimePopupInsertRow(popup, 3, nullptr); }},
  };
  for (const Case& c : cases) {
    // The scope catches the exception the call raises. Close returns true only if one was raised,
    // and CaughtClassName names its class.
    CatchScope scope;
    c.call();
    EXPECT_TRUE(scope.Close());
    EXPECT_STREQ(scope.CaughtClassName(), "OutOfBoundsException");
  }
  // The failed calls leave the rows as they were.
  EXPECT_EQ(fake::ComboOf(Handle("p")).rows, Strings{"a"}) << "nothing changed";
  EXPECT_EQ(Utf8(String::Adopt(RuntimePopupGetRow(popup, 0)).get()), "a");
}

// Bounds {10,10,30,60} make the control 50 wide. The expected drop-down width grows with the row's
// 34 characters. A shorter row added later leaves it, and emptying the popup resets it to 0.
TEST_F(ControlPanes, ALongRowWidensTheDropDownNotTheControl) {
  RuntimeObject* popup = Open(KindDesign{.kind = "PopupMenu", .className = "wide", .bounds = {10, 10, 30, 60}});
  RuntimePopupAddRow(popup, Make("a row much wider than fifty pixels").get());
  EXPECT_EQ(fake::ComboOf(Handle("wide")).droppedWidth, 7 * 34 + 16 + 6);
  RuntimePopupAddRow(popup, Make("short").get());
  EXPECT_EQ(fake::ComboOf(Handle("wide")).droppedWidth, 7 * 34 + 16 + 6);
  EXPECT_EQ(fake::WindowOf(Handle("wide"))->width, 50);
  RuntimePopupEmpty(popup);
  EXPECT_EQ(fake::ComboOf(Handle("wide")).droppedWidth, 0);
}

// While the row holds the tag, its count is 2: the test's reference plus the row's. getPopupRowTag
// returns a reference that back adopts, and resetting back releases it. Removing the row brings
// the count back to 1.
TEST_F(ControlPanes, RowTagsAreHeldAndReleasedWithTheirRows) {
  RuntimeObject* popup = Open(KindDesign{.kind = "PopupMenu", .className = "tags"});
  RuntimePopupAddRow(popup, Make("a").get());
  ObjectRef tag = ObjectRef::Adopt(RuntimeNewObject(LookupClass("Object")));
  setPopupRowTag(popup, 0, tag.get());
  EXPECT_EQ(tag.get()->refCount, 2);
  ObjectRef back = ObjectRef::Adopt(getPopupRowTag(popup, 0));
  EXPECT_EQ(back.get(), tag.get());
  back = ObjectRef();
  RuntimePopupRemoveRow(popup, 0);
  EXPECT_EQ(tag.get()->refCount, 1);
}

// --- Push buttons ---

std::vector<std::string> g_received;
// The receiver appends "receiver" to the shared list, so its order against the Action handler can
// be checked.
void ReceiveAction(RuntimeObject*) { g_received.push_back("receiver"); }

ObjectRef NewActionReceiver() {
  // The class is built once, on the first call, and shared by every receiver. Its one interface
  // entry maps the action-notification receiver's single method to ReceiveAction.
  static RuntimeClass* cls = [] {
    RuntimeClass* c = NewTestClass(nullptr, 0, 1, 0, 0, 0);
    c->name = Make("ActionReceiver").release();
    c->instanceSize = sizeof(RuntimeObject);
    RuntimeInterfaceEntry& e = c->Interfaces()[0];
    e.iface = ClassOf(intrinsic::actionNotificationReceiver);
    e.methodCount = 1;
    e.methods = NewTestVtable(1);
    e.methods[0] = {EntryAddress(ReceiveAction), nullptr};
    return c;
  }();
  return ObjectRef::Adopt(RuntimeNewObject(cls));
}

// The same receiver is added twice but registered once. A click therefore traces one "receiver"
// before "Action". After the receiver is removed, a push adds only "Action", which makes 3
// entries.
TEST_F(ControlPanes, AClickTellsTheReceiversThenFiresAction) {
  RuntimeObject* button = Open(KindDesign{.kind = "PushButton", .className = "calc",
                                           .values = {{"Caption", std::string("Calculate")}}, .events = {"Action"}});
  g_received.clear();
  ObjectRef receiver = NewActionReceiver();
  pbAddActionNotificationReceiver(button, receiver.get());
  pbAddActionNotificationReceiver(button, receiver.get());  // once only
  OnEvent("calc", "Action", [](RuntimeObject*) {
    g_received.push_back("Action");
    return false;
  });
  fake::Click(Handle("calc"));
  EXPECT_EQ(g_received, (Strings{"receiver", "Action"}));
  pbRemoveActionNotificationReceiver(button, receiver.get());
  pushButtonPush(button);
  EXPECT_EQ(g_received.size(), 3u);
  EXPECT_EQ(fake::WindowOf(Handle("calc"))->text, "Calculate");
}

// A push of a disabled button fires nothing. The same push works once Enabled is set to true.
TEST_F(ControlPanes, PushDoesNothingOnADisabledButton) {
  RuntimeObject* button = Open(KindDesign{.kind = "PushButton", .className = "off",
                                           .values = {{"Enabled", false}}, .events = {"Action"}});
  pushButtonPush(button);
  EXPECT_EQ(Count("off Action"), 0u);
  SetProperty(button, "Enabled", true);
  pushButtonPush(button);
  EXPECT_EQ(Count("off Action"), 1u);
}

// "&Go" gives the shortcut Alt+G. "&&" stands for a literal ampersand, so "Salt && pepper" has no
// shortcut. A new caption replaces the old shortcut.
TEST_F(ControlPanes, CaptionShortcutsPushTheirButton) {
  Open(KindDesign{.kind = "PushButton", .className = "go", .values = {{"Caption", std::string("&Go")}},
                  .events = {"Action"}},
       {KindDesign{.kind = "PushButton", .className = "amp", .bounds = {40, 10, 60, 110},
                   .values = {{"Caption", std::string("Salt && pepper")}}, .events = {"Action"}}});
  ui::ShortcutEntry entry;
  ASSERT_TRUE(ui::FindShortcut(static_cast<ui::ShortcutTarget*>(PaneOf("go")), ui::ShortcutKind::PushButton, &entry));
  EXPECT_EQ(Utf8(entry.name), "Alt+G");
  EXPECT_FALSE(ui::FindShortcut(static_cast<ui::ShortcutTarget*>(PaneOf("amp")), ui::ShortcutKind::PushButton, &entry));
  EXPECT_TRUE(ui::PreTranslateKeyDown(View(), 'G', false, ui::kModifierAlt));
  EXPECT_EQ(Count("go Action"), 1u);
  EXPECT_EQ(View()->FocusPane(), PaneOf("go")) << "the shortcut focuses the button";
  SetProperty(Control("go"), "Caption", std::string("&Stop"));
  EXPECT_TRUE(ui::PreTranslateKeyDown(View(), 'S', false, ui::kModifierAlt));
  EXPECT_EQ(Count("go Action"), 2u);
  EXPECT_FALSE(ui::PreTranslateKeyDown(View(), 'G', false, ui::kModifierAlt)) << "the old shortcut was replaced";
}

// The default button shows the default frame until another push button takes the focus, and then
// the frame moves to that button.
TEST_F(ControlPanes, ReturnPushesTheDefaultButtonAndEscapeTheCancelButton) {
  Open(KindDesign{.kind = "PushButton", .className = "ok", .values = {{"Default", true}}, .events = {"Action"}},
       {KindDesign{.kind = "PushButton", .className = "cancel", .bounds = {40, 10, 60, 110},
                   .values = {{"Cancel", true}}, .events = {"Action"}}});
  EXPECT_TRUE(fake::DefaultFrameOf(Handle("ok")));
  EXPECT_FALSE(fake::DefaultFrameOf(Handle("cancel")));
  ui::PreTranslateKeyDown(View(), ui::kKeyReturn, false, 0);
  ui::PreTranslateKeyDown(View(), ui::kKeyEscape, false, 0);
  EXPECT_EQ(TraceOf("ok"), Strings{"ok Action"});
  EXPECT_EQ(TraceOf("cancel"), Strings{"cancel Action"});
  View()->SetFocusPane(PaneOf("cancel"));
  EXPECT_FALSE(fake::DefaultFrameOf(Handle("ok"))) << "another push button has the focus";
  EXPECT_TRUE(fake::DefaultFrameOf(Handle("cancel")));
}

// While ok's Action runs, KeyPressesBusyButton tells whether a key would press ok again: Return or
// Enter with no focus, or Return or Space on ok itself. Escape goes to cancel, and Return with the
// popup's list open closes the list.
TEST_F(ControlPanes, APushButtonWhoseActionRunsTakesNoFurtherPress) {
  Open(KindDesign{.kind = "PushButton", .className = "ok", .values = {{"Default", true}}, .events = {"Action"}},
       {KindDesign{.kind = "PushButton", .className = "cancel", .bounds = {40, 10, 60, 110},
                   .values = {{"Cancel", true}}, .events = {"Action"}},
        KindDesign{.kind = "PopupMenu", .className = "units", .bounds = {70, 10, 90, 110},
                   .values = {{"InitialValue", std::string("g\r\nmg")}}}});
  const struct {
    const char* what;
    const char* focus;
    uint32_t key;
    bool extended, listOpen, pressesIt;
  } keys[] = {
      {"Return pushes the default button", nullptr, ui::kKeyReturn, false, false, true},
      {"so does the keypad's Enter", nullptr, ui::kKeyReturn, true, false, true},
      {"Return on the button itself", "ok", ui::kKeyReturn, false, false, true},
      {"Space on the button itself", "ok", ui::kKeySpace, false, false, true},
      {"Escape pushes the idle cancel button", nullptr, ui::kKeyEscape, false, false, false},
      {"Return on the other button pushes that one", "cancel", ui::kKeyReturn, false, false, false},
      {"Space on the other button", "cancel", ui::kKeySpace, false, false, false},
      {"Return closes an open list instead", "units", ui::kKeyReturn, false, true, false},
      {"a letter presses nothing", nullptr, 'A', false, false, false},
  };
  // If a press got through during the Action, the handler would be re-entered. The trace would
  // then record a second "ok Action" before this guard returned.
  int depth = 0;
  OnEvent("ok", "Action", [&](RuntimeObject*) {
    if (depth > 0) return false;  // a press that got through: the trace shows it
    ++depth;
    for (const auto& k : keys) {
      View()->SetFocusPane(k.focus ? PaneOf(k.focus) : nullptr);
      fake::ComboOf(Handle("units")).dropped = k.listOpen;
      EXPECT_EQ(ui::KeyPressesBusyButton(View(), k.key, k.extended, 0), k.pressesIt) << k.what;
    }
    fake::ComboOf(Handle("units")).dropped = false;
    // Neither this click nor the push below may reach ok while its Action runs, so the trace keeps
    // a single entry.
    fake::Click(Handle("ok"));  // a BM_CLICK another program sends meanwhile
    pushButtonPush(Control("ok"));
    --depth;
    return false;
  });
  fake::Click(Handle("ok"));
  EXPECT_EQ(TraceOf("ok"), Strings{"ok Action"});
  View()->SetFocusPane(nullptr);
  // Once the Action has returned, the button is idle again and no key counts as pressing a busy
  // button.
  EXPECT_FALSE(ui::KeyPressesBusyButton(View(), ui::kKeyReturn, false, 0)) << "once the Action has returned";
  ClearEventActions();
  // With the handlers cleared, a later click fires Action normally, which makes the second entry.
  fake::Click(Handle("ok"));
  EXPECT_EQ(TraceOf("ok"), (Strings{"ok Action", "ok Action"}));
}

// While the popup has the focus and its list is open, PreTranslateKeyDown returns false for Return
// and Escape and neither button fires. With the list closed, both keys push their buttons.
TEST_F(ControlPanes, AFocusedPopupWithItsListOpenKeepsReturnAndEscape) {
  Open(KindDesign{.kind = "PopupMenu", .className = "units", .values = {{"InitialValue", std::string("g\r\nmg")}}},
       {KindDesign{.kind = "PushButton", .className = "go", .bounds = {40, 10, 60, 110},
                   .values = {{"Default", true}}, .events = {"Action"}},
        KindDesign{.kind = "PushButton", .className = "stop", .bounds = {70, 10, 90, 110},
                   .values = {{"Cancel", true}}, .events = {"Action"}}});
  View()->SetFocusPane(PaneOf("units"));
  fake::ComboOf(Handle("units")).dropped = true;
  EXPECT_FALSE(ui::PreTranslateKeyDown(View(), ui::kKeyReturn, false, 0));
  EXPECT_FALSE(ui::PreTranslateKeyDown(View(), ui::kKeyEscape, false, 0));
  EXPECT_EQ(TraceOf("go"), Strings{});
  EXPECT_EQ(TraceOf("stop"), Strings{});
  fake::ComboOf(Handle("units")).dropped = false;
  EXPECT_TRUE(ui::PreTranslateKeyDown(View(), ui::kKeyReturn, false, 0));
  EXPECT_TRUE(ui::PreTranslateKeyDown(View(), ui::kKeyEscape, false, 0));
  EXPECT_EQ(TraceOf("go"), Strings{"go Action"});
  EXPECT_EQ(TraceOf("stop"), Strings{"stop Action"});
}

// --- Labels ---

TEST_F(ControlPanes, LabelsDrawTheirTextAndADisabledOneLighter) {
  // The hidden label draws nothing. The disabled one is drawn in 0x606060. Alt+M works only while
  // the text holds "&M", and the window text follows each new Text.
  Open(KindDesign{.kind = "StaticText", .className = "on",
                  .values = {{"Text", std::string("&Mass")}, {"TextColor", Rgb{0x000000}}, {"TextAlign", int32_t{2}}},
                  .events = {"AcceleratorKey"}},
       {KindDesign{.kind = "StaticText", .className = "off", .bounds = {40, 10, 60, 110},
                   .values = {{"Text", std::string("Volume")}, {"Enabled", false}}},
        KindDesign{.kind = "StaticText", .className = "gone", .bounds = {70, 10, 90, 110},
                   .values = {{"Text", std::string("Hidden")}, {"Visible", false}}}});
  // The labels drawn while the window opened are discarded, so only the three Paint calls below
  // are counted.
  fake::TakeDrawnLabels();
  for (const char* key : {"on", "off", "gone"}) PaneOf(key)->Paint(ui::PaintContext{});
  const std::vector<fake::DrawnLabel> drawn = fake::TakeDrawnLabels();
  ASSERT_EQ(drawn.size(), 2u) << "a hidden label draws nothing";
  EXPECT_EQ(drawn[0].text, "&Mass");
  EXPECT_EQ(drawn[0].colourRef, 0x000000u);
  EXPECT_EQ(drawn[0].align, 2);
  EXPECT_EQ(drawn[0].box.right, 100);
  EXPECT_EQ(drawn[1].colourRef, 0x606060u);
  EXPECT_EQ(fake::WindowOf(Handle("on"))->text, "&Mass") << "the window text is the label's, for screen readers";
  EXPECT_TRUE(ui::PreTranslateKeyDown(View(), 'M', false, ui::kModifierAlt));
  EXPECT_EQ(Count("on AcceleratorKey"), 1u);
  SetProperty(Control("on"), "Text", std::string("Weight"));
  EXPECT_EQ(fake::WindowOf(Handle("on"))->text, "Weight");
  EXPECT_FALSE(ui::PreTranslateKeyDown(View(), 'M', false, ui::kModifierAlt));
}

// The items a menus update finds the focused control enabling, into the trace.
struct TracingEnabler final : ui::MenuItemEnabler {
  std::string items;
  void EnableItem(const char* itemName) override { items += std::string(" ") + itemName; }
};
// The hook asks the application's focused pane, if there is one, which items it enables. It
// records the result even when no pane has the focus.
void TraceMenusUpdate(bool) {
  TracingEnabler enabler;
  if (ui::Pane* focus = ui::ApplicationFocusPane()) focus->EnableMenuItems(enabler);
  UiTrace().push_back("menus updated:" + enabler.items);
}

// A selection change in the focused field updates the menus after SelChange,
// so Cut, Copy and Clear follow the selection; a field without the focus
// leaves them alone.
TEST_F(ControlPanes, ASelectionChangeOfTheFocusedFieldUpdatesTheMenus) {
  // Worked case: focused with {0,2} selected and the clipboard empty, the menu update enables Cut,
  // Copy and Clear but not Paste. With the caret at {3,3} it enables none. When another field has
  // the focus, only SelChange is traced.
  Open(KindDesign{.kind = "EditField", .className = "sel", .events = {"SelChange"}},
       {KindDesign{.kind = "EditField", .className = "other", .bounds = {40, 10, 60, 110}}});
  const ui::MenuHooks before = ui::CurrentMenuHooks();
  ui::MenuHooks hooks = before;
  hooks.updateMenus = TraceMenusUpdate;
  ui::InstallMenuHooks(hooks);
  fake::SetClipboardText("");
  View()->SetActive(true);
  fake::TypeInto(Handle("sel"), "abc");
  struct Step {
    const char* focus;
    ui::native::TextRange selection;
    Strings expected;
  } const steps[] = {
      {"sel", {0, 2}, {"sel SelChange", "menus updated: EditCut EditCopy EditClear"}},
      {"sel", {3, 3}, {"sel SelChange", "menus updated:"}},
      {"other", {0, 2}, {"sel SelChange"}},
  };
  for (const Step& step : steps) {
    View()->SetFocusPane(PaneOf(step.focus));
    fake::EditOf(Handle("sel")).selection = step.selection;
    trace().clear();
    // The notice is delivered straight to the pane, as the control's selection-change notification
    // would deliver it.
    ui::ControlNotice notice{.kind = ui::NoticeKind::SelectionChanged};
    PaneOf("sel")->Notice(notice);
    EXPECT_EQ(trace(), step.expected) << step.focus << " " << step.selection.start << "-" << step.selection.end;
  }
  // The original hooks are put back so that later tests run without the tracing hook.
  ui::InstallMenuHooks(before);
}

// --- Tab panels ---

TEST_F(ControlPanes, TabsComeFromTheDefinitionAndOnlyTheSelectedPageShows) {
  // Value counts tabs from 0 and tabPage from 1. The designed Value 1 is not applied: the panel
  // opens on tab 0, which shows page 1. Picking tab 1 shows page 2 with the group box and its
  // field. Alt+S comes from "&Solutions" and returns to tab 0.
  RuntimeObject* tabs = Open(
      KindDesign{.kind = "TabPanel", .className = "tabs", .bounds = {0, 0, 300, 300},
                 .values = {{"TabDefinition", std::string("&Solutions\r\nD&ilutions")}, {"Value", int32_t{1}}},
                 .events = {"Change"}},
      {KindDesign{.kind = "EditField", .className = "first", .bounds = {40, 10, 60, 110}, .tabPage = 1},
       KindDesign{.kind = "GroupBox", .className = "box", .bounds = {80, 10, 200, 200}, .tabPage = 2},
       KindDesign{.kind = "EditField", .className = "inBox", .bounds = {100, 20, 120, 120}, .tabPage = 2}});
  EXPECT_EQ(fake::TabsOf(Handle("tabs")).captions, (Strings{"&Solutions", "D&ilutions"}));
  EXPECT_EQ(GetInt(tabs, "Value"), 0) << "opens on its first tab";
  EXPECT_TRUE(PaneOf("first")->Showing());
  EXPECT_FALSE(PaneOf("box")->Showing());
  EXPECT_FALSE(PaneOf("inBox")->Showing()) << "inside a container on page 2";
  // Visible set on a control of a hidden page leaves it hidden until its page is shown.
  SetProperty(Control("inBox"), "Visible", true);
  EXPECT_FALSE(PaneOf("inBox")->Showing()) << "Visible does not show a control of a hidden page";

  fake::PickTab(Handle("tabs"), 1);
  EXPECT_EQ(Count("tabs Change"), 1u);
  EXPECT_FALSE(PaneOf("first")->Showing());
  EXPECT_TRUE(PaneOf("box")->Showing());
  EXPECT_TRUE(PaneOf("inBox")->Showing());
  EXPECT_TRUE(fake::WindowOf(Handle("inBox"))->visible);

  SetProperty(tabs, "Value", int32_t{1});
  EXPECT_EQ(Count("tabs Change"), 2u) << "the current tab again: Change again";
  EXPECT_TRUE(ui::PreTranslateKeyDown(View(), 'S', false, ui::kModifierAlt));
  EXPECT_EQ(GetInt(tabs, "Value"), 0);
  EXPECT_EQ(Count("tabs Change"), 3u);
  EXPECT_TRUE(PaneOf("first")->Showing());
}

// Which children of a tab panel show on each tab: only those of the tab's
// page; a control on no page (0) lying on the panel shows on none of them.
TEST_F(ControlPanes, AChildOfATabPanelShowsOnlyOnItsOwnPage) {
  // onNone lies on the panel {0,0,300,300} but has no page, so no tab shows it. outside starts at
  // left 320, off the panel, and always shows. The third case returns to tab 0 to check that page
  // 1 comes back.
  Open(KindDesign{.kind = "TabPanel", .className = "pages", .bounds = {0, 0, 300, 300},
                  .values = {{"TabDefinition", std::string("One\r\nTwo")}}},
       {KindDesign{.kind = "EditField", .className = "onOne", .bounds = {40, 10, 60, 110}, .tabPage = 1},
        KindDesign{.kind = "EditField", .className = "onTwo", .bounds = {70, 10, 90, 110}, .tabPage = 2},
        KindDesign{.kind = "EditField", .className = "onNone", .bounds = {100, 10, 120, 110}},
        KindDesign{.kind = "EditField", .className = "outside", .bounds = {320, 10, 340, 110}}});
  struct Case {
    int32_t tab;
    bool one, two, none, outside;
  } const cases[] = {{0, true, false, false, true}, {1, false, true, false, true}, {0, true, false, false, true}};
  for (const Case& c : cases) {
    fake::PickTab(Handle("pages"), c.tab);
    EXPECT_EQ(PaneOf("onOne")->Showing(), c.one) << "tab " << c.tab;
    EXPECT_EQ(PaneOf("onTwo")->Showing(), c.two) << "tab " << c.tab;
    EXPECT_EQ(PaneOf("onNone")->Showing(), c.none) << "tab " << c.tab;
    EXPECT_EQ(fake::WindowOf(Handle("onNone"))->visible, c.none) << "tab " << c.tab;
    EXPECT_EQ(PaneOf("outside")->Showing(), c.outside) << "not on the panel: no page rule";
  }
}

// A control added to a built window joins its page at once: hidden while
// another tab is selected, shown with its own.
TEST_F(ControlPanes, AControlAddedToABuiltWindowFollowsItsPage) {
  // The control is added after the window was built, on page 2, while tab 0 is selected. It must
  // start hidden, both as a pane and as a native window.
  Open(KindDesign{.kind = "TabPanel", .className = "later", .bounds = {0, 0, 300, 300},
                  .values = {{"TabDefinition", std::string("One\r\nTwo")}}});
  AddKindControl(window_, KindDesign{.kind = "EditField", .className = "added", .bounds = {40, 10, 60, 110}, .tabPage = 2});
  ASSERT_NE(PaneOf("added"), nullptr);
  EXPECT_FALSE(PaneOf("added")->Showing());
  EXPECT_FALSE(fake::WindowOf(Handle("added"))->visible);
  fake::PickTab(Handle("later"), 1);
  EXPECT_TRUE(PaneOf("added")->Showing());
  fake::PickTab(Handle("later"), 0);
  EXPECT_FALSE(PaneOf("added")->Showing());
}

TEST_F(ControlPanes, TabCaptionsHaveBounds) {
  // There are two tabs, so caption indices 0 and 1 are valid and -1 and 2 raise
  // OutOfBoundsException.
  RuntimeObject* tabs = Open(KindDesign{.kind = "TabPanel", .className = "t", .bounds = {0, 0, 100, 200},
                                        .values = {{"TabDefinition", std::string("A\r\nB")}}});
  EXPECT_EQ(Utf8(String::Adopt(tabPanelCaptionGetter(tabs, 1)).get()), "B");
  tabPanelCaptionSetter(tabs, 0, Make("First").get());
  EXPECT_EQ(fake::TabsOf(Handle("t")).captions[0], "First");
  for (int32_t bad : {-1, 2}) {
    CatchScope scope;
    String::Adopt(tabPanelCaptionGetter(tabs, bad));
    EXPECT_TRUE(scope.Close()) << bad;
    EXPECT_STREQ(scope.CaughtClassName(), "OutOfBoundsException");
  }
}

// --- Canvases ---

TEST_F(ControlPanes, ACanvasWithoutPaintIsTransparentAndOneWithPaintGetsAGraphics) {
  // Bit 0x20 of exStyle is set on the canvas that has no Paint event and clear on the one that has
  // it. The Paint handler's graphics measures 110-10 = 100 by 90-40 = 50, from the bounds
  // {40,10,90,110}.
  Open(KindDesign{.kind = "Canvas", .className = "plain"},
       {KindDesign{.kind = "Canvas", .className = "drawn", .bounds = {40, 10, 90, 110}, .events = {"Paint"}}});
  EXPECT_EQ(fake::WindowOf(Handle("plain"))->exStyle & 0x20u, 0x20u);
  EXPECT_EQ(fake::WindowOf(Handle("drawn"))->exStyle & 0x20u, 0u);
  EXPECT_EQ(fake::WindowOf(Handle("drawn"))->className, "QL_CanvasPane");
  int32_t width = 0, height = 0;
  OnEvent("drawn", "Paint", [&](RuntimeObject*) {
    width = GetInt(PaintingGraphics(), "Width");
    height = GetInt(PaintingGraphics(), "Height");
    return false;
  });
  PaneOf("plain")->Paint(ui::PaintContext{});
  PaneOf("drawn")->Paint(ui::PaintContext{});
  EXPECT_EQ(TraceOf("drawn"), Strings{"drawn Paint"});
  EXPECT_EQ(width, 100);
  EXPECT_EQ(height, 50);
}

// A click focuses a canvas that accepts the focus; Tab reaches a focused
// canvas's KeyDown only when it accepts tabs, and otherwise moves the focus.
TEST_F(ControlPanes, ACanvasTakesTheFocusByAClickAndTabOnlyWhenItAcceptsTabs) {
  // Worked case: a click at (20,20) falls inside the canvas bounds {10,10,60,110}. It focuses the
  // canvas only when AcceptFocus is set, and MouseDown fires either way. Tab reaches KeyDown (code
  // 9) only with AcceptTabs. Otherwise the focus moves on to the field "next" and LostFocus fires.
  struct Case {
    const char* canvas;
    bool acceptFocus, acceptTabs;
    Strings clickTrace;  // the canvas's events for a click in it
    Strings tabTrace;    // then for Tab
    const char* focusAfterTab;
  } const cases[] = {
      {"tabby", true, true, {"tabby GotFocus", "tabby MouseDown"}, {"tabby KeyDown 9"}, "tabby"},
      {"still", true, false, {"still GotFocus", "still MouseDown"}, {"still LostFocus"}, "next"},
      {"aloof", false, false, {"aloof MouseDown"}, {"aloof LostFocus"}, "next"},
  };
  for (const Case& c : cases) {
    Open(KindDesign{.kind = "Canvas", .className = c.canvas, .bounds = {10, 10, 60, 110},
                    .values = {{"AcceptFocus", c.acceptFocus}, {"AcceptTabs", c.acceptTabs}},
                    .events = {"GotFocus", "LostFocus", "KeyDown", "MouseDown"}},
         {KindDesign{.kind = "EditField", .className = "next", .bounds = {80, 10, 100, 110}}});
    // With the focus cleared first, the GotFocus in the trace can come only from the click.
    View()->SetFocusPane(nullptr);
    trace().clear();
    ui::MouseEvent click;
    click.x = 20;
    click.y = 20;
    ui::OnMouseDown(View(), click);
    EXPECT_EQ(TraceOf(c.canvas), c.clickTrace) << c.canvas;
    EXPECT_EQ(View()->FocusPane() == PaneOf(c.canvas), c.acceptFocus) << c.canvas;
    if (!c.acceptFocus) View()->SetFocusPane(PaneOf(c.canvas));  // focused by the program: Tab still moves on
    trace().clear();
    ui::PreTranslateKeyDown(View(), ui::kKeyTab, false, 0);
    EXPECT_EQ(TraceOf(c.canvas), c.tabTrace) << c.canvas;
    EXPECT_EQ(View()->FocusPane(), PaneOf(c.focusAfterTab)) << c.canvas;
    ui::CloseWindowView(window_);
  }
}

// --- List boxes ---

TEST_F(ControlPanes, RowsNeedThePaneAndRepaintThroughTheDeferredQueue) {
  KindDesign d{.kind = "Listbox", .className = "data", .bounds = {10, 10, 200, 210}, .values = {{"ColumnCount", int32_t{2}}}};
  // A row is added to a Listbox object that has no window. The test only requires this call to
  // return. The opened list is a separate object that starts empty.
  ObjectRef closed = ObjectRef::Adopt(RuntimeNewObject(LookupClass("Listbox")));
  RuntimeListAddRow(closed.get(), Make("H").get());
  RuntimeObject* list = Open(d);
  EXPECT_EQ(GetInt(list, "ListCount"), 0);
  for (const char* symbol : {"H", "He", "Li"}) RuntimeListAddRow(list, Make(symbol).get());
  // ListCount and LastIndex follow the added rows at once, but the list view hears of them only
  // when the deferred pass runs.
  EXPECT_EQ(GetInt(list, "ListCount"), 3);
  EXPECT_EQ(GetInt(list, "LastIndex"), 2);
  auto* pane = static_cast<ui::ListPane*>(PaneOf("data"));
  EXPECT_EQ(pane->RowsShownByView(), 0) << "the view hears of the rows on the next loop pass";
  EXPECT_TRUE(ui::DeferredUpdateQueued(pane));
  ui::RunDeferredPaneUpdates();
  EXPECT_EQ(fake::ListOf(Handle("data")).rowCount, 3);
  EXPECT_FALSE(ui::DeferredUpdateQueued(pane));
}

// Telling a list view its row count costs time that grows with the rows:
// a hidden list filled row by row (the element table) tells it once per
// loop pass, however many rows were added.
TEST_F(ControlPanes, AHiddenListTellsItsViewOncePerLoopPass) {
  // A hidden list still counts its rows at once. The view is told the count of 3 in the one pass
  // and stays invisible.
  RuntimeObject* list = Open(KindDesign{.kind = "Listbox", .className = "hidden", .values = {{"Visible", false}}});
  for (const char* row : {"x", "y", "z"}) RuntimeListAddRow(list, Make(row).get());
  EXPECT_EQ(GetInt(list, "ListCount"), 3);
  EXPECT_EQ(fake::ListOf(Handle("hidden")).rowCount, 0);
  ui::RunDeferredPaneUpdates();
  EXPECT_EQ(fake::ListOf(Handle("hidden")).rowCount, 3);
  EXPECT_FALSE(ui::DeferredUpdateQueued(static_cast<ui::ListPane*>(PaneOf("hidden"))));
  EXPECT_FALSE(fake::WindowOf(Handle("hidden"))->visible);
}

// A cell is kept in any column from 0 to 255, beyond ColumnCount 2 too, and a cell never set reads
// nil. The failing cases are row 1 with one row, row -1, column 256 and column -1, for reads and
// for writes.
TEST_F(ControlPanes, CellsHaveColumnsZeroTo255WhateverIsShown) {
  RuntimeObject* list = Open(KindDesign{.kind = "Listbox", .className = "cells", .values = {{"ColumnCount", int32_t{2}}}});
  RuntimeListAddRow(list, Make("Fe").get());
  listSetCell(list, 0, 5, Make("55.845").get());
  EXPECT_EQ(Utf8(String::Adopt(listGetCell(list, 0, 5)).get()), "55.845") << "column 5 is kept though not shown";
  EXPECT_EQ(listGetCell(list, 0, 3), nullptr) << "never set: nil, no exception";
  struct Case {
    int32_t row, column;
    bool write;
  } const cases[] = {{1, 0, false}, {-1, 0, false}, {0, 256, false}, {0, -1, false}, {0, 256, true}, {1, 0, true}};
  for (const Case& c : cases) {
    CatchScope scope;
    if (c.write) listSetCell(list, c.row, c.column, Make("x").get());
    else String::Adopt(listGetCell(list, c.row, c.column));
    EXPECT_TRUE(scope.Close()) << c.row << "," << c.column;
    EXPECT_STREQ(scope.CaughtClassName(), "OutOfBoundsException");
  }
  EXPECT_EQ(Utf8(String::Adopt(listGetCell(list, 0, 0)).get()), "Fe");
  // Raising ColumnCount to 3 gives the view a width for each of the three columns.
  SetProperty(list, "ColumnCount", int32_t{3});
  EXPECT_EQ(GetInt(list, "ColumnCount"), 3);
  EXPECT_EQ(fake::ListOf(Handle("cells")).columnWidths.size(), 3u);
}

// The list view shows what the pane answers for each cell, and the user's
// selection in it reaches the list (Change once per real change).
TEST_F(ControlPanes, TheViewAsksThePaneForCellsAndTheUsersSelectionReachesTheList) {
  // Cells are read back through the view's request for them. A cell never set and row 2, past the
  // two rows, both show an empty text.
  RuntimeObject* list = Open(KindDesign{.kind = "Listbox", .className = "picked",
                                        .values = {{"ColumnCount", int32_t{2}}}, .events = {"Change"}});
  for (const char* symbol : {"H", "He"}) RuntimeListAddRow(list, Make(symbol).get());
  listSetCell(list, 1, 1, Make("4.0026").get());
  ui::RunDeferredPaneUpdates();
  struct Cell {
    int32_t row, column;
    std::string text;
  } const cells[] = {{0, 0, "H"}, {1, 0, "He"}, {1, 1, "4.0026"}, {0, 1, ""}, {2, 0, ""}};
  for (const Cell& c : cells) EXPECT_EQ(fake::ListCellText(Handle("picked"), c.row, c.column), c.text) << c.row << "," << c.column;

  struct Pick {
    int32_t row;
    bool selected;
    int32_t listIndex;
    size_t changes;  // Change events so far
  } const picks[] = {{1, true, 1, 1}, {1, true, 1, 1}, {0, true, 0, 2}, {1, false, 0, 3}, {5, true, 0, 3}};
  for (const Pick& p : picks) {
    fake::SelectListRowByUser(Handle("picked"), p.row, p.selected);
    EXPECT_EQ(GetInt(list, "ListIndex"), p.listIndex) << p.row << (p.selected ? " on" : " off");
    EXPECT_EQ(Count("picked Change"), p.changes) << p.row << (p.selected ? " on" : " off");
  }
}

// Worked case over 200 pixels: "50,*" gives 50 and the rest, 150. "25%,*,*" gives 50 and then
// splits 150 into 75 each. "2*,*" shares 2:1 as 133 and 66. "300,*" leaves 0 for the rest. "abc,
// 40 " counts the unreadable entry and the missing third as shares of 160, which gives 80 each.
TEST_F(ControlPanes, ColumnWidthsSharePixelsPercentagesAndTheRest) {
  struct Case {
    const char* plan;
    int32_t columns;
    std::vector<int32_t> widths;
  } const cases[] = {
      {"", 2, {100, 100}},        {"50,*", 2, {50, 150}},       {"25%,*,*", 3, {50, 75, 75}},
      {"2*,*", 2, {133, 66}},     {"300,*", 2, {300, 0}},       {"abc, 40 ", 3, {80, 40, 80}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::ColumnWidthsFor(Make(c.plan).get(), c.columns, 200), c.widths) << c.plan;
}

}  // namespace
}  // namespace ql::test

#endif
