// The focus action parts of a list box (listGetBoundPart "gotFocusAction"
// and "lostFocusAction", class Sys$ListboxAction, made only by the
// runtime): action sources that tell their action-notification receivers
// each time the list's pane gets (or loses) the keyboard focus. The list
// holds its action parts (and lets go of them when it is destroyed); a part
// keeps no link to the list.
#pragma once

#include "core/object.h"
#include "quillon/abi.h"

namespace ql::ui {

struct ListboxObject;

enum class FocusChange { Got, Lost };

// A new part passing on `change`, kept by the list.
ObjectRef NewFocusAction(ListboxObject* list, FocusChange change);
// The list's pane got or lost the focus: the parts for that change tell
// their receivers, in the order the parts were made.
void TellFocusActions(ListboxObject* list, FocusChange change);

}  // namespace ql::ui
