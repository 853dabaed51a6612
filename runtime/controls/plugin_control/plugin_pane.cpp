/*
 * Connects plug-in control classes to the runtime's panes. InstallPluginControlHooks registers two
 * hooks: GiveDefaultSize sizes new objects from the class's plug-in record, and PluginPane::Create
 * builds a "QL_Pane" window for a control. Each pane keeps its own copy of the record. Paint
 * always fills the background, then hands the plug-in its paint hook with the context origin moved
 * to the pane.
 */
#include "controls/plugin_control/plugin_pane.h"

#include "controls/common/native_controls.h"
#include "controls/common/standard_pane.h"
#include "startup/plugins/plugin_classes.h"
#include "ui/control_panes.h"

namespace ql::ui {
namespace {

// Bounds 0, 0 to the default size, before the control's _Layout places it.
void GiveDefaultSize(RuntimeObject* control) {
  const QuillonPluginControl* record = PluginControlOf(control->cls);
  // Objects with no plug-in record, or that are not controls, are left alone.
  if (!record || !IsControl(control)) return;
  Rect16& b = AsControl(control)->bounds;
  // Height and width come from the record's defaults, set as the corner values of a box starting
  // at 0, 0.
  b = Rect16{0, 0, static_cast<int16_t>(record->defaultHeight), static_cast<int16_t>(record->defaultWidth)};
}

}  // namespace

void PluginPane::Create(RuntimeObject* control) {
  const QuillonPluginControl* record = PluginControlOf(control->cls);
  if (!record || !IsControl(control)) return;
  auto* pane = new PluginPane(*record);
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), AsControl(control)->bounds,
                         PaneWindowSpec{.className = "QL_Pane"});
  InstallControlPane(control, pane, nullptr);
}

void PluginPane::Paint(const PaintContext& context) {
  FillPaneBackground(this, context.deviceContext);
  // The background is filled even when the pane is hidden or has no paint hook, so the area is
  // never left undrawn.
  if (!Showing() || !record_.paint || !Control()) return;
  const Rect16 b = Bounds();
  native::SetDrawingOrigin(context.deviceContext, b.left, b.top);
  // Plug-ins draw in device pixels, where the origin just put the pane.
  const Rect16 d = native::DeviceBoxOf(context.deviceContext, b);
  // The plug-in's rectangle takes the fields in top, left, bottom, right order.
  const QuillonRect bounds{d.top, d.left, d.bottom, d.right};
  record_.paint(Control(), context.deviceContext, &bounds);
  // Restores the origin so later drawing on the same context is not shifted.
  native::SetDrawingOrigin(context.deviceContext, 0, 0);
}

void InstallPluginControlHooks() { SetPluginControlHooks(PluginControlHooks{GiveDefaultSize, PluginPane::Create}); }

}  // namespace ql::ui
