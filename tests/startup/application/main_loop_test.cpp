// The main loop over the POSIX message queue: the order of one pass, how the
// loop ends, exceptions that escape a pass, the background task.
#if !defined(_WIN32)

#include "startup/application/main_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/compiled_code.h"
#include "core/core_class_table.h"
#include "core/exception.h"
#include "core/string.h"
#include "platform/posix/message_queue_posix.h"
#include "quillon/entrypoints/application.h"
#include "quillon/entrypoints/objects.h"
#include "startup/application/loop_world.h"
#include "support/assertion_recorder.h"

namespace ql {
namespace {

using test::kKeyDown;
using test::kLeftButtonDown;
using test::kNcLeftButtonDown;
using test::kUser;
using test::LoopTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Trace = std::vector<std::string>;

// Posts straight to the POSIX queue with no window, lParam or other fields set; wParam defaults to
// zero.
void Post(uint32_t message, uintptr_t wParam = 0) { platform::PostToQueue(LoopMessage{nullptr, message, wParam, 0, 0, 0, 0}); }

// Creates an instance of the tracing subclass and registers it as the application object. Only the
// slots in `implemented` get handlers.
RuntimeObject* RegisterTracingApplication(const std::vector<int>& implemented = {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
  RuntimeObject* app = RuntimeNewObject(test::TracingApplicationClass(implemented));
  RuntimeRegisterAppObject(app);
  RuntimeUnlockObject(app);
  return app;
}

// --- One pass ---

struct PassCase {
  // Names the case in test output through PrintTo.
  const char* what;
  // Message numbers posted before the pass, in order.
  std::vector<uint32_t> queue;
  // World settings for the pass: MDI mode, whether pre-translation takes keys, whether MDI
  // accelerators take messages, and mouse capture.
  bool mdi, consumeKeys, consumeMdi, captured;
  Trace trace;
  bool quit = false;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.what; }

// Each case runs with a fresh world from LoopTest.
class MainLoopPass : public LoopTest, public ::testing::WithParamInterface<PassCase> {};

// One pass with one open window, so the pass does not end for lack of windows. The trace must
// match the case exactly, and QuitRequested must match the case's quit flag.
TEST_P(MainLoopPass, RunsItsStepsInOrder) {
  const PassCase& c = GetParam();
  world().openWindows = 1;
  world().mdi = c.mdi;
  world().consumeKeys = c.consumeKeys;
  world().consumeMdi = c.consumeMdi;
  world().mouseCaptured = c.captured;
  for (uint32_t m : c.queue) Post(m);
  // A task with period zero is due at once. Its "task due" line marks where the pass reaches
  // periodic tasks.
  test::TracingTask task("due", 0);
  RunMainLoopPass();
  EXPECT_THAT(trace(), ElementsAreArray(c.trace));
  EXPECT_EQ(QuitRequested(), c.quit);
}

// The last case has an empty queue and no capture, so the pass waits. The wait ends the pass as a
// quit would, which sets the quit flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainLoopPass,
    ::testing::Values(
        PassCase{"a key offered first, then translated and dispatched", {kKeyDown}, false, false, false, false,
                 {"idle", "track", "key keydown", "translate keydown", "dispatch keydown", "deferred", "focus idle",
                  "task due"}},
        PassCase{"a key the pre-translation takes goes no further", {kKeyDown}, false, true, false, false,
                 {"idle", "track", "key keydown", "deferred", "focus idle", "task due"}},
        PassCase{"a system key is offered too", {platform::kMessageSysKeyDown}, false, true, false, false,
                 {"idle", "track", "key syskeydown", "deferred", "focus idle", "task due"}},
        PassCase{"other messages are not offered as keys", {kLeftButtonDown}, false, true, false, false,
                 {"idle", "track", "translate lbuttondown", "dispatch lbuttondown", "deferred", "focus idle",
                  "task due"}},
        PassCase{"in MDI mode the accelerators come after the keys", {kKeyDown}, true, false, false, false,
                 {"idle", "track", "key keydown", "mdi keydown", "translate keydown", "dispatch keydown", "deferred",
                  "focus idle", "task due"}},
        PassCase{"an MDI accelerator takes the message", {kLeftButtonDown}, true, false, true, false,
                 {"idle", "track", "mdi lbuttondown", "deferred", "focus idle", "task due"}},
        PassCase{"a captured mouse is tracked before the poll", {kLeftButtonDown}, false, false, false, true,
                 {"idle", "track", "translate lbuttondown", "dispatch lbuttondown", "deferred", "focus idle",
                  "task due"}},
        PassCase{"with a captured mouse an empty queue is not waited for", {}, false, false, false, true,
                 {"idle", "track", "deferred", "focus idle", "task due"}},
        // The stand-in queue's wait on nothing ends like WM_QUIT.
        PassCase{"without capture an empty queue is waited for", {}, false, false, false, false, {"idle", "wait"},
                 true}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return "Case" + std::to_string(info.index); });

// --- How the loop ends ---

using MainLoop = LoopTest;

// A quit message polled first ends the pass right after the idle step. Neither the deferred
// updates nor the due task run.
TEST_F(MainLoop, WmQuitEndsThePassAtOnceAndSetsTheQuitFlag) {
  world().openWindows = 1;
  platform::PostQuitToLoop(0);
  test::TracingTask task("due", 0);
  RunMainLoopPass();
  EXPECT_THAT(trace(), ElementsAre("idle"));
  EXPECT_TRUE(QuitRequested());
}

// With the mouse captured, the capture is tracked before the poll, and the quit polled after it
// still sets the flag.
TEST_F(MainLoop, AWmQuitPolledWhileTheMouseIsCapturedIsNotLost) {
  world().openWindows = 1;
  world().mouseCaptured = true;
  platform::PostQuitToLoop(0);
  RunMainLoopPass();
  EXPECT_THAT(trace(), ElementsAre("idle", "track"));
  EXPECT_TRUE(QuitRequested());
}

// RuntimeRun traces one deferred update before its first pass. The loop ends after the pass whose
// dispatched close set openWindows to zero.
TEST_F(MainLoop, EndsWhenTheLastWindowClosesAndShutsDown) {
  world().openWindows = 1;
  bool runningWhileDispatching = false;
  // Records whether MainLoopRunning reports true from inside a window procedure.
  world().onDispatch = [&](const LoopMessage& m) {
    runningWhileDispatching = MainLoopRunning();
    if (m.message == test::kClose) world().openWindows = 0;
  };
  Post(kUser + 1);
  Post(test::kClose);
  RuntimeRun();
  EXPECT_TRUE(runningWhileDispatching);
  EXPECT_FALSE(MainLoopRunning());
  EXPECT_TRUE(QuitRequested());
  EXPECT_THAT(trace(), ElementsAre("deferred", "idle", "track", "translate user+1", "dispatch user+1", "deferred",
                                   "focus idle", "idle", "track", "translate close", "dispatch close", "deferred", "focus idle"));
}

// A quit requested during dispatch ends the loop. Shutdown then calls the close hook until it
// answers false, once for each of the two windows.
TEST_F(MainLoop, ShutdownClosesTheWindowsStillOpen) {
  world().openWindows = 2;
  world().onDispatch = [](const LoopMessage&) { RequestQuit(); };
  Post(kUser);
  RuntimeRun();
  EXPECT_THAT(trace(), ElementsAre("deferred", "idle", "track", "translate user+0", "dispatch user+0", "deferred",
                                   "focus idle", "close window", "close window"));
  EXPECT_EQ(world().openWindows, 0);
}

// With no window and no MDI frame there is nothing to wait for, so the run ends without a wait
// line and sets the quit flag.
TEST_F(MainLoop, WithoutMdiAndWithoutAWindowTheLoopEndsWithoutWaiting) {
  RuntimeRun();
  EXPECT_THAT(trace(), ElementsAre("deferred", "idle", "deferred", "focus idle"));
  EXPECT_TRUE(QuitRequested());
}

// In MDI mode the first pass serves the message and does not quit. The second pass finds the queue
// empty and waits even though openWindows is zero.
TEST_F(MainLoop, InMdiModeTheLoopWaitsEvenWithoutAWindow) {
  world().mdi = true;
  Post(kUser);
  RunMainLoopPass();
  EXPECT_FALSE(QuitRequested());
  RunMainLoopPass();  // the stand-in queue is empty now: its wait ends like WM_QUIT
  EXPECT_THAT(trace(), ElementsAre("idle", "track", "mdi user+0", "translate user+0", "dispatch user+0", "deferred",
                                   "focus idle", "idle", "wait"));
  EXPECT_TRUE(QuitRequested());
}

// A null step is not called. Exactly one assertion report is expected, and its source, line and
// condition must match the values given.
TEST_F(MainLoop, ANullStepIsReported) {
  test::AssertionRecorder recorder;
  RunProtected(nullptr);
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_EQ(recorder.reports()[0].source, "runtimemainloop");
  EXPECT_EQ(recorder.reports()[0].line, 596);
  EXPECT_EQ(recorder.reports()[0].condition, "fp");
}

// --- Exceptions that escape a pass ---

struct EscapeCase {
  // Fields for the escape cases, named in test output through PrintTo.
  const char* what;
  // Whether slot 8, UnhandledException, gets a handler.
  bool implementsUnhandledException;
  // Copied into the world: the handler's answer, whether it calls Quit, and whether it raises.
  bool handles, quitsInside, raisesInside;
  bool raiseEnd;  // the dispatched message calls Quit instead of raising NilObjectException
  Trace appTrace;  // what the application and the windows saw, without the loop's own steps
  std::vector<std::string> boxes;
  bool quit;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.what; }

class EscapingException : public LoopTest, public ::testing::WithParamInterface<EscapeCase> {};

// The expected report: the class name, a line end, then the sentence about shutting down.
constexpr const char kNilObjectReport[] =
    "An exception of class NilObjectException was not handled.\r\nThe application must shut down.";

// A dispatched message raises. The pass runs under RunProtected, and the test checks what the
// application saw, which boxes were shown and whether a quit was requested.
TEST_P(EscapingException, IsOfferedToTheApplicationThenReported) {
  const EscapeCase& c = GetParam();
  // Slots 0 and 1 are Open and Close in kAppHandlers order. Slot 8 is added only for cases that
  // implement UnhandledException.
  std::vector<int> events = {0, 1};
  if (c.implementsUnhandledException) events.push_back(8);
  RegisterTracingApplication(events);
  world().openWindows = 1;
  world().handleExceptions = c.handles;
  world().quitInUnhandledException = c.quitsInside;
  world().raiseInUnhandledException = c.raisesInside;
  world().onDispatch = [&](const LoopMessage&) {
    if (c.raiseEnd)
      ApplicationQuit();
    else
      RuntimeNilObject();
    // Raising here does not unwind the lambda, so this line is traced after a raise as well as
    // after Quit.
    world().trace.push_back("after the raise");  // exceptions redirect: the code goes on
  };
  Post(kUser);
  // Cleared after posting so that only the protected pass is compared.
  trace().clear();
  RunProtected(RunMainLoopPass);
  Trace seen;
  // Keeps only the lines that come from the application, the window closing, Quit, the lambda and
  // the message box, and drops the loop's own steps.
  for (const std::string& line : trace())
    if (line.rfind("app ", 0) == 0 || line.rfind("quit ", 0) == 0 || line.rfind("close", 0) == 0 ||
        line == "cancel close?" || line == "after the raise" || line == "message box")
      seen.push_back(line);
  EXPECT_THAT(seen, ElementsAreArray(c.appTrace));
  EXPECT_THAT(world().messageBoxes, ElementsAreArray(c.boxes));
  EXPECT_EQ(QuitRequested(), c.quit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscapingException,
    ::testing::Values(
        EscapeCase{"not implemented: reported, quit", false, false, false, false, false,
                   {"after the raise", "message box"}, {kNilObjectReport}, true},
        EscapeCase{"answered False: reported, quit", true, false, false, false, false,
                   {"after the raise", "app UnhandledException NilObjectException", "message box"},
                   {kNilObjectReport}, true},
        EscapeCase{"answered True: the application goes on", true, true, false, false, false,
                   {"after the raise", "app UnhandledException NilObjectException"}, {}, false},
        EscapeCase{"Quit inside UnhandledException raises nothing and quits quietly", true, false, true, false, false,
                   {"after the raise", "app UnhandledException NilObjectException", "cancel close?",
                    "close documents", "app Close", "quit raised nothing"},
                   {}, true},
        EscapeCase{"Quit inside a True UnhandledException still quits", true, true, true, false, false,
                   {"after the raise", "app UnhandledException NilObjectException", "cancel close?",
                    "close documents", "app Close", "quit raised nothing"},
                   {}, true},
        EscapeCase{"an exception escaping UnhandledException counts as not handled", true, true, false, true, false,
                   {"after the raise", "app UnhandledException NilObjectException", "message box"},
                   {kNilObjectReport}, true},
        EscapeCase{"Quit's EndException is never offered nor reported", true, false, false, false, true,
                   {"cancel close?", "close documents", "app Close", "after the raise"}, {}, true}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return "Case" + std::to_string(info.index); });

// Without a registered application an escaped exception is still reported in a box, and the loop
// stops running.
TEST_F(MainLoop, AnExceptionWithoutAnyApplicationIsReported) {
  world().openWindows = 1;
  world().onDispatch = [](const LoopMessage&) { RuntimeNilObject(); };
  Post(kUser);
  RuntimeRun();
  EXPECT_THAT(world().messageBoxes, ElementsAre(kNilObjectReport));
  EXPECT_FALSE(MainLoopRunning());
}

// A subclass of RuntimeException gets its own name, so the report must show that name rather than
// the base's.
TEST_F(MainLoop, TheReportNamesTheExceptionsOwnClass) {
  RuntimeClass* base = ClassOf(intrinsic::RuntimeException);
  RuntimeClass* cls = test::NewTestClass(base, base->methodCount, base->interfaceCount, base->eventCount,
                                         base->staticMethodCount, base->propertyCount);
  // The string's ownership is released into the class, which outlives this test body.
  cls->name = NewStringFromCText("CalculationError").release();
  cls->instanceSize = base->instanceSize;
  world().openWindows = 1;
  world().onDispatch = [cls](const LoopMessage&) { RaiseNewException(cls); };
  Post(kUser);
  RuntimeRun();
  EXPECT_THAT(world().messageBoxes,
              ElementsAre("An exception of class CalculationError was not handled.\r\nThe application must shut down."));
}

// The loop runner knows no application: an escaped exception goes to the
// handler installed for it, to nothing without one, and registering an
// application object installs the application's.
std::vector<std::string> g_escaped;
// Records the escaped exception's class name, or "(nil)" if the object, its class or the name is
// missing.
void RecordEscaped(RuntimeObject* e) {
  RuntimeString* name = e && e->cls ? e->cls->name : nullptr;
  g_escaped.push_back(name ? std::string(name->text + 1, name->length) : "(nil)");
}
// A RunProtected step that only raises NilObjectException.
void RaiseNilObject(intptr_t) { RuntimeNilObject(); }

// Three phases. First, a handler installed directly receives the exception with no box and no
// quit. Second, with no handler the exception goes nowhere and g_escaped stays at one entry.
// Third, registering an application installs the application's handler, which reports in a box and
// requests a quit.
TEST_F(MainLoop, AnEscapedExceptionGoesToTheInstalledHandler) {
  g_escaped.clear();
  InstallEscapedExceptionHandler(RecordEscaped);
  RunProtected(RaiseNilObject);
  EXPECT_THAT(g_escaped, ElementsAre("NilObjectException"));
  EXPECT_THAT(world().messageBoxes, ElementsAre());
  EXPECT_FALSE(QuitRequested());

  InstallEscapedExceptionHandler(nullptr);
  RunProtected(RaiseNilObject);
  EXPECT_THAT(g_escaped, ElementsAre("NilObjectException"));
  EXPECT_THAT(world().messageBoxes, ElementsAre());
  EXPECT_FALSE(QuitRequested());

  RegisterTracingApplication({0, 1});
  RunProtected(RaiseNilObject);
  EXPECT_THAT(g_escaped, ElementsAre("NilObjectException"));
  EXPECT_THAT(world().messageBoxes, ElementsAre(kNilObjectReport));
  EXPECT_TRUE(QuitRequested());
}

// --- RuntimeBackgroundTask ---

using BackgroundTask = LoopTest;

// Three calls in one tick do the work once. Adding 17 ms reaches the next tick, where two more
// calls do it once again, which makes two deferred updates and two task runs in all.
TEST_F(BackgroundTask, DoesItsWorkOncePerTick) {
  test::TracingTask task("due", 0);
  for (int i = 0; i < 3; ++i) RuntimeBackgroundTask();
  world().milliseconds += 17;  // the next tick
  RuntimeBackgroundTask();
  RuntimeBackgroundTask();
  EXPECT_THAT(trace(), ElementsAre("deferred", "task due", "deferred", "task due"));
}

// The Escape key is sampled only once per tick, so the second call in the same tick keeps the
// cancelled state. The next main loop pass clears it, even though Escape is down again.
TEST_F(BackgroundTask, NotesTheEscapeKeyUntilTheNextPass) {
  world().openWindows = 1;
  platform::SetEscapeKeyDown(true);
  RuntimeBackgroundTask();
  EXPECT_TRUE(UserCancelled());
  EXPECT_TRUE(getUserCancelled());
  platform::SetEscapeKeyDown(false);
  RuntimeBackgroundTask();  // the same tick: nothing is looked at
  EXPECT_TRUE(getUserCancelled());
  world().milliseconds += 17;
  platform::SetEscapeKeyDown(true);
  Post(kUser);
  RunMainLoopPass();
  EXPECT_FALSE(getUserCancelled());
}

// The call serves messages at the front of the queue until it meets input that would start work.
// After that it still serves paint and timer messages, and leaves everything else queued in order.
TEST_F(BackgroundTask, ServesPaintTimersAndMovesButLeavesWorkStartingInputQueued) {
  // Hit-test values carried in wParam for non-client presses.
  constexpr uintptr_t kCaption = 2, kMenuBar = 5, kBottomRightBorder = 17;
  for (const auto& [message, wParam] : std::vector<std::pair<uint32_t, uintptr_t>>{
           {platform::kMessagePaint, 0},
           {kUser + 1, 0},
           {platform::kMessageMouseMove, 0},
           {kNcLeftButtonDown, kCaption},
           {kNcLeftButtonDown, kBottomRightBorder},
           {kLeftButtonDown, 0},  // from here on everything waits, but paint and timers
           {kUser + 2, 0},
           {platform::kMessagePaint, 0},
           {kKeyDown, 0},
           {platform::kMessageTimer, 0},
       })
    Post(message, wParam);
  RuntimeBackgroundTask();
  EXPECT_THAT(trace(), ElementsAre("deferred", "translate paint", "dispatch paint", "translate user+1", "dispatch user+1",
                                   "translate mousemove", "dispatch mousemove", "translate nclbuttondown",
                                   "dispatch nclbuttondown", "translate nclbuttondown", "dispatch nclbuttondown",
                                   "translate paint", "dispatch paint", "translate timer", "dispatch timer"));
  // The left press, the second user message and the key-down are left, and they must come out in
  // their original order.
  ASSERT_EQ(platform::QueuedMessageCount(), 3u);
  LoopMessage m;
  for (uint32_t expected : std::vector<uint32_t>{kLeftButtonDown, kUser + 2, kKeyDown}) {
    ASSERT_TRUE(platform::PeekNextMessage(m, platform::Removal::Remove));
    EXPECT_EQ(test::MessageName(m.message), test::MessageName(expected));
  }

  // Presses on the menu bar or a window's other buttons would run a menu
  // command or resize the window inside the calculation (the close box is
  // acted on at once: see BackgroundTaskFront).
  constexpr uintptr_t kMinimizeBox = 8;
  // Each press is tried in a later tick with a cleared trace. Each must stay queued and nothing is
  // dispatched.
  for (uintptr_t hit : {kMenuBar, kMinimizeBox}) {
    trace().clear();
    Post(kNcLeftButtonDown, hit);
    world().milliseconds += 17;
    RuntimeBackgroundTask();
    EXPECT_THAT(trace(), ElementsAre("deferred")) << hit;
    EXPECT_EQ(platform::QueuedMessageCount(), 1u) << hit;
    platform::ClearMessageQueue();
  }
}

// A handler that calls RuntimeBackgroundTask from inside a dispatch, even in a new tick, gets no
// deferred update and no serving. The outer call then goes on with the next message.
TEST_F(BackgroundTask, AHandlerCallingItAgainGetsNoNestedServing) {
  world().onDispatch = [&](const LoopMessage& m) {
    if (m.message != kUser + 1) return;
    world().milliseconds += 17;
    RuntimeBackgroundTask();
    trace().push_back("nested call returned");
  };
  Post(kUser + 1);
  Post(kUser + 2);
  RuntimeBackgroundTask();
  EXPECT_THAT(trace(), ElementsAre("deferred", "translate user+1", "dispatch user+1", "nested call returned", "translate user+2",
                                   "dispatch user+2"));
}

// Work a message starts (a Calculate press) serves nothing more in the
// tick the pass took the message in: the queue was just served.
TEST_F(BackgroundTask, WorkAPassStartsServesTheQueueFromTheNextTickOn) {
  // The nested call in the same tick serves nothing. The call after 17 ms serves the remaining
  // message. The pass then finds the queue empty and goes on to its deferred and focus steps.
  world().openWindows = 1;
  world().onDispatch = [&](const LoopMessage& m) {
    if (m.message != kUser + 1) return;
    RuntimeBackgroundTask();
    trace().push_back("same tick");
    world().milliseconds += 17;
    RuntimeBackgroundTask();
    trace().push_back("next tick");
  };
  Post(kUser + 1);
  Post(kUser + 2);
  RunMainLoopPass();
  EXPECT_THAT(trace(), ElementsAre("idle", "track", "translate user+1", "dispatch user+1", "same tick", "deferred",
                                   "translate user+2", "dispatch user+2", "next tick", "deferred", "focus idle"));
}

// With kBackgroundMessagesPerTask + 10 posted, one call serves exactly the bounded number and
// leaves 10.
TEST_F(BackgroundTask, ServesABoundedNumberOfMessagesPerCall) {
  for (int i = 0; i < kBackgroundMessagesPerTask + 10; ++i) Post(kUser);
  RuntimeBackgroundTask();
  EXPECT_EQ(platform::QueuedMessageCount(), 10u);
}

// The quit message is taken and sets the flag, but the message behind it is not served and stays
// queued for the loop.
TEST_F(BackgroundTask, AQuitMessageItTakesEndsTheLoopLater) {
  Post(kUser);
  platform::PostQuitToLoop(0);
  Post(kUser + 1);
  RuntimeBackgroundTask();
  EXPECT_TRUE(QuitRequested());
  EXPECT_THAT(trace(), ElementsAre("deferred", "translate user+0", "dispatch user+0"));
  EXPECT_EQ(platform::QueuedMessageCount(), 1u);
}

// --- Input at the front of the queue while a calculation runs ---

constexpr uintptr_t kReturn = 0x0D, kControl = 0x11, kAlt = 0x12, kF4 = 0x73, kKeyA = 'A', kKeyQ = 'Q';
// The close-box hit-test value carried in wParam of a non-client press.
constexpr uintptr_t kCloseBox = 20;  // HTCLOSE
// Bit 29 of lParam, set in key messages sent while Alt is held.
constexpr intptr_t kAltHeld = intptr_t{1} << 29;

// A message of the queue, and what the window layer says of it when asked.
struct Queued {
  // The answer is what the world's pendingInput gives for this message; it defaults to Waits.
  uint32_t message;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  PendingInput answer = PendingInput::Waits;
};

// The expected trace during the task and the expected dispatches afterwards, named in test output
// through PrintTo.
struct FrontCase {
  const char* what;
  std::vector<Queued> queue;
  Trace duringTask;         // what RuntimeBackgroundTask did
  std::vector<std::string> later;  // what the main loop's passes dispatch afterwards, in order
};
void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.what; }

class BackgroundTaskFront : public LoopTest, public ::testing::WithParamInterface<FrontCase> {};

// Posts the case's queue and runs one background call, then runs main loop passes and compares
// what they dispatch. Each dispatch is named as message plus wParam.
TEST_P(BackgroundTaskFront, SetsAsideActsRefusesOrLeavesWaiting) {
  const FrontCase& c = GetParam();
  world().openWindows = 1;
  for (const Queued& q : c.queue) platform::PostToQueue(LoopMessage{nullptr, q.message, q.wParam, q.lParam, 0, 0, 0});
  // Matches on message, wParam and lParam together, and the first matching entry gives the answer.
  world().pendingInput = [&](const LoopMessage& m) {
    for (const Queued& q : c.queue)
      if (q.message == m.message && q.wParam == m.wParam && q.lParam == m.lParam) return q.answer;
    return PendingInput::Waits;
  };
  RuntimeBackgroundTask();
  // The expected trace always starts with the panes' deferred update.
  Trace expected{"deferred"};  // the panes' updates come before the queue is looked at
  expected.insert(expected.end(), c.duringTask.begin(), c.duringTask.end());
  EXPECT_THAT(trace(), ElementsAreArray(expected));

  std::vector<std::string> dispatched;
  world().onDispatch = [&](const LoopMessage& m) {
    dispatched.push_back(test::MessageName(m.message) + " " + std::to_string(m.wParam));
  };
  // At most 20 passes. The loop stops early once the empty queue's wait sets the quit flag.
  for (int pass = 0; pass < 20 && !QuitRequested(); ++pass) RunMainLoopPass();  // the empty queue's wait ends it
  EXPECT_THAT(dispatched, ElementsAreArray(c.later));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundTaskFront,
    ::testing::Values(
        FrontCase{"releases and modifier presses are set aside; the quit key behind them is acted on at once",
                  {{test::kKeyUp, kReturn},
                   {kKeyDown, kControl},
                   {kKeyDown, kKeyQ, 0, PendingInput::Quits},
                   {test::kKeyUp, kKeyQ},
                   {test::kKeyUp, kControl}},
                  {"pending keydown", "key keydown", "translate keydown", "dispatch keydown"},
                  {"keyup 13", "keydown 17", "keyup 81", "keyup 17"}},
        FrontCase{"a key that waits holds back the quit key behind it",
                  {{kKeyDown, kKeyA}, {kKeyDown, kKeyQ, 0, PendingInput::Quits}},
                  {"pending keydown"},
                  {"keydown 65", "keydown 81"}},
        FrontCase{"a press on the close box is acted on at once, and nothing after it",
                  {{kNcLeftButtonDown, kCloseBox}, {kUser + 1}},
                  {"translate nclbuttondown", "dispatch nclbuttondown"},
                  {"user+1 0"}},
        FrontCase{"Alt+F4 behind the Alt press is acted on at once",
                  {{platform::kMessageSysKeyDown, kAlt, kAltHeld}, {platform::kMessageSysKeyDown, kF4, kAltHeld}},
                  {"key syskeydown", "translate syskeydown", "dispatch syskeydown"},
                  {"syskeydown 18"}},
        FrontCase{"F4 without Alt is the window layer's to judge",
                  {{kKeyDown, kF4}},
                  {"pending keydown"},
                  {"keydown 115"}},
        FrontCase{"a press of the busy button is refused, release and all; what follows is served",
                  {{kLeftButtonDown, 1, 0, PendingInput::Refused},
                   {test::kLeftButtonUp, 0, 0, PendingInput::Refused},
                   {kUser + 1}},
                  {"pending lbuttondown", "pending lbuttonup", "translate user+1", "dispatch user+1"},
                  {}},
        FrontCase{"a refused Return leaves its release for the main loop",
                  {{kKeyDown, kReturn, 0, PendingInput::Refused}, {test::kKeyUp, kReturn}},
                  {"pending keydown"},
                  {"keyup 13"}}),
    [](const ::testing::TestParamInfo<FrontCase>& info) { return "Case" + std::to_string(info.index); });

// Every message counts as a quit key, but kSetAsideCapacity + 5 releases come first. Setting aside
// stops at capacity, so the 5 extra releases and the Q press remain, which makes 6.
TEST_F(BackgroundTaskFront, SetsAsideNoMoreThanItsCapacity) {
  world().pendingInput = [](const LoopMessage&) { return PendingInput::Quits; };
  for (int i = 0; i < kSetAsideCapacity + 5; ++i) Post(test::kKeyUp, kKeyA);
  Post(kKeyDown, kKeyQ);
  RuntimeBackgroundTask();
  EXPECT_THAT(trace(), ElementsAre("deferred"));  // the quit key was never reached
  EXPECT_EQ(platform::QueuedMessageCount(), 6u);
}

// --- A wait that its own messages leave with nothing to wait for ---

std::vector<std::string>* g_blockedWaits = nullptr;

// Named in test output through PrintTo.
struct WakeCase {
  const char* what;
  int windows;
  std::function<void()> insideWait;  // what a message sent to the waiting thread does
  bool wakes;
};
void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.what; }

// Adds an observer that traces a wait which stays blocked, and removes it before the usual
// teardown.
class LoopWake : public LoopTest, public ::testing::WithParamInterface<WakeCase> {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    // The observer is a lambda with no captures, so it reaches the trace through this global.
    g_blockedWaits = &trace();
    platform::SetBlockedWaitObserver([] { g_blockedWaits->push_back("blocked wait"); });
  }
  void TearDown() override {
    platform::SetBlockedWaitObserver(nullptr);
    LoopTest::TearDown();
  }
};

// One pass with an empty queue. Its wait runs insideWait, and the trace then shows either a null
// message dispatched or a blocked wait. The queue must be empty at the end in both cases.
TEST_P(LoopWake, EndsTheWaitOnlyWhenNothingIsLeftToWaitFor) {
  const WakeCase& c = GetParam();
  world().openWindows = c.windows;
  world().onWait = c.insideWait;
  RunMainLoopPass();
  if (c.wakes)
    EXPECT_THAT(trace(), ElementsAre("idle", "wait", "track", "translate null", "dispatch null", "deferred",
                                     "focus idle"));
  else
    EXPECT_THAT(trace(), ElementsAre("idle", "wait", "blocked wait"));
  EXPECT_EQ(platform::QueuedMessageCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopWake,
    ::testing::Values(
        WakeCase{"the last window closed by a message the wait handles (a program's BM_CLICK starting a "
                 "calculation that a WM_CLOSE ends)",
                 1,
                 [] {
                   // Closing the only window without MDI leaves nothing to wait for, so
                   // NoteWindowClosed ends the wait.
                   test::World().openWindows = 0;
                   NoteWindowClosed();
                 },
                 true},
        WakeCase{"a quit asked inside the wait", 1, [] { RequestQuit(); }, true},
        WakeCase{"one window of two closed inside the wait: the wait goes on",
                 2,
                 [] {
                   // One of two windows remains, so the wait has something to wait for and stays
                   // blocked.
                   --test::World().openWindows;
                   NoteWindowClosed();
                 },
                 false},
        WakeCase{"in MDI mode the frame stays to wait for",
                 1,
                 [] {
                   // MDI mode is switched on before the window is closed, so the frame still
                   // counts as something to wait for.
                   test::World().mdi = true;
                   test::World().openWindows = 0;
                   NoteWindowClosed();
                 },
                 false}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return "Case" + std::to_string(info.index); });

// Outside a wait, neither NoteWindowClosed nor RequestQuit leaves a message in the queue.
TEST_F(MainLoop, OutsideAWaitClosingTheLastWindowOrQuittingPostsNothing) {
  NoteWindowClosed();
  RequestQuit();
  EXPECT_EQ(platform::QueuedMessageCount(), 0u);
}

}  // namespace
}  // namespace ql

#endif
