/*
 * Converts between design units and device pixels through one rounding routine, applied to single
 * values, to each coordinate of a point and to each edge of a box; every conversion clamps the DPI
 * first.
 */
#include "ui/display_scale.h"

namespace ql::ui {
namespace {

// round(value * numerator / denominator), halves away from zero, in 64 bits.
int32_t Rescale(int32_t value, int32_t numerator, int32_t denominator) {
  // The product is taken in 64 bits so that a large coordinate times 480 cannot overflow before
  // the division.
  const int64_t product = static_cast<int64_t>(value) * numerator;
  const int64_t half = denominator / 2;
  // Rounds the magnitude and then restores the sign: 3 at 144 DPI is 432, and (432 + 48) / 96 = 5;
  // -3 gives -5.
  const int64_t q = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
  if (q > INT32_MAX) return INT32_MAX;
  if (q < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(q);
}

}  // namespace

int32_t ClampDpi(int32_t dpi) {
  if (dpi < kLowestDpi) return kLowestDpi;
  if (dpi > kHighestDpi) return kHighestDpi;
  return dpi;
}

int32_t ToDevice(int32_t design, int32_t dpi) { return Rescale(design, ClampDpi(dpi), kDesignDpi); }
// Clamping keeps the divisor at 96 or more, so a DPI of 0 never divides by zero.
int32_t ToDesign(int32_t device, int32_t dpi) { return Rescale(device, kDesignDpi, ClampDpi(dpi)); }

native::Point ToDevice(native::Point design, int32_t dpi) {
  return native::Point{ToDevice(design.x, dpi), ToDevice(design.y, dpi)};
}
native::Point ToDesign(native::Point device, int32_t dpi) {
  return native::Point{ToDesign(device.x, dpi), ToDesign(device.y, dpi)};
}

native::Box ToDevice(const native::Box& design, int32_t dpi) {
  return native::Box{ToDevice(design.left, dpi), ToDevice(design.top, dpi), ToDevice(design.right, dpi),
                     ToDevice(design.bottom, dpi)};
}
native::Box ToDesign(const native::Box& device, int32_t dpi) {
  return native::Box{ToDesign(device.left, dpi), ToDesign(device.top, dpi), ToDesign(device.right, dpi),
                     ToDesign(device.bottom, dpi)};
}

int32_t CrispLineWidth(int32_t dpi) { return ClampDpi(dpi) / kDesignDpi; }

}  // namespace ql::ui
