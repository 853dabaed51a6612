#include "controls/common/deferred_updates.h"

#include <utility>

#include "core/array.h"
#include "startup/application/main_loop.h"

namespace ql::ui {
namespace {

// Newest last; run from the end.
Array<DeferredUpdateTarget*>& Queue() {
  static Array<DeferredUpdateTarget*> queue;
  return queue;
}

// The entries of the run in progress, so that a pane dropped meanwhile is not run.
Array<DeferredUpdateTarget*>* g_running = nullptr;

void Remove(Array<DeferredUpdateTarget*>& list, const DeferredUpdateTarget* target) {
  for (size_t i = list.Count(); i-- > 0;)
    if (list[i] == target) list.RemoveAt(i);
}

}  // namespace

void QueueDeferredUpdate(DeferredUpdateTarget* target) {
  DropDeferredUpdate(target);
  const bool wasEmpty = Queue().Empty();
  Queue().Append(target);
  if (wasEmpty) WakeLoopIfWaiting();
}

void DropDeferredUpdate(DeferredUpdateTarget* target) {
  Remove(Queue(), target);
  if (g_running) Remove(*g_running, target);
}

bool DeferredUpdateQueued(const DeferredUpdateTarget* target) {
  for (DeferredUpdateTarget* queued : Queue())
    if (queued == target) return true;
  return false;
}

void RunDeferredPaneUpdates() {
  if (g_running) return;  // an update that ends up serving the loop does not run the queue inside itself
  Array<DeferredUpdateTarget*> pass(std::move(Queue()));
  g_running = &pass;
  while (!pass.Empty()) {
    DeferredUpdateTarget* target = pass[pass.Count() - 1];
    pass.RemoveAt(pass.Count() - 1);
    target->RunDeferredUpdate();
  }
  g_running = nullptr;
}

}  // namespace ql::ui
