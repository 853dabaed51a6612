// The POSIX stand-in's user actions reach a pane as notices: which notices,
// in which order, with which fields; and what the stand-in's control does
// when the pane handles its input first and when it does not.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <functional>

#include "control_world.h"
#include "core/object.h"
#include "notice_text.h"
#include "ui/keys.h"
#include "controls/common/posix/fake_controls.h"
#include "controls/edit_field/posix/fake_edit_field.h"
#include "controls/list_box/posix/fake_list_box.h"
#include "controls/popup_menu/posix/fake_popup_menu.h"
#include "controls/push_button/posix/fake_push_button.h"
#include "controls/tab_panel/posix/fake_tab_panel.h"
#include "ui/pane.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui_world.h"

namespace ql::test {
namespace {

namespace fake = ui::fake;
namespace native = ui::native;
using Strings = std::vector<std::string>;

// A pane that writes down every notice and handles them or not, as told; a
// list text request is answered with "r<row>c<column>".
class RecordingPane : public ui::Pane {
 public:
  // Records every notice as its text, and answers a list text request only while handling is on;
  // the returned flag is what tells the control whether the pane took the notice.
  bool Notice(ui::ControlNotice& notice) override {
    seen.push_back(NoticeText(notice));
    if (handles && notice.kind == ui::NoticeKind::ListTextRequested)
      notice.text = Make("r" + std::to_string(notice.row) + "c" + std::to_string(notice.column));
    // Returning true is what keeps handled typing, Delete and paste out of the field, as the
    // second test checks.
    return handles;
  }
  Strings seen;
  bool handles = false;

 protected:
  // With a protected destructor, a test cannot delete a pane directly; TearDown ends each one
  // through Close instead.
  ~RecordingPane() override = default;
};

class ControlNotices : public UiTest {
 protected:
  // Every pane is closed while window_ still holds the window, and that reference is released only
  // after the base class has torn down.
  void TearDown() override {
    for (ui::Pane* p : panes_) p->Close();
    panes_.clear();
    UiTest::TearDown();
    window_ = ObjectRef();
  }
  // A recording pane on a native control of `className` in an open window.
  RecordingPane* Recorder(const char* className, uint32_t style = 0) {
    // The window is opened on the first call only, so every recorder made in one test shares the
    // same window's view.
    if (!window_) window_ = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "NoticeWindow"}));
    // Each call makes a new pane, so a case's seen list never holds notices left over from an
    // earlier case.
    auto* pane = new RecordingPane;
    pane->CreatePaneWindow(ui::AsWindow(window_.get())->view, nullptr, ui::Rect16{10, 10, 40, 110},
                           ui::PaneWindowSpec{.className = className, .style = style});
    panes_.push_back(pane);
    return pane;
  }
  ObjectRef window_;
  std::vector<ui::Pane*> panes_;
};

// With both bits set, each typed character yields TextChanged and then SelectionChanged after its
// CharacterTyped, as the first typing case expects.
constexpr uint32_t kEveryEditNotice = native::kNotifyChange | native::kNotifySelectionChange;

TEST_F(ControlNotices, UserActionsReachThePaneAsTheirNotices) {
  struct Case {
    const char* what;
    const char* className;
    uint32_t eventMask;  // a text field's: which changes it reports
    // Receives the pane's native handle and performs one user action on it.
    std::function<void(native::Handle)> act;
    Strings expected;
  } const cases[] = {
      {"a button clicked", "BUTTON", 0, [](native::Handle h) { fake::Click(h); }, {"Clicked"}},
      {"a row picked", "COMBOBOX", 0, [](native::Handle h) { fake::PickRow(h, 0); }, {"SelectionChanged"}},
      {"a tab picked", "SysTabControl32", 0, [](native::Handle h) { fake::PickTab(h, 0); }, {"SelectionChanged"}},
      {"the focus taken by a click", "BUTTON", 0, [](native::Handle h) { fake::FocusByUser(h); }, {"FocusTaken"}},
      {"typing, changes reported", "RichEdit20W", kEveryEditNotice,
       [](native::Handle h) { fake::TypeInto(h, "a\xC3\xA9"); },
       {"CharacterTyped U+0061", "TextChanged", "SelectionChanged", "CharacterTyped U+00E9", "TextChanged",
        "SelectionChanged"}},
      {"typing, no changes reported", "RichEdit20W", 0, [](native::Handle h) { fake::TypeInto(h, "ab"); },
       {"CharacterTyped U+0061", "CharacterTyped U+0062"}},
      {"only text changes reported", "RichEdit20W", native::kNotifyChange,
       [](native::Handle h) { fake::TypeInto(h, "a"); }, {"CharacterTyped U+0061", "TextChanged"}},
      {"Delete pressed", "RichEdit20W", 0, [](native::Handle h) { fake::PressKey(h, ui::kKeyDelete); },
       {"KeyPressed 46"}},
      {"another key pressed", "RichEdit20W", kEveryEditNotice, [](native::Handle h) { fake::PressKey(h, ui::kKeyLeft); },
       {"KeyPressed 37"}},
      {"a paste", "RichEdit20W", 0, [](native::Handle h) { fake::PasteInto(h); }, {"Paste"}},
      {"the program sets the text", "RichEdit20W", kEveryEditNotice,
       [](native::Handle h) { native::SetEditText(h, Make("x").get()); }, {"TextChanged"}},
      {"a cell shown", "SysListView32", 0, [](native::Handle h) { fake::ListCellText(h, 3, 1); },
       {"ListTextRequested 3,1"}},
      {"a row selected", "SysListView32", 0, [](native::Handle h) { fake::SelectListRowByUser(h, 2, true); },
       {"ListRowSelection 2 on"}},
      {"a row deselected", "SysListView32", 0, [](native::Handle h) { fake::SelectListRowByUser(h, 0, false); },
       {"ListRowSelection 0 off"}},
  };
  // The event mask is applied only when a case gives one; cases with 0 leave the field's mask as
  // it was created.
  for (const Case& c : cases) {
    RecordingPane* pane = Recorder(c.className);
    if (c.eventMask) native::SetEditEventMask(pane->NativeHandle(), c.eventMask);
    c.act(pane->NativeHandle());
    // The case name labels a failure, since all cases share one test.
    EXPECT_EQ(pane->seen, c.expected) << c.what;
  }
}

// The pane sees the control's own input first: what it handles never
// reaches the control, what it leaves the control does as usual.
TEST_F(ControlNotices, InputThePaneHandlesDoesNotReachTheControl) {
  // leftAlone is the field's text when the pane ignores the input, and handled is its text when
  // the pane takes it.
  struct Case {
    const char* what;
    std::function<void(native::Handle)> act;
    std::string leftAlone, handled;  // the field's text afterwards
  } const cases[] = {
      {"typing", [](native::Handle h) { fake::TypeInto(h, "ab"); }, "abxy", "xy"},
      {"Delete at the caret", [](native::Handle h) { fake::PressKey(h, ui::kKeyDelete); }, "y", "xy"},
      {"Delete over a selection",
       [](native::Handle h) {
         // Selects the first two characters, which is all of "xy", so Delete removes the whole
         // text when the pane leaves it alone.
         native::SetEditSelection(h, native::TextRange{0, 2});
         fake::PressKey(h, ui::kKeyDelete);
       },
       "", "xy"},
      {"a key other than Delete", [](native::Handle h) { fake::PressKey(h, ui::kKeyBack); }, "xy", "xy"},
      {"a paste", [](native::Handle h) { fake::PasteInto(h); }, "clipxy", "xy"},
  };
  for (const Case& c : cases) {
    // Each case runs twice on a fresh field, first with the pane ignoring the input and then
    // handling it.
    for (const bool handles : {false, true}) {
      RecordingPane* pane = Recorder("RichEdit20W");
      pane->handles = handles;
      // After this call the caret sits before "x": typing "ab" gives "abxy", Delete gives "y",
      // Backspace changes nothing and the paste gives "clipxy".
      native::SetEditText(pane->NativeHandle(), Make("xy").get());
      // The clipboard is set on every run so that the paste always inserts the known text "clip".
      fake::SetClipboardText("clip");
      c.act(pane->NativeHandle());
      // When the pane handles the input, every case expects "xy", the text set just before the
      // action.
      EXPECT_EQ(Utf8(native::EditText(pane->NativeHandle(), false).get()), handles ? c.handled : c.leftAlone)
          << c.what << (handles ? ", handled" : ", left alone");
    }
  }
}

TEST_F(ControlNotices, AListViewShowsWhatThePaneAnswers) {
  RecordingPane* pane = Recorder("SysListView32");
  // While handles is false, the pane records the request but fills in no text, so the cell reads
  // empty.
  EXPECT_EQ(fake::ListCellText(pane->NativeHandle(), 2, 5), "") << "a pane that does not answer leaves the cell empty";
  pane->handles = true;
  // Once handling is on, Notice builds "r" + row + "c" + column, so row 2 and column 5 give
  // "r2c5".
  EXPECT_EQ(fake::ListCellText(pane->NativeHandle(), 2, 5), "r2c5");
}

}  // namespace
}  // namespace ql::test

#endif
