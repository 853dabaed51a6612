/*
 * Wraps a native combo box as a PopupMenu's pane: rows, selection and text go through the native::
 * combo functions, while the pane keeps tags_, a parallel array holding one reference per row tag.
 * Create builds the window, applies the font, installs the pane with its event slots, fills in the
 * InitialValue rows, then applies any pending ListIndex. Methods that reach the combo box do
 * nothing, or answer 0, -1 or an empty String, when there is no native handle. A SelectionChanged
 * notice becomes DeliverPopupChange; every other notice goes to StandardPane.
 */
#include "controls/popup_menu/popup_pane.h"

#include "controls/common/text_rows.h"
#include "controls/popup_menu/native_popup_menu.h"
#include "controls/popup_menu/popup_record.h"
#include "quillon/entrypoints/objects.h"
#include "ui/control_panes.h"

namespace ql::ui {
namespace {

constexpr uint32_t kDropDownList = kStyleVerticalScroll | kComboDropDownList;

// Maps the standard mouse and focus notices to PopupMenu event numbers. Change is not among them;
// it comes through Notice.
const ControlEventSlots kPopupSlots{
    .mouseDown = static_cast<int32_t>(PopupMenuEvent::MouseDown),
    .mouseUp = static_cast<int32_t>(PopupMenuEvent::MouseUp),
    .gotFocus = static_cast<int32_t>(PopupMenuEvent::GotFocus),
    .lostFocus = static_cast<int32_t>(PopupMenuEvent::LostFocus),
};

}  // namespace

// The order matters. The window must exist before the font and rows are applied, and the rows must
// be loaded before the pending index is selected, so that the index can name one of them.
void PopupPane::Create(PopupMenuObject* popup) {
  RuntimeObject* control = &popup->control.header;
  auto* pane = new PopupPane;
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), popup->control.bounds,
                         PaneWindowSpec{.className = "COMBOBOX", .style = kDropDownList});
  pane->UseFont(ChoiceOf(popup->font));
  InstallControlPane(control, pane, &kPopupSlots);
  pane->LoadInitialRows(popup);
  if (popup->pendingListIndex != -1) pane->Select(popup->pendingListIndex);  // no Change for it
}

PopupPane::~PopupPane() { ReleaseTags(); }

// The design-time rows are taken once: InitialValue is consumed.
void PopupPane::LoadInitialRows(PopupMenuObject* popup) {
  // Rows are appended at Count() one by one, keeping their order. With no native handle InsertRow
  // adds nothing, yet InitialValue is still consumed.
  if (!popup->initialValue) return;
  for (const String& row : SplitRows(popup->initialValue)) InsertRow(Count(), row.get());
  ReleaseString(popup->initialValue);
  popup->initialValue = nullptr;
}

bool PopupPane::HasOpenList() const { return NativeHandle() && native::ComboIsDropped(NativeHandle()); }

int32_t PopupPane::Count() { return NativeHandle() ? native::ComboCount(NativeHandle()) : 0; }

int32_t PopupPane::Selected() { return NativeHandle() ? native::ComboSelection(NativeHandle()) : -1; }

void PopupPane::Select(int32_t row) {
  if (NativeHandle()) native::ComboSelect(NativeHandle(), row);
}

String PopupPane::RowText(int32_t row) { return NativeHandle() ? native::ComboText(NativeHandle(), row) : String(); }

// Tags are shifted by the index ComboInsert returns, not by `at`. Example: with tags [A,B,C] and a
// returned row of 1, appending gives [A,B,C,nil], the loop copies to make [A,B,B,C], and slot 1 is
// then cleared, giving [A,nil,B,C]. A negative result adds no tag and does not widen.
void PopupPane::InsertRow(int32_t at, RuntimeString* text) {
  if (!NativeHandle()) return;
  const int32_t row = native::ComboInsert(NativeHandle(), at, text);
  if (row < 0) return;
  tags_.Append(nullptr);
  for (size_t i = tags_.Count() - 1; i > static_cast<size_t>(row); --i) tags_[i] = tags_[i - 1];
  tags_[static_cast<size_t>(row)] = nullptr;
  WidenFor(text);
}

// widest_ only grows; only Clear resets it. Example: a 35-pixel text sets the dropped width to 35
// + scroll bar + 6, which is 57 with the POSIX numbers.
void PopupPane::WidenFor(RuntimeString* text) {
  const int32_t width = native::TextWidth(Font(), text);
  if (width <= widest_) return;
  widest_ = width;
  native::SetComboDroppedWidth(NativeHandle(), width + native::VerticalScrollBarWidth() + 6);
}

// The range is checked against tags_, and the row's tag is released before the slot is removed.
void PopupPane::RemoveRow(int32_t row) {
  if (!NativeHandle() || row < 0 || static_cast<size_t>(row) >= tags_.Count()) return;
  RuntimeUnlockObject(tags_[static_cast<size_t>(row)]);
  tags_.RemoveAt(static_cast<size_t>(row));
  native::ComboDelete(NativeHandle(), row);
}

// A combo box cannot rename a row: it is replaced in place, keeping the
// selection (the tag stays with the pane's row).
void PopupPane::SetRowText(int32_t row, RuntimeString* text) {
  if (!NativeHandle()) return;
  const bool selected = Selected() == row;
  native::ComboDelete(NativeHandle(), row);
  native::ComboInsert(NativeHandle(), row, text);
  if (selected) Select(row);
  WidenFor(text);
}

void PopupPane::ReleaseTags() {
  for (RuntimeObject* tag : tags_) RuntimeUnlockObject(tag);
  tags_.Clear();
}

// The dropped width and widest_ are reset together, so the next row sets the width anew.
void PopupPane::Clear() {
  if (!NativeHandle()) return;
  ReleaseTags();
  native::ComboReset(NativeHandle());
  native::SetComboDroppedWidth(NativeHandle(), 0);
  widest_ = 0;
}

// Returns a borrowed pointer, or nil for an index out of range or for an untagged row.
RuntimeObject* PopupPane::RowTag(int32_t row) {
  return row >= 0 && static_cast<size_t>(row) < tags_.Count() ? tags_[static_cast<size_t>(row)] : nullptr;
}

void PopupPane::SetRowTag(int32_t row, RuntimeObject* tag) {
  if (row < 0 || static_cast<size_t>(row) >= tags_.Count()) return;
  RuntimeObject*& slot = tags_[static_cast<size_t>(row)];
  RuntimeLockUnlockObjects(tag, slot);
  slot = tag;
}

// Without a control, the notice is taken as handled. Otherwise a PaneLock is held across the
// Change delivery.
bool PopupPane::Notice(ControlNotice& notice) {
  if (notice.kind != NoticeKind::SelectionChanged) return StandardPane::Notice(notice);
  if (!Control()) return true;
  PaneLock lock(this);
  DeliverPopupChange(AsPopupMenu(Control()));
  return true;
}

}  // namespace ql::ui
