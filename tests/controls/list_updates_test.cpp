#include "controls/list_box/list_updates.h"

#include <gtest/gtest.h>

namespace ql::ui {
namespace {

// 10 rows of 16 pixels fit below a 20-pixel heading in a 180-pixel pane.
constexpr ListViewport kShown{true, 20, 180, 0, 16};

TEST(ListUpdates, TheBandCoversTheDisplayedNewRowsOnly) {
  struct Case {
    ListViewport viewport;
    int32_t at, count;
    int32_t top, height;  // height 0: no band
  } const cases[] = {
      {kShown, 0, 1, 20, 16},
      {kShown, 3, 2, 68, 32},
      {kShown, 9, 3, 164, 16},                 // clipped at the bottom edge
      {kShown, 10, 1, 0, 0},                   // below the displayed rows
      {{true, 20, 180, 5, 16}, 4, 1, 0, 0},    // above the first displayed row
      {{true, 20, 180, 5, 16}, 5, 1, 20, 16},
      {{false, 20, 180, 0, 16}, 0, 1, 0, 0},   // hidden or on another page
      {{true, 20, 180, 0, 0}, 0, 1, 0, 0},
      {{true, 20, 180, -2000000000, 16}, 0, 1, 0, 0},  // far scrolled: no wrap-around
  };
  for (const Case& c : cases) {
    RowBand band = InsertedRowBand(c.viewport, c.at, c.count);
    EXPECT_EQ(band.height, c.height) << c.at << "+" << c.count;
    if (c.height) {
      EXPECT_EQ(band.top, c.top) << c.at << "+" << c.count;
    }
  }
}

TEST(ListUpdates, ConsecutiveBandsGrowThePendingOneAndOthersRepaintAll) {
  PendingListUpdate update;
  EXPECT_EQ(update.Note(RowBand{}), PendingListUpdate::Outcome::Nothing);
  EXPECT_FALSE(update.pending());
  EXPECT_EQ(update.Note(RowBand{20, 16}), PendingListUpdate::Outcome::Queued);
  EXPECT_EQ(update.Note(RowBand{36, 16}), PendingListUpdate::Outcome::Grown);
  EXPECT_EQ(update.band().height, 32);
  EXPECT_EQ(update.Note(RowBand{100, 16}), PendingListUpdate::Outcome::RepaintAll);
  EXPECT_TRUE(update.pending());
  EXPECT_EQ(update.band().height, 0);
  update.Drop();
  EXPECT_FALSE(update.pending());
}

}  // namespace
}  // namespace ql::ui
