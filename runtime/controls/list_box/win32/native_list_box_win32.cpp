// List boxes on Win32: the list view, report view with owner data.
#include <windows.h>

#include <commctrl.h>
#include "controls/common/win32/native_helpers_win32.h"
#include "controls/list_box/native_list_box.h"
#include "ui/display_scale.h"

namespace ql::ui::native {

// --- List views ---

const char* ListViewClass() { return "SysListView32"; }

uint32_t ListViewStyle(const ListViewSettings& s) {
  // Owner data means the view keeps no row texts and asks the pane for every visible cell.
  uint32_t style = LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
  if (!s.multipleSelection) style |= LVS_SINGLESEL;
  if (!s.heading) style |= LVS_NOCOLUMNHEADER;
  return style;
}

void ApplyListViewSettings(Handle list, const ListViewSettings& s) {
  // Clears only the selection and heading bits and then sets them again from the settings, leaving
  // every other style bit as it was.
  const LONG_PTR kept = GetWindowLongPtrW(H(list), GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_SINGLESEL | LVS_NOCOLUMNHEADER);
  SetWindowLongPtrW(H(list), GWL_STYLE, kept | static_cast<LONG_PTR>(ListViewStyle(s) & (LVS_SINGLESEL | LVS_NOCOLUMNHEADER)));
  const DWORD extended = LVS_EX_FULLROWSELECT | (s.gridLines ? LVS_EX_GRIDLINES : 0);
  // The mask covers both extended bits, so turning grid lines off really removes them.
  Send(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, extended);
  // SWP_FRAMECHANGED makes the view apply the changed style right away, for example showing or
  // hiding the header.
  SetWindowPos(H(list), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void SetListColumns(Handle list, int32_t count, const int32_t* widths) {
  HWND header = reinterpret_cast<HWND>(Send(list, LVM_GETHEADER));
  // The header's item count is the number of columns already present; without a header, every
  // column is inserted.
  int existing = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = ToDevice(widths[i], WindowDpi(list));
    // Existing columns only get new widths, so their headings stay; new columns start with empty
    // text.
    if (i < existing) {
      Send(list, LVM_SETCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    } else {
      column.mask |= LVCF_TEXT;
      wchar_t empty[] = L"";
      column.pszText = empty;
      Send(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
  }
  while (existing > count) Send(list, LVM_DELETECOLUMN, static_cast<WPARAM>(--existing));
}

void SetListHeading(Handle list, int32_t column, RuntimeString* text) {
  std::wstring units = Wide(text);
  LVCOLUMNW c{};
  c.mask = LVCF_TEXT;
  c.pszText = units.data();
  Send(list, LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
}

void SetListRowCount(Handle list, int32_t rows) {
  // Keeps the scroll position and avoids repainting everything when the row count changes.
  Send(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

void RedrawListRows(Handle list, int32_t first, int32_t last) {
  Send(list, LVM_REDRAWITEMS, static_cast<WPARAM>(first), last);
  // Paints the invalidated rows at once instead of waiting for the next paint message.
  UpdateWindow(H(list));
}

int32_t ListTopRow(Handle list) { return static_cast<int32_t>(Send(list, LVM_GETTOPINDEX)); }

namespace {
int32_t DeviceRowHeight(Handle list) {
  // LVIR_BOUNDS goes in `left` because LVM_GETITEMRECT reads the rectangle kind from that field.
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  if (Send(list, LVM_GETITEMCOUNT) > 0 && Send(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)))
    return r.bottom - r.top;
  HDC dc = GetDC(H(list));
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(Send(list, WM_GETFONT)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(H(list), dc);
  // With no rows to measure, the font height plus one is used as the row height.
  return metrics.tmHeight + 1;
}
}  // namespace

void ScrollListToRow(Handle list, int32_t row) {
  const int32_t height = DeviceRowHeight(list);
  // LVM_SCROLL takes pixels, so the row distance is multiplied by the row height; going from top
  // row 4 to row 10 at 17 pixels scrolls by 102.
  Send(list, LVM_SCROLL, 0, static_cast<LPARAM>((row - ListTopRow(list)) * height));
}

int32_t ListRowHeight(Handle list) { return ToDesign(DeviceRowHeight(list), WindowDpi(list)); }

int32_t ListHeadingHeight(Handle list) {
  HWND header = reinterpret_cast<HWND>(Send(list, LVM_GETHEADER));
  // Gives 0 when the header is missing, hidden, or turned off by the style.
  if (!header || !IsWindowVisible(header) || (GetWindowLongW(H(list), GWL_STYLE) & LVS_NOCOLUMNHEADER)) return 0;
  RECT r{};
  GetWindowRect(header, &r);
  return ToDesign(r.bottom - r.top, WindowDpi(list));
}

void SetListRowSelected(Handle list, int32_t row, bool selected) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  Send(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace ql::ui::native
