/*
 * Decodes the Win32 messages that reach a window about its controls into ControlNotice values, so
 * the panes never see wParam or lParam. A parent's window procedure first uses NotifyingControl to
 * find the sending control, then DecodeParentNotice to build the notice. After the pane has
 * handled it, CompleteParentNotice gives the value to return and, for a list text request, writes
 * the pane's text into the list view's buffer. DecodeOwnNotice covers messages sent to the control
 * itself. Both decoders reset the notice to its defaults before filling it.
 */
#include "ui/win32/control_notices.h"

#include <commctrl.h>
#include <richedit.h>

#include "ui/display_scale.h"
#include "ui/native.h"
#include "ui/win32/window_dpi.h"

namespace ql::ui::win32 {
namespace {

// Maps the WM_COMMAND notification code (high word of wParam); unlisted codes give no notice.
bool CommandNotice(WORD code, ControlNotice* notice) {
  switch (code) {
    case BN_CLICKED:
      notice->kind = NoticeKind::Clicked;
      return true;
    case CBN_SELCHANGE:
      notice->kind = NoticeKind::SelectionChanged;
      return true;
    case EN_SETFOCUS:
      notice->kind = NoticeKind::FocusTaken;
      return true;
    case EN_CHANGE:
      notice->kind = NoticeKind::TextChanged;
      return true;
    default:
      return false;
  }
}

bool HeaderNotice(const NMHDR& header, ControlNotice* notice) {
  switch (header.code) {
    // EN_SELCHANGE comes from rich edit controls through WM_NOTIFY, unlike the plain edit notices
    // carried by WM_COMMAND.
    case EN_SELCHANGE:
    case TCN_SELCHANGE:
      notice->kind = NoticeKind::SelectionChanged;
      return true;
    case LVN_GETDISPINFOW: {
      const NMLVDISPINFOW& info = reinterpret_cast<const NMLVDISPINFOW&>(header);
      // Only requests that ask for text become notices; requests for images or state alone are
      // ignored.
      if (!(info.item.mask & LVIF_TEXT)) return false;
      notice->kind = NoticeKind::ListTextRequested;
      notice->row = info.item.iItem;
      notice->column = info.item.iSubItem;
      return true;
    }
    case LVN_ITEMCHANGED: {
      const NMLISTVIEW& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // Fires only when the selected bit itself flipped: old state LVIS_SELECTED and new state 0
      // give a notice with selected false, while a focus-only change gives none.
      if (!(change.uChanged & LVIF_STATE) || !((change.uOldState ^ change.uNewState) & LVIS_SELECTED)) return false;
      notice->kind = NoticeKind::ListRowSelection;
      notice->row = change.iItem;
      notice->selected = (change.uNewState & LVIS_SELECTED) != 0;
      return true;
    }
    default:
      return false;
  }
}

// The answer, cut to the buffer the list view offers (its end always written).
void AnswerTextRequest(NMLVDISPINFOW* info, RuntimeString* text) {
  // Nothing is written when the list view offers no buffer or a size of zero.
  if (!info->item.pszText || info->item.cchTextMax <= 0) return;
  String wide = ConvertToUTF16(text);
  // The converted string's length is in bytes, halved to UTF-16 units.
  const size_t length = static_cast<size_t>(wide.length() / 2);
  // One unit is kept for the terminator. With cchTextMax 5 and a 7-unit text, room is 4: four
  // units are copied and the terminator goes at index 4.
  const size_t room = static_cast<size_t>(info->item.cchTextMax - 1);
  const size_t n = length < room ? length : room;
  for (size_t i = 0; i < n; ++i) info->item.pszText[i] = static_cast<wchar_t>(WideUnitAt(wide.text(), static_cast<int32_t>(i)));
  info->item.pszText[n] = L'\0';
}

}  // namespace

HWND NotifyingControl(UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
      // For WM_COMMAND from a menu or accelerator, and for a window's own scroll bars, lParam is
      // 0, so the result is nil.
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
      return lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    default:
      return nullptr;
  }
}

bool DecodeParentNotice(UINT message, WPARAM wParam, LPARAM lParam, ControlNotice* notice) {
  *notice = ControlNotice{};
  switch (message) {
    case WM_COMMAND:
      // Modifiers are read only for command notices, as the key state at the time of the message.
      if (!CommandNotice(HIWORD(wParam), notice)) return false;
      notice->modifiers = native::ModifiersOfMessage();
      return true;
    case WM_NOTIFY:
      return lParam && HeaderNotice(*reinterpret_cast<const NMHDR*>(lParam), notice);
    case WM_DRAWITEM: {
      if (!lParam) return false;
      const DRAWITEMSTRUCT& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      notice->kind = NoticeKind::DrawItem;
      notice->row = static_cast<int32_t>(item.itemID);
      notice->deviceContext = item.hDC;
      // The item's box in design units, as the pane draws.
      const native::Box b = ToDesign(
          native::Box{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom}, WindowDpi(item.hwndItem));
      // Rect16 is filled top, left, bottom, right, in that order.
      notice->box = Rect16{static_cast<int16_t>(b.top), static_cast<int16_t>(b.left), static_cast<int16_t>(b.bottom),
                           static_cast<int16_t>(b.right)};
      return true;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      notice->kind = NoticeKind::Scrolled;
      notice->vertical = message == WM_VSCROLL;
      notice->scrollCode = LOWORD(wParam);
      // The thumb position is only the 16-bit high word of wParam, read as signed.
      notice->position = static_cast<int16_t>(HIWORD(wParam));
      return true;
    default:
      return false;
  }
}

LRESULT CompleteParentNotice(UINT message, LPARAM lParam, const ControlNotice& notice, bool handled) {
  // WM_DRAWITEM answers TRUE only when the pane drew the item; every other notice returns 0.
  if (message == WM_DRAWITEM) return handled ? TRUE : FALSE;
  // Text is written only for a handled request; an unhandled one leaves the list view's buffer
  // untouched.
  if (handled && message == WM_NOTIFY && notice.kind == NoticeKind::ListTextRequested)
    AnswerTextRequest(reinterpret_cast<NMLVDISPINFOW*>(lParam), notice.text.get());
  return 0;
}

bool DecodeOwnNotice(UINT message, WPARAM wParam, LPARAM, ControlNotice* notice) {
  *notice = ControlNotice{};
  switch (message) {
    case WM_SETFOCUS:
      notice->kind = NoticeKind::FocusTaken;
      return true;
    case WM_CHAR:
      notice->kind = NoticeKind::CharacterTyped;
      // One WM_CHAR carries one UTF-16 unit.
      notice->character = static_cast<char16_t>(wParam);
      return true;
    case WM_KEYDOWN:
      notice->kind = NoticeKind::KeyPressed;
      notice->virtualKey = static_cast<uint32_t>(wParam);
      return true;
    case WM_PASTE:
      notice->kind = NoticeKind::Paste;
      return true;
    // Painting and text queries become ContentAsked, so the pane sees them before the control
    // answers them.
    case WM_PAINT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      notice->kind = NoticeKind::ContentAsked;
      return true;
    default:
      return false;
  }
}

}  // namespace ql::ui::win32
