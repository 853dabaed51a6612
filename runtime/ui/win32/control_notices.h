// The Win32 messages that carry a control's notices (ui/control_notice.h),
// decoded here once: the window procedures hand the panes notices, never
// wParam and lParam.
#pragma once

#include <windows.h>

#include "ui/control_notice.h"

namespace ql::ui::win32 {

// The control that sent a notification to its parent (WM_COMMAND with a
// control handle, WM_NOTIFY, WM_DRAWITEM, WM_HSCROLL, WM_VSCROLL), else nil.
HWND NotifyingControl(UINT message, WPARAM wParam, LPARAM lParam);
// Such a notification as a notice; false for one that no notice stands for
// (its parent still answers it with 0).
bool DecodeParentNotice(UINT message, WPARAM wParam, LPARAM lParam, ControlNotice* notice);
// What the parent's procedure returns once the pane has seen the notice
// (`handled`: its answer); a handled list text request gets its text
// written into the request's buffer.
LRESULT CompleteParentNotice(UINT message, LPARAM lParam, const ControlNotice& notice, bool handled);
// The control's own input that its pane sees before the control does:
// WM_SETFOCUS, WM_CHAR, WM_KEYDOWN, WM_PASTE; false for any other message.
bool DecodeOwnNotice(UINT message, WPARAM wParam, LPARAM lParam, ControlNotice* notice);

}  // namespace ql::ui::win32
