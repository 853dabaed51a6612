/*
 * Keeps a lazily allocated list of receivers, each held by one lock taken when added and released
 * on removal or by FreeReceivers. Notifying copies the list under extra locks before calling out,
 * so callbacks may change the list or drop their own references while the walk goes on.
 */
#include "controls/common/receiver_list.h"

#include <utility>

#include "core/object.h"
#include "quillon/entrypoints/objects.h"

namespace ql::ui {

// A nil receiver returns before any allocation; duplicates are found by pointer and not locked
// twice.
void AddReceiver(ReceiverList** list, RuntimeObject* receiver) {
  if (!receiver) return;
  if (!*list) *list = new ReceiverList;
  for (RuntimeObject* r : **list)
    if (r == receiver) return;
  RuntimeLockObject(receiver);
  (*list)->Append(receiver);
}

// Only the first match is removed, the one AddReceiver admits; the list stays allocated even when
// emptied.
void RemoveReceiver(ReceiverList** list, RuntimeObject* receiver) {
  if (!*list) return;
  for (size_t i = 0; i < (*list)->Count(); ++i) {
    if ((**list)[i] != receiver) continue;
    (*list)->RemoveAt(i);
    RuntimeUnlockObject(receiver);
    return;
  }
}

void FreeReceivers(ReceiverList** list) {
  // The field is cleared before any release, so a release that reaches back into the control finds
  // no list.
  ReceiverList* receivers = std::exchange(*list, nullptr);
  if (!receivers) return;
  for (RuntimeObject* r : *receivers) RuntimeUnlockObject(r);
  delete receivers;
}

void NotifyReceivers(const ReceiverList* list, ObjectDefinition& iface) {
  if (!list || list->Empty()) return;
  RuntimeClass* ifaceClass = ClassOf(iface);
  // A receiver may remove itself or others while it is told: walk a copy
  // that holds every one of them.
  Array<RuntimeObject*> receivers;
  for (RuntimeObject* r : *list) {
    RuntimeLockObject(r);
    receivers.Append(r);
  }
  for (RuntimeObject* r : receivers) {
    // Receivers whose class lacks the interface, or whose first method slot is empty, are skipped.
    const RuntimeInterfaceEntry* entry = FindInterfaceEntry(r->cls, ifaceClass);
    if (entry && entry->methodCount >= 1 && entry->methods[0].function)
      reinterpret_cast<void (*)(RuntimeObject*)>(entry->methods[0].function)(r);
  }
  for (RuntimeObject* r : receivers) RuntimeUnlockObject(r);
}

void TellParts(const ReceiverList* list, bool (*is)(RuntimeObject*), void (*tell)(RuntimeObject*)) {
  if (!list) return;
  Array<RuntimeObject*> parts;
  for (RuntimeObject* r : *list) {
    if (!is(r)) continue;
    RuntimeLockObject(r);
    parts.Append(r);
  }
  // The filter is applied to every receiver before any is told, so one added meanwhile is not
  // told.
  for (RuntimeObject* part : parts) tell(part);
  for (RuntimeObject* part : parts) RuntimeUnlockObject(part);
}

}  // namespace ql::ui
