// The shared native side of controls on Win32 (controls/common/native_controls.h):
// horizontal scrolling, and the drawing of labels and
// Graphics objects.
#include <windows.h>

#include "controls/common/native_controls.h"
#include "controls/common/win32/native_helpers_win32.h"

namespace ql::ui::native {

// --- Horizontal scrolling ---

int32_t HorizontalScrollPosition(Handle window) { return GetScrollPos(H(window), SB_HORZ); }
// Sends the window a thumb-position scroll message rather than moving only the bar, so the
// window's own scroll handling moves its content to match. A negative position is sent as 0, and
// the position travels in the high word of the WPARAM.
void ScrollHorizontallyTo(Handle window, int32_t position) {
  Send(window, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position < 0 ? 0 : position), 0);
}

// --- Drawing ---

void DrawLabelText(void* deviceContext, const LabelText& label) {
  // The font, background mode and text colour are changed only for this call and put back at the
  // end. With no font, the context's current font draws the text.
  HDC dc = DC(deviceContext);
  const std::wstring units = Wide(label.text);
  HGDIOBJ previousFont = label.font ? SelectObject(dc, static_cast<HFONT>(label.font)) : nullptr;
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF previousColour = SetTextColor(dc, label.colourRef);
  SetTextAlign(dc, 0);
  const int32_t dpi = DpiOfDrawing(dc);
  RECT box = DeviceRectOf(dc, label.box);
  // A multi-line label wraps at the box's width, and its bottom is pushed to 32767 so lines
  // running past the box still draw. Alignment 1 centres each line, 2 right-aligns it, and any
  // other value keeps it at the left.
  if (label.multiLine) {
    box.bottom = 32767;
    const UINT align = label.align == 1 ? DT_CENTER : label.align == 2 ? DT_RIGHT : 0;
    DrawTextW(dc, units.c_str(), static_cast<int>(units.size()), &box, DT_WORDBREAK | align);
    SetTextAlign(dc, TA_BASELINE);
  } else {
    // A single line is measured with the label's font already selected, then placed by hand. With
    // a device box from 10 to 110 and a text 40 wide, alignment 1 starts it at 10 + (100 - 40) / 2
    // = 40 and alignment 2 at 110 - 40 = 70.
    RECT measure{0, 0, 0, 0};
    DrawTextW(dc, units.c_str(), static_cast<int>(units.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
    const LONG width = measure.right - measure.left;
    const LONG left = ToDevice(label.box.left, dpi), right = ToDevice(label.box.right, dpi);
    if (label.align == 1) box.left = left + (right - left - width) / 2;
    if (label.align == 2) box.left = right - width;
    // DT_NOCLIP lets a text wider than its box draw in full; DT_VCENTER centres the line between
    // the box's top and bottom.
    DrawTextW(dc, units.c_str(), static_cast<int>(units.size()), &box, DT_NOCLIP | DT_SINGLELINE | DT_VCENTER);
  }
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
  if (previousFont) SelectObject(dc, previousFont);
}

// The brush exists only for this fill. FillRect does not select it into the context, so it can be
// deleted straight after.
void FillBox(void* deviceContext, const Rect16& box, uint32_t colourRef) {
  HBRUSH brush = CreateSolidBrush(colourRef);
  const RECT r = DeviceRectOf(DC(deviceContext), box);
  FillRect(DC(deviceContext), &r, brush);
  DeleteObject(brush);
}

// The system's button-face brush belongs to the system, so it is used without being created or
// deleted here.
void FillBoxWithButtonFace(void* deviceContext, const Rect16& box) {
  const RECT r = DeviceRectOf(DC(deviceContext), box);
  FillRect(DC(deviceContext), &r, GetSysColorBrush(COLOR_BTNFACE));
}

// Gives the box in device pixels at the drawing window's DPI. Rect16 takes top, left, bottom,
// right in that order, and each side is narrowed to 16 bits.
Rect16 DeviceBoxOf(void* deviceContext, const Rect16& box) {
  const RECT r = DeviceRectOf(DC(deviceContext), box);
  return Rect16{static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
                static_cast<int16_t>(r.right)};
}

// Sets the viewport origin to the negative of the scaled point, so design point (x, y) draws at
// the context's top-left corner.
void SetDrawingOrigin(void* deviceContext, int32_t x, int32_t y) {
  const int32_t dpi = DpiOfDrawing(DC(deviceContext));
  SetViewportOrgEx(DC(deviceContext), -ToDevice(x, dpi), -ToDevice(y, dpi), nullptr);
}

// The pen width follows the DPI through CrispLineWidth. The previous object is selected back
// before the pen is deleted, because GDI does not delete an object that is still selected into a
// context.
void DrawLine(void* deviceContext, uint32_t colourRef, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  HDC dc = DC(deviceContext);
  const int32_t dpi = DpiOfDrawing(dc);
  HPEN pen = CreatePen(PS_SOLID, CrispLineWidth(dpi), colourRef);
  HGDIOBJ previous = SelectObject(dc, pen);
  MoveToEx(dc, ToDevice(x1, dpi), ToDevice(y1, dpi), nullptr);
  LineTo(dc, ToDevice(x2, dpi), ToDevice(y2, dpi));
  SelectObject(dc, previous);
  DeleteObject(pen);
}

void FrameBox(void* deviceContext, const Rect16& box, uint32_t colourRef) {
  HBRUSH brush = CreateSolidBrush(colourRef);
  const RECT r = DeviceRectOf(DC(deviceContext), box);
  FrameRect(DC(deviceContext), &r, brush);
  DeleteObject(brush);
}

// With TA_BASELINE the y given is the text's baseline, not its top. Alignment, colour and
// background mode are restored so the caller's context is left as it was.
void DrawTextAt(void* deviceContext, uint32_t colourRef, int32_t x, int32_t baseline, RuntimeString* text) {
  HDC dc = DC(deviceContext);
  const std::wstring units = Wide(text);
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF previousColour = SetTextColor(dc, colourRef);
  const UINT previousAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const int32_t dpi = DpiOfDrawing(dc);
  TextOutW(dc, ToDevice(x, dpi), ToDevice(baseline, dpi), units.c_str(), static_cast<int>(units.size()));
  SetTextAlign(dc, previousAlign);
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
}

}  // namespace ql::ui::native
