// A click on a PushButton, delivered alike by the class's Push and by its pane.
#include "controls/push_button/button_record.h"

#include "core/core_class_table.h"
#include "core/object.h"
#include "ui/events.h"

namespace ql::ui {

void DeliverButtonAction(PushButtonObject* button) {
  RuntimeObject* o = &button->control.header;
  ObjectRef hold = ObjectRef::Retain(o);
  NotifyReceivers(button->receivers, intrinsic::actionNotificationReceiver);
  FireEvent(o, static_cast<int32_t>(PushButtonEvent::Action));
}

}  // namespace ql::ui
