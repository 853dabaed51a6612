/*
 * GroupPane builds a BUTTON window in group-box style from the record's bounds, caption and style,
 * applies the record's font, and installs itself as the control's pane with mouse events mapped to
 * GroupBox's event slots. As a container, it claims any new pane whose rectangle lies wholly
 * inside its own.
 */
#include "controls/group_box/group_pane.h"

#include "controls/group_box/group_record.h"
#include "ui/control_panes.h"
#include "ui/events.h"

namespace ql::ui {
namespace {

// These slots route the pane's mouse events to GroupBox's own event numbers 7, 8 and 9.
const ControlEventSlots kGroupSlots{
    .mouseDown = static_cast<int32_t>(GroupBoxEvent::MouseDown),
    .mouseDrag = static_cast<int32_t>(GroupBoxEvent::MouseDrag),
    .mouseUp = static_cast<int32_t>(GroupBoxEvent::MouseUp),
};

}  // namespace

void GroupPane::Create(GroupBoxObject* group) {
  RuntimeObject* control = &group->control.header;
  auto* pane = new GroupPane;
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), group->control.bounds,
                         PaneWindowSpec{.className = "BUTTON", .text = group->caption, .style = kButtonGroupBox});
  pane->UseFont(ChoiceOf(group->font));
  InstallControlPane(control, pane, &kGroupSlots);
}

void GroupPane::SetCaption(RuntimeString* caption) {
  // Without a native window the caption is only kept in the record.
  if (NativeHandle()) native::SetText(NativeHandle(), caption);
}

// Everything whose rectangle lies inside the frame, other group boxes too:
// without visual themes a group box may hold another.
bool GroupPane::ClaimsChild(const Rect16& b, uint32_t) const {
  // Edges count as inside: with a frame of (0,0)-(100,50), a child at (10,10)-(100,50) is claimed.
  const Rect16 r = Bounds();
  return b.left >= r.left && b.top >= r.top && b.right <= r.right && b.bottom <= r.bottom;
}

}  // namespace ql::ui
