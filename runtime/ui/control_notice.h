// What a pane's own control tells it, as one typed notice: the window
// system's side decodes its messages once (Win32: the notifications a control
// sends its parent and the input its subclass sees first; POSIX: the
// stand-in's user actions) and the pane reads fields, never message numbers.
#pragma once

#include <stdint.h>

#include "core/string.h"
#include "ui/window_object.h"

namespace ql::ui {

enum class NoticeKind : uint8_t {
  Clicked,              // a push button was pressed (BN_CLICKED)
  SelectionChanged,     // a combo box's row, a tab control's tab, a text field's selection
  TextChanged,          // a text field's text (EN_CHANGE)
  FocusTaken,           // the control took the keyboard focus (WM_SETFOCUS, EN_SETFOCUS)
  CharacterTyped,       // `character` is about to be typed into the control (WM_CHAR)
  KeyPressed,           // `virtualKey` went down in the control (WM_KEYDOWN)
  Paste,                // the control is about to paste the clipboard (WM_PASTE)
  ListTextRequested,    // a list view wants the text of (`row`, `column`): the pane answers in `text`
  ListRowSelection,     // a list view row's selection became `selected`
  DrawItem,             // an owner-drawn item is to be drawn into `deviceContext`
  Scrolled,             // a scroll bar control moved (`vertical`, `scrollCode`, `position`)
  ContentAsked,         // the control is about to paint or hand out its text (WM_PAINT, WM_GETTEXT,
                        // WM_GETTEXTLENGTH): a pane tells it what is pending first; never taken
};

struct ControlNotice {
  NoticeKind kind = NoticeKind::Clicked;
  uint32_t modifiers = 0;     // kModifier* bits as of the message (parent notifications)
  char16_t character = 0;     // CharacterTyped: one UTF-16 unit
  uint32_t virtualKey = 0;    // KeyPressed
  int32_t row = 0;            // ListTextRequested, ListRowSelection; DrawItem: the item
  int32_t column = 0;         // ListTextRequested
  bool selected = false;      // ListRowSelection
  String text;                // ListTextRequested: the pane's answer, nil for an empty cell
  void* deviceContext = nullptr;  // DrawItem
  Rect16 box{};                   // DrawItem, in the control's client coordinates
  bool vertical = false;      // Scrolled
  uint32_t scrollCode = 0;    // Scrolled: SB_* of the message
  int32_t position = 0;       // Scrolled: the thumb's position for the thumb codes
};

}  // namespace ql::ui
