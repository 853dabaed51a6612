// A list box bound to a list data provider: the pane shows as many rows as
// the provider counts (rows without cells of their own) and each cell is
// read from the provider when it is asked for, through the provider's
// methods by name. Each call protects itself: an exception the provider
// raises goes on to the caller once the call is done.
#pragma once

#include <stdint.h>

#include "core/string.h"

namespace ql::ui {

struct ListboxObject;

// Rows beyond what a list can be scrolled through: a provider counting
// more, or fewer than none, is refused with OutOfBoundsException and the
// list shows no rows. Bound rows cost the pane one row record each.
inline constexpr int32_t kMaxBoundListRows = 1000000;

// The cell from the provider: row object "GetRow"(row + 1), then, when
// column is below its "FieldCount" (1 without one), "getIndString"(column
// + 1). Nil for a nil row object or a missing method.
String BoundCellText(ListboxObject* list, int32_t row, int32_t column);

// The provider's "GetCount", checked: -1 when it raised or was refused
// (OutOfBoundsException raised), 0 without a provider.
int32_t BoundRowCount(ListboxObject* list);

// Tells a provider that the list now receives its notifications
// ("addListDataNotificationReceiver") or no longer does ("remove..."),
// where it has such a method.
enum class Registration { Add, Remove };
void RegisterWithProvider(RuntimeObject* provider, ListboxObject* list, Registration registration);

}  // namespace ql::ui
