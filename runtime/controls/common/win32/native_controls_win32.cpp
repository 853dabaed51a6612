// The shared native side of controls on Win32 (controls/common/native_controls.h):
// horizontal scrolling, and the drawing of labels and
// Graphics objects.
#include <windows.h>

#include "controls/common/native_controls.h"
#include "controls/common/win32/native_helpers_win32.h"

namespace ql::ui::native {

// --- Horizontal scrolling ---

int32_t HorizontalScrollPosition(Handle window) { return GetScrollPos(H(window), SB_HORZ); }
void ScrollHorizontallyTo(Handle window, int32_t position) {
  Send(window, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position < 0 ? 0 : position), 0);
}

// --- Drawing ---

void DrawLabelText(void* deviceContext, const LabelText& label) {
  HDC dc = DC(deviceContext);
  const std::wstring units = Wide(label.text);
  HGDIOBJ previousFont = label.font ? SelectObject(dc, static_cast<HFONT>(label.font)) : nullptr;
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF previousColour = SetTextColor(dc, label.colourRef);
  SetTextAlign(dc, 0);
  RECT box = RectOf(label.box);
  if (label.multiLine) {
    box.bottom = 32767;
    const UINT align = label.align == 1 ? DT_CENTER : label.align == 2 ? DT_RIGHT : 0;
    DrawTextW(dc, units.c_str(), static_cast<int>(units.size()), &box, DT_WORDBREAK | align);
    SetTextAlign(dc, TA_BASELINE);
  } else {
    RECT measure{0, 0, 0, 0};
    DrawTextW(dc, units.c_str(), static_cast<int>(units.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
    const LONG width = measure.right - measure.left;
    if (label.align == 1) box.left = label.box.left + (label.box.right - label.box.left - width) / 2;
    if (label.align == 2) box.left = label.box.right - width;
    DrawTextW(dc, units.c_str(), static_cast<int>(units.size()), &box, DT_NOCLIP | DT_SINGLELINE | DT_VCENTER);
  }
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
  if (previousFont) SelectObject(dc, previousFont);
}

void FillBox(void* deviceContext, const Rect16& box, uint32_t colourRef) {
  HBRUSH brush = CreateSolidBrush(colourRef);
  const RECT r = RectOf(box);
  FillRect(DC(deviceContext), &r, brush);
  DeleteObject(brush);
}

void FillBoxWithButtonFace(void* deviceContext, const Rect16& box) {
  const RECT r = RectOf(box);
  FillRect(DC(deviceContext), &r, GetSysColorBrush(COLOR_BTNFACE));
}

void FillWithParentBackground(Handle child, void* deviceContext) {
  HWND parent = GetParent(H(child));
  if (!parent) return;
  HDC dc = DC(deviceContext);
  POINT at{0, 0};
  MapWindowPoints(H(child), parent, &at, 1);
  POINT previous{};
  OffsetWindowOrgEx(dc, at.x, at.y, &previous);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
}

void SetDrawingOrigin(void* deviceContext, int32_t x, int32_t y) {
  SetViewportOrgEx(DC(deviceContext), -x, -y, nullptr);
}

void DrawLine(void* deviceContext, uint32_t colourRef, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  HDC dc = DC(deviceContext);
  HPEN pen = CreatePen(PS_SOLID, 1, colourRef);
  HGDIOBJ previous = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, previous);
  DeleteObject(pen);
}

void FrameBox(void* deviceContext, const Rect16& box, uint32_t colourRef) {
  HBRUSH brush = CreateSolidBrush(colourRef);
  const RECT r = RectOf(box);
  FrameRect(DC(deviceContext), &r, brush);
  DeleteObject(brush);
}

void DrawTextAt(void* deviceContext, uint32_t colourRef, int32_t x, int32_t baseline, RuntimeString* text) {
  HDC dc = DC(deviceContext);
  const std::wstring units = Wide(text);
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF previousColour = SetTextColor(dc, colourRef);
  const UINT previousAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  TextOutW(dc, x, baseline, units.c_str(), static_cast<int>(units.size()));
  SetTextAlign(dc, previousAlign);
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
}

}  // namespace ql::ui::native
