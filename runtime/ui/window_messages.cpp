/*
 * Turns native window messages for a runtime view into runtime events: activation, moves and
 * resizes with locked controls, sizing limits, DPI changes, painting, closing, menus and the
 * mouse. Mouse tracking is held per view: OnMouseDown picks the pane or the window that takes a
 * press, OnMouseMove and TrackMouse send it drags, and OnMouseUp, TrackMouse or an early release
 * end it through FinishTracking. Move and size events fire here only after the first activation;
 * before it, ApplyPendingGeometry fires them. Most handlers check Closing again after each event,
 * because an event handler runs in between.
 */
#include "ui/window_messages.h"

#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/windows.h"
#include "startup/application/application.h"
#include "startup/process/startup_class_table.h"
#include "startup/resources/resource_classes.h"
#include "ui/control_panes.h"
#include "ui/dialog_list.h"
#include "ui/events.h"
#include "ui/fonts.h"
#include "ui/frames.h"
#include "ui/menu_hooks.h"
#include "ui/window.h"

namespace ql::ui {
namespace {

RuntimeObject* WindowOf(RuntimeViewWindow* view) { return view ? view->WindowRef() : nullptr; }

bool ModalFront(RuntimeViewWindow* view) { return IsModalProcedure(view->Procedure()); }

void UpdateMenus(bool modalFront) {
  if (auto update = CurrentMenuHooks().updateMenus) update(modalFront);
}

// Half-open: right and bottom are excluded, so a 0..100 rect holds x 99 but not x 100.
bool Inside(const Rect16& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Keeps every other field of `like` and replaces only the position.
MouseEvent At(const MouseEvent& like, native::Point p) {
  MouseEvent e = like;
  e.x = p.x;
  e.y = p.y;
  return e;
}

// Ends the tracking with the release at `event`.
void FinishTracking(RuntimeViewWindow* view, const MouseEvent& event) {
  // The pane and the window flag are read before StopTracking clears them. The release goes to the
  // tracking pane, or else to the window when the window was tracking.
  Pane* pane = view->TrackingPane();
  const bool window = view->TrackingWindow();
  view->StopTracking();
  if (pane) {
    PaneLock lock(pane);
    pane->MouseUp(event);
  } else if (window) {
    FireEvent(WindowOf(view), WindowEvent::MouseUp, event.x, event.y);
  }
}

void Drag(RuntimeViewWindow* view, const MouseEvent& event) {
  native::Point& last = view->LastTrackedPoint();
  // A repeated position is dropped: two moves at (10,5) give a single drag.
  if (last.x == event.x && last.y == event.y) return;
  last = native::Point{event.x, event.y};
  if (Pane* pane = view->TrackingPane()) {
    PaneLock lock(pane);
    pane->MouseDrag(event);
  } else if (view->TrackingWindow()) {
    FireEvent(WindowOf(view), WindowEvent::MouseDrag, event.x, event.y);
  }
}

// MouseEnter, MouseMove and MouseExit of the controls, for a pointer at
// (x, y), or nowhere (`inside` false).
void UpdateControlsUnderPointer(RuntimeViewWindow* view, const MouseEvent& event, bool inside) {
  ForEachTableObject(view->WindowRef(), WhileClosing::Stop, [&](RuntimeObject* o) {
    if (!IsControl(o)) return;
    ControlObject* c = AsControl(o);
    Pane* pane = c->pane;
    // A hidden or disabled pane counts as not under the pointer, so its control gets MouseExit.
    // MouseEnter fires once on entering, MouseMove on every move over the control. Exit goes
    // through the pane, or, when the pane is gone, fires as a control event.
    const bool over = inside && pane && pane->Showing() && pane->Enabled() && Inside(c->bounds, event.x, event.y);
    if (over) {
      if (!c->mouseInside) {
        c->mouseInside = 1;
        pane->MouseEnter();
      }
      if (c->pane) c->pane->MouseMove(event);
    } else if (c->mouseInside) {
      c->mouseInside = 0;
      if (pane) pane->MouseExit();
      else FireEvent(o, ControlEvent::MouseExit);
    }
  });
}

}  // namespace

void OnActivate(RuntimeViewWindow* view, bool active) {
  // The first activation is recorded before anything else, which hands move and size reporting
  // over to OnMove and OnSize.
  view->NoteFirstActivation();
  PaneLock hold(view);
  RuntimeObject* window = WindowOf(view);
  if (active) {
    if (auto apply = CurrentMenuHooks().applyMenuBarVisibility; apply && window && !view->Closing()) apply(window);
    if (!view->Closing()) {
      view->SetActive(true);
      // For procedure 1, focus goes to the window itself and not to its focus pane.
      Pane* focus = view->Procedure() != 1 ? view->FocusPane() : nullptr;
      native::Focus(focus && focus->NativeHandle() ? focus->NativeHandle() : view->NativeHandle());
    }
    // Activate fires even while closing, and Deactivate fires before the active flag is cleared.
    FireEvent(window, WindowEvent::Activate);
  } else {
    FireEvent(window, WindowEvent::Deactivate);
    if (!view->Closing()) view->SetActive(false);
  }
  if (!view->Closing()) UpdateMenus(ModalFront(view));
}

void OnActivateApp(RuntimeViewWindow* view, bool active) {
  // Deactivation of the application is skipped while this view is closing.
  if (active) ApplicationActivated();
  else if (!view->Closing()) ApplicationDeactivated();
}

void OnMove(RuntimeViewWindow* view) {
  if (!view->FirstActivationSeen() || view->Closing()) return;
  PaneLock hold(view);
  // The bounds are read back before the event, so handlers see the new position.
  ReadBoundsBack(view);
  FireEvent(WindowOf(view), WindowEvent::Moved);
}

void OnSize(RuntimeViewWindow* view, bool minimized) {
  if (!view->FirstActivationSeen() || view->Closing() || minimized) return;
  PaneLock hold(view);
  ReadBoundsBack(view);
  RuntimeViewWindow::SizingState& s = view->Sizing();
  // A maximize or restore, or a size change outside a drag, counts as finished: controls move and
  // Resized fires. Inside a drag only Resizing fires, controls follow live only with liveResize,
  // and OnExitSizeMove finishes the job.
  if (s.maximizeOrRestore || !s.inSizeMove) {
    s.maximizeOrRestore = false;
    MoveLockedControls(WindowOf(view));
    FireEvent(WindowOf(view), WindowEvent::Resized);
    return;
  }
  s.sizeChanged = true;
  if (view->Window()->liveResize) MoveLockedControls(WindowOf(view));
  FireEvent(WindowOf(view), WindowEvent::Resizing);
}

void OnEnterSizeMove(RuntimeViewWindow* view) {
  view->Sizing().inSizeMove = true;
  view->Sizing().sizeChanged = false;
}

void OnExitSizeMove(RuntimeViewWindow* view) {
  RuntimeViewWindow::SizingState& s = view->Sizing();
  const bool changed = s.sizeChanged;
  // Both flags are cleared before any event; a drag that changed no size fires nothing.
  s.inSizeMove = s.sizeChanged = false;
  if (!changed || view->Closing()) return;
  PaneLock hold(view);
  MoveLockedControls(WindowOf(view));
  FireEvent(WindowOf(view), WindowEvent::Resized);
}

// Consumed by the next OnSize, which then treats that size change as finished.
void OnMaximizeOrRestore(RuntimeViewWindow* view) { view->Sizing().maximizeOrRestore = true; }

void OnSizing(RuntimeViewWindow* view, SizingEdge edge, native::Box* rect) {
  if (!view->FirstActivationSeen() || !view->Window()) return;
  const WindowObject* w = view->Window();
  const native::Metrics& m = native::SystemMetrics();
  const native::Handle h = view->NativeHandle();
  // Builds what the clamp needs: a small caption for frame 3, none for frame 4, otherwise by the
  // caption style; the menu counts only outside MDI.
  SizingFrame f{m.frameX, m.frameY, 0, 0, 0, 0};
  if (w->frame == 3) f.caption = m.smallCaption;
  else if (w->frame == 4) f.caption = 0;
  else f.caption = (native::StyleOf(h) & kStyleCaption) ? m.caption : 0;
  f.menu = native::HasMenu(h) && !native::MdiClient() ? m.menu : 0;
  const native::Box client = native::ClientBoxOnScreen(h);
  f.clientLeft = client.left;
  f.clientTop = client.top;
  ClampSizingRect(edge, LimitsOf(w), f, rect);
}

// Returns true only when a limit is set, and `content` is filled whenever a window object exists.
bool OnMinMaxInfo(RuntimeViewWindow* view, SizeLimits* content) {
  const WindowObject* w = view->Window();
  if (!w) return false;
  *content = LimitsOf(w);
  return content->Any();
}

void OnDpiChanged(RuntimeViewWindow* view) {
  const native::Handle h = view->NativeHandle();
  if (view->Closing() || !h) return;
  PaneLock hold(view);
  // Fonts are re-created only when their DPI differs from the window's. Every pane's bounds are
  // set again so they are placed at the new DPI, and then the whole window is invalidated.
  const int32_t dpi = native::WindowDpi(h);
  // Creation order: a container is placed before what it holds.
  for (size_t i = 0; i < view->PaneCount(); ++i) {
    Pane* pane = view->PaneAt(i);
    if (void* font = pane->Font(); font && ControlFontDpi(font) != dpi) pane->SetFont(ControlFontAtDpi(font, dpi));
    pane->SetBounds(pane->Bounds());
  }
  native::Invalidate(h, nullptr, true);
}

void OnPaint(RuntimeViewWindow* view, void* deviceContext, const Rect16& update) {
  RuntimeObject* window = WindowOf(view);
  if (!window) return;
  RuntimeObject* backdrop = view->Window()->backdrop;
  // A Picture backdrop is drawn at (0,0) in its own size before the Paint event, and even when
  // there is no Paint handler.
  if (backdrop && ClassDescendsFrom(backdrop->cls, ClassOf(intrinsic::Picture))) {
    const PictureObject* picture = reinterpret_cast<const PictureObject*>(backdrop);
    native::DrawBitmap(deviceContext, picture->bitmap, 0, 0, picture->width, picture->height);
  }
  // Without a Paint handler no graphics object is made.
  if (!Implements(window, WindowEvent::Paint)) return;
  PaneLock hold(view);
  ObjectRef g = ObjectRef::Adopt(MakeGraphics(deviceContext, update));
  FireEvent(window, WindowEvent::Paint, g.get());
}

int64_t BackgroundFill(RuntimeViewWindow* view) {
  return view->HasBackgroundColour() ? static_cast<int64_t>(view->BackgroundColour()) : -1;
}

void OnClose(RuntimeViewWindow* view) {
  if (RuntimeObject* window = WindowOf(view)) RuntimeCloseWindow(window);
}

bool OnMenuCommand(RuntimeViewWindow* view, uint32_t commandId) {
  auto command = CurrentMenuHooks().menuCommand;
  return command && command(ModalFront(view), commandId);
}

// Uses the modal state of the topmost window, not this view's.
void OnInitMenu(RuntimeViewWindow*) { UpdateMenus(ModalFrontOfTopmostWindow()); }

// The session may end only if quitting succeeds.
bool OnQueryEndSession() { return TryQuit(); }

void OnMouseDown(RuntimeViewWindow* view, const MouseEvent& event) {
  if (view->Closing()) return;
  PaneLock hold(view);
  view->LastTrackedPoint() = native::Point{event.x, event.y};
  // Hit-tests from the pane under the point, passing the previous pane as `above` on each call,
  // until a pane returns true from MouseDown or none is left. The first pane to accept starts
  // tracking and captures the mouse.
  for (const Pane* above = nullptr;;) {
    Pane* pane = view->PaneAtPoint(event.x, event.y, above);
    if (!pane) break;
    bool handled;
    {
      PaneLock lock(pane);
      handled = pane->MouseDown(event);
    }
    if (view->Closing()) return;
    if (handled) {
      view->TrackWith(pane, ButtonOf(event));
      native::CaptureMouse(view->NativeHandle());
      break;
    }
    above = pane;
  }
  // The window takes the press only when no pane took it and its MouseDown event returns true.
  if (!view->Tracking() && FireBooleanEvent(WindowOf(view), WindowEvent::MouseDown, event.x, event.y) &&
      !view->Closing()) {
    view->TrackWithWindow(ButtonOf(event));
    native::CaptureMouse(view->NativeHandle());
  }
  // A button already released meanwhile ends the tracking at once.
  if (view->Tracking() && !view->Closing() && !native::MouseButtonDown(event.rightButton)) {
    native::ReleaseMouse();
    // The release position comes from the current screen cursor, mapped into the window.
    FinishTracking(view, At(event, native::MapPoint(nullptr, view->NativeHandle(), native::CursorPosition())));
  }
}

void OnMouseUp(RuntimeViewWindow* view, const MouseEvent& event) {
  // A release without tracking is ignored.
  if (!view->Tracking() || view->Closing()) return;
  PaneLock hold(view);
  native::ReleaseMouse();
  FinishTracking(view, event);
}

void OnMouseMove(RuntimeViewWindow* view, const MouseEvent& event) {
  if (view->Closing()) return;
  PaneLock hold(view);
  if (view->Tracking()) {
    Drag(view, event);
    return;
  }
  // MouseEnter fires once on the first move after entering; OnMouseLeave resets the flag.
  if (!view->MouseInside()) {
    view->SetMouseInside(true);
    FireEvent(WindowOf(view), WindowEvent::MouseEnter);
  }
  UpdateControlsUnderPointer(view, event, true);
  if (!view->Closing()) FireEvent(WindowOf(view), WindowEvent::MouseMove, event.x, event.y);
}

void OnMouseLeave(RuntimeViewWindow* view) {
  if (view->Closing() || !view->MouseInside()) return;
  PaneLock hold(view);
  view->SetMouseInside(false);
  // An empty event with `inside` false clears mouseInside on every control.
  UpdateControlsUnderPointer(view, MouseEvent{}, false);
  if (!view->Closing()) FireEvent(WindowOf(view), WindowEvent::MouseExit);
}

// The screen point is mapped into the window. A button still down means a drag; otherwise this
// ends tracking as a release.
void TrackMouse(RuntimeViewWindow* view, native::Point screen, bool buttonDown) {
  if (!view->Tracking() || view->Closing()) return;
  PaneLock hold(view);
  MouseEvent event;
  const native::Point p = native::MapPoint(nullptr, view->NativeHandle(), screen);
  event.x = p.x;
  event.y = p.y;
  if (buttonDown) {
    Drag(view, event);
    return;
  }
  native::ReleaseMouse();
  FinishTracking(view, event);
}

// Stops every tracking view without delivering any MouseUp.
void CancelMouseTracking() {
  for (RuntimeViewWindow* v = FirstOpenWindow(); v; v = v->NextOpen()) {
    if (!v->Tracking()) continue;
    v->StopTracking();
    native::ReleaseMouse();
  }
}

// A control's own cursor wins over the window's cursor; null when neither has one.
RuntimeObject* CursorAt(RuntimeViewWindow* view, int32_t x, int32_t y) {
  if (Pane* pane = view->PaneAtPoint(x, y))
    if (RuntimeObject* control = pane->Control())
      if (AsControl(control)->mouseCursor) return AsControl(control)->mouseCursor;
  return view->Window() ? view->Window()->mouseCursor : nullptr;
}

// While a dialog is visible, only that dialog may be activated by the mouse.
bool MayActivateByMouse(RuntimeViewWindow* view) {
  native::Handle dialog = FirstVisibleDialog();
  return !dialog || dialog == view->NativeHandle();
}

}  // namespace ql::ui
