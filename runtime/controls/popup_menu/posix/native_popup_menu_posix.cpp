// The POSIX stand-in for pop-up menus: the combo box's rows and selection;
// picking a row notifies CBN_SELCHANGE.
#include <map>

#include "controls/common/posix/fake_notices.h"
#include "controls/popup_menu/posix/fake_popup_menu.h"
#include "ui/pane.h"
#include "ui/posix/fake_windows.h"

namespace ql::ui::native {
namespace {

// Allocated with new and never freed, so the map is not destroyed at exit. operator[] makes an
// empty record for any handle it has not seen.
std::map<Handle, fake::FakeCombo>& Combos() {
  static std::map<Handle, fake::FakeCombo>& records = *new std::map<Handle, fake::FakeCombo>;
  return records;
}

}  // namespace

// --- Combo boxes ---

int32_t ComboCount(Handle combo) { return static_cast<int32_t>(Combos()[combo].rows.size()); }

// An out-of-range `at` is clamped to the end: with 3 rows, an `at` of 7 becomes 3. A selection at
// or after `at` moves down by one, so it stays on the same text.
int32_t ComboInsert(Handle combo, int32_t at, RuntimeString* text) {
  fake::FakeCombo& c = Combos()[combo];
  if (at < 0 || at > static_cast<int32_t>(c.rows.size())) at = static_cast<int32_t>(c.rows.size());
  c.rows.insert(c.rows.begin() + at, Bytes(text));
  if (c.selection >= at) ++c.selection;
  return at;
}

// Deleting the selected row clears the selection, and a selection below the deleted row moves up
// by one.
void ComboDelete(Handle combo, int32_t row) {
  fake::FakeCombo& c = Combos()[combo];
  if (row < 0 || row >= static_cast<int32_t>(c.rows.size())) return;
  c.rows.erase(c.rows.begin() + row);
  if (c.selection == row) c.selection = -1;
  else if (c.selection > row) --c.selection;
}

void ComboReset(Handle combo) {
  fake::FakeCombo& c = Combos()[combo];
  c.rows.clear();
  c.selection = -1;
}

int32_t ComboSelection(Handle combo) { return Combos()[combo].selection; }

// Any index that is not a row, -1 included, leaves no row selected.
void ComboSelect(Handle combo, int32_t row) {
  fake::FakeCombo& c = Combos()[combo];
  c.selection = row >= 0 && row < static_cast<int32_t>(c.rows.size()) ? row : -1;
}

String ComboText(Handle combo, int32_t row) {
  fake::FakeCombo& c = Combos()[combo];
  return row >= 0 && row < static_cast<int32_t>(c.rows.size()) ? StringOf(c.rows[static_cast<size_t>(row)]) : String();
}

void SetComboDroppedWidth(Handle combo, int32_t width) { Combos()[combo].droppedWidth = width; }
int32_t ComboDroppedWidth(Handle combo) { return Combos()[combo].droppedWidth; }
bool ComboIsDropped(Handle combo) { return Combos()[combo].dropped; }

// Every character 7 pixels wide; the scroll bar 16.
int32_t TextWidth(void*, RuntimeString* text) { return 7 * static_cast<int32_t>(Units(text).size()); }
int32_t VerticalScrollBarWidth() { return 16; }

}  // namespace ql::ui::native

namespace ql::ui::fake {

// Gives tests direct access to a combo box's record.
FakeCombo& ComboOf(native::Handle combo) { return native::Combos()[combo]; }

// Selects first, then sends the SelectionChanged notice that PopupPane::Notice turns into a
// Change.
void PickRow(native::Handle combo, int32_t row) {
  native::ComboSelect(combo, row);
  native::Tell(combo, NoticeKind::SelectionChanged);
}

}  // namespace ql::ui::fake
