/*
 * Keeps the platform view of each open window. Open builds a view, has the native layer create its
 * top-level window, links it at the head of a module-wide list and locks the Window object.
 * Destroy undoes this in a fixed order and deletes the view. Each view keeps its panes in creation
 * order in allPanes_. That list gives the Tab order, hit-testing (walked from the end) and logical
 * parents. A module-wide application focus follows the focus pane of the active view. SetActive,
 * SetFocusPane, ForgetPane and DestroyPanes each clear or move it, so it never names a pane of a
 * window that no longer holds the focus.
 */
#include "ui/view_window.h"

#include "core/object.h"
#include "quillon/entrypoints/objects.h"
#include "startup/application/main_loop.h"
#include "ui/dialog_list.h"
#include "ui/frames.h"

namespace ql::ui {
namespace {

// Head of the open-window list, linked through nextOpen_; Open pushes at the front, so the newest
// view comes first.
RuntimeViewWindow* g_firstOpen = nullptr;
// The pane holding the application's focus, always a pane of the active window or nil; compared
// against Root() to tell which window owns it.
Pane* g_applicationFocus = nullptr;

// Edges may touch: a rectangle equal to the outer one counts as inside.
bool RectInside(const Rect16& inner, const Rect16& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

native::Box BoxOf(const Rect16& r) { return native::Box{r.left, r.top, r.right, r.bottom}; }

// Owned and tool windows get an owner chosen when they are created.
native::Handle ChooseOwner(const FrameInfo& frame) {
  // Only owned and tool frames get an owner; for the others the window is created unowned.
  if (!frame.owned && !frame.toolWindow) return nullptr;
  // Tried in order: the first visible dialog, then the MDI frame, then the active view if it is
  // shown and its procedure is 0 or 8; any other active window gives no owner.
  if (!DialogListEmpty()) return FirstVisibleDialog();
  if (native::MdiFrame()) return native::MdiFrame();
  RuntimeViewWindow* active = native::ViewOf(native::ActiveWindow());
  if (active && native::IsShown(active->NativeHandle()) && (active->Procedure() == 0 || active->Procedure() == 8))
    return active->NativeHandle();
  return nullptr;
}

}  // namespace

Pane* ApplicationFocusPane() { return g_applicationFocus; }

RuntimeViewWindow* FirstOpenWindow() { return g_firstOpen; }

// Walks the whole list, so the cost grows with the number of open views.
size_t OpenWindowCount() {
  size_t n = 0;
  for (RuntimeViewWindow* v = g_firstOpen; v; v = v->NextOpen()) ++n;
  return n;
}

RuntimeViewWindow::RuntimeViewWindow(RuntimeObject* window) : window_(window) {}

RuntimeViewWindow::~RuntimeViewWindow() = default;

// A nil window gives nil without creating anything; otherwise the view is listed, locked and
// stored in w->view in that order after the native window is requested.
RuntimeViewWindow* RuntimeViewWindow::Open(RuntimeObject* window) {
  if (!window) return nullptr;
  WindowObject* w = AsWindow(window);
  const FrameInfo& frame = FrameOf(w->frame);
  auto* view = new RuntimeViewWindow(window);
  // The view is the root of its own pane tree.
  view->root_ = view;
  view->procedure_ = frame.procedure;
  // An MDI child frame only becomes one when an MDI client exists; otherwise it opens as an
  // ordinary top-level window.
  view->mdiChild_ = frame.mdiChild && native::MdiClient() != nullptr;
  // bounds_ is local to the view: origin 0,0, with height and width taken from the window's screen
  // bounds, e.g. bounds 100,50 to 300,200 give a 150-high, 200-wide box.
  view->bounds_ = Rect16{0, 0, static_cast<int16_t>(w->bounds.bottom - w->bounds.top),
                         static_cast<int16_t>(w->bounds.right - w->bounds.left)};

  native::TopLevelSpec plan;
  plan.title = w->title;
  plan.style = WindowStyle(frame, w->closeBox, w->growIcon, w->zoomIcon);
  plan.exStyle = frame.exStyle;
  plan.content = BoxOf(w->bounds);
  plan.owner = ChooseOwner(frame);
  plan.mdiChild = view->mdiChild_;
  plan.view = view;
  view->native_ = native::CreateTopLevel(plan);
  // Dialog procedures join the dialog list only when the native window exists.
  if (view->native_ && IsDialogProcedure(view->procedure_)) EnterDialog(view->native_);

  view->nextOpen_ = g_firstOpen;
  g_firstOpen = view;
  // The one reference the view holds; ForgetWindow releases it.
  RuntimeLockObject(window);
  w->view = view;
  return view;
}

void RuntimeViewWindow::DestroyPanes() {
  DestroyChildren();
  focusPane_ = trackingPane_ = nullptr;
  // The application focus is dropped only when it lies in this window; a pane of another window
  // keeps it.
  if (g_applicationFocus && g_applicationFocus->Root() == this) g_applicationFocus = nullptr;
}

void RuntimeViewWindow::ForgetWindow() {
  // Idempotent: a second call does nothing once window_ is nil.
  if (!window_) return;
  // window->view is cleared only if it still points to this view.
  if (Window()->view == this) Window()->view = nullptr;
  RuntimeObject* window = window_;
  // window_ is cleared before the unlock, so anything the unlock runs sees a view that has no
  // window.
  window_ = nullptr;
  RuntimeUnlockObject(window);
}

void RuntimeViewWindow::LeaveOpenList() {
  // Unlinks through a pointer to each link, so removing the head needs no special case; a view not
  // in the list is left alone and NoteWindowClosed is not called.
  for (RuntimeViewWindow** link = &g_firstOpen; *link; link = &(*link)->nextOpen_)
    if (*link == this) {
      *link = nextOpen_;
      nextOpen_ = nullptr;
      NoteWindowClosed();  // a wait of the loop that began with it open may need ending
      return;
    }
}

// Teardown order: panes, shortcuts and the open list go first, then the tool tips and the native
// window. The window reference is dropped after that, and delete this is last, so nothing may use
// the view after this call.
void RuntimeViewWindow::Destroy() {
  DestroyPanes();
  RemoveShortcutsOf(static_cast<ShortcutTarget*>(this));
  LeaveOpenList();
  native::Destroy(toolTips_);
  toolTips_ = nullptr;
  if (native_) {
    // Procedure 10 windows are hidden before being destroyed.
    if (procedure_ == 10) native::Show(native_, native::ShowCommand::Hide);
    RemoveDialog(native_);
    native::DestroyTopLevel(native_, mdiChild_);
    native_ = nullptr;
  }
  ForgetWindow();
  delete this;
}

// The tool-tip window is created lazily, and never for a nil or empty first tag; once it exists,
// later tags, empty ones included, are passed on to it.
void RuntimeViewWindow::ShowHelpTag(native::Handle paneWindow, RuntimeString* text) {
  if (!paneWindow || !native_) return;
  if (!toolTips_) {
    if (!text || StringLength(text) == 0) return;
    toolTips_ = native::NewToolTips(native_);
    if (!toolTips_) return;
  }
  native::SetToolTip(toolTips_, paneWindow, text);
}

void RuntimeViewWindow::SetActive(bool active) {
  active_ = active;
  if (active) {
    // Tool windows (procedure 1) do not take the application focus on activation.
    if (procedure_ != 1) g_applicationFocus = focusPane_;
  } else if (g_applicationFocus && g_applicationFocus->Root() == this) {
    g_applicationFocus = nullptr;
  }
}

void RuntimeViewWindow::SetFocusPane(Pane* pane) {
  // Re-focusing the current pane fires no events; it only re-asserts the application focus while
  // active.
  if (pane == focusPane_) {
    if (active_) g_applicationFocus = pane;
    return;
  }
  Pane* old = focusPane_;
  focusPane_ = pane;
  // The application focus follows when the window is active, or when it already held a pane of
  // this window, so a pane change in a deactivating window does not leave a stale pointer.
  if (active_ || (g_applicationFocus && g_applicationFocus->Root() == this)) g_applicationFocus = pane;
  // The system's focus follows only in the active window: focusing a window
  // of another would activate it.
  if (active_) {
    if (pane && pane->NativeHandle()) native::Focus(pane->NativeHandle());
    else if (!pane && old && native::FocusedWindow() == old->NativeHandle()) native::Focus(native_);
  }
  if (old) old->LostFocus();
  // The old pane's handler may have moved the focus on again.
  if (pane && focusPane_ == pane) pane->GotFocus();
}

// Indexes run in creation order. If focusPane_ appears more than once, its last index counts. The
// current pane itself is never returned. Example with four panes, all accepting, current index 1:
// Next tries 2, 3, 0; Previous tries 0, 3, 2. With no current pane, Next gives the first accepting
// pane and Previous the last.
Pane* RuntimeViewWindow::FocusCandidate(FocusDirection direction) const {
  const size_t n = allPanes_.Count();
  size_t current = n;
  for (size_t i = 0; i < n; ++i)
    if (allPanes_[i] == focusPane_) current = i;
  if (direction == FocusDirection::Next) {
    if (current == n) {
      for (size_t i = 0; i < n; ++i)
        if (allPanes_[i]->AcceptsFocus()) return allPanes_[i];
      return nullptr;
    }
    // Steps 1 to n-1 wrap round with the modulus, skipping the current pane.
    for (size_t step = 1; step < n; ++step) {
      Pane* p = allPanes_[(current + step) % n];
      if (p->AcceptsFocus()) return p;
    }
    return nullptr;
  }
  if (current == n) {
    for (size_t i = n; i-- > 0;)
      if (allPanes_[i]->AcceptsFocus()) return allPanes_[i];
    return nullptr;
  }
  // Previous: first the panes before the current one, nearest first, then from the end back down
  // to just after it.
  for (size_t i = current; i-- > 0;)
    if (allPanes_[i]->AcceptsFocus()) return allPanes_[i];
  for (size_t i = n; i-- > current + 1;)
    if (allPanes_[i]->AcceptsFocus()) return allPanes_[i];
  return nullptr;
}

void RuntimeViewWindow::MoveFocus(FocusDirection direction) {
  if (Pane* next = FocusCandidate(direction)) SetFocusPane(next);
}

// Later panes are taken as lying on top. When `above` is found, the search starts just below its
// index; when it is nil or not in the list, it starts at the last pane.
Pane* RuntimeViewWindow::PaneAtPoint(int32_t x, int32_t y, const Pane* above) const {
  size_t i = allPanes_.Count();
  if (above)
    for (size_t j = 0; j < allPanes_.Count(); ++j)
      if (allPanes_[j] == above) i = j;
  while (i-- > 0) {
    Pane* p = allPanes_[i];
    if (!p->Showing() || !p->Enabled()) continue;
    // A pane with a sink is hit-tested by the sink's bounds; right and bottom edges are exclusive.
    const Rect16 r = p->Sink() ? p->Sink()->Bounds() : p->Bounds();
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return p;
  }
  return nullptr;
}

void RuntimeViewWindow::SetBackgroundColour(uint32_t colourRef, bool use) {
  backColour_ = colourRef;
  hasBackColour_ = use;
}

// Removes only the first occurrence, then clears every pointer to the pane (focus, tracking,
// application focus) so none dangles.
void RuntimeViewWindow::ForgetPane(Pane* pane) {
  for (size_t i = 0; i < allPanes_.Count(); ++i)
    if (allPanes_[i] == pane) {
      allPanes_.RemoveAt(i);
      break;
    }
  if (focusPane_ == pane) focusPane_ = nullptr;
  if (trackingPane_ == pane) trackingPane_ = nullptr;
  if (g_applicationFocus == pane) g_applicationFocus = nullptr;
}

// The native parent of a pane created under the root: the last direct child
// that claims it and contains it, else the last visible and enabled
// container that contains it, else the root. A control joining a built
// window is tested one pixel larger to the left and top.
Pane* RuntimeViewWindow::NativeParentFor(const Rect16& bounds, uint32_t style) const {
  Rect16 test = bounds;
  if (Window() && Window()->controlsBuilt) {
    --test.left;
    --test.top;
  }
  // The last matching child wins, because each later match overwrites found.
  Pane* found = nullptr;
  for (size_t i = 0; i < ChildCount(); ++i) {
    Pane* c = Child(i);
    if (c->ClaimsChild(test, style) && RectInside(test, c->Bounds())) found = c;
  }
  if (found) return found;
  for (size_t i = 0; i < ChildCount(); ++i) {
    Pane* c = Child(i);
    if (c->Visible() && c->Enabled() && c->IsContainer() && RectInside(test, c->Bounds())) found = c;
  }
  // The method is const but returns the root as a mutable pane.
  return found ? found : const_cast<RuntimeViewWindow*>(this);
}

// The logical parent: the last pane of the window that claims the new one.
Pane* RuntimeViewWindow::LogicalParentFor(const Rect16& bounds, uint32_t style) const {
  // Searched from the newest pane back, so the most recently created claimant is chosen; the
  // bounds are not grown here.
  for (size_t i = allPanes_.Count(); i-- > 0;)
    if (allPanes_[i]->ClaimsChild(bounds, style)) return allPanes_[i];
  return const_cast<RuntimeViewWindow*>(this);
}

}  // namespace ql::ui
