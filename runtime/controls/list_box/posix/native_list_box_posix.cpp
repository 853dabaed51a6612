// The POSIX stand-in for list boxes: the list view's settings, columns, row
// count, top row and selection.
#include <map>

#include "controls/common/posix/fake_notices.h"
#include "controls/list_box/posix/fake_list_box.h"
#include "ui/pane.h"
#include "ui/posix/fake_windows.h"

namespace ql::ui::native {
namespace {

std::map<Handle, fake::FakeList>& Lists() {
  // Heap-allocated and never freed, so the map outlives static destructors that may still touch
  // list handles.
  static std::map<Handle, fake::FakeList>& records = *new std::map<Handle, fake::FakeList>;
  return records;
}

}  // namespace

// --- List views ---

const char* ListViewClass() { return "SysListView32"; }
uint32_t ListViewStyle(const ListViewSettings& settings) { return settings.heading ? 0 : 0x4000; }
// operator[] creates a default record for an unseen handle, so any call starts the bookkeeping for
// that list.
void ApplyListViewSettings(Handle list, const ListViewSettings& settings) { Lists()[list].settings = settings; }

void SetListColumns(Handle list, int32_t count, const int32_t* widths) {
  fake::FakeList& l = Lists()[list];
  // Copies exactly `count` widths; the headings are resized to match, keeping existing texts and
  // leaving new columns empty.
  l.columnWidths.assign(widths, widths + count);
  l.headings.resize(static_cast<size_t>(count));
}

void SetListHeading(Handle list, int32_t column, RuntimeString* text) {
  fake::FakeList& l = Lists()[list];
  // A column outside the current column count is ignored instead of growing the headings.
  if (column >= 0 && column < static_cast<int32_t>(l.headings.size())) l.headings[static_cast<size_t>(column)] = Bytes(text);
}

void SetListRowCount(Handle list, int32_t rows) { Lists()[list].rowCount = rows; }
// Only counts redraw requests; the row range is not recorded.
void RedrawListRows(Handle list, int32_t, int32_t) { ++Lists()[list].redraws; }
int32_t ListTopRow(Handle list) { return Lists()[list].topRow; }
// A negative row is clamped to the first row; -3 becomes 0.
void ScrollListToRow(Handle list, int32_t row) { Lists()[list].topRow = row < 0 ? 0 : row; }
int32_t ListRowHeight(Handle) { return 16; }
// 20 when the heading is on, otherwise 0, against a fixed row height of 16.
int32_t ListHeadingHeight(Handle list) { return Lists()[list].settings.heading ? 20 : 0; }

void SetListRowSelected(Handle list, int32_t row, bool selected) {
  fake::FakeList& l = Lists()[list];
  if (selected) l.selected.insert(row);
  else l.selected.erase(row);
}

}  // namespace ql::ui::native

namespace ql::ui::fake {

FakeList& ListOf(native::Handle list) { return native::Lists()[list]; }

std::string ListCellText(native::Handle list, int32_t row, int32_t column) {
  ControlNotice request;
  request.kind = NoticeKind::ListTextRequested;
  request.row = row;
  request.column = column;
  // If the pane does not handle the request, the cell reads as an empty string.
  if (!native::Tell(list, request)) return std::string();
  return native::Bytes(request.text.get());
}

void SelectListRowByUser(native::Handle list, int32_t row, bool selected) {
  // The view's selection changes before the notice, so the pane already sees the new state when it
  // hears about it.
  native::SetListRowSelected(list, row, selected);
  ControlNotice change;
  change.kind = NoticeKind::ListRowSelection;
  change.row = row;
  change.selected = selected;
  native::Tell(list, change);
}
}  // namespace ql::ui::fake
