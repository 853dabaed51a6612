// The native side shared by the control kinds: horizontal scrolling and the drawing of labels,
// panes and Graphics objects. Each kind declares its own standard control's
// side in its folder (controls/<kind>/native_<kind>.h); Win32 implements
// them in the kinds' win32/ folders, the POSIX stand-in in their posix/
// folders (fake_<kind>.h for tests), which keep what a real control would
// hold and, like the real controls, tell the pane of the changes they would
// notify (as notices, ui/control_notice.h).
#pragma once

#include <stdint.h>

#include "core/string.h"
#include "ui/native.h"
#include "ui/window_object.h"

namespace ql::ui::native {

// --- Horizontal scrolling (edit fields, list views) ---
int32_t HorizontalScrollPosition(Handle window);
void ScrollHorizontallyTo(Handle window, int32_t position);

// --- Drawing in a pane's device context ---
struct LabelText {
  RuntimeString* text = nullptr;  // drawn with "&" prefixes
  void* font = nullptr;
  uint32_t colourRef = 0;
  Rect16 box{};                   // in the device context's coordinates
  int32_t align = 0;              // 0 left, 1 centre, 2 right
  bool multiLine = false;
};
// DrawText with a transparent background; the previous text colour is
// restored. Multi-line: word-wrapped from the top; otherwise one line
// vertically centred, placed by the alignment.
void DrawLabelText(void* deviceContext, const LabelText& label);
void FillBox(void* deviceContext, const Rect16& box, uint32_t colourRef);
void FillBoxWithButtonFace(void* deviceContext, const Rect16& box);
// Has the native parent draw its background and client area into the
// child's device context, under the child (a label on a tab page shows the
// page's own colour).
void FillWithParentBackground(Handle child, void* deviceContext);
// A box in design units in the device context's pixels, for plug-ins, which
// draw in device pixels (POSIX: unchanged).
Rect16 DeviceBoxOf(void* deviceContext, const Rect16& box);
// Moves the device context's origin so that (x, y) is drawn at its (0, 0).
void SetDrawingOrigin(void* deviceContext, int32_t x, int32_t y);
// What a Graphics object draws: one-pixel lines, frames, fills and text in
// the current font, all in `colourRef`.
void DrawLine(void* deviceContext, uint32_t colourRef, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void FrameBox(void* deviceContext, const Rect16& box, uint32_t colourRef);
void DrawTextAt(void* deviceContext, uint32_t colourRef, int32_t x, int32_t baseline, RuntimeString* text);

}  // namespace ql::ui::native
