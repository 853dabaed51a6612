// Design units to device pixels and back: rounding, clamping, edges.
#include <gtest/gtest.h>

#include <stdint.h>

#include "ui/display_scale.h"

namespace ql::test {
namespace {

using namespace ui;

TEST(DisplayScale, CoordinatesRoundHalvesAwayFromZeroAndTheDpiIsClamped) {
  struct Case {
    int32_t value, dpi, device, design;  // ToDevice(value, dpi), ToDesign(value, dpi)
    const char* why;
  };
  // The last case is INT32_MAX at 480 DPI, five times 96. Scaling up saturates at INT32_MAX, and
  // scaling down divides by 5: INT32_MAX / 5 is 429496729.4, which rounds to the integer quotient.
  const Case cases[] = {
      {10, 96, 10, 10, "100 %: unchanged"},
      {10, 144, 15, 7, "150 %: 15; back 6.67 -> 7"},
      {1, 144, 2, 1, "1.5 rounds up; 0.67 rounds up"},
      {-1, 144, -2, -1, "negative halves round away from zero"},
      {3, 120, 4, 2, "125 %: 3.75 -> 4; 2.4 -> 2"},
      {2, 120, 3, 2, "2.5 -> 3; 1.6 -> 2"},
      {309, 144, 464, 206, "the tab panel's height: 463.5 -> 464"},
      {5, 192, 10, 3, "200 %: 10; 2.5 -> 3"},
      {0, 144, 0, 0, "zero stays"},
      {10, 0, 10, 10, "no DPI reported: taken as 96, nothing divides by zero"},
      {10, -20, 10, 10, "a negative DPI: 96"},
      {10, 72, 10, 10, "below 96: 96"},
      {10, 1000, 50, 2, "above 480: 480"},
      {INT32_MAX, 480, INT32_MAX, INT32_MAX / 5, "saturates instead of overflowing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToDevice(c.value, c.dpi), c.device) << c.why;
    EXPECT_EQ(ToDesign(c.value, c.dpi), c.design) << c.why;
  }
}

// Each DPI here is at least 96, so ToDevice never maps two design values onto one pixel, and
// ToDesign must undo it exactly over the whole range.
TEST(DisplayScale, EveryDesignCoordinateComesBackUnchanged) {
  for (int32_t dpi : {96, 120, 144, 168, 192, 240, 288, 480})
    for (int32_t v = -1000; v <= 1000; ++v) ASSERT_EQ(ToDesign(ToDevice(v, dpi), dpi), v) << v << " at " << dpi;
}

TEST(DisplayScale, RectanglesScaleTheirEdgesSoNeighboursStillTouch) {
  struct Case {
    native::Box design;
    int32_t dpi;
    native::Box device;
  };
  // Two controls side by side at 33 and 67: scaling sizes would give 50 and
  // 50 + 51 = 101 from 50, a gap or overlap; edges give 0..50 and 50..101.
  const Case cases[] = {
      {{0, 0, 33, 10}, 144, {0, 0, 50, 15}},
      {{33, 0, 67, 10}, 144, {50, 0, 101, 15}},
      {{20, 12, 310, 321}, 120, {25, 15, 388, 401}},
      {{-4, -100, 286, 209}, 192, {-8, -200, 572, 418}},
  };
  // Each edge is scaled on its own. At 120 DPI: 20 → 25, 12 → 15, 310 → 387.5 → 388, 321 → 401.25
  // → 401.
  for (const Case& c : cases) {
    const native::Box d = ToDevice(c.design, c.dpi);
    EXPECT_EQ(d.left, c.device.left);
    EXPECT_EQ(d.top, c.device.top);
    EXPECT_EQ(d.right, c.device.right);
    EXPECT_EQ(d.bottom, c.device.bottom);
    const native::Box back = ToDesign(d, c.dpi);
    EXPECT_EQ(back.left, c.design.left);
    EXPECT_EQ(back.top, c.design.top);
    EXPECT_EQ(back.right, c.design.right);
    EXPECT_EQ(back.bottom, c.design.bottom);
  }
  // At 150 %, 7 → 10.5 → 11 and −3 → −4.5 → −5, halves rounding away from zero.
  const native::Point p = ToDevice(native::Point{7, -3}, 144);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, -5);
  const native::Point q = ToDesign(native::Point{11, -5}, 144);
  EXPECT_EQ(q.x, 7);
  EXPECT_EQ(q.y, -3);
}

TEST(DisplayScale, LinesAreWholePixelsWide) {
  struct Case {
    int32_t dpi, width;
  };
  // The width is whole multiples of 96 DPI, at least 1: 191 gives 1 and 192 gives 2. 0 is taken as
  // 96, and 2000 is clamped to 480, giving 5.
  for (const Case& c : {Case{96, 1}, Case{120, 1}, Case{144, 1}, Case{191, 1}, Case{192, 2}, Case{288, 3},
                        Case{480, 5}, Case{0, 1}, Case{2000, 5}})
    EXPECT_EQ(CrispLineWidth(c.dpi), c.width) << c.dpi;
}

}  // namespace
}  // namespace ql::test
