/*
 * Makes and drives a list box's focus action parts. NewFocusAction creates a Sys$ListboxAction
 * object, records the focus change it passes on, and adds it to the list's focusActions receiver
 * list. TellFocusActions walks that list and, for each part whose change matches, notifies the
 * part's own action-notification receivers. Receivers join and leave a part only through the two
 * methods in the class's method table, and the destroy hook frees the part's receiver list. A part
 * stores no pointer to its list.
 */
#include "controls/list_box/list_focus_actions.h"

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/common/receiver_list.h"
#include "controls/list_box/list_record.h"
#include "core/core_class_table.h"
#include "quillon/entrypoints/objects.h"

namespace ql::ui {
namespace {

struct FocusActionObject {
  RuntimeObject header;
  FocusChange change;       // the focus change the part passes on
  ReceiverList* receivers;  // the part's own action-notification receivers
};

FocusActionObject* Action(RuntimeObject* o) { return FieldsOf<FocusActionObject>(o); }

void DestroyAction(RuntimeObject* o) { FreeReceivers(&Action(o)->receivers); }

// The part needs nothing from its list: one that outlives the list keeps
// its receivers and is simply never told again.
void ActionAddReceiver(RuntimeObject* o, RuntimeObject* receiver) {
  // A null field block is ignored, so the call does nothing.
  if (FocusActionObject* part = Action(o)) AddReceiver(&part->receivers, receiver);
}
void ActionRemoveReceiver(RuntimeObject* o, RuntimeObject* receiver) {
  if (FocusActionObject* part = Action(o)) RemoveReceiver(&part->receivers, receiver);
}

// Functions with no link name: a part is reached through its class only.
template <class F>
Link Unlinked(F* f) {
  return Link{EntryAddress(f), nullptr};
}

const ParameterEntry kReceiverParameter[] = {Parameter("receiver", TypeOf(intrinsic::actionNotificationReceiver))};

const MethodEntry kMethods[] = {
    Method("addActionNotificationReceiver", Unlinked(ActionAddReceiver), nullptr, kReceiverParameter),
    Method("removeActionNotificationReceiver", Unlinked(ActionRemoveReceiver), nullptr, kReceiverParameter),
};

ObjectDefinition* const kInterfaces[] = {&intrinsic::actionSource};

FocusActionObject* AsAction(RuntimeObject* o) { return reinterpret_cast<FocusActionObject*>(o); }

// These two predicates are handed to TellParts to pick the parts for one focus change.
bool IsGotFocusAction(RuntimeObject* o) { return AsAction(o)->change == FocusChange::Got; }
bool IsLostFocusAction(RuntimeObject* o) { return AsAction(o)->change == FocusChange::Lost; }
void Perform(RuntimeObject* o) { NotifyReceivers(AsAction(o)->receivers, intrinsic::actionNotificationReceiver); }

}  // namespace

ObjectRef NewFocusAction(ListboxObject* list, FocusChange change) {
  // Adopt takes over the new object's reference; an object that could not be made is returned
  // empty, and nothing is registered.
  ObjectRef o = ObjectRef::Adopt(RuntimeNewObject(ClassOf(intrinsic::SysListboxAction)));
  if (!o) return o;
  FocusActionObject* part = AsAction(o.get());
  part->change = change;
  // The list's receiver list keeps the part, while the returned reference belongs to the caller.
  AddReceiver(&list->focusActions, o.get());
  return o;
}

void TellFocusActions(ListboxObject* list, FocusChange change) {
  // A Got change notifies only the got-focus parts, and a Lost change only the lost-focus ones.
  TellParts(list->focusActions, change == FocusChange::Got ? IsGotFocusAction : IsLostFocusAction, Perform);
}

}  // namespace ql::ui

namespace ql::intrinsic {
const ClassDescription SysListboxActionDescription{
    .name = "Sys$ListboxAction",
    .instanceSize = sizeof(ui::FocusActionObject),
    .destroyHook = ui::DestroyAction,
    .methods = ui::kMethods,
    .interfaces = ui::kInterfaces,
    .visibility = Visibility::Auxiliary,
};
ObjectDefinition SysListboxAction(SysListboxActionDescription);
}  // namespace ql::intrinsic
