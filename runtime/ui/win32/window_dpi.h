// The DPI a window is shown at, for the conversion between design units and
// device pixels (ui/display_scale.h). Win32 only.
#pragma once

#include <windows.h>

#include <stdint.h>

namespace ql::ui::win32 {

// Asks the system for per-monitor awareness (version 2, else per-monitor,
// else system awareness) when the manifest did not already settle it.
void BecomeDpiAware();
// The system's DPI (GetDpiForSystem, else the screen's LOGPIXELSX), clamped.
int32_t SystemDpi();
// The DPI of the top-level window `window` belongs to: the one recorded by
// WM_DPICHANGED, else GetDpiForWindow where the system has it, else the
// system's; clamped. nil: the system's.
int32_t WindowDpi(HWND window);
// WM_DPICHANGED: the top-level window is now at `dpi`.
void RecordWindowDpi(HWND window, int32_t dpi);
// Before the window is destroyed.
void ForgetWindowDpi(HWND window);
// AdjustWindowRectEx at the window's DPI (AdjustWindowRectExForDpi where the
// system has it).
void AdjustFrameForDpi(RECT* rect, DWORD style, bool menu, DWORD exStyle, int32_t dpi);

}  // namespace ql::ui::win32
