/*
 * Turns an insertion into the band of pane pixels it covers, then merges successive bands into one
 * pending repaint per pane. Note only grows the pending band when a new band starts exactly at its
 * bottom edge; any other band asks for a full repaint.
 */
#include "controls/list_box/list_updates.h"

namespace ql::ui {
namespace {

int64_t Clamp(int64_t value, int64_t low, int64_t high) { return value < low ? low : value > high ? high : value; }

}  // namespace

RowBand InsertedRowBand(const ListViewport& viewport, int32_t at, int32_t count) {
  if (!viewport.shown || count <= 0 || at < viewport.firstShownRow || viewport.rowHeight <= 0) return RowBand{};
  // 64 bits: a far scroll position times the row height must not wrap.
  const int64_t top = viewport.rowsTop + (static_cast<int64_t>(at) - viewport.firstShownRow) * viewport.rowHeight;
  const int64_t bottom = top + static_cast<int64_t>(count) * viewport.rowHeight;
  const int64_t clippedTop = Clamp(top, viewport.rowsTop, viewport.bottom);
  const int64_t clippedBottom = Clamp(bottom, viewport.rowsTop, viewport.bottom);
  // Rows starting at or below the bottom edge clip to a zero height and give an empty band.
  if (clippedBottom <= clippedTop) return RowBand{};
  return RowBand{static_cast<int32_t>(clippedTop), static_cast<int32_t>(clippedBottom - clippedTop)};
}

PendingListUpdate::Outcome PendingListUpdate::Note(const RowBand& band) {
  if (band.empty()) return Outcome::Nothing;
  if (!pending_) {
    pending_ = true;
    band_ = band;
    return Outcome::Queued;
  }
  // Example: pending band top 52, height 16; rows inserted right after it start at 68, so the
  // height becomes 32.
  if (band.top == band_.top + band_.height) {
    band_.height += band.height;
    return Outcome::Grown;
  }
  // The update stays pending, but with an empty band.
  band_.height = 0;
  return Outcome::RepaintAll;
}

}  // namespace ql::ui
