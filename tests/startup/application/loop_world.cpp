/*
 * Builds the world the loop tests run in. SetUp creates one global LoopWorld and TearDown deletes
 * it, so World() may only be called between them. Every fake window-layer hook and every
 * application event handler reads its answers from that world and appends a line to its trace. The
 * tests then compare the trace in order. WorldHooks gathers the window-layer fakes, and
 * TracingApplicationClass builds an Application subclass whose chosen event slots point at the
 * handlers in kAppHandlers.
 */
#include "startup/application/loop_world.h"

#include <stdio.h>

#include "core/compiled_code.h"
#include "core/core_class_table.h"
#include "core/exception.h"
#include "core/signature.h"
#include "platform/message_box.h"
#include "quillon/entrypoints/application.h"
#include "quillon/entrypoints/exceptions.h"
#include "quillon/entrypoints/objects.h"
#include "startup/application/application.h"
#include "startup/application/periodic_tasks.h"
#include "startup/process/process_info.h"
#include "startup/process/startup_class_table.h"
#if !defined(_WIN32)
#include "platform/posix/message_queue_posix.h"
#endif

namespace ql::test {
namespace {

// Null outside a test; every fake dereferences it through World().
LoopWorld* g_world = nullptr;
// The unhandled-exception hook that was in place before SetUp, put back by TearDown.
ExceptionHook g_previousUnhandledHook = nullptr;

void Trace(const std::string& line) { World().trace.push_back(line); }

void IdlePass() { Trace("idle"); }
// Traces every key offered, then answers from consumeKeys; true means the key goes no further in
// the pass.
bool PreTranslateKey(const LoopMessage& m) {
  Trace("key " + MessageName(m.message));
  return World().consumeKeys;
}
void TrackMouse() { Trace("track"); }
bool MouseCaptured() { return World().mouseCaptured; }
void RunDeferredUpdates() { Trace("deferred"); }
void FocusedPaneIdle() { Trace("focus idle"); }
bool AnyWindowOpen() { return World().openWindows > 0; }
// Closes one window per call and returns false once none are left, so a caller looping on it stops
// after openWindows calls.
bool CloseFirstOpenWindow() {
  if (World().openWindows == 0) return false;
  --World().openWindows;
  Trace("close window");
  return true;
}
// The question is traced on every call, even when the answer is false. Answers true cancelCloses
// times, using one up each time, then false from then on.
bool AnyDocumentWindowCancelsClose() {
  Trace("cancel close?");
  if (World().cancelCloses == 0) return false;
  --World().cancelCloses;
  return true;
}
void CloseDocumentWindows() {
  Trace("close documents");
  World().openWindows = 0;
}
bool TranslateMdiAccelerator(const LoopMessage& m) {
  Trace("mdi " + MessageName(m.message));
  return World().consumeMdi;
}
bool MdiMode() { return World().mdi; }
// With no pendingInput function set it answers Waits without tracing, so "pending" lines appear
// only in tests that set one.
PendingInput PendingInputInWorld(const LoopMessage& m) {
  if (!World().pendingInput) return PendingInput::Waits;
  Trace("pending " + MessageName(m.message));
  return World().pendingInput(m);
}
void ShowPendingMdiFrame() { Trace("show frame"); }

uint32_t WorldClock() { return World().milliseconds; }

void RecordMessageBox(const char* text) {
  World().messageBoxes.push_back(text);
  Trace("message box");
}

// --- The application's events ---

std::string ClassName(RuntimeObject* o) {
  // A null object, a null class or a null name all give "(nil)".
  RuntimeString* name = o && o->cls ? o->cls->name : nullptr;
  return name ? std::string(name->text + 1, name->length) : "(nil)";
}

void AppOpen(RuntimeObject*) {
  Trace("app Open");
  // Tests use onOpen to act inside Open, after the event is traced.
  if (World().onOpen) World().onOpen();
}
void AppClose(RuntimeObject*) { Trace("app Close"); }
void AppEnableMenuItems(RuntimeObject*) { Trace("app EnableMenuItems"); }
void AppNewDocument(RuntimeObject*) { Trace("app NewDocument"); }
void AppOpenDocument(RuntimeObject*, RuntimeObject* item) {
  // Keeps every item given, in order, so a test can check what each OpenDocument received.
  World().documentItems.push_back(item);
  auto path = World().documentPaths.find(item);
  // An item this world never made or pointed has no path and is traced as "(nil)".
  Trace("app OpenDocument " + (path != World().documentPaths.end() ? path->second : "(nil)"));
}

// The files layer's part stood in for (it makes FolderItems there): a bare
// Object per item, its path kept beside it in the world.
RuntimeObject* NewDocumentItem(RuntimeString* path) {
  // A failed allocation returns null and records no path.
  RuntimeObject* item = RuntimeNewObject(ClassOf(intrinsic::Object));
  if (item) World().documentPaths[item] = std::string(TextOf(path));
  return item;
}
// A null item is refused with false and leaves documentPaths unchanged.
bool PointDocumentItemAt(RuntimeObject* item, RuntimeString* path) {
  if (!item) return false;
  World().documentPaths[item] = std::string(TextOf(path));
  return true;
}

// Starts from the hooks currently installed and replaces only the two document-item hooks, keeping
// the rest.
void InstallDocumentItems() {
  ApplicationHooks hooks = CurrentApplicationHooks();
  hooks.newDocumentItem = NewDocumentItem;
  hooks.pointDocumentItemAt = PointDocumentItemAt;
  InstallApplicationHooks(hooks);
}
bool AppHandleAppleEvent(RuntimeObject*, RuntimeObject*, RuntimeString*, RuntimeString*) { return false; }
void AppActivate(RuntimeObject*) { Trace("app Activate"); }
void AppDeactivate(RuntimeObject*) { Trace("app Deactivate"); }
// Runs in a fixed order: trace the event, optionally call Quit and trace what it raised,
// optionally raise NilObjectException, then return handleExceptions as the event's answer.
bool AppUnhandledException(RuntimeObject*, RuntimeObject* error) {
  Trace("app UnhandledException " + ClassName(error));
  if (World().quitInUnhandledException) {
    // Whatever Quit raises would arrive here.
    CatchScope scope;
    // Any exception Quit raises is caught by the scope opened just above, which is what lets the
    // trace say whether Quit raised.
    ApplicationQuit();
    Trace(scope.Close() ? "quit raised " + std::string(scope.CaughtClassName()) : "quit raised nothing");
  }
  // Raised after any Quit, so a test can check that an exception escaping the event counts as not
  // handled.
  if (World().raiseInUnhandledException) RuntimeNilObject();
  return World().handleExceptions;
}

// Indexed by event slot. TracingApplicationClass reads kAppHandlers[slot], so every slot a test
// lists must be below nine.
void* const kAppHandlers[] = {
    reinterpret_cast<void*>(AppOpen),          reinterpret_cast<void*>(AppClose),
    reinterpret_cast<void*>(AppEnableMenuItems), reinterpret_cast<void*>(AppNewDocument),
    reinterpret_cast<void*>(AppOpenDocument),  reinterpret_cast<void*>(AppHandleAppleEvent),
    reinterpret_cast<void*>(AppActivate),      reinterpret_cast<void*>(AppDeactivate),
    reinterpret_cast<void*>(AppUnhandledException),
};

#if !defined(_WIN32)
// These observers exist only with the POSIX message queue. They trace each dispatch, translation
// and wait so the order of a pass shows in the trace.
void DispatchToWorld(const LoopMessage& m) {
  Trace("dispatch " + MessageName(m.message));
  if (World().onDispatch) World().onDispatch(m);
}
void TranslateInWorld(const LoopMessage& m) { Trace("translate " + MessageName(m.message)); }
void WaitInWorld() {
  Trace("wait");
  if (World().onWait) World().onWait();
}
#endif

}  // namespace

// Valid only between SetUp and TearDown.
LoopWorld& World() { return *g_world; }

// Turns a message number into the names the expected traces use. Messages at or above kUser become
// an offset, so kUser + 2 gives "user+2". Any other unnamed message is shown in hex, so 0x20 gives
// "0x20".
std::string MessageName(uint32_t message) {
  switch (message) {
    case platform::kMessageNull: return "null";
    case platform::kMessagePaint: return "paint";
    case kClose: return "close";
    case platform::kMessageQuit: return "quit";
    case kNcLeftButtonDown: return "nclbuttondown";
    case kKeyDown: return "keydown";
    case kKeyUp: return "keyup";
    case kSysKeyUp: return "syskeyup";
    case kLeftButtonUp: return "lbuttonup";
    case kChar: return "char";
    case platform::kMessageSysKeyDown: return "syskeydown";
    case platform::kMessageTimer: return "timer";
    case platform::kMessageMouseMove: return "mousemove";
    case kLeftButtonDown: return "lbuttondown";
  }
  if (message >= kUser) return "user+" + std::to_string(message - kUser);
  char text[16];
  // Sixteen bytes hold "0x", eight hex digits of a 32-bit value and the terminator.
  snprintf(text, sizeof text, "0x%x", message);
  return text;
}

WindowLayerHooks WorldHooks() {
  // Zero-initialised, so any hook not set below stays null.
  WindowLayerHooks hooks = {};
  hooks.idlePass = IdlePass;
  hooks.preTranslateKey = PreTranslateKey;
  hooks.trackMouse = TrackMouse;
  hooks.mouseCaptured = MouseCaptured;
  hooks.runDeferredUpdates = RunDeferredUpdates;
  hooks.focusedPaneIdle = FocusedPaneIdle;
  hooks.anyWindowOpen = AnyWindowOpen;
  hooks.closeFirstOpenWindow = CloseFirstOpenWindow;
  hooks.anyDocumentWindowCancelsClose = AnyDocumentWindowCancelsClose;
  hooks.closeDocumentWindows = CloseDocumentWindows;
  hooks.translateMdiAccelerator = TranslateMdiAccelerator;
  hooks.mdiMode = MdiMode;
  hooks.showPendingMdiFrame = ShowPendingMdiFrame;
  hooks.pendingInput = PendingInputInWorld;
  return hooks;
}

RuntimeClass* TracingApplicationClass(const std::vector<int>& implemented) {
  RuntimeClass* base = ClassOf(intrinsic::Application);
  // Takes the base's counts for methods, interfaces, events, static methods and properties, so
  // every event slot of Application exists in the subclass.
  RuntimeClass* cls = NewTestClass(base, base->methodCount, base->interfaceCount, base->eventCount,
                                   base->staticMethodCount, base->propertyCount);
  // Copied so that instances of the subclass are the base's size.
  cls->instanceSize = base->instanceSize;
  // Slots not listed keep whatever NewTestClass gave them, so the application seems not to
  // implement those events.
  for (int slot : implemented) cls->events[slot].handler = kAppHandlers[slot];
  return cls;
}

// Creates the world before anything that may call a hook, and resets the loop and the application
// so no state leaks between tests.
void LoopTest::SetUp() {
  g_world = new LoopWorld;
  ResetMainLoopState();
  ResetApplicationState();
  InstallWindowLayerHooks(WorldHooks());
  InstallDocumentItems();
  SetMillisecondClock(WorldClock);
  platform::SetMessageBoxObserver(RecordMessageBox);
  // The previous hook is kept so TearDown can restore it.
  g_previousUnhandledHook = SetUnhandledExceptionHook(HandleUnhandledException);
  InstallEscapedExceptionHandler(HandleUnhandledException);
  // Starts every test from an empty raw command line.
  KeepRawCommandLine("");
#if !defined(_WIN32)
  platform::ClearMessageQueue();
  platform::SetDispatchObserver(DispatchToWorld);
  platform::SetTranslateObserver(TranslateInWorld);
  platform::SetWaitObserver(WaitInWorld);
  platform::SetEscapeKeyDown(false);
#endif
}

void LoopTest::TearDown() {
  // Resets again before the world is deleted, so no later code reaches the fakes through World().
  ResetApplicationState();
  ResetMainLoopState();
  SetMillisecondClock(nullptr);
  platform::SetMessageBoxObserver(nullptr);
  SetUnhandledExceptionHook(g_previousUnhandledHook);
  KeepRawCommandLine("");
#if !defined(_WIN32)
  platform::ClearMessageQueue();
  platform::SetDispatchObserver(nullptr);
  platform::SetTranslateObserver(nullptr);
  platform::SetWaitObserver(nullptr);
#endif
  // Deleted last, once no installed hook should still be called.
  delete g_world;
  g_world = nullptr;
}

}  // namespace ql::test
