/*
 * The list box's pane creates the native report-view list, keeps the rows in ListRows under lock_,
 * and answers the view's text requests from those rows or, for a bound list, from the provider.
 * Inserted rows are not pushed to the view one at a time: NoteInserted merges them into pending_
 * and queues a deferred update, and RunDeferredUpdate later tells the view the row count and
 * repaints. viewRows_ counts the rows the view knows, so row redraws and selection marks skip rows
 * beyond it. selecting_ makes Notice ignore the view's echoes of the pane's own selection changes.
 * expanding_ and nextChildRow_ turn the AddRow calls made during an ExpandRow event into that
 * folder's children.
 */
#include "controls/list_box/list_pane.h"

#include <stdlib.h>

#include "controls/list_box/list_binding.h"
#include "controls/list_box/list_parts.h"
#include "controls/list_box/native_list_box.h"
#include "core/core_class_table.h"
#include "ui/control_panes.h"
#include "ui/events.h"

namespace ql::ui {
namespace {

// Maps the pane's generic mouse, key and focus slots to the Listbox event numbers that get fired.
const ControlEventSlots kListSlots{
    .mouseDown = static_cast<int32_t>(ListboxEvent::MouseDown),
    .mouseDrag = static_cast<int32_t>(ListboxEvent::MouseDrag),
    .mouseUp = static_cast<int32_t>(ListboxEvent::MouseUp),
    .keyDown = static_cast<int32_t>(ListboxEvent::KeyDown),
    .gotFocus = static_cast<int32_t>(ListboxEvent::GotFocus),
    .lostFocus = static_cast<int32_t>(ListboxEvent::LostFocus),
};

// Either grid-line flag turns on the view's single gridLines switch, and any nonzero selectionType
// means multiple selection.
native::ListViewSettings SettingsOf(const ListboxObject& l) {
  return native::ListViewSettings{.heading = l.hasHeading != 0,
                                  .gridLines = l.gridLinesHorizontal != 0 || l.gridLinesVertical != 0,
                                  .multipleSelection = l.selectionType != 0,
                                  .horizontalScrollBar = l.scrollBarHorizontal != 0,
                                  .verticalScrollBar = l.scrollBarVertical != 0};
}

// One entry of a ColumnWidths text: pixels, a percentage or a share of the rest.
struct WidthEntry {
  enum Kind { Pixels, Percent, Share } kind = Share;
  int32_t value = 1;
};

// Spaces and tabs are trimmed at both ends. Digit reading stops growing once the value reaches
// 100000, so the largest value is 999999. Characters after the digits are ignored: "40px" gives 40
// pixels. "*" without digits is a share of 1, and "%" without digits is 0 percent. An empty entry
// or one without digits gives the default share of 1.
WidthEntry ParseEntry(const char* p, const char* end) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  while (end > p && (end[-1] == ' ' || end[-1] == '\t')) --end;
  if (p == end) return WidthEntry{};
  int64_t value = 0;
  bool digits = false;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    digits = true;
    if (value < 100000) value = value * 10 + (*p - '0');
  }
  if (p < end && *p == '*') return WidthEntry{WidthEntry::Share, digits ? static_cast<int32_t>(value) : 1};
  if (p < end && *p == '%') return WidthEntry{WidthEntry::Percent, static_cast<int32_t>(value)};
  return digits ? WidthEntry{WidthEntry::Pixels, static_cast<int32_t>(value)} : WidthEntry{};
}

}  // namespace

// Pixel and percent entries are sized first, and what is left of totalWidth is split among share
// entries in proportion, rounding down. Example: 3 columns, "100, 25%, *", width 400 gives 100,
// 100 and a rest of 200, so the widths are 100, 100, 200. When the fixed widths exceed the total,
// share columns get 0.
std::vector<int32_t> ColumnWidthsFor(RuntimeString* plan, int32_t columns, int32_t totalWidth) {
  if (columns < 1) return {};
  // Entries start as the default share of 1, so columns that the text does not reach act as "*".
  std::vector<WidthEntry> entries(static_cast<size_t>(columns));
  String text = ConvertToUTF8(plan);
  const char* p = text.text();
  const char* end = p + text.length();
  // Parsing stops after `columns` entries, so extra entries in the text are ignored.
  for (size_t i = 0; i < entries.size() && p < end; ++i) {
    const char* comma = p;
    while (comma < end && *comma != ',') ++comma;
    entries[i] = ParseEntry(p, comma);
    // A trailing comma moves p to end, and the loop then stops, leaving the next entry at its
    // default.
    p = comma < end ? comma + 1 : end;
  }
  std::vector<int32_t> widths(entries.size(), 0);
  int64_t fixed = 0, shares = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const WidthEntry& e = entries[i];
    if (e.kind == WidthEntry::Share) {
      shares += e.value;
      continue;
    }
    widths[i] = e.kind == WidthEntry::Pixels ? e.value : static_cast<int32_t>(int64_t{totalWidth} * e.value / 100);
    fixed += widths[i];
  }
  const int64_t rest = totalWidth > fixed ? totalWidth - fixed : 0;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].kind == WidthEntry::Share && shares > 0)
      widths[i] = static_cast<int32_t>(rest * entries[i].value / shares);
  return widths;
}

// The window style comes from the list's settings. TakeSettings runs after InstallControlPane so
// that the columns are set on a pane that has a native handle.
void ListPane::Create(ListboxObject* list) {
  RuntimeObject* control = &list->control.header;
  auto* pane = new ListPane;
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), list->control.bounds,
                         PaneWindowSpec{.className = native::ListViewClass(),
                                        .style = native::ListViewStyle(SettingsOf(*list))});
  pane->UseFont(ChoiceOf(list->font));
  InstallControlPane(control, pane, &kListSlots);
  pane->TakeSettings(*list);
}

// Takes the pane out of the deferred-update queue so the queue cannot run it after it is gone.
ListPane::~ListPane() { DropDeferredUpdate(this); }

ListboxObject* ListPane::List() const { return Control() ? AsListbox(Control()) : nullptr; }

void ListPane::TakeSettings(const ListboxObject& list) {
  columnCount_ = list.columnCount;
  // The text is retained so that ApplyColumns can recompute the widths later, for example on a
  // full repaint.
  columnWidths_ = String::Retain(list.columnWidths);
  hierarchical_ = list.hierarchical;
  if (NativeHandle()) native::ApplyListViewSettings(NativeHandle(), SettingsOf(list));
  ApplyColumns();
}

// Widths follow the pane's current width. Every heading below columnCount_ is set again from
// headings_.
void ListPane::ApplyColumns() {
  if (!NativeHandle()) return;
  const Rect16 b = Bounds();
  std::vector<int32_t> widths = ColumnWidthsFor(columnWidths_.get(), columnCount_, b.right - b.left);
  native::SetListColumns(NativeHandle(), columnCount_, widths.data());
  for (int32_t c = 0; c < columnCount_; ++c) native::SetListHeading(NativeHandle(), c, headings_[c].get());
}

void ListPane::SetHeading(int32_t column, RuntimeString* text) {
  // The heading is stored even for a column at or above columnCount_, so it appears once the
  // column count grows. The column must be below kMaxListColumns, since it indexes headings_.
  headings_[static_cast<size_t>(column)] = String::Retain(text);
  if (NativeHandle() && column < columnCount_) native::SetListHeading(NativeHandle(), column, text);
}

// --- Rows ---

ListViewport ListPane::Viewport() {
  const Rect16 b = Bounds();
  // Without a native handle the pane reports that it is not showing.
  if (!NativeHandle()) return ListViewport{false, 0, 0, 0, 0};
  const int32_t rowHeight = native::ListRowHeight(NativeHandle());
  // When the view reports no row height, a height of 12 is used.
  return ListViewport{Showing(), native::ListHeadingHeight(NativeHandle()), b.bottom - b.top,
                      native::ListTopRow(NativeHandle()), rowHeight > 0 ? rowHeight : 12};
}

int32_t ListPane::AddRow(int32_t at, RuntimeString* text, uint16_t flags) {
  platform::LockGuard guard(lock_);
  int16_t depth = 0;
  if (at == kAppendRow) {
    at = rows_.Count();
    // While a folder is expanding, appended rows go one after another just below it, one level
    // deeper. Example: expanding row 4 puts the first child at 5 and the next at 6.
    if (hierarchical_ && expanding_ >= 0) {
      at = nextChildRow_++;
      depth = static_cast<int16_t>(rows_.Row(expanding_).depth + 1);
    }
  }
  const int32_t row = rows_.Insert(at, text, depth, flags);
  // An insertion at or before the expanding folder shifts it down, so expanding_ moves with it.
  if (expanding_ >= row) ++expanding_;
  NoteInserted(row, 1);
  return row;
}

// An insertion is repainted later: its displayed band joins the pending
// update (or, elsewhere, the whole view is redrawn); with nothing pending
// the view learns the new row count at once. A list that does not show
// learns it once per main-loop pass: the list view's cost of a new count
// grows with the rows, so telling it at every row of a long fill takes
// time in the square of the rows.
void ListPane::NoteInserted(int32_t at, int32_t count) {
  if (!Showing()) {
    // A list that is not showing queues at most one deferred update.
    if (!DeferredUpdateQueued(this)) QueueDeferredUpdate(this);
    return;
  }
  switch (pending_.Note(InsertedRowBand(Viewport(), at, count))) {
    case PendingListUpdate::Outcome::Queued:
      QueueDeferredUpdate(this);
      break;
    // When the change cannot be merged into a band, the view gets the count and columns now and is
    // redrawn whole.
    case PendingListUpdate::Outcome::RepaintAll:
      TellViewRowCount();
      ApplyColumns();
      if (NativeHandle()) native::Invalidate(NativeHandle(), nullptr, true);
      break;
    case PendingListUpdate::Outcome::Nothing:
    case PendingListUpdate::Outcome::Grown:
      break;
  }
  if (!pending_.pending()) TellViewRowCount();
}

void ListPane::TellViewRowCount() {
  // viewRows_ records the count the view now knows, which RedrawRow and the selection code compare
  // against.
  viewRows_ = rows_.Count();
  if (NativeHandle()) native::SetListRowCount(NativeHandle(), viewRows_);
}

// Runs from the main loop under the row lock: it tells the view the full row count, invalidates
// the view and forgets the merged band.
void ListPane::RunDeferredUpdate() {
  platform::LockGuard guard(lock_);
  TellViewRowCount();
  if (NativeHandle()) native::Invalidate(NativeHandle(), nullptr, false);
  pending_.Drop();
}

// Removal is not deferred: the view gets the new count and repaints at once.
void ListPane::RemoveRow(int32_t row) {
  platform::LockGuard guard(lock_);
  rows_.Remove(row);
  TellViewRowCount();
  if (NativeHandle()) native::Invalidate(NativeHandle(), nullptr, true);
}

// A queued update or pending band would describe rows that no longer exist, so both are dropped.
void ListPane::Clear() {
  platform::LockGuard guard(lock_);
  rows_.Clear();
  DropDeferredUpdate(this);
  pending_.Drop();
  TellViewRowCount();
}

void ListPane::ShowBoundRows(int32_t count) {
  platform::LockGuard guard(lock_);
  // The rows are blank. Their cells come from the provider when the view asks, through Notice.
  rows_.ResetToBlankRows(count);
  DropDeferredUpdate(this);
  pending_.Drop();
  TellViewRowCount();
  if (NativeHandle()) native::Invalidate(NativeHandle(), nullptr, true);
}

void ListPane::SetCell(int32_t row, int32_t column, RuntimeString* text) {
  rows_.SetCellText(row, column, text);
  RedrawRow(row);
}

void ListPane::SetRowPicture(int32_t row, RuntimeObject* picture) {
  rows_.SetPicture(row, picture);
  RedrawRow(row);
}

void ListPane::RedrawRow(int32_t row) {
  // Rows the view has not been told of are skipped; the deferred update paints them.
  if (NativeHandle() && row < viewRows_) native::RedrawListRows(NativeHandle(), row, row);
}

// --- Selection ---

int32_t ListPane::FirstSelectedRow() const {
  // A linear scan returns -1 when no row is selected.
  for (int32_t i = 0; i < rows_.Count(); ++i)
    if (rows_.Row(i).flags & kRowSelected) return i;
  return -1;
}

int32_t ListPane::SelectedCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < rows_.Count(); ++i) n += (rows_.Row(i).flags & kRowSelected) ? 1 : 0;
  return n;
}

void ListPane::SelectOnly(int32_t row) {
  bool changed = false;
  // selecting_ stays set while the view's selection is changed, so the notices the view sends back
  // are not counted as user changes. One Change is delivered for all changed rows, and none if
  // nothing changed. Passing -1 clears the selection.
  selecting_ = true;
  for (int32_t i = 0; i < rows_.Count(); ++i) {
    const bool want = i == row;
    ListRow& r = rows_.Row(i);
    if (((r.flags & kRowSelected) != 0) == want) continue;
    r.flags = static_cast<uint16_t>(want ? r.flags | kRowSelected : r.flags & ~kRowSelected);
    if (NativeHandle() && i < viewRows_) native::SetListRowSelected(NativeHandle(), i, want);
    changed = true;
  }
  selecting_ = false;
  if (changed) DeliverChange();
}

void ListPane::SetSelected(int32_t row, bool selected) {
  ListRow& r = rows_.Row(row);
  if (((r.flags & kRowSelected) != 0) == selected) return;
  r.flags = static_cast<uint16_t>(selected ? r.flags | kRowSelected : r.flags & ~kRowSelected);
  selecting_ = true;
  if (NativeHandle() && row < viewRows_) native::SetListRowSelected(NativeHandle(), row, selected);
  selecting_ = false;
  DeliverChange();
}

void ListPane::DeliverChange() {
  ListboxObject* l = List();
  if (!l) return;
  // The lock and the hold keep the pane and the list alive while handlers run. The Change event
  // fires first, then the selection receivers are notified, then each list part notifies its own
  // receivers.
  PaneLock lock(this);
  ObjectRef hold = ObjectRef::Retain(Control());
  FireEvent(hold.get(), static_cast<int32_t>(ListboxEvent::Change));
  NotifyReceivers(l->selectionReceivers, intrinsic::listSelectionNotificationReceiver);
  TellParts(l->selectionReceivers, IsListPart, RelaySelectionChange);
}

// --- Focus ---

void ListPane::GotFocus() { TellFocus(FocusChange::Got); }
void ListPane::LostFocus() { TellFocus(FocusChange::Lost); }

// A receiver may close the window: the lock keeps the pane and the hold
// the list until the event has been fired. A list being destroyed gives up
// the focus from its destroy hook: it has no parts left and must not be
// held again.
void ListPane::TellFocus(FocusChange change) {
  PaneLock lock(this);
  RuntimeObject* control = Control();
  // A list whose count has dropped to zero is being destroyed; it is not retained, and its focus
  // parts are not told.
  ObjectRef hold = control && control->refCount > 0 ? ObjectRef::Retain(control) : ObjectRef();
  if (hold) TellFocusActions(AsListbox(control), change);
  if (change == FocusChange::Got) StandardPane::GotFocus();
  else StandardPane::LostFocus();
}

// --- Hierarchy ---

void ListPane::SetExpanded(int32_t row, bool expanded) {
  ListRow& r = rows_.Row(row);
  // Only folder rows react, and setting the state a row already has does nothing. The flag is
  // changed before the event so handlers see the new state.
  if (!(r.flags & kRowFolder) || ((r.flags & kRowExpanded) != 0) == expanded) return;
  r.flags = static_cast<uint16_t>(expanded ? r.flags | kRowExpanded : r.flags & ~kRowExpanded);
  PaneLock lock(this);
  ObjectRef hold = ObjectRef::Retain(Control());
  if (expanded) {
    // The outer folder's state is saved and restored, so an expansion started inside an ExpandRow
    // handler does not disturb the outer one.
    const int32_t outer = expanding_, outerNext = nextChildRow_;
    expanding_ = row;
    nextChildRow_ = row + 1;
    FireEvent(hold.get(), static_cast<int32_t>(ListboxEvent::ExpandRow), row);
    expanding_ = outer;
    nextChildRow_ = outerNext;
    return;
  }
  const int16_t depth = r.depth;
  while (rows_.HasRow(row + 1) && rows_.Row(row + 1).depth > depth) RemoveRow(row + 1);
  FireEvent(hold.get(), static_cast<int32_t>(ListboxEvent::CollapseRow), row);
}

// --- Scrolling ---

int32_t ListPane::ScrollPosition() { return NativeHandle() ? native::ListTopRow(NativeHandle()) : 0; }

void ListPane::ScrollTo(int32_t row) {
  if (!NativeHandle()) return;
  DropDeferredUpdate(this);  // a scroll repaints the view itself
  // If a band is pending, the view gets the count first so that the target row exists in it.
  if (pending_.pending()) TellViewRowCount();
  pending_.Drop();
  native::ScrollListToRow(NativeHandle(), row);
}

int32_t ListPane::HorizontalScroll() { return NativeHandle() ? native::HorizontalScrollPosition(NativeHandle()) : 0; }

void ListPane::ScrollHorizontallyTo(int32_t x) {
  if (NativeHandle()) native::ScrollHorizontallyTo(NativeHandle(), x);
}

// --- Notifications ---

bool ListPane::Notice(ControlNotice& notice) {
  const int32_t row = notice.row;
  if (notice.kind == NoticeKind::ListTextRequested) {
    // A request for a cell that does not exist returns with the text left untouched.
    if (!rows_.HasCell(row, notice.column)) return true;
    ListboxObject* l = List();
    // A bound list reads the cell from the provider, and an unbound list returns its stored text
    // retained.
    notice.text = l && l->provider ? BoundCellText(l, row, notice.column) : String::Retain(rows_.CellText(row, notice.column));
    return true;
  }
  if (notice.kind != NoticeKind::ListRowSelection) return StandardPane::Notice(notice);
  // Echoes of the pane's own changes are ignored, and a notice that matches the row's current
  // state fires nothing.
  if (!selecting_ && rows_.HasRow(row)) {
    ListRow& r = rows_.Row(row);
    if (((r.flags & kRowSelected) != 0) != notice.selected) {
      r.flags = static_cast<uint16_t>(notice.selected ? r.flags | kRowSelected : r.flags & ~kRowSelected);
      DeliverChange();
    }
  }
  return true;
}

}  // namespace ql::ui
