/*
 * Checks the deferred-update queue: targets queued with QueueDeferredUpdate run when
 * RunDeferredPaneUpdates makes a pass, the most recently queued first and each once per pass, and
 * a target's RunDeferredUpdate may queue itself again or drop another target while the pass runs.
 * Both tests share the run log g_runs and clear it first.
 */
#include "controls/common/deferred_updates.h"

#include <gtest/gtest.h>

#include <vector>

namespace ql::ui {
namespace {

std::vector<int> g_runs;

class Target : public DeferredUpdateTarget {
 public:
  explicit Target(int id) : id_(id) {}
  // Logs its id, then optionally queues itself again or drops another target, so the pass sees the
  // queue change under it.
  void RunDeferredUpdate() override {
    g_runs.push_back(id_);
    if (requeue_) QueueDeferredUpdate(this);
    if (drop_) DropDeferredUpdate(drop_);
  }
  bool requeue_ = false;
  DeferredUpdateTarget* drop_ = nullptr;

 private:
  int id_;
};

TEST(DeferredUpdates, TheQueueRunsNewestFirstOncePerPass) {
  g_runs.clear();
  Target a(1), b(2), c(3);
  QueueDeferredUpdate(&a);
  QueueDeferredUpdate(&b);
  QueueDeferredUpdate(&c);
  QueueDeferredUpdate(&a);  // again: moves to the front, runs once
  EXPECT_TRUE(DeferredUpdateQueued(&b));
  RunDeferredPaneUpdates();
  // a was queued again last, so it runs first, then c, then b: 1, 3, 2, with a only once.
  EXPECT_EQ(g_runs, (std::vector<int>{1, 3, 2}));
  EXPECT_FALSE(DeferredUpdateQueued(&a));
  RunDeferredPaneUpdates();
  EXPECT_EQ(g_runs.size(), 3u) << "the queue is empty after a pass";
}

TEST(DeferredUpdates, APaneQueuedOrDroppedDuringAPassIsHandledSafely) {
  g_runs.clear();
  Target a(1), b(2);
  a.requeue_ = true;
  a.drop_ = &b;
  QueueDeferredUpdate(&b);
  QueueDeferredUpdate(&a);
  RunDeferredPaneUpdates();
  EXPECT_EQ(g_runs, std::vector<int>{1}) << "b was dropped before its turn; a waits for the next pass";
  EXPECT_TRUE(DeferredUpdateQueued(&a));
  a.requeue_ = false;
  a.drop_ = nullptr;
  RunDeferredPaneUpdates();
  EXPECT_EQ(g_runs, (std::vector<int>{1, 1}));
  // Takes a out of the queue in case it is still there, before the stack object goes away.
  DropDeferredUpdate(&a);
}

}  // namespace
}  // namespace ql::ui
