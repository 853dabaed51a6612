// What the kinds' Win32 sides share: handles as the system's types, sending
// a control its messages, and text to and from UTF-16.
#pragma once

#include <windows.h>

#include <string>

#include "controls/common/native_controls.h"
#include "ui/display_scale.h"

namespace ql::ui::native {

inline HWND H(Handle h) { return static_cast<HWND>(h); }
inline HDC DC(void* dc) { return static_cast<HDC>(dc); }

inline LRESULT Send(Handle h, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(H(h), message, wParam, lParam);
}

inline std::wstring Wide(RuntimeString* s) {
  String wide = ConvertToUTF16(s);
  std::wstring out(static_cast<size_t>(wide.length() / 2), L'\0');
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<wchar_t>(WideUnitAt(wide.text(), static_cast<int32_t>(i)));
  return out;
}

inline String FromWide(const wchar_t* units, size_t count) {
  String wide = NewStringFromWide(reinterpret_cast<const char16_t*>(units), static_cast<int32_t>(count));
  return ConvertToUTF8(wide.get());
}

inline RECT RectOf(const Rect16& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Panes draw in design units: a drawing's device context scales them at the
// DPI of the window it paints (ui/display_scale.h).
inline int32_t DpiOfDrawing(HDC dc) { return WindowDpi(WindowFromDC(dc)); }
inline RECT DeviceRectOf(HDC dc, const Rect16& r) {
  const Box b = ToDevice(Box{r.left, r.top, r.right, r.bottom}, DpiOfDrawing(dc));
  return RECT{b.left, b.top, b.right, b.bottom};
}

}  // namespace ql::ui::native
