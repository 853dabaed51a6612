// The one conversion between design units and device pixels. Application
// code, the window and control objects and every pane work in design units:
// pixels of a 96-DPI display. Only the window system's side (ui/win32 and the
// controls' win32 folders) scales, where it hands coordinates to the system
// or takes them from it, at the DPI of the window concerned.
//
// Rounding: a design coordinate v becomes round(v * dpi / 96), halves away
// from zero (MulDiv's rule). Rectangles scale their edges, not their sizes,
// so two controls that touch in design units still touch on the screen.
// A DPI outside 96..480 (0 included) is taken as the nearest end.
#pragma once

#include <stdint.h>

#include "ui/native.h"

namespace ql::ui {

constexpr int32_t kDesignDpi = 96;
constexpr int32_t kLowestDpi = 96;
constexpr int32_t kHighestDpi = 480;

int32_t ClampDpi(int32_t dpi);

// Design units to device pixels at `dpi`, and back.
int32_t ToDevice(int32_t design, int32_t dpi);
int32_t ToDesign(int32_t device, int32_t dpi);
native::Point ToDevice(native::Point design, int32_t dpi);
native::Point ToDesign(native::Point device, int32_t dpi);
native::Box ToDevice(const native::Box& design, int32_t dpi);
native::Box ToDesign(const native::Box& device, int32_t dpi);

// A line one design unit wide, in whole device pixels so that it stays
// crisp: 1 up to 191 DPI, 2 from 192, 3 from 288 ...
int32_t CrispLineWidth(int32_t dpi);

}  // namespace ql::ui
