#include "startup/application/main_loop.h"

#include "core/assertion.h"
#include "platform/message_loop.h"
#include "platform/ole.h"
#include "platform/startup_trace.h"
#include "quillon/entrypoints/application.h"
#include "quillon/entrypoints/exceptions.h"
#include "quillon/entrypoints/objects.h"
#include "startup/application/periodic_tasks.h"

namespace ql {
namespace {

using platform::Removal;

constexpr const char kSource[] = "runtimemainloop";
// No real tick has this value: the background task has not run yet.
constexpr uint32_t kNoTick = UINT32_MAX;

WindowLayerHooks g_hooks = {};
EscapedExceptionHandler g_escapedHandler = nullptr;
bool g_quit = false;
bool g_running = false;
bool g_userCancelled = false;
uint32_t g_backgroundTick = kNoTick;
bool g_inBackgroundTask = false;
bool g_waiting = false;  // inside the pass's wait (GetMessageA)
uint32_t g_messagesBesidesPaint = 0;  // never reset: pieces drawn under one count must not match a later one

// Input RuntimeBackgroundTask took out of the queue only to look behind it,
// oldest first; the main loop takes it before the queue.
LoopMessage g_setAside[kSetAsideCapacity];
int g_setAsideCount = 0;

bool InMdiMode() { return AskHook(g_hooks.mdiMode); }

// Without MDI the application ends once its last window has closed.
bool NothingLeftToWaitFor() { return !InMdiMode() && !AskHook(g_hooks.anyWindowOpen); }

bool IsKeyDown(const LoopMessage& m) {
  return m.message == platform::kMessageFirstKey || m.message == platform::kMessageSysKeyDown;
}

// --- One pass ---

// Key pre-translation, then the MDI accelerators, then the window procedure.
void OfferAndDispatch(const LoopMessage& m) {
  if (IsKeyDown(m) && AskHook(g_hooks.preTranslateKey, m)) return;
  if (InMdiMode() && AskHook(g_hooks.translateMdiAccelerator, m)) return;
  platform::TranslateLoopMessage(m);
  platform::DispatchLoopMessage(m);
}

enum class Taken { Message, None, Quit };

bool TakeSetAside(LoopMessage& m) {
  if (g_setAsideCount == 0) return false;
  m = g_setAside[0];
  for (int i = 1; i < g_setAsideCount; ++i) g_setAside[i - 1] = g_setAside[i];
  --g_setAsideCount;
  return true;
}

bool WaitForMessage(LoopMessage& m) {
  if (!platform::StartupMarkValue(platform::StartupMark::FirstWait)) {
    platform::MarkStartup(platform::StartupMark::FirstWait);
    platform::WriteStartupTrace();
  }
  g_waiting = true;
  const bool taken = platform::TakeNextMessage(m);
  g_waiting = false;
  return taken;
}

// The wait would go on until the next message, whenever that comes: one
// more is harmless, none may be for ever.
void WakeIfWaiting() {
  if (g_waiting) platform::PostWakeToLoop();
}

// Input a calculation's background tasks set aside comes first. While the
// mouse is captured the loop polls, so that tracking goes on without input;
// otherwise it waits, unless no window is left that could ever send a
// message.
Taken TakeOneMessage(LoopMessage& m) {
  if (TakeSetAside(m)) {
    CallHook(g_hooks.trackMouse);
    return Taken::Message;
  }
  if (AskHook(g_hooks.mouseCaptured)) {
    CallHook(g_hooks.trackMouse);
    if (!platform::PeekNextMessage(m, Removal::Remove)) return Taken::None;
    return m.message == platform::kMessageQuit ? Taken::Quit : Taken::Message;
  }
  if (NothingLeftToWaitFor()) return Taken::None;
  if (!WaitForMessage(m)) return Taken::Quit;
  CallHook(g_hooks.trackMouse);
  return Taken::Message;
}

// --- RuntimeBackgroundTask ---

bool IsMoveOrSizeHit(uintptr_t hitTest) {
  constexpr uintptr_t kCaption = 2, kGrowBox = 4, kFirstBorder = 10, kLastBorder = 17;  // HT*
  return hitTest == kCaption || hitTest == kGrowBox || (hitTest >= kFirstBorder && hitTest <= kLastBorder);
}

// Input that would start application work inside the running calculation:
// keys, clicks and the wheel in client areas, and presses on a window's
// menu bar, close box or other buttons. Moving the mouse and dragging a
// window's caption or border do not.
bool StartsApplicationWork(const LoopMessage& m) {
  using namespace platform;
  if (m.message >= kMessageFirstKey && m.message <= kMessageLastKey) return true;
  if (m.message > kMessageMouseMove && m.message <= kMessageLastMouse) return true;
  if (m.message > kMessageNcMouseMove && m.message <= kMessageNcLastMouse) return !IsMoveOrSizeHit(m.wParam);
  return false;
}

bool IsModifierKey(uintptr_t virtualKey) {
  constexpr uintptr_t kShift = 0x10, kAlt = 0x12, kLeftShift = 0xA0, kRightAlt = 0xA5, kLeftWin = 0x5B,
                      kRightWin = 0x5C;  // VK_*
  return (virtualKey >= kShift && virtualKey <= kAlt) || (virtualKey >= kLeftShift && virtualKey <= kRightAlt) ||
         virtualKey == kLeftWin || virtualKey == kRightWin;
}

bool IsKeyUp(const LoopMessage& m) {
  return m.message == platform::kMessageKeyUp || m.message == platform::kMessageSysKeyUp;
}

// What the system's default procedure turns into a close: a press on the
// close box, Alt+F4.
bool AsksSystemToClose(const LoopMessage& m) {
  constexpr uintptr_t kCloseBox = 20, kF4 = 0x73;  // HTCLOSE, VK_F4
  constexpr int kAltDownBit = 29;                  // of a key message's lParam
  if (m.message == platform::kMessageNcLeftButtonDown) return m.wParam == kCloseBox;
  return m.message == platform::kMessageSysKeyDown && m.wParam == kF4 &&
         ((static_cast<uintptr_t>(m.lParam) >> kAltDownBit) & 1);
}

enum class Front { Serve, SetAside, ActNow, Refuse, Wait };

// What the background task does with the message at the front of the queue.
// Releases and modifier presses start nothing and only hide the key behind
// them (Ctrl, then Q): they are set aside, in order, for the main loop.
Front FrontAction(const LoopMessage& m) {
  if (!StartsApplicationWork(m)) return Front::Serve;
  if (IsKeyUp(m) || (IsKeyDown(m) && IsModifierKey(m.wParam)))
    return g_setAsideCount < kSetAsideCapacity ? Front::SetAside : Front::Wait;
  if (AsksSystemToClose(m)) return Front::ActNow;
  switch (g_hooks.pendingInput ? g_hooks.pendingInput(m) : PendingInput::Waits) {
    case PendingInput::Quits:
      return Front::ActNow;
    case PendingInput::Refused:
      return Front::Refuse;
    case PendingInput::Waits:
      break;
  }
  return Front::Wait;
}

bool TakeFront(LoopMessage& m) { return platform::PeekNextMessage(m, Removal::Remove, m.message, m.message); }

// Behind input that waits, paint and timers are still served.
bool TakePaintOrTimer(LoopMessage& m) {
  using namespace platform;
  return PeekNextMessage(m, Removal::Remove, kMessagePaint, kMessagePaint) ||
         PeekNextMessage(m, Removal::Remove, kMessageTimer, kMessageTimer);
}

void Serve(const LoopMessage& m) {
  platform::TranslateLoopMessage(m);
  platform::DispatchLoopMessage(m);
}

void ServePendingMessages() {
  LoopMessage m;
  for (int handled = 0; handled < kBackgroundMessagesPerTask; ++handled) {
    if (!platform::PeekNextMessage(m, Removal::Keep)) return;
    switch (FrontAction(m)) {
      case Front::Serve:
        if (!TakeFront(m)) return;
        if (m.message == platform::kMessageQuit) {
          RequestQuit();  // the loop would have ended: it ends once the calculation returns
          return;
        }
        Serve(m);
        break;
      case Front::SetAside:
        if (TakeFront(m)) g_setAside[g_setAsideCount++] = m;
        break;
      case Front::Refuse:
        TakeFront(m);
        break;
      case Front::ActNow:
        // Handled as the main loop would; the quit or close it brings ends
        // the calculation, so nothing more is served for it.
        if (TakeFront(m)) OfferAndDispatch(m);
        return;
      case Front::Wait:
        if (!TakePaintOrTimer(m)) return;
        Serve(m);
        break;
    }
  }
}

}  // namespace

void InstallWindowLayerHooks(const WindowLayerHooks& hooks) { g_hooks = hooks; }

const WindowLayerHooks& CurrentWindowLayerHooks() { return g_hooks; }

void InstallEscapedExceptionHandler(EscapedExceptionHandler handler) { g_escapedHandler = handler; }

void RunProtected(LoopStep step, intptr_t argument) {
  if (!QL_CHECK(step != nullptr, kSource, 596, "fp")) return;
  RuntimeObject* exception = nullptr;
  RuntimeHandlerFrame frame;
  RuntimePushHandlerFrame(&frame, &exception);
  step(argument);
  if (RuntimePopHandlerFrame(&frame) && QL_CHECK(exception != nullptr, kSource, 646, "0") && g_escapedHandler)
    g_escapedHandler(exception);
  RuntimeUnlockObject(exception);
}

void RunMainLoopPass(intptr_t) {
  CallHook(g_hooks.idlePass);
  LoopMessage m;
  switch (TakeOneMessage(m)) {
    case Taken::Quit:
      RequestQuit();
      return;
    case Taken::Message:
      // The queue is being served now: work this message starts serves it
      // again from the next tick on, as its background task does.
      g_backgroundTick = CurrentTick();
      OfferAndDispatch(m);
      break;
    case Taken::None:
      break;
  }
  CallHook(g_hooks.runDeferredUpdates);
  CallHook(g_hooks.focusedPaneIdle);
  // Serial ports and sockets would be polled here; this build has neither.
  g_userCancelled = false;
  if (NothingLeftToWaitFor()) RequestQuit();
  FireDuePeriodicTasks();
}

void CloseEveryOpenWindow() {
  while (AskHook(g_hooks.closeFirstOpenWindow)) {
  }
}

void ShutDownRuntime() {
  CloseEveryOpenWindow();
  g_running = false;
  // Sockets and media are not built: nothing of theirs to release.
  platform::UninitialiseOle();
}

void NoteWindowClosed() {
  if (NothingLeftToWaitFor()) WakeIfWaiting();
}

void WakeLoopIfWaiting() { WakeIfWaiting(); }

void NoteMessageOutsideAnyOther(uint32_t message) {
  if (!g_inBackgroundTask) g_backgroundTick = CurrentTick();
  if (message != platform::kMessagePaint) ++g_messagesBesidesPaint;
}

uint32_t MessagesBesidesPaint() { return g_messagesBesidesPaint; }

bool QuitRequested() { return g_quit; }

void RequestQuit() {
  g_quit = true;
  WakeIfWaiting();
}

bool MainLoopRunning() { return g_running; }

bool UserCancelled() { return g_userCancelled; }

void ResetMainLoopState() {
  g_hooks = {};
  g_escapedHandler = nullptr;
  g_quit = g_running = g_userCancelled = g_inBackgroundTask = g_waiting = false;
  g_backgroundTick = kNoTick;
  g_setAsideCount = 0;
}

}  // namespace ql

using namespace ql;

QL_ENTRY void RuntimeRun(void) {
  platform::MarkStartup(platform::StartupMark::LoopStarted);
  g_running = true;
  // What start-up assigned reaches the controls before the first wait.
  if (!g_quit) CallHook(g_hooks.runDeferredUpdates);
  while (!g_quit) RunProtected(RunMainLoopPass);
  ShutDownRuntime();
}

// At most once per tick. Pending messages are served first, so the windows
// repaint, timers run and a window can be moved while the calculation goes
// on; input that would start application work waits for the main loop (see
// StartsApplicationWork), unless it asks to quit or close, which is handled
// at once, or would press the button whose Action is running, which is
// refused. A handler that calls RuntimeBackgroundTask while this one serves
// messages returns at once.
QL_ENTRY void RuntimeBackgroundTask(void) {
  const uint32_t tick = CurrentTick();
  if (tick == g_backgroundTick || g_inBackgroundTask) return;
  g_backgroundTick = tick;
  g_inBackgroundTask = true;
  // What the calculation wrote to its fields so far reaches the controls
  // once a tick, and their paint is served with the messages below.
  CallHook(g_hooks.runDeferredUpdates);
  ServePendingMessages();
  FireDuePeriodicTasks();
  g_userCancelled = platform::EscapeKeyDown();
  g_backgroundTick = CurrentTick();
  g_inBackgroundTask = false;
  // The messages served may have closed the last window, and taken the
  // message that would end the loop's wait around this calculation.
  if (g_quit || NothingLeftToWaitFor()) WakeIfWaiting();
}

QL_ENTRY bool getUserCancelled(void) { return g_userCancelled; }
