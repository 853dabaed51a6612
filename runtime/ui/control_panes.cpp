/*
 * Links control objects to their panes: lookups from a control to its window, view, pane or
 * container pane, each giving null for anything that isn't a control, plus pane setup, teardown
 * and redraw. BuildControlPane fires CreatePane so the control's handler can call
 * InstallControlPane, then pushes the control's stored state into the new pane. DestroyControlPane
 * clears the control's pointer before closing the pane.
 */
#include "ui/control_panes.h"

#include "quillon/entrypoints/objects.h"
#include "ui/events.h"
#include "ui/ui_class_table.h"

namespace ql::ui {

bool IsControl(const RuntimeObject* object) {
  return object && object->cls && ClassDescendsFrom(object->cls, ClassOf(intrinsic::Control));
}

RuntimeViewWindow* ControlView(RuntimeObject* control) {
  if (!IsControl(control)) return nullptr;
  RuntimeObject* window = AsControl(control)->window;
  return window ? AsWindow(window)->view : nullptr;
}

RuntimeObject* ControlWindow(RuntimeObject* control) {
  return IsControl(control) ? AsControl(control)->window : nullptr;
}

Pane* ControlPane(RuntimeObject* control) { return IsControl(control) ? AsControl(control)->pane : nullptr; }

RuntimeObject* PaneControl(const Pane* pane) { return pane ? pane->Control() : nullptr; }

Pane* ContainerPane(RuntimeObject* control) { return IsControl(control) ? ControlPane(AsControl(control)->parent) : nullptr; }

void InstallControlPane(RuntimeObject* control, Pane* pane, const ControlEventSlots* slots) {
  if (!IsControl(control) || !pane) return;
  ControlObject* c = AsControl(control);
  c->pane = pane;
  pane->AttachSink(new EventSink(control, slots));
  if (Pane* parent = ControlPane(c->parent)) pane->MoveUnder(parent);
}

void BuildControlPane(RuntimeObject* control) {
  if (!IsControl(control)) return;
  FireEvent(control, ControlEvent::CreatePane);
  ControlObject* c = AsControl(control);
  Pane* pane = c->pane;
  if (!pane) return;
  pane->SetTabPage(c->tabPanelIndex);
  // A hidden or disabled container turns the new pane off even when the control's own flag is on;
  // only containers whose pane contains this one count.
  if (!c->visible) pane->SetVisible(false);
  if (!c->enabled) pane->SetEnabled(false);
  ForEachTableEntry(c->window, [&](RuntimeObject* o) {
    if (!IsControl(o) || o == control) return;
    Pane* container = AsControl(o)->pane;
    if (!container || !container->Contains(pane)) return;
    if (!AsControl(o)->enabled && c->enabled) pane->SetEnabled(false);
    if (!AsControl(o)->visible && c->visible) pane->SetVisible(false);
  });
  pane->SetToolTips(c->balloonHelp, c->disabledBalloonHelp);
  pane->SetHelpTag(c->helpTag);
  pane->SetAutoDeactivate(c->autoDeactivate);
  // A pane that got no sink during CreatePane still gets one, with no event slots.
  if (!pane->Sink()) pane->AttachSink(new EventSink(control, nullptr));
}

void DestroyControlPane(RuntimeObject* control) {
  Pane* pane = ControlPane(control);
  if (!pane) return;
  // Cleared before Close, so anything reached during the close sees the control without a pane.
  AsControl(control)->pane = nullptr;
  pane->Close();
}

void RedrawControl(RuntimeObject* control) {
  Pane* pane = ControlPane(control);
  // Nothing is redrawn for a control that is hidden, not showing or disabled.
  if (!pane || !AsControl(control)->visible || !pane->Showing() || !pane->Enabled()) return;
  if (pane->NativeHandle()) {
    native::Invalidate(pane->NativeHandle(), nullptr, true);
    native::UpdateNow(pane->NativeHandle());
  } else if (pane->Root()) {
    const Rect16 r = pane->Bounds();
    const native::Box box{r.left, r.top, r.right, r.bottom};
    native::Invalidate(pane->Root()->NativeHandle(), &box, true);
    native::UpdateNow(pane->Root()->NativeHandle());
  }
}

void RedrawControlRect(RuntimeObject* control, int32_t x, int32_t y, int32_t width, int32_t height) {
  Pane* pane = ControlPane(control);
  if (!pane || !pane->Root()) return;
  if (pane->NativeHandle()) {
    const native::Box box{x, y, x + width, y + height};
    native::Invalidate(pane->NativeHandle(), &box, true);
    native::UpdateNow(pane->NativeHandle());
    return;
  }
  // A pane without a native handle is drawn in the root, so its offsets turn control coordinates
  // into root ones: offset (20, 30) with x 5, y 5, width 10, height 10 invalidates 25, 35 to 35,
  // 45.
  const native::Box box{pane->OffsetX() + x, pane->OffsetY() + y, pane->OffsetX() + x + width,
                        pane->OffsetY() + y + height};
  native::Invalidate(pane->Root()->NativeHandle(), &box, true);
  native::UpdateNow(pane->Root()->NativeHandle());
}

}  // namespace ql::ui
