// The Win32 decoding of a control's messages into notices: each real
// message, with its real structures, gives the notice the POSIX stand-in's
// action gives (control_notices_test.cpp), in the same words.
#if defined(_WIN32)

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

#include "control_world.h"
#include "notice_text.h"
#include "ui/win32/control_notices.h"

namespace ql::test {
namespace {

using ui::ControlNotice;
namespace win32 = ui::win32;

// Any distinct handle value works here: the tests only compare it, and NotifyingControl must hand
// it back from lParam for WM_COMMAND and the scroll messages, and from hwndFrom or hwndItem for
// the structures.
HWND Sender() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4321)); }

// idFrom 7 matches the control id that the WM_COMMAND cases pack into MAKEWPARAM(7, ...) and that
// the WM_NOTIFY cases pass as wParam.
NMHDR Header(UINT code) { return NMHDR{Sender(), 7, code}; }

// The mask decides whether the decoder sees a text request: LVIF_TEXT yields a notice naming the
// row and column, and LVIF_IMAGE yields none.
NMLVDISPINFOW TextRequest(UINT mask, int row, int column) {
  NMLVDISPINFOW info{};
  info.hdr = Header(LVN_GETDISPINFOW);
  info.item.mask = mask;
  info.item.iItem = row;
  info.item.iSubItem = column;
  return info;
}

// The state fields count only when uChanged includes LVIF_STATE, and only a change of the
// LVIS_SELECTED bit gives a notice.
NMLISTVIEW ItemChange(UINT changed, UINT oldState, UINT newState, int row) {
  NMLISTVIEW change{};
  change.hdr = Header(LVN_ITEMCHANGED);
  change.iItem = row;
  change.uChanged = changed;
  change.uOldState = oldState;
  change.uNewState = newState;
  return change;
}

// Notifications a control sends its parent.
TEST(ControlNoticesWin32, ParentNotificationsBecomeNotices) {
  NMHDR editSelection = Header(EN_SELCHANGE);
  NMHDR tabSelection = Header(TCN_SELCHANGE);
  NMHDR customDraw = Header(NM_CUSTOMDRAW);
  NMLVDISPINFOW cellText = TextRequest(LVIF_TEXT, 3, 1);
  NMLVDISPINFOW cellImage = TextRequest(LVIF_IMAGE, 3, 1);
  // Row 2 goes from 0 to SELECTED|FOCUSED, so the selected bit turns on and the notice is
  // "ListRowSelection 2 on". Row 0 below loses SELECTED, which gives "0 off".
  NMLISTVIEW selectedOn = ItemChange(LVIF_STATE, 0, LVIS_SELECTED | LVIS_FOCUSED, 2);
  NMLISTVIEW selectedOff = ItemChange(LVIF_STATE, LVIS_SELECTED, 0, 0);
  // focusOnly changes only the focus bit, so no notice. textOnly reports LVIF_TEXT in uChanged, so
  // its new SELECTED state is ignored.
  NMLISTVIEW focusOnly = ItemChange(LVIF_STATE, 0, LVIS_FOCUSED, 2);
  NMLISTVIEW textOnly = ItemChange(LVIF_TEXT, 0, LVIS_SELECTED, 2);
  // The DrawItem notice reads itemID and rcItem from this structure, and the expected text shows
  // the rectangle as (left,top)-(right,bottom).
  DRAWITEMSTRUCT drawn{};
  drawn.hwndItem = Sender();
  drawn.itemID = 4;
  drawn.rcItem = RECT{1, 2, 30, 40};
  // WM_COMMAND and the scroll messages carry the sending control's handle as their lParam.
  const LPARAM control = reinterpret_cast<LPARAM>(Sender());
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string expected;  // "" for no notice
  } const cases[] = {
      {"BN_CLICKED", WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), control, "Clicked"},
      {"CBN_SELCHANGE", WM_COMMAND, MAKEWPARAM(7, CBN_SELCHANGE), control, "SelectionChanged"},
      {"EN_SETFOCUS", WM_COMMAND, MAKEWPARAM(7, EN_SETFOCUS), control, "FocusTaken"},
      {"EN_CHANGE", WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), control, "TextChanged"},
      {"EN_KILLFOCUS", WM_COMMAND, MAKEWPARAM(7, EN_KILLFOCUS), control, ""},
      {"EN_UPDATE", WM_COMMAND, MAKEWPARAM(7, EN_UPDATE), control, ""},
      {"EN_SELCHANGE", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&editSelection), "SelectionChanged"},
      {"TCN_SELCHANGE", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&tabSelection), "SelectionChanged"},
      {"NM_CUSTOMDRAW", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&customDraw), ""},
      {"LVN_GETDISPINFOW for a text", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&cellText), "ListTextRequested 3,1"},
      {"LVN_GETDISPINFOW for an image", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&cellImage), ""},
      {"LVN_ITEMCHANGED selected", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&selectedOn), "ListRowSelection 2 on"},
      {"LVN_ITEMCHANGED deselected", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&selectedOff), "ListRowSelection 0 off"},
      {"LVN_ITEMCHANGED focus only", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&focusOnly), ""},
      {"LVN_ITEMCHANGED not the state", WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&textOnly), ""},
      {"WM_DRAWITEM", WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&drawn), "DrawItem 4 (1,2)-(30,40)"},
      {"WM_HSCROLL", WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 37), control, "Scrolled h 5 37"},
      {"WM_VSCROLL", WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), control, "Scrolled v 1 0"},
      {"WM_SETFOCUS is the control's own", WM_SETFOCUS, 0, 0, ""},
  };
  // A message the decoder declines compares as the empty string, so a case expecting "" passes
  // only when DecodeParentNotice returns false.
  for (const Case& c : cases) {
    ControlNotice notice;
    const bool decoded = win32::DecodeParentNotice(c.message, c.wParam, c.lParam, &notice);
    EXPECT_EQ(decoded ? NoticeText(notice) : std::string(), c.expected) << c.what;
    // The WM_SETFOCUS case carries no control handle in wParam or lParam, so NotifyingControl has
    // nothing to return for it and is not checked.
    if (c.message != WM_SETFOCUS) {
      EXPECT_EQ(win32::NotifyingControl(c.message, c.wParam, c.lParam), Sender()) << c.what;
    }
  }
}

// The control's own input, which its pane sees before the control.
TEST(ControlNoticesWin32, TheControlsOwnInputBecomesNotices) {
  // These messages are decoded without an lParam. A WM_CHAR code is shown as U+ and four hex
  // digits (0xE9 gives U+00E9), and a WM_KEYDOWN virtual key is shown in decimal (VK_DELETE gives
  // 46).
  struct Case {
    UINT message;
    WPARAM wParam;
    std::string expected;
  } const cases[] = {
      {WM_SETFOCUS, 0, "FocusTaken"},
      {WM_CHAR, 'a', "CharacterTyped U+0061"},
      {WM_CHAR, 0xE9, "CharacterTyped U+00E9"},
      {WM_CHAR, '\b', "CharacterTyped U+0008"},
      {WM_KEYDOWN, VK_DELETE, "KeyPressed 46"},
      {WM_KEYDOWN, VK_LEFT, "KeyPressed 37"},
      {WM_PASTE, 0, "Paste"},
      {WM_PAINT, 0, "ContentAsked"},
      {WM_GETTEXT, 0, "ContentAsked"},
      {WM_GETTEXTLENGTH, 0, "ContentAsked"},
      {WM_KEYUP, VK_DELETE, ""},
      {WM_KILLFOCUS, 0, ""},
      {WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), ""},
  };
  for (const Case& c : cases) {
    ControlNotice notice;
    // WM_COMMAND, WM_KEYUP and WM_KILLFOCUS give no own notice, so a false return must pair with
    // an expected "".
    const bool decoded = win32::DecodeOwnNotice(c.message, c.wParam, 0, &notice);
    EXPECT_EQ(decoded ? NoticeText(notice) : std::string(), c.expected) << c.message << " " << c.wParam;
  }
}

// A handled text request gets the pane's answer in the view's buffer, cut to
// its size; an unhandled one is left as it was. A drawn item reports whether
// the pane drew it; every other notification answers 0.
TEST(ControlNoticesWin32, ThePanesAnswerGoesBackIntoTheMessage) {
  // The answer is cut to fit cchTextMax including the terminator. With room 4, "55.845" leaves
  // "55.". A null answer that is handled writes an empty string, an unhandled one leaves the
  // buffer as it was, and a UTF-8 answer arrives as UTF-16.
  struct Case {
    const char* answer;  // nil: no text
    bool handled;
    int room;
    std::wstring shown;
  } const cases[] = {
      {"55.845", true, 16, L"55.845"}, {"55.845", true, 4, L"55."}, {nullptr, true, 16, L""},
      {"55.845", false, 16, L"unchanged"}, {"\xC3\xA9t\xC3\xA9", true, 16, L"\u00E9t\u00E9"},
  };
  for (const Case& c : cases) {
    // The buffer starts as "unchanged" so that a request left alone can be seen. It holds 16 wide
    // characters, the largest room used here.
    wchar_t buffer[16] = L"unchanged";
    NMLVDISPINFOW info = TextRequest(LVIF_TEXT, 0, 0);
    info.item.pszText = buffer;
    info.item.cchTextMax = c.room;
    ControlNotice notice;
    // The request is decoded first, as the pane would receive it; only then is the pane's answer
    // put into notice.text.
    ASSERT_TRUE(win32::DecodeParentNotice(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&info), &notice));
    if (c.answer) notice.text = Make(c.answer);
    // A text request always completes with 0, whether or not the pane handled it; only the buffer
    // shows the difference.
    EXPECT_EQ(win32::CompleteParentNotice(WM_NOTIFY, reinterpret_cast<LPARAM>(&info), notice, c.handled), 0);
    EXPECT_EQ(std::wstring(buffer), c.shown) << (c.answer ? c.answer : "nil") << " in " << c.room;
  }
  ControlNotice drawn;
  drawn.kind = ui::NoticeKind::DrawItem;
  // For WM_DRAWITEM the result follows the handled flag, TRUE or FALSE, and the notice's other
  // fields play no part.
  EXPECT_EQ(win32::CompleteParentNotice(WM_DRAWITEM, 0, drawn, true), TRUE);
  EXPECT_EQ(win32::CompleteParentNotice(WM_DRAWITEM, 0, drawn, false), FALSE);
  ControlNotice clicked;
  EXPECT_EQ(win32::CompleteParentNotice(WM_COMMAND, 0, clicked, true), 0);
}

}  // namespace
}  // namespace ql::test

#endif
