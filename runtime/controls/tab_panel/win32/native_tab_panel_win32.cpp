// Tab panels on Win32: the tab control through its own messages.
#include <windows.h>

#include <commctrl.h>
#include "controls/common/win32/native_helpers_win32.h"
#include "controls/tab_panel/native_tab_panel.h"

namespace ql::ui::native {

// --- Tab controls ---

int32_t TabCount(Handle tabs) { return static_cast<int32_t>(Send(tabs, TCM_GETITEMCOUNT)); }

void AppendTab(Handle tabs, RuntimeString* caption) {
  std::wstring units = Wide(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = units.data();
  // Inserting at index TabCount appends the tab. units must stay alive across the Send, because
  // pszText points into it.
  Send(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(TabCount(tabs)), reinterpret_cast<LPARAM>(&item));
}

String TabCaption(Handle tabs, int32_t tab) {
  // 256 units with cchTextMax 255 leave room for the terminator, so a longer caption comes back
  // cut to 255 units.
  wchar_t buffer[256] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 255;
  // A failed request, such as one for a bad index, yields an empty String.
  if (!Send(tabs, TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item))) return String();
  return FromWide(item.pszText, wcslen(item.pszText));
}

void SetTabCaption(Handle tabs, int32_t tab, RuntimeString* caption) {
  std::wstring units = Wide(caption);
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = units.data();
  Send(tabs, TCM_SETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
}

// TCM_GETCURSEL returns -1 when no tab is selected.
int32_t TabSelection(Handle tabs) { return static_cast<int32_t>(Send(tabs, TCM_GETCURSEL)); }
// TCM_SETCURSEL sends no TCN_SELCHANGE, so callers must deliver the change themselves.
void SelectTab(Handle tabs, int32_t tab) { Send(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab)); }

}  // namespace ql::ui::native
