// The "RowTagProvider" part of a pop-up menu (class sys$popupRowTag, made
// only by the runtime): it gives the selected row's tag as a string and
// passes the pop-up's data notifications on to receivers of its own. The
// pop-up holds it as one of its data-notification receivers; the part does
// not hold the pop-up, which forgets its parts when it is destroyed.
#pragma once

#include "core/object.h"

namespace ql::ui {

struct PopupMenuObject;

// A new part registered as a receiver of `popup`; the caller's reference.
ObjectRef NewPopupRowTag(PopupMenuObject* popup);
bool IsPopupRowTag(RuntimeObject* o);
// The pop-up is going away: the part answers nil from now on.
void ForgetPopup(RuntimeObject* part);
// The pop-up's data changed: the part tells its own receivers.
void RelayDataChange(RuntimeObject* part);

}  // namespace ql::ui
