// A PopupMenu's Change, delivered alike by the class's ListIndex and by its pane.
#include "controls/popup_menu/popup_record.h"

#include "controls/popup_menu/popup_row_tag.h"
#include "core/core_class_table.h"
#include "core/object.h"
#include "ui/events.h"

namespace ql::ui {

void DeliverPopupChange(PopupMenuObject* popup) {
  if (popup->changeGuard) return;
  popup->changeGuard = 1;
  RuntimeObject* o = &popup->control.header;
  ObjectRef hold = ObjectRef::Retain(o);
  FireEvent(o, static_cast<int32_t>(PopupMenuEvent::Change));
  NotifyReceivers(popup->receivers, intrinsic::dataNotificationReceiver);
  TellParts(popup->receivers, IsPopupRowTag, RelayDataChange);
  popup->changeGuard = 0;
}

}  // namespace ql::ui
