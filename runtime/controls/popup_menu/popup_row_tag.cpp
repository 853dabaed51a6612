/*
 * Implements the pop-up's "RowTagProvider" part as a runtime object of class sys$popupRowTag.
 * NewPopupRowTag creates it and registers it among the pop-up's data-notification receivers, and
 * DeliverPopupChange passes each Change on to it through RelayDataChange. Its methods are found
 * only through the class's method table and read the selected row's tag from the pop-up's pane.
 * The popup pointer is unowned: the pop-up's destroy hook clears it through ForgetPopup, after
 * which getString answers nil and dataAvailable false.
 */
#include "controls/popup_menu/popup_row_tag.h"

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/common/receiver_list.h"
#include "controls/common/text_variant.h"
#include "controls/popup_menu/popup_pane.h"
#include "controls/popup_menu/popup_record.h"
#include "core/core_class_table.h"
#include "quillon/entrypoints/objects.h"

namespace ql::ui {
namespace {

struct PopupRowTagObject {
  RuntimeObject header;
  PopupMenuObject* popup;   // not held: the pop-up holds the part and clears this when it dies
  ReceiverList* receivers;  // the part's own data-notification receivers
};

PopupRowTagObject* Part(RuntimeObject* o) { return FieldsOf<PopupRowTagObject>(o); }

// Frees only the part's own receiver list.
void DestroyRowTag(RuntimeObject* o) { FreeReceivers(&Part(o)->receivers); }

PopupPane* PaneOf(PopupRowTagObject* part) {
  return part->popup ? static_cast<PopupPane*>(part->popup->control.pane) : nullptr;
}

// The selected row's tag as a string: a text tag's text; nil without a
// selection, for an object tag or once the pop-up is gone.
RuntimeString* RowTagGetString(RuntimeObject* o) {
  PopupRowTagObject* part = Part(o);
  PopupPane* pane = part ? PaneOf(part) : nullptr;
  const int32_t row = pane ? pane->Selected() : -1;
  return row >= 0 ? RetainString(TextOfVariant(pane->RowTag(row))) : nullptr;
}

bool RowTagDataAvailable(RuntimeObject* o) {
  PopupRowTagObject* part = Part(o);
  PopupPane* pane = part ? PaneOf(part) : nullptr;
  return pane && pane->Selected() >= 0;
}

void RowTagAddReceiver(RuntimeObject* o, RuntimeObject* receiver) {
  if (PopupRowTagObject* part = Part(o)) AddReceiver(&part->receivers, receiver);
}
void RowTagRemoveReceiver(RuntimeObject* o, RuntimeObject* receiver) {
  if (PopupRowTagObject* part = Part(o)) RemoveReceiver(&part->receivers, receiver);
}

// Functions with no link name: the part is reached through its class only.
template <class F>
Link Unlinked(F* f) {
  // The null second field leaves the entry without a link name.
  return Link{EntryAddress(f), nullptr};
}

const ParameterEntry kReceiverParameter[] = {Parameter("receiver", TypeOf(intrinsic::dataNotificationReceiver))};

const MethodEntry kMethods[] = {
    Method("getString", Unlinked(RowTagGetString), types::String),
    Method("dataAvailable", Unlinked(RowTagDataAvailable), types::Boolean),
    Method("addDataNotificationReceiver", Unlinked(RowTagAddReceiver), nullptr, kReceiverParameter),
    Method("removeDataNotificationReceiver", Unlinked(RowTagRemoveReceiver), nullptr, kReceiverParameter),
};

// These interfaces let the part serve as a string provider and as a data notifier and receiver.
ObjectDefinition* const kInterfaces[] = {&intrinsic::StringProvider, &intrinsic::dataNotifier,
                                         &intrinsic::dataNotificationReceiver};

}  // namespace

// Adopt takes over the new object's reference. If creation fails, the empty reference is returned
// and nothing is registered.
ObjectRef NewPopupRowTag(PopupMenuObject* popup) {
  ObjectRef o = ObjectRef::Adopt(RuntimeNewObject(ClassOf(intrinsic::syspopupRowTag)));
  if (!o) return o;
  // The back pointer is set before registering, so the part can answer as soon as the pop-up
  // notifies it.
  reinterpret_cast<PopupRowTagObject*>(o.get())->popup = popup;
  AddReceiver(&popup->receivers, o.get());
  return o;
}

// Tests class identity, so a null object is never taken for a part.
bool IsPopupRowTag(RuntimeObject* o) { return o && o->cls == intrinsic::syspopupRowTag.runtimeClass; }

void ForgetPopup(RuntimeObject* part) { reinterpret_cast<PopupRowTagObject*>(part)->popup = nullptr; }

// Notifies only the part's own receivers; the pop-up's list was notified by the caller.
void RelayDataChange(RuntimeObject* part) {
  NotifyReceivers(reinterpret_cast<PopupRowTagObject*>(part)->receivers, intrinsic::dataNotificationReceiver);
}

}  // namespace ql::ui

namespace ql::intrinsic {
// The class has no superclass, and its Auxiliary visibility marks it as made only by the runtime.
const ClassDescription syspopupRowTagDescription{
    .name = "sys$popupRowTag",
    .instanceSize = sizeof(ui::PopupRowTagObject),
    .destroyHook = ui::DestroyRowTag,
    .methods = ui::kMethods,
    .interfaces = ui::kInterfaces,
    .visibility = Visibility::Auxiliary,
};
ObjectDefinition syspopupRowTag(syspopupRowTagDescription);
}  // namespace ql::intrinsic
