// The native side of list boxes: the list view.
#pragma once

#include <stdint.h>

#include "controls/common/native_controls.h"

namespace ql::ui::native {

// --- List views (report view, rows supplied by the pane) ---
struct ListViewSettings {
  bool heading = false;
  bool gridLines = false;
  bool multipleSelection = false;
  bool horizontalScrollBar = true;
  bool verticalScrollBar = true;
};
const char* ListViewClass();
uint32_t ListViewStyle(const ListViewSettings& settings);
void ApplyListViewSettings(Handle list, const ListViewSettings& settings);
// Column count and widths; headings are set separately.
void SetListColumns(Handle list, int32_t count, const int32_t* widths);
void SetListHeading(Handle list, int32_t column, RuntimeString* text);
// The number of rows the view shows; it asks for their texts.
void SetListRowCount(Handle list, int32_t rows);
void RedrawListRows(Handle list, int32_t first, int32_t last);
int32_t ListTopRow(Handle list);
void ScrollListToRow(Handle list, int32_t row);
int32_t ListRowHeight(Handle list);
int32_t ListHeadingHeight(Handle list);
void SetListRowSelected(Handle list, int32_t row, bool selected);

}  // namespace ql::ui::native
