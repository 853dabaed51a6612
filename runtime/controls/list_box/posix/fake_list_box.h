// The POSIX stand-in for list boxes: the list view's settings, columns, row
// count, top row and selection.
#pragma once

#include <stdint.h>

#include <set>
#include <string>
#include <vector>

#include "controls/list_box/native_list_box.h"

namespace ql::ui::fake {

struct FakeList {
  native::ListViewSettings settings;
  std::vector<int32_t> columnWidths;
  std::vector<std::string> headings;
  int32_t rowCount = 0;  // the rows the view was told of
  int32_t topRow = 0;
  std::set<int32_t> selected;
  int32_t redraws = 0;
};

FakeList& ListOf(native::Handle list);
// The text the list view would show in a cell: it asks the pane
// (ListTextRequested); "" when the pane gives none.
std::string ListCellText(native::Handle list, int32_t row, int32_t column);
// The user selects or deselects a row: the view's state, then the pane
// hears ListRowSelection.
void SelectListRowByUser(native::Handle list, int32_t row, bool selected);

}  // namespace ql::ui::fake
