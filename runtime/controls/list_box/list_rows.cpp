/*
 * Keeps a list box's rows in an array and each row's cells in a linked list, holding one reference
 * to every cell's text and every row's picture. Remove, Clear and the destructor all free through
 * FreeRow, which frees the row's cells through FreeCells.
 */
#include "controls/list_box/list_rows.h"

#include <string.h>

#include "core/allocator.h"
#include "quillon/entrypoints/objects.h"

namespace ql::ui {

ListRows::~ListRows() { Clear(); }

ListCell* ListRows::NewCell(int32_t column, RuntimeString* text) {
  ListCell* cell = static_cast<ListCell*>(AllocateOrDie(sizeof(ListCell)));
  // Zeroing leaves next nil and every style field 0 before the column and text are set.
  memset(cell, 0, sizeof *cell);
  cell->column = column;
  cell->text = RetainString(text);
  return cell;
}

void ListRows::FreeCells(ListCell* cell) {
  while (cell) {
    ListCell* next = cell->next;
    ReleaseString(cell->text);
    Release(cell, sizeof *cell);
    cell = next;
  }
}

void ListRows::FreeRow(ListRow& row) {
  FreeCells(row.cells);
  RuntimeUnlockObject(row.picture);
  // Resetting the row means a later FreeRow on it, as in Clear, has nothing left to release a
  // second time.
  row = ListRow{};
}

int32_t ListRows::Insert(int32_t at, RuntimeString* text, int16_t depth, uint16_t flags) {
  // An out-of-range position appends: with 3 rows, at -1 or at 7 both become 3.
  if (at < 0 || at > Count()) at = Count();
  rows_.Append(ListRow{});
  // begin() is read after Append, which may move the array. With 3 rows and at 1, the count is 4
  // after Append, so 4-1-1 = 2 rows (1 and 2) shift up to 2 and 3 before row 1 is overwritten.
  ListRow* rows = rows_.begin();
  memmove(static_cast<void*>(rows + at + 1), rows + at, static_cast<size_t>(Count() - 1 - at) * sizeof(ListRow));
  rows[at] = ListRow{NewCell(0, text), nullptr, depth, flags};
  return at;
}

void ListRows::Remove(int32_t row) {
  if (!HasRow(row)) return;
  FreeRow(Row(row));
  rows_.RemoveAt(static_cast<size_t>(row));
}

void ListRows::Clear() {
  for (ListRow& row : rows_) FreeRow(row);
  rows_.Clear();
}

void ListRows::ResetToBlankRows(int32_t count) {
  Clear();
  for (int32_t i = 0; i < count; ++i) rows_.Append(ListRow{});
}

void ListRows::SetPicture(int32_t row, RuntimeObject* picture) {
  ListRow& r = Row(row);
  RuntimeLockUnlockObjects(picture, r.picture);
  r.picture = picture;
}

ListCell* ListRows::Cell(int32_t row, int32_t column, Create create) {
  // link ends on the last cell's next pointer, so a created cell is added at the tail and column
  // 0's cell stays first.
  ListCell** link = &Row(row).cells;
  for (; *link; link = &(*link)->next)
    if ((*link)->column == column) return *link;
  if (create == Create::No) return nullptr;
  *link = NewCell(column, nullptr);
  return *link;
}

const ListCell* ListRows::Cell(int32_t row, int32_t column) const {
  for (const ListCell* cell = Row(row).cells; cell; cell = cell->next)
    if (cell->column == column) return cell;
  return nullptr;
}

RuntimeString* ListRows::CellText(int32_t row, int32_t column) const {
  const ListCell* cell = Cell(row, column);
  return cell ? cell->text : nullptr;
}

void ListRows::SetCellText(int32_t row, int32_t column, RuntimeString* text) {
  AssignString(&Cell(row, column, Create::Yes)->text, text);
}

}  // namespace ql::ui
