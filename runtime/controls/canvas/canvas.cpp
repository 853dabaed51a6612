// Class Canvas: its tables and accessors.
#include "controls/canvas/canvas_record.h"

#include <iterator>

#include "controls/canvas/canvas_pane.h"
#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/intrinsic_tables.h"
#include "startup/process/startup_class_table.h"
#include "ui/ui_class_table.h"

namespace ql::ui {
namespace {

// The cast holds because CanvasPane::Create installs the control's pane. Callers test the result
// for null, since a canvas may have no pane yet.
CanvasPane* PaneOf(CanvasObject* c) { return static_cast<CanvasPane*>(c->control.pane); }

// Gives up the record's one reference on the Backdrop picture. The field is then cleared so
// nothing later reads a released object.
void DestroyCanvas(RuntimeObject* o) {
  CanvasObject* c = AsCanvas(o);
  RuntimeUnlockObject(c->backdrop);
  c->backdrop = nullptr;
}

// Wired to "CreatePane" in kHandlers, so the runtime builds the native pane through this hook.
void CreateCanvasPane(RuntimeObject* o) { CanvasPane::Create(AsCanvas(o)); }

// Graphics has only a getter. The other four properties are read and written at their record
// offsets by the generic getters and setters. Backdrop has its own setter, which manages the
// reference and repaints.
const PropertyEntry kProperties[] = {
    ReadOnlyProperty("Graphics", TypeOf(intrinsic::Graphics), QL_LINK(canvasGraphicsGetter)),
    Property("Backdrop", TypeOf(intrinsic::Picture), QL_LINK(objGetter), QL_LINK(canvasBackdropSetter),
             offsetof(CanvasObject, backdrop)),
    Property("AcceptFocus", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(CanvasObject, acceptFocus)),
    Property("AcceptTabs", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(CanvasObject, acceptTabs)),
    Property("UseFocusRing", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(CanvasObject, useFocusRing)),
};

// The order must match CanvasEvent. Since Paint is 7, the static_assert below requires
// ControlEvent::Count to be 7, and it requires EnableMenuItems (14) + 1 to equal 7 + 8 entries.
const EventDeclarationEntry kEvents[] = {
    Event("Paint", "g As Graphics"),
    Event("GotFocus"),
    Event("LostFocus"),
    Event("KeyDown", "Key As String", "Boolean"),
    Event("MouseDown", "X As Integer, Y As Integer", "Boolean"),
    Event("MouseDrag", "X As Integer, Y As Integer"),
    Event("MouseUp", "X As Integer, Y As Integer"),
    Event("EnableMenuItems"),
};

// Its events follow RectControl's (quillon/intrinsic_tables.h), in the order of its table.
static_assert(static_cast<int32_t>(CanvasEvent::Paint) == quillon::ControlEvent::Count &&
              static_cast<int32_t>(CanvasEvent::EnableMenuItems) + 1 == quillon::ControlEvent::Count + std::size(kEvents));

// Seven parameters, matching the seven arguments canvasScroll takes after its receiver; it ignores
// all of them.
const ParameterEntry kScrollParameters[] = {
    Parameter("dx", types::Integer),    Parameter("dy", types::Integer),     Parameter("x", types::Integer),
    Parameter("y", types::Integer),     Parameter("width", types::Integer),  Parameter("height", types::Integer),
    Parameter("moveControls", types::Boolean),
};

const MethodEntry kMethods[] = {
    Method("Scroll", QL_LINK(canvasScroll), nullptr, kScrollParameters),
};

const EventImplementation kHandlers[] = {Handles("CreatePane", CreateCanvasPane)};

}  // namespace
}  // namespace ql::ui

namespace ql::intrinsic {
// instanceSize makes the runtime allocate a whole CanvasObject for each instance. destroyHook
// releases the backdrop when the object is destroyed.
const ClassDescription CanvasDescription{
    .name = "Canvas",
    .super = &RectControl,
    .instanceSize = sizeof(ui::CanvasObject),
    .destroyHook = ui::DestroyCanvas,
    .events = ui::kEvents,
    .properties = ui::kProperties,
    .methods = ui::kMethods,
    .eventHandlers = ui::kHandlers,
};
ObjectDefinition Canvas(CanvasDescription);
}  // namespace ql::intrinsic

using namespace ql;
using namespace ql::ui;

// A Graphics object exists only while Paint runs (its argument).
QL_ENTRY RuntimeObject* canvasGraphicsGetter(RuntimeObject* o, uint32_t) {
  // Called only for its nil check, which raises NilObjectException. Outside Paint there is no
  // Graphics, so the getter always returns nil.
  FieldsOf<CanvasObject>(o);
  return nullptr;
}

QL_ENTRY void canvasBackdropSetter(RuntimeObject* o, uint32_t, RuntimeObject* picture) {
  CanvasObject* c = FieldsOf<CanvasObject>(o);
  if (!c) return;
  // The new picture and the old backdrop are passed together before the field changes, so the
  // record keeps its single reference on whichever picture it holds.
  RuntimeLockUnlockObjects(picture, c->backdrop);
  c->backdrop = picture;
  // Without a pane there is nothing to invalidate; the new backdrop is drawn on the first paint.
  if (CanvasPane* pane = PaneOf(c)) pane->Repaint();
}

// The canvas's content is the application's Paint: scrolling repaints it
// (its own controls are not moved).
QL_ENTRY void canvasScroll(RuntimeObject* o, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) {
  CanvasObject* c = FieldsOf<CanvasObject>(o);
  // A nil receiver raises through FieldsOf and skips the repaint.
  if (CanvasPane* pane = c ? PaneOf(c) : nullptr) pane->Repaint();
}
