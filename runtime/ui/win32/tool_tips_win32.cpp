// Help tags on Win32: one tool-tip window of the common controls per view,
// with a tool for each pane window that has a tag. The tool-tip window
// subclasses the tool's window to see the pointer resting on it.
#include <windows.h>

#include <commctrl.h>

#include "core/string.h"
#include "platform/module.h"
#include "ui/native.h"

namespace ql::ui::native {
namespace {

HWND H(Handle h) { return static_cast<HWND>(h); }

constexpr int kTipWidth = 320;  // pixels; a longer tag wraps into lines

// The size the library of every system accepts (version 5 knows no later
// fields). The tool names itself as its window too: a pane moved into
// another container keeps the key its tool was added under.
TTTOOLINFOW ToolOf(HWND tool) {
  TTTOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = tool;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  return info;
}

}  // namespace

Handle NewToolTips(Handle owner) {
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, H(owner), nullptr,
                              static_cast<HINSTANCE>(platform::ModuleInstance()), nullptr);
  if (tips) SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
  return tips;
}

void SetToolTip(Handle tips, Handle tool, RuntimeString* text) {
  if (!tips || !tool) return;
  TTTOOLINFOW info = ToolOf(H(tool));
  const bool known = SendMessageW(H(tips), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
  info = ToolOf(H(tool));
  if (!text || StringLength(text) == 0) {
    if (known) SendMessageW(H(tips), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    return;
  }
  String wide = ConvertToUTF16(text);
  info.lpszText = const_cast<wchar_t*>(reinterpret_cast<const wchar_t*>(WideStringText(wide.get())));
  SendMessageW(H(tips), known ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace ql::ui::native
