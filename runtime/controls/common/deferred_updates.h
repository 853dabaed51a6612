// Pane updates deferred to the main loop. A pane that would tell its native
// control something many times between two loop passes (rows added, a text
// rewritten) queues itself instead; each pass, and each background task of a
// running calculation, runs the queue once.
#pragma once

namespace ql::ui {

// A pane that can be in the deferred-update queue.
class DeferredUpdateTarget {
 public:
  // Tells the native control what is pending and forgets it.
  virtual void RunDeferredUpdate() = 0;

 protected:
  ~DeferredUpdateTarget() = default;
};

// The process-wide queue (GUI thread only). Queuing a target already in the
// queue moves it to the front; a destroyed pane leaves it. Queuing while the
// loop waits (a message another program sent) ends the wait, so the pass
// that runs the queue comes.
void QueueDeferredUpdate(DeferredUpdateTarget* target);
void DropDeferredUpdate(DeferredUpdateTarget* target);
bool DeferredUpdateQueued(const DeferredUpdateTarget* target);
// The loop's step: the most recently queued first, then the queue is empty.
// What is queued meanwhile waits for the next run.
void RunDeferredPaneUpdates();

}  // namespace ql::ui
