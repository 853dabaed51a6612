// The bound parts of a list box (listGetBoundPart), made only by the
// runtime: "getSelectionProvider" (class listSelectionProvider) gives the
// selected row's column-0 text, "columnValueProvider_<n>" (class
// listColumnValueProvider) the selected row's column-n text, bound or not;
// "gotFocusAction" and "lostFocusAction" are made by list_focus_actions.h.
// Each part is one of the list's selection receivers and passes every
// selection change on to data-notification receivers of its own. The list
// holds its parts; a part does not hold the list, which forgets its parts
// when it is destroyed.
#pragma once

#include "core/object.h"
#include "quillon/abi.h"

namespace ql::ui {

struct ListboxObject;

// A new part for that name, registered with the list; nil for any other
// name (and for a column outside 0 .. 255).
ObjectRef NewListPart(ListboxObject* list, RuntimeString* name);
bool IsListPart(RuntimeObject* o);
// The list is going away: the part answers nil from now on.
void ForgetList(RuntimeObject* part);
// The list's selection changed: the part tells its own receivers.
void RelaySelectionChange(RuntimeObject* part);

}  // namespace ql::ui
