// A PopupMenu's Change, delivered alike by the class's ListIndex and by its pane.
#include "controls/popup_menu/popup_record.h"

#include "controls/popup_menu/popup_row_tag.h"
#include "core/intrinsic_classes.h"
#include "core/object.h"
#include "quillon/entrypoints/objects.h"
#include "ui/events.h"

namespace ql::ui {
namespace {

// The runtime's own parts among the receivers implement the notification
// interfaces without methods to call, so they are told here.
void RelayToParts(const ReceiverList* receivers) {
  if (!receivers) return;
  Array<RuntimeObject*> parts;
  for (RuntimeObject* r : *receivers) {
    if (!IsPopupRowTag(r)) continue;
    RuntimeLockObject(r);
    parts.Append(r);
  }
  for (RuntimeObject* part : parts) RelayDataChange(part);
  for (RuntimeObject* part : parts) RuntimeUnlockObject(part);
}

}  // namespace

void DeliverPopupChange(PopupMenuObject* popup) {
  if (popup->changeGuard) return;
  popup->changeGuard = 1;
  RuntimeObject* o = &popup->control.header;
  ObjectRef hold = ObjectRef::Retain(o);
  FireEvent(o, static_cast<int32_t>(PopupMenuEvent::Change));
  NotifyReceivers(popup->receivers, intrinsic::dataNotificationReceiver);
  RelayToParts(popup->receivers);
  popup->changeGuard = 0;
}

}  // namespace ql::ui
