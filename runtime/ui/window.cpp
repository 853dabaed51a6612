// Creating a window in its fixed order, controls and menu handlers entering
// it, implicit instances and the window's constructor.
#include "ui/window.h"

#include <stdio.h>

#include "core/assertion.h"
#include "core/class_lookup.h"
#include "core/exception.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/windows.h"
#include "startup/application/application.h"
#include "startup/application/main_loop.h"
#include "ui/control_panes.h"
#include "ui/events.h"
#include "ui/frames.h"
#include "ui/menu_hooks.h"
#include "ui/pane_child.h"

namespace ql::ui {
namespace {

// Source tag that JoinBuiltWindow passes to QL_CHECK; the entry points further down pass the same
// text as a literal.
constexpr const char kSource[] = "runctl";

// Created on first use by ImplicitWindows. A key mapped to nil means RuntimeGetImplicitWindow has
// been asked for that class but no window has claimed it yet. A non-nil value holds the one
// reference taken in ClaimImplicitInstance, which ForgetImplicitInstance drops.
StringMap<RuntimeObject>* g_implicitWindows = nullptr;  // class name -> window (one reference) or nil

// --- Calls that run inside the loop's guard until the loop runs ---

struct GuardedCall {
  // Packs the function and its object so both travel through the single intptr_t argument that
  // RunProtected takes; CallGuarded keeps the struct on its own stack frame.
  void (*function)(RuntimeObject*);
  RuntimeObject* object;
};

// Holds a reference on the object through ObjectRef while the function runs.
void RunGuardedCall(intptr_t argument) {
  const GuardedCall* call = reinterpret_cast<const GuardedCall*>(argument);
  ObjectRef hold = ObjectRef::Retain(call->object);
  call->function(call->object);
}

// A nil function or object does nothing, so callers such as FireGuarded may pass an empty handler
// slot. Once the main loop runs the call is made directly; before that it goes through
// RunProtected.
void CallGuarded(void (*function)(RuntimeObject*), RuntimeObject* object) {
  if (!function || !object) return;
  GuardedCall call{function, object};
  if (MainLoopRunning()) RunGuardedCall(reinterpret_cast<intptr_t>(&call));
  else RunProtected(RunGuardedCall, reinterpret_cast<intptr_t>(&call));
}

// --- Implicit instances ---

StringMap<RuntimeObject>& ImplicitWindows() {
  // The table is created here on demand and is not deleted in this file.
  if (!g_implicitWindows) g_implicitWindows = new StringMap<RuntimeObject>;
  return *g_implicitWindows;
}

// Claims only when the class name is already a key, meaning someone asked for the implicit
// instance, and its value is still nil. The table then keeps one lock on the window.
void ClaimImplicitInstance(RuntimeObject* window) {
  RuntimeString* name = window->cls ? window->cls->name : nullptr;
  if (!g_implicitWindows || !name || !g_implicitWindows->Contains(name)) return;
  // A second window of the same class does not replace the first one claimed.
  if (g_implicitWindows->Find(name)) return;
  RuntimeLockObject(window);
  g_implicitWindows->Set(name, window);
}

// --- Steps of creation ---

void CreateTables(WindowObject* w) {
  // WindowAddControl and WindowAddMenuHandler also create these tables lazily; this makes sure
  // both exist before the view opens.
  if (!w->controls) w->controls = new StringMap<RuntimeObject>;
  if (!w->menuHandlers) w->menuHandlers = new StringMap<RuntimeObject>;
}

// Objects whose Layout slot is empty are skipped.
void LayOutPaneChild(RuntimeObject* o) {
  if (auto layout = reinterpret_cast<void (*)(RuntimeObject*)>(PaneChildMethod(o, PaneChildSlot::Layout)))
    layout(o);
}

// Step 6 of the view's creation: every _PaneChild of the table gets its
// _Layout (the design-time values).
void LayOutControls(RuntimeObject* window) {
  // Uses WhileClosing::Stop, whereas WindowDefaultConstructor walks the table with
  // WhileClosing::Continue.
  ForEachTableObject(window, WhileClosing::Stop, [](RuntimeObject* o) {
    if (ImplementsPaneChild(o)) CallGuarded(LayOutPaneChild, o);
  });
}

// Runs after LayOutControls in OpenView, so each control's pane is built from the values its
// layout has already set.
void BuildPanes(RuntimeObject* window) {
  ForEachTableObject(window, WhileClosing::Stop, [](RuntimeObject* o) {
    if (IsControl(o)) CallGuarded(BuildControlPane, o);
  });
}

// These wrappers give each event the void(*)(RuntimeObject*) shape that CallGuarded requires.
void FireLayout(RuntimeObject* w) { FireEvent(w, WindowEvent::Layout); }
void FireCreateControls(RuntimeObject* w) { FireEvent(w, WindowEvent::CreateControls); }
void FireSetupBindings(RuntimeObject* w) { FireEvent(w, WindowEvent::SetupBindings); }
void FireWindowOpen(RuntimeObject* w) { FireEvent(w, WindowEvent::Open); }
void FireControlOpen(RuntimeObject* c) { FireEvent(c, ControlEvent::Open); }

// The view and everything that happens with it, in order.
void OpenView(RuntimeObject* window) {
  WindowObject* w = AsWindow(window);
  RuntimeViewWindow* view = RuntimeViewWindow::Open(window);
  if (!view) return;
  PaneLock hold(view);  // a handler may close the window while it is built
  if (auto attach = CurrentMenuHooks().attachMenuBar; attach && w->menuBar) attach(window);
  // A window that is not visible clears its shown flag before any controls are created.
  if (!w->visible) view->SetShownFlag(false);
  CallGuarded(FireCreateControls, window);
  // Each handler group is followed by a closing check, because a handler may close the window and
  // the later steps would then work on a view that is closing.
  if (view->Closing()) return;
  LayOutControls(window);
  // The flag is set between layout and pane building. From here on, WindowAddControl sends new
  // controls through JoinBuiltWindow.
  w->controlsBuilt = 1;
  BuildPanes(window);
  if (view->Closing()) return;
  if (w->hasBackColor) {
    // backColor is cast to uint32_t for ColourRefOf, and the view is invalidated so the new
    // background gets painted.
    view->SetBackgroundColour(ColourRefOf(static_cast<uint32_t>(w->backColor)), true);
    native::Invalidate(view->NativeHandle(), nullptr, true);
  }
  view->SetToolTips(w->balloonHelp, nullptr);
  // A design-time full-screen request is applied through the FullScreen property setter, with
  // index 0.
  if (w->fullScreenAtOpen) windowFullScreenSetter(window, 0, true);
  CallGuarded(FireSetupBindings, window);
  if (view->Closing()) return;
  // Only a visible window gets this final invalidate.
  if (w->visible) native::Invalidate(view->NativeHandle(), nullptr, true);
}

// Tab panels and page panels show the controls of their current page.
void RunPagePass(RuntimeObject* window) {
  // The class is looked up by name on each pass; ClassDescendsFrom keeps only page-panel controls
  // that have a pane.
  RuntimeClass* pagePanel = LookupClass("PagePanel");  // the controls layer's class
  ForEachTableObject(window, WhileClosing::Stop, [&](RuntimeObject* o) {
    Pane* pane = IsControl(o) ? AsControl(o)->pane : nullptr;
    // Writing back the current page re-applies which children are shown without changing the
    // selection.
    if (pane && ClassDescendsFrom(o->cls, pagePanel)) pane->SetPageShown(pane->PageShown());
  });
}

// --- Controls entering a window ---

String ControlKey(RuntimeObject* window, RuntimeObject* control) {
  // The key is the class name, with "$index" appended for array members. For example, index 2 of
  // class PushButton1 gives "PushButton1$2", while index -1 gives just "PushButton1". A
  // non-control asks its Index slot, and if it has neither, the index stays -1.
  int32_t index = -1;
  if (IsControl(control)) {
    index = AsControl(control)->index;
    // Making the key also records the window's view on the control.
    AsControl(control)->windowView = AsWindow(window)->view;
  } else if (auto indexOf = reinterpret_cast<int32_t (*)(RuntimeObject*)>(PaneChildMethod(control, PaneChildSlot::Index))) {
    index = indexOf(control);
  }
  String name = String::Retain(control->cls->name);
  if (index < 0) return name;
  // Sixteen bytes hold "$", any int32_t in decimal (at most 11 characters), and the terminating
  // NUL.
  char suffix[16];
  snprintf(suffix, sizeof suffix, "$%d", index);
  String tail = NewStringFromCText(suffix);
  return ConcatStrings(name.get(), tail.get());
}

// A new member of a control array sits in the container of the members
// already there, and takes the container's disabled state.
void JoinArrayContainer(RuntimeObject* window, RuntimeObject* control) {
  // Only array members (index 0 or more) that already have a pane take part.
  Pane* pane = ControlPane(control);
  if (!pane || AsControl(control)->index < 0) return;
  Pane* container = nullptr;
  ForEachTableEntry(window, [&](RuntimeObject* o) {
    // The search takes the first other array member of the same class whose pane has a parent
    // other than the root; that parent becomes the container.
    if (container || o == control || !IsControl(o) || o->cls != control->cls || AsControl(o)->index < 0) return;
    Pane* member = AsControl(o)->pane;
    if (member && member->Parent() && member->Parent() != member->Root()) container = member->Parent();
  });
  if (!container) return;
  pane->MoveUnder(container);
  if (!container->Enabled()) pane->SetEnabled(false);
}

// Step 3 of WindowAddControl: a control joining a window that is built.
void JoinBuiltWindow(RuntimeObject* window, RuntimeObject* control) {
  // If the check fails the control is left in the table but not laid out. The steps that follow
  // mirror OpenView: layout, then pane, then array container, then page pass, then Open, then
  // showing.
  if (!QL_CHECK(ImplementsPaneChild(control), kSource, 622, "paneChild")) return;
  CallGuarded(LayOutPaneChild, control);
  if (!IsControl(control)) return;
  CallGuarded(BuildControlPane, control);
  JoinArrayContainer(window, control);
  RunPagePass(window);  // a control on a page that is not selected starts hidden
  CallGuarded(FireControlOpen, control);
  // The pane is shown only after the Open event, and only when the control's visible flag is set.
  if (Pane* pane = ControlPane(control); pane && AsControl(control)->visible) pane->SetVisible(true);
}

}  // namespace

WindowObject* WindowReceiver(RuntimeObject* window) {
  // A nil receiver raises the exception and still returns nullptr, so callers must test the
  // result.
  if (!window) RaiseNilObjectException();
  return window ? AsWindow(window) : nullptr;
}

void FireGuarded(RuntimeObject* object, int32_t slot) {
  // The handler comes from the object's event slot; an empty slot is a no-op through CallGuarded.
  CallGuarded(reinterpret_cast<void (*)(RuntimeObject*)>(EventHandlerAt(object, slot)), object);
}

// The order matters. Claiming the implicit instance comes first, so handlers can look this window
// up. The Layout event runs before the bounds are placed, so values its handlers set feed the
// placement. Then come the tables and the view, and the page pass runs only if a view exists.
void RuntimeCreateWindow(RuntimeObject* window) {
  WindowObject* w = AsWindow(window);
  ClaimImplicitInstance(window);
  CallGuarded(FireLayout, window);
  const FrameInfo& frame = FrameOf(w->frame);
  // A placement of 0 falls back to the frame's default placement.
  w->bounds = ApplyPlacement(w->bounds, w->placement ? w->placement : frame.defaultPlacement, native::SystemMetrics());
  // The reference and restore bounds both start equal to the placed bounds.
  w->referenceBounds = w->restoreBounds = w->bounds;
  CreateTables(w);
  OpenView(window);
  if (w->view) RunPagePass(window);
}

// The pointer is cleared before any handler is unlocked. One lock is dropped per handler, matching
// the one taken in WindowAddMenuHandler.
void ReleaseMenuHandlerTable(StringMap<RuntimeObject>** table) {
  StringMap<RuntimeObject>* handlers = *table;
  *table = nullptr;
  if (!handlers) return;
  handlers->ForEach([](RuntimeString*, RuntimeObject* handler) { RuntimeUnlockObject(handler); });
  delete handlers;
}

// Each entry is locked, so the objects stay alive while the caller walks the copy even if the
// table changes; pair this with ReleaseSnapshot.
void SnapshotControlTable(RuntimeObject* window, Array<RuntimeObject*>* out) {
  ForEachTableEntry(window, [&](RuntimeObject* o) {
    RuntimeLockObject(o);
    out->Append(o);
  });
}

// Drops the lock SnapshotControlTable took on each object, then empties the array so it can be
// reused.
void ReleaseSnapshot(Array<RuntimeObject*>* snapshot) {
  for (RuntimeObject* o : *snapshot) RuntimeUnlockObject(o);
  snapshot->Clear();
}

// A nil window, or a window with no view, counts as closing.
bool ViewClosing(RuntimeObject* window) {
  RuntimeViewWindow* view = window ? AsWindow(window)->view : nullptr;
  return !view || view->Closing();
}

}  // namespace ql::ui

using namespace ql;
using namespace ql::ui;

// Links the new object to the window according to its kind, checking in this order: a control gets
// its window fields, a _PaneChild gets its SetWindow method, and a menu-bar installer gets the
// window's current menu bar. A nil window returns the object unlinked.
QL_ENTRY RuntimeObject* WindowAllocateObject(RuntimeObject* window, RuntimeClass* cls) {
  RuntimeObject* o = RuntimeNewObject(cls);
  if (!o || !window) return o;
  if (IsControl(o)) {
    AsControl(o)->window = window;
    AsControl(o)->inWindow = 1;
  } else if (auto setWindow = reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(
                 PaneChildMethod(o, PaneChildSlot::SetWindow))) {
    setWindow(o, window);
  } else if (auto install = reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(MenuBarInstallerMethod(o))) {
    install(o, AsWindow(window)->menuBar);
  }
  return o;
}

// The table keeps exactly one lock per control. Adding the same control twice locks and then
// unlocks it, leaving one lock. A different control under the same key releases the one it
// replaces.
QL_ENTRY void WindowAddControl(RuntimeObject* window, RuntimeObject* control) {
  if (!QL_CHECK(window != nullptr, "runctl", 560, "self")) return;
  WindowObject* w = AsWindow(window);
  if (control) {
    if (!QL_CHECK(control->cls != nullptr, "runctl", 562, "obj->classPtr")) return;
    if (!w->controls) w->controls = new StringMap<RuntimeObject>;
    String key = ControlKey(window, control);
    RuntimeLockObject(control);
    RuntimeObject* replaced = w->controls->Set(key.get(), control);
    if (replaced && replaced != control) RuntimeUnlockObject(replaced);
    else if (replaced == control) RuntimeUnlockObject(control);  // the table holds one reference
    // Before the controls are built, OpenView's own passes handle every table entry. After that,
    // the control is joined here while a reference keeps it alive.
    if (w->controlsBuilt) {
      ObjectRef hold = ObjectRef::Retain(control);
      JoinBuiltWindow(window, control);
    }
  }
  // The redraw happens even when the control is nil.
  if (w->view && !w->view->Closing()) native::RedrawNow(w->view->NativeHandle());
}

// A nil handler is ignored without a check. Setting the same handler again locks and then unlocks
// it, so the table still holds one lock.
QL_ENTRY void WindowAddMenuHandler(RuntimeObject* window, RuntimeString* name, RuntimeObject* handler) {
  if (!QL_CHECK(window != nullptr, "runctl", 690, "self") || !QL_CHECK(name != nullptr, "runctl", 691, "name"))
    return;
  if (!handler) return;
  WindowObject* w = AsWindow(window);
  if (!w->menuHandlers) w->menuHandlers = new StringMap<RuntimeObject>;
  if (!QL_CHECK(w->menuHandlers != nullptr, "runctl", 695, "self->mMenuHandlers")) return;
  RuntimeLockObject(handler);
  RuntimeObject* replaced = w->menuHandlers->Set(name, handler);
  if (replaced) RuntimeUnlockObject(replaced);
}

// Every control's Open event fires before the window's Open, and the walk continues even while the
// window is closing. An MDI child that is shown also gets its Activate event.
QL_ENTRY void WindowDefaultConstructor(RuntimeObject* window) {
  if (!WindowReceiver(window)) return;
  ObjectRef hold = ObjectRef::Retain(window);
  ForEachTableObject(window, WhileClosing::Continue, [](RuntimeObject* o) {
    if (IsControl(o)) CallGuarded(FireControlOpen, o);
  });
  CallGuarded(FireWindowOpen, window);
  ApplicationActivated();
  RuntimeViewWindow* view = AsWindow(window)->view;
  if (view && view->IsMdiChild() && view->ShownFlag()) FireGuarded(window, Slot(WindowEvent::Activate));
}

// The first request for a class inserts a nil entry and returns nil, registering interest so the
// next window of that class claims itself. Later requests return the stored value with a lock
// added for the caller. The table is created even when className is nil.
QL_ENTRY RuntimeObject* RuntimeGetImplicitWindow(RuntimeString* className) {
  StringMap<RuntimeObject>& table = ImplicitWindows();
  if (!className) return nullptr;
  if (table.Contains(className)) {
    RuntimeObject* window = table.Find(className);
    RuntimeLockObject(window);
    return window;
  }
  table.Insert(className, nullptr);
  return nullptr;
}

namespace ql::ui {

// The entry is removed only when it maps to this window. Removing the key entirely means a later
// request must register interest again; the table's lock is then dropped.
void ForgetImplicitInstance(RuntimeObject* window) {
  RuntimeString* name = window->cls ? window->cls->name : nullptr;
  if (!g_implicitWindows || !name || g_implicitWindows->Find(name) != window) return;
  g_implicitWindows->Remove(name);
  RuntimeUnlockObject(window);
}

}  // namespace ql::ui
