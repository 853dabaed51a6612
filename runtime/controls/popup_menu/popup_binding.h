// The rows of a pop-up menu bound to a list data provider: read once, when
// the provider is given (BindList), through the provider's methods by name.
#pragma once

#include <stdint.h>

namespace ql::ui {

struct PopupMenuObject;
class PopupPane;

// More rows than a drop-down list can usefully be scrolled through (and
// the most a 16-bit combo box indexes): a provider counting more, or fewer
// than none, is refused with OutOfBoundsException and gives no rows.
inline constexpr int32_t kMaxBoundPopupRows = 32767;

// Adds a row per row object of the popup's provider: "GetCount" rows, row
// k from "GetRow"(k); a row object with "getIndString" and a "FieldCount"
// (1 without one) of at least 1 gives the row "getIndString"(1), and with
// more than one field the row's tag, "getIndString"(2) as a text variant.
// A provider that raises stops the reading there: the rows read so far
// stay and the exception goes on to the caller.
void LoadBoundRows(PopupMenuObject* popup, PopupPane* pane);

}  // namespace ql::ui
