// Position and size of windows: the geometry rules, the position
// properties, pending geometry and the idle pass, locked controls, full
// screen.
#include "ui/window_geometry.h"

#include <algorithm>

#include "core/array.h"
#include "platform/startup_trace.h"
#include "quillon/entrypoints/windows.h"
#include "ui/control_panes.h"
#include "ui/events.h"
#include "ui/frames.h"
#include "ui/view_window.h"
#include "ui/window.h"

namespace ql::ui {
namespace {

// Saturates instead of wrapping, e.g. 40000 becomes 32767 and -40000 becomes -32768; it is used
// wherever a 32-bit coordinate is narrowed into a Rect16 here.
int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// Rect16 is built here in the order top, left, bottom, right, so the native box's fields are
// reordered into that order, each one clamped to 16 bits.
Rect16 RectOf(const native::Box& b) {
  return Rect16{Clamp16(b.top), Clamp16(b.left), Clamp16(b.bottom), Clamp16(b.right)};
}

// native::Box takes left, top, right, bottom, a different order from Rect16's braced order; the
// int16_t values widen without any clamping.
native::Box BoxOf(const Rect16& r) { return native::Box{r.left, r.top, r.right, r.bottom}; }

// SamePlace compares only the top-left corner and SameSize only width and height, so a rect
// shifted by 10 pixels counts as moved but not as resized.
bool SamePlace(const Rect16& a, const native::Box& b) { return a.left == b.left && a.top == b.top; }
bool SameSize(const Rect16& a, const native::Box& b) {
  return a.right - a.left == b.Width() && a.bottom - a.top == b.Height();
}

// Counts the pane and each of its ancestors, so a pane without a parent has depth 1 and null gives
// 0; the locked-control pass sorts by this value so outer panes come first.
int32_t Depth(const Pane* p) {
  int32_t d = 0;
  for (; p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

// Grows the content bounds outward: the border goes on all four sides, and the caption and menu
// heights go above the top only. E.g. bounds (100,100)-(300,200) with border 3, caption 20 and
// menu 19 give (97,58)-(303,203).
native::Box FrameAround(const WindowObject* w, uint32_t style, bool hasMenu, bool mdi, const native::Metrics& m) {
  // The grow icon selects the sizing-border metrics; without it the dialog-border metrics are
  // used.
  const int32_t bx = w->growIcon ? m.frameX : m.dialogFrameX;
  const int32_t by = w->growIcon ? m.frameY : m.dialogFrameY;
  int32_t caption = m.caption;
  // The small-caption test runs first, so frames 3 and 7 keep a small caption even when the style
  // lacks kStyleCaption.
  if (w->frame == 3 || w->frame == 7) caption = m.smallCaption;
  else if (w->frame == 2 || w->frame == 4 || (style & kStyleCaption) == 0) caption = 0;
  // In MDI mode no menu height is added above the window.
  const int32_t menu = hasMenu && !mdi ? m.menu : 0;
  return native::Box{w->bounds.left - bx, w->bounds.top - by - caption - menu, w->bounds.right + bx,
                     w->bounds.bottom + by};
}

SizeLimits LimitsOf(const WindowObject* w) { return SizeLimits{w->minWidth, w->minHeight, w->maxWidth, w->maxHeight}; }

// The horizontal pass and the vertical pass run independently. For Right, TopRight, Bottom and
// BottomRight, the right edge is clamped against the client's screen left; for the other edges,
// left is moved so that right stays put. For Top, TopLeft, TopRight and Left, top is moved so that
// bottom stays; the rest clamp bottom against the client top.
void ClampSizingRect(SizingEdge edge, const SizeLimits& limits, const SizingFrame& f, native::Box* r) {
  if (!limits.Any()) return;
  // The window is 2*fx wider than its content, and extraY taller: two borders plus the caption and
  // the menu. E.g. fy 4, caption 23 and menu 20 give extraY 51.
  const int32_t fx = f.frameX, fy = f.frameY, extraY = 2 * fy + f.caption + f.menu;
  switch (edge) {
    case SizingEdge::Right:
    case SizingEdge::TopRight:
    case SizingEdge::Bottom:
    case SizingEdge::BottomRight:
      // The maximum is applied first and the minimum second, so a minWidth above maxWidth wins.
      // E.g. clientLeft 200, maxWidth 400 and fx 4 cap right at 604.
      if (limits.maxWidth) r->right = std::min(r->right, f.clientLeft + limits.maxWidth + fx);
      r->right = std::max(r->right, f.clientLeft + limits.minWidth + fx);
      break;
    default:
      // The content width is right - left - 2*fx. E.g. right 900, left 100 and fx 4 give 792; with
      // maxWidth 500, left becomes 900 - 500 - 8 = 392.
      if (limits.maxWidth && r->right - r->left - 2 * fx > limits.maxWidth) r->left = r->right - limits.maxWidth - 2 * fx;
      if (r->right - r->left - 2 * fx < limits.minWidth) r->left = r->right - limits.minWidth - 2 * fx;
      break;
  }
  switch (edge) {
    case SizingEdge::Top:
    case SizingEdge::TopLeft:
    case SizingEdge::TopRight:
    case SizingEdge::Left:
      if (limits.maxHeight && r->bottom - r->top - extraY > limits.maxHeight) r->top = r->bottom - limits.maxHeight - extraY;
      if (r->bottom - r->top - extraY < limits.minHeight) r->top = r->bottom - limits.minHeight - extraY;
      break;
    default:
      // The bottom limit adds a single frame height to the client top, because the caption and
      // menu already lie above clientTop.
      if (limits.maxHeight) r->bottom = std::min(r->bottom, f.clientTop + limits.maxHeight + fy);
      r->bottom = std::max(r->bottom, f.clientTop + limits.minHeight + fy);
      break;
  }
}

// Edges shift only with lockRight or lockBottom; lockLeft or lockTop on its own leaves the rect as
// it is. E.g. left 10, right 110, dW -150 with lockLeft and lockRight: right becomes -40, then
// rises to 10, so the width is 0.
Rect16 LockedBounds(const Rect16& b, bool lockLeft, bool lockTop, bool lockRight, bool lockBottom, int32_t dW,
                    int32_t dH) {
  int32_t left = b.left, top = b.top, right = b.right, bottom = b.bottom;
  if (lockRight) {
    right += dW;
    if (!lockLeft) left += dW;
    right = std::max(right, left);
  }
  if (lockBottom) {
    bottom += dH;
    if (!lockTop) top += dH;
    bottom = std::max(bottom, top);
  }
  // The sums stay in 32 bits, and clamping happens only here at the end.
  return Rect16{Clamp16(top), Clamp16(left), Clamp16(bottom), Clamp16(right)};
}

// The slot is copied and then cleared before any native call or event, so a request made while
// this runs starts from an empty slot. The placement happens only when a pending aspect really
// differs from the current client box. E.g. a move request with the same top-left but a new size,
// and no resize pending, places nothing.
void ApplyPendingGeometry(RuntimeViewWindow* view) {
  PendingGeometry& p = view->Pending();
  if (!p.movePending && !p.resizePending) return;
  const PendingGeometry wanted = p;
  p = PendingGeometry{};
  const native::Box current = native::ClientBox(view->NativeHandle());
  const bool moved = !SamePlace(wanted.rect, current);
  const bool resized = !SameSize(wanted.rect, current);
  if ((moved && wanted.movePending) || (resized && wanted.resizePending))
    native::PlaceClientArea(view->NativeHandle(), BoxOf(wanted.rect));
  // Once the window was activated, WM_MOVE and WM_SIZE fire the events.
  if (view->FirstActivationSeen()) return;
  PaneLock hold(view);
  if (moved && wanted.wantMoved) FireEvent(view->WindowRef(), WindowEvent::Moved);
  // Closing is checked again after Moved because that event's handler runs in between.
  if (!view->Closing() && resized && wanted.wantResized) FireEvent(view->WindowRef(), WindowEvent::Resized);
}

// Every open view is locked and collected before any of them is processed, and each one is
// unlocked after its turn, whether it is closing or not.
void RunIdlePass() {
  Array<RuntimeViewWindow*> views;
  for (RuntimeViewWindow* v = FirstOpenWindow(); v; v = v->NextOpen()) {
    v->Lock();
    views.Append(v);
  }
  for (RuntimeViewWindow* v : views) {
    if (!v->Closing()) {
      ApplyPendingGeometry(v);
      // A view flagged as shown but not yet visible natively is shown after its pending geometry
      // is applied, so it appears at the requested place, with its panes shown first.
      if (!v->Closing() && v->ShownFlag() && v->NativeHandle() && !native::IsShown(v->NativeHandle())) {
        v->ShowPanesNatively();
        native::Show(v->NativeHandle(), native::ShowCommand::Show);
        platform::MarkStartup(platform::StartupMark::WindowShown);
      }
    }
    v->Unlock();
  }
}

// dW and dH are the size change since the last call. E.g. a width of 400 at the reference and 460
// now gives dW 60. The reference is updated before the early return, so each call measures from
// the previous one.
void MoveLockedControls(RuntimeObject* window) {
  WindowObject* w = AsWindow(window);
  const int32_t dW = (w->bounds.right - w->bounds.left) - (w->referenceBounds.right - w->referenceBounds.left);
  const int32_t dH = (w->bounds.bottom - w->bounds.top) - (w->referenceBounds.bottom - w->referenceBounds.top);
  w->referenceBounds = w->bounds;
  if (dW == 0 && dH == 0) return;
  // New bounds of the locked controls first, then the contents of a locked
  // container that moved follow it, then the panes move, outermost first.
  struct Change {
    RuntimeObject* control;
    int32_t dx, dy;
  };
  Array<Change> changes;
  // The first pass handles only controls with lockRight or lockBottom, and records how far each
  // control's top-left moved.
  ForEachTableEntry(window, [&](RuntimeObject* o) {
    if (!IsControl(o)) return;
    ControlObject* c = AsControl(o);
    if (!c->lockRight && !c->lockBottom) return;
    const Rect16 before = c->bounds;
    c->bounds = LockedBounds(before, c->lockLeft, c->lockTop, c->lockRight, c->lockBottom, dW, dH);
    changes.Append(Change{o, c->bounds.left - before.left, c->bounds.top - before.top});
  });
  // n is fixed before the loop, so entries appended for a container's contents are not scanned for
  // their own contents. Contents that are locked themselves are skipped, because the first pass
  // already moved them.
  for (size_t i = 0, n = changes.Count(); i < n; ++i) {
    const Change change = changes[i];
    if (change.dx == 0 && change.dy == 0) continue;
    ForEachControlInside(window, ControlPane(change.control), [&](RuntimeObject* inner) {
      ControlObject* c = AsControl(inner);
      if (c->lockRight || c->lockBottom) return;
      // Contents shift by their container's offset, so they keep their place inside it.
      c->bounds = Rect16{Clamp16(c->bounds.top + change.dy), Clamp16(c->bounds.left + change.dx),
                         Clamp16(c->bounds.bottom + change.dy), Clamp16(c->bounds.right + change.dx)};
      changes.Append(Change{inner, 0, 0});
    });
  }
  // Sorting by pane depth gives a container's pane its new bounds before the panes inside it.
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return Depth(ControlPane(a.control)) < Depth(ControlPane(b.control)); });
  // A control without a pane changes only its stored bounds.
  for (const Change& change : changes)
    if (Pane* pane = ControlPane(change.control)) pane->SetBounds(AsControl(change.control)->bounds);
}

// Replaces the stored bounds with the native client box, clamped to 16 bits; does nothing without
// a window object or a native handle.
void ReadBoundsBack(RuntimeViewWindow* view) {
  WindowObject* w = view->Window();
  if (!w || !view->NativeHandle()) return;
  w->bounds = RectOf(native::ClientBox(view->NativeHandle()));
}

}  // namespace ql::ui

using namespace ql;
using namespace ql::ui;

// which 0 gives left, 1 top, 2 width and 3 height; any other value, or a receiver that is not a
// window, gives 0.
QL_ENTRY int32_t windowPosGetter(RuntimeObject* window, uint32_t which) {
  WindowObject* w = WindowReceiver(window);
  if (!w) return 0;
  switch (which) {
    case 0: return w->bounds.left;
    case 1: return w->bounds.top;
    case 2: return w->bounds.right - w->bounds.left;
    case 3: return w->bounds.bottom - w->bounds.top;
    default: return 0;
  }
}

// Setting left or top keeps the size: left 50 and right 250, with left set to 100, give right 300.
// Setting width or height moves only right or bottom. The stored bounds change even without a
// native window, but a pending request is recorded only when there is one.
QL_ENTRY void windowPosSetter(RuntimeObject* window, uint32_t which, int32_t value) {
  WindowObject* w = WindowReceiver(window);
  if (!w || w->fullScreen || which > 3) return;
  Rect16& b = w->bounds;
  const bool move = which <= 1;
  if (which == 0) {
    const int32_t width = b.right - b.left;
    b.left = Clamp16(value);
    b.right = Clamp16(value + width);
  } else if (which == 1) {
    const int32_t height = b.bottom - b.top;
    b.top = Clamp16(value);
    b.bottom = Clamp16(value + height);
  } else if (which == 2) {
    b.right = Clamp16(b.left + value);
  } else {
    b.bottom = Clamp16(b.top + value);
  }
  RuntimeViewWindow* view = w->view;
  if (!view || !view->NativeHandle()) return;
  PendingGeometry& p = view->Pending();
  p.rect = b;
  if (move) p.movePending = p.wantMoved = true;
  else p.resizePending = p.wantResized = true;
  // With a nonzero placement the request is applied at once. Otherwise, for frames other than 2
  // and 4, the client area is placed directly, and the pending request stays for the idle pass.
  if (w->placement != 0) {
    ApplyPendingGeometry(view);
  } else if (w->frame != 2 && w->frame != 4) {
    // The frame is added in device pixels at the window's DPI: frame
    // measurements rounded to design units would put the content a unit off.
    native::PlaceClientArea(view->NativeHandle(), BoxOf(b));
  }
}

QL_ENTRY bool windowFullScreenGetter(RuntimeObject* window, uint32_t) {
  WindowObject* w = WindowReceiver(window);
  if (!w) return false;
  // Until a view exists, a full-screen state requested for opening also reads as true.
  return w->view ? w->fullScreen != 0 : (w->fullScreen || w->fullScreenAtOpen);
}

// Without a native window, only the wish for opening is stored. A request for the state already in
// force does nothing.
QL_ENTRY void windowFullScreenSetter(RuntimeObject* window, uint32_t, bool fullScreen) {
  WindowObject* w = WindowReceiver(window);
  if (!w) return;
  RuntimeViewWindow* view = w->view;
  if (!view || !view->NativeHandle()) {
    w->fullScreenAtOpen = fullScreen;
    return;
  }
  if ((w->fullScreen != 0) == fullScreen) return;
  const native::Handle h = view->NativeHandle();
  if (fullScreen) {
    // The runtime knows one screen: the main screen.
    const native::Box screen = native::SystemMetrics().mainScreen;
    // The bounds are saved before being overwritten, so leaving full screen can return to them.
    w->restoreBounds = w->bounds;
    // Dropping the caption and the thick frame lets the whole window cover the main screen.
    native::SetStyle(h, native::StyleOf(h) & ~(kStyleCaption | kStyleThickFrame));
    native::MoveWindowTo(h, screen);
    w->bounds = RectOf(screen);
    w->fullScreen = 1;
  } else {
    w->fullScreen = 0;
    w->bounds = w->restoreBounds;
    // The style is rebuilt from the window's frame and box flags, not restored from the earlier
    // native style.
    native::SetStyle(h, WindowStyle(FrameOf(w->frame), w->closeBox, w->growIcon, w->zoomIcon));
    native::PlaceClientArea(h, BoxOf(w->bounds));
  }
  // Cleared after either transition, so the opening wish no longer affects the getter.
  w->fullScreenAtOpen = 0;
}
