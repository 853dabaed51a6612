// Pop-up menus on Win32: the combo box through its own messages.
#include <windows.h>


#include "controls/common/win32/native_helpers_win32.h"
#include "controls/popup_menu/native_popup_menu.h"
#include "ui/fonts.h"

namespace ql::ui::native {

// --- Combo boxes ---

int32_t ComboCount(Handle combo) { return static_cast<int32_t>(Send(combo, CB_GETCOUNT)); }

// Appends when `at` is negative or at or beyond the count, otherwise inserts at `at`: with 3 rows,
// `at` 3 or -1 appends and `at` 1 inserts before the old row 1. It returns the row the combo
// reports, or -1 when that is negative, as CB_ERR and CB_ERRSPACE are.
int32_t ComboInsert(Handle combo, int32_t at, RuntimeString* text) {
  const std::wstring units = Wide(text);
  const bool append = at < 0 || at >= ComboCount(combo);
  const LRESULT row = append ? Send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(units.c_str()))
                             : Send(combo, CB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(units.c_str()));
  if (row < 0) return -1;
  // The new row's item data is set to 0, so it starts with no data value.
  Send(combo, CB_SETITEMDATA, static_cast<WPARAM>(row), 0);
  return static_cast<int32_t>(row);
}

void ComboDelete(Handle combo, int32_t row) { Send(combo, CB_DELETESTRING, static_cast<WPARAM>(row)); }
void ComboReset(Handle combo) { Send(combo, CB_RESETCONTENT); }
int32_t ComboSelection(Handle combo) {
  const LRESULT selection = Send(combo, CB_GETCURSEL);
  // CB_ERR is returned when nothing is selected; callers see -1 for that case.
  return selection == CB_ERR ? -1 : static_cast<int32_t>(selection);
}
void ComboSelect(Handle combo, int32_t row) { Send(combo, CB_SETCURSEL, static_cast<WPARAM>(row)); }

String ComboText(Handle combo, int32_t row) {
  const LRESULT length = Send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row));
  if (length <= 0) return String();
  // CB_GETLBTEXTLEN leaves out the terminator, so one more unit is allocated for the one
  // CB_GETLBTEXT writes. An empty row or an error returns an empty String before any copy.
  std::wstring units(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got = Send(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(units.data()));
  // Only the count CB_GETLBTEXT reports is converted; a negative result gives an empty string.
  return FromWide(units.data(), static_cast<size_t>(got > 0 ? got : 0));
}

void SetComboDroppedWidth(Handle combo, int32_t width) {
  // The width comes in design units and is scaled to device pixels at the combo window's DPI;
  // ComboDroppedWidth scales the other way.
  Send(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(ToDevice(width, WindowDpi(combo))));
}
int32_t ComboDroppedWidth(Handle combo) {
  return ToDesign(static_cast<int32_t>(Send(combo, CB_GETDROPPEDWIDTH)), WindowDpi(combo));
}
bool ComboIsDropped(Handle combo) { return Send(combo, CB_GETDROPPEDSTATE) != 0; }

int32_t TextWidth(void* font, RuntimeString* text) {
  HDC dc = GetDC(nullptr);
  // The font is selected only when one is given, and the previous object is put back before the
  // screen DC is released.
  HGDIOBJ previous = font ? SelectObject(dc, static_cast<HFONT>(font)) : nullptr;
  const std::wstring units = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, units.c_str(), static_cast<int>(units.size()), &size);
  if (previous) SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  // Measured in the font as made for its DPI.
  const int32_t dpi = ControlFontDpi(font);
  // The extent is converted at the DPI the font was made for, or at the system DPI when
  // ControlFontDpi reports 0.
  return ToDesign(size.cx, dpi ? dpi : SystemDpi());
}

// The system's scroll-bar width is converted from pixels to design units at the system DPI.
int32_t VerticalScrollBarWidth() { return ToDesign(GetSystemMetrics(SM_CXVSCROLL), SystemDpi()); }

}  // namespace ql::ui::native
