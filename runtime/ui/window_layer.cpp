/*
 * Plugs the UI layer into startup and the main loop. InstallWindowLayer copies the current
 * initialisation slots and loop hooks, points some of their fields at the functions here and
 * installs them back, so any other fields keep their values. The hooks cover the idle pass, key
 * pre-translation, mouse capture and tracking, closing windows at quit, MDI mode, and input that
 * arrives while a calculation runs. The colour slot reads the system colours once into a table
 * that StandardColourOf serves, and SetDeferredUpdateRunner can set or clear the deferred-update
 * runner at any time.
 */
#include "ui/window_layer.h"

#include "core/array.h"
#include "quillon/entrypoints/objects.h"
#include "startup/image/image_options.h"
#include "startup/application/main_loop.h"
#include "startup/process/runtime_init.h"
#include "ui/keys.h"
#include "ui/native.h"
#include "ui/pane.h"
#include "ui/shortcuts.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui/window_messages.h"

namespace ql::ui {
namespace {

constexpr TextStyle kDefaultTextStyle{"System", 10, false, false, false};
// Entry i supplies the system colour cached under StandardColour index i.
constexpr int32_t kSystemColourIndex[] = {kColourButtonFace, kColourButtonShadow, kColourButtonHighlight, kColourWindow,
                                          kColourWindowText};

uint32_t g_standardColours[static_cast<int>(StandardColour::Count)];
void (*g_deferredUpdates)() = nullptr;

// Takes one snapshot of the system colours; a later change of system colours shows only if this
// runs again.
void SetUpColoursAndTextStyle() {
  for (int i = 0; i < static_cast<int>(StandardColour::Count); ++i)
    g_standardColours[i] = RgbOf(native::SystemColour(kSystemColourIndex[i]));
}

// --- Main loop hooks ---

bool PreTranslateKey(const LoopMessage& m) {
  // With Alt held, the window's keyboard cues are shown before the key is handled.
  const uint32_t modifiers = native::ModifiersOfMessage();
  if (modifiers & kModifierAlt) native::ShowKeyboardCues(m.window);
  // Bit 24 of a key message's lParam is the extended-key flag.
  const bool extended = (static_cast<uintptr_t>(m.lParam) >> 24) & 1;
  return PreTranslateKeyDown(native::ViewContaining(m.window), static_cast<uint32_t>(m.wParam), extended, modifiers);
}

// A key press waiting while a calculation runs: the shortcut of a quit item
// quits; a key that would push the button whose Action runs the calculation
// is refused, as a disabled button would refuse it.
PendingInput PendingKey(const LoopMessage& m) {
  const uint32_t key = static_cast<uint32_t>(m.wParam);
  const uint32_t modifiers = native::ModifiersOfMessage();
  if (ShortcutQuits(key, modifiers)) return PendingInput::Quits;
  const bool extended = (static_cast<uintptr_t>(m.lParam) >> 24) & 1;
  if (KeyPressesBusyButton(native::ViewContaining(m.window), key, extended, modifiers)) return PendingInput::Refused;
  return PendingInput::Waits;
}

// A left press, release or double click on that button.
bool ClicksBusyButton(const LoopMessage& m) {
  // Relies on the left-button messages forming one range, from button down to double click.
  if (m.message < kMessageLeftButtonDown || m.message > kMessageLeftButtonDoubleClick) return false;
  Pane* pane = native::PaneOf(m.window);
  return pane && pane->IsPushButton() && pane->ActionRunning();
}

PendingInput PendingInputOf(const LoopMessage& m) {
  // Key-down and system-key-down messages follow the key rules; any other input is refused only
  // when it clicks the busy button, and otherwise waits.
  if (m.message == platform::kMessageFirstKey || m.message == platform::kMessageSysKeyDown) return PendingKey(m);
  return ClicksBusyButton(m) ? PendingInput::Refused : PendingInput::Waits;
}

// Returns the first tracking view in open-list order; the mouse counts as captured while any view
// tracks.
RuntimeViewWindow* TrackingView() {
  for (RuntimeViewWindow* v = FirstOpenWindow(); v; v = v->NextOpen())
    if (v->Tracking()) return v;
  return nullptr;
}

bool MouseCaptured() { return TrackingView() != nullptr; }

void TrackMouseNow() {
  RuntimeViewWindow* view = TrackingView();
  if (!view) return;
  // Checks the right button when tracking began with it, and the left button otherwise.
  TrackMouse(view, native::CursorPosition(), native::MouseButtonDown(view->TrackingButton() == MouseButton::Right));
}

void RunDeferredUpdates() {
  if (g_deferredUpdates) g_deferredUpdates();
}

void FocusedPaneIdle() {
  if (Pane* pane = ApplicationFocusPane()) {
    PaneLock lock(pane);
    pane->Idle();
  }
}

bool AnyWindowOpen() { return FirstOpenWindow() != nullptr; }

// Returns false only when nothing is open. A view without a window object just leaves the open
// list, so repeated calls still make progress.
bool CloseFirstOpenWindow() {
  RuntimeViewWindow* view = FirstOpenWindow();
  if (!view) return false;
  if (RuntimeObject* window = view->WindowRef()) CloseWindowView(window);
  else view->LeaveOpenList();
  return true;
}

// The runtime windows in the system's order, each held.
void CollectDocumentWindow(native::Handle h, void* context) {
  if (RuntimeViewWindow* view = native::ViewOf(h))
    if (RuntimeObject* w = view->WindowRef()) {
      RuntimeLockObject(w);
      static_cast<Array<RuntimeObject*>*>(context)->Append(w);
    }
}

bool AnyDocumentWindowCancelsClose() {
  Array<RuntimeObject*> windows;
  native::ForEachTopLevel(CollectDocumentWindow, &windows);
  bool cancelled = false;
  for (RuntimeObject* w : windows) {
    // No window is asked after the first one that cancels, but every window is still unlocked;
    // windows whose view is gone are not asked.
    if (!cancelled && AsWindow(w)->view && WindowCancelsClose(w)) cancelled = true;
    RuntimeUnlockObject(w);
  }
  return cancelled;
}

void CloseDocumentWindows() {
  Array<RuntimeObject*> windows;
  native::ForEachTopLevel(CollectDocumentWindow, &windows);
  for (RuntimeObject* w : windows) {
    // Windows close in the order the system lists its top-level windows.
    CloseWindowView(w);
    RuntimeUnlockObject(w);
  }
}

// MDI mode means that an MDI client window exists.
bool MdiMode() { return native::MdiClient() != nullptr; }

bool TranslateMdiAccelerator(const LoopMessage& m) {
  return native::TranslateMdiAccelerator(m.window, m.message, m.wParam, m.lParam);
}

// RuntimeInit in MDI mode: the frame, titled with the image's MDI title.
void CreateMdiFrame() { native::CreateMdiFrame(CurrentImageOptions().mdiTitle.get()); }

}  // namespace

void InstallWindowLayer() {
  InitialisationSlots slots = CurrentInitialisationSlots();
  slots.registerWindowClasses = native::RegisterWindowClasses;
  slots.setUpColoursAndTextStyle = SetUpColoursAndTextStyle;
  slots.createMdiFrame = CreateMdiFrame;
  InstallInitialisationSlots(slots);

  WindowLayerHooks hooks = CurrentWindowLayerHooks();
  hooks.idlePass = RunIdlePass;
  hooks.preTranslateKey = PreTranslateKey;
  hooks.trackMouse = TrackMouseNow;
  hooks.mouseCaptured = MouseCaptured;
  hooks.runDeferredUpdates = RunDeferredUpdates;
  hooks.focusedPaneIdle = FocusedPaneIdle;
  hooks.anyWindowOpen = AnyWindowOpen;
  hooks.closeFirstOpenWindow = CloseFirstOpenWindow;
  hooks.anyDocumentWindowCancelsClose = AnyDocumentWindowCancelsClose;
  hooks.closeDocumentWindows = CloseDocumentWindows;
  hooks.mdiMode = MdiMode;
  hooks.translateMdiAccelerator = TranslateMdiAccelerator;
  hooks.showPendingMdiFrame = native::ShowPendingMdiFrame;
  hooks.pendingInput = PendingInputOf;
  InstallWindowLayerHooks(hooks);
}

// Passing null turns deferred updates off.
void SetDeferredUpdateRunner(void (*run)()) { g_deferredUpdates = run; }

const TextStyle& DefaultTextStyle() { return kDefaultTextStyle; }

// Returns 0 until SetUpColoursAndTextStyle has filled the zero-initialised table.
uint32_t StandardColourOf(StandardColour colour) { return g_standardColours[static_cast<int>(colour)]; }

}  // namespace ql::ui
