/*
 * Builds and runs the native pane of a Canvas. Create makes a "QL_CanvasPane" window and installs
 * it with slots that turn mouse, key and focus input into the canvas's event numbers. The window
 * is transparent when the canvas's class has no Paint handler. Paint draws the Backdrop first and
 * then fires Paint with a fresh Graphics, which is ended once the handler returns. Focus and Tab
 * handling read the record's acceptFocus and acceptTabs flags.
 */
#include "controls/canvas/canvas_pane.h"

#include "controls/canvas/canvas_record.h"
#include "controls/common/graphics.h"
#include "controls/common/native_controls.h"
#include "startup/process/startup_class_table.h"
#include "startup/resources/resource_classes.h"
#include "ui/control_panes.h"
#include "ui/events.h"
#include "ui/keys.h"
#include "ui/view_window.h"

namespace ql::ui {
namespace {

// Tells the shared control-pane code which event number to fire for each kind of input. Paint and
// EnableMenuItems have no slot here; Paint is fired by CanvasPane::Paint itself.
const ControlEventSlots kCanvasSlots{
    .mouseDown = static_cast<int32_t>(CanvasEvent::MouseDown),
    .mouseDrag = static_cast<int32_t>(CanvasEvent::MouseDrag),
    .mouseUp = static_cast<int32_t>(CanvasEvent::MouseUp),
    .keyDown = static_cast<int32_t>(CanvasEvent::KeyDown),
    .gotFocus = static_cast<int32_t>(CanvasEvent::GotFocus),
    .lostFocus = static_cast<int32_t>(CanvasEvent::LostFocus),
};

// Guards the reinterpret_cast in Paint: a nil backdrop, or one whose class does not descend from
// Picture, is not drawn.
bool IsPicture(const RuntimeObject* o) { return o && ClassDescendsFrom(o->cls, ClassOf(intrinsic::Picture)); }

// This one answer decides two things: whether the window is transparent at creation, and whether
// Paint fires at all.
bool ImplementsPaint(const RuntimeObject* canvas) { return Implements(canvas, static_cast<int32_t>(CanvasEvent::Paint)); }

}  // namespace

void CanvasPane::Create(CanvasObject* canvas) {
  RuntimeObject* control = &canvas->control.header;
  auto* pane = new CanvasPane;
  // The extended style is chosen only once, here. A canvas without Paint gets kExTransparent, so
  // whatever lies below it shows through.
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), canvas->control.bounds,
                         PaneWindowSpec{.className = "QL_CanvasPane",
                                        .exStyle = ImplementsPaint(control) ? 0u : kExTransparent});
  InstallControlPane(control, pane, &kCanvasSlots);
}

// Null when the pane has no control; every accessor below tests for that before it reads a field.
CanvasObject* CanvasPane::Canvas() const { return Control() ? AsCanvas(Control()) : nullptr; }

void CanvasPane::Repaint() {
  // The whole client area (null rectangle) is invalidated with erasing on. Before the native
  // window exists, nothing happens; the first paint will show the current state anyway.
  if (NativeHandle()) native::Invalidate(NativeHandle(), nullptr, true);
}

void CanvasPane::Paint(const PaintContext& context) {
  CanvasObject* canvas = Canvas();
  // A hidden canvas, or a pane that is not showing, draws neither its backdrop nor its Paint.
  if (!canvas || !canvas->control.visible || !Showing()) return;
  const Rect16 b = Bounds();
  const int32_t width = b.right - b.left;
  const int32_t height = b.bottom - b.top;
  if (IsPicture(canvas->backdrop)) {
    const PictureObject* picture = reinterpret_cast<const PictureObject*>(canvas->backdrop);
    // The picture is drawn at the origin, clipped to the smaller extent on each axis. For example,
    // a 200×50 pane with a 120×80 picture draws 120×50.
    native::DrawBitmap(context.deviceContext, picture->bitmap, 0, 0, width < picture->width ? width : picture->width,
                       height < picture->height ? height : picture->height);
  }
  // A canvas without Paint shows only its backdrop.
  if (!ImplementsPaint(&canvas->control.header)) return;
  // A new Graphics is made for each paint and ended right after the event, so it is valid only
  // while Paint runs.
  ObjectRef g = NewGraphics(context.deviceContext, width, height);
  FireEvent(&canvas->control.header, static_cast<int32_t>(CanvasEvent::Paint), g.get());
  EndGraphics(g.get());
}

bool CanvasPane::TakesFocus() const {
  CanvasObject* canvas = Canvas();
  return canvas && canvas->acceptFocus;
}

bool CanvasPane::AcceptsTabs() const {
  CanvasObject* canvas = Canvas();
  return canvas && canvas->acceptTabs;
}

bool CanvasPane::KeyDown(const KeyEvent& event) {
  // Returning false leaves Tab unhandled, so the focus moves to the next control instead of
  // KeyDown firing.
  if (event.virtualKey == kKeyTab && !AcceptsTabs()) return false;  // the focus moves on instead
  return Pane::KeyDown(event);
}

bool CanvasPane::MouseDown(const MouseEvent& event) {
  if (AcceptsFocus() && Root()) {
    Root()->SetFocusPane(this);
    // Root is checked again because setting the focus can run GotFocus or LostFocus handlers. If
    // one of them closed the window, MouseDown does not fire.
    if (!Root() || Root()->Closing()) return false;  // a focus handler closed the window
  }
  return Pane::MouseDown(event);
}

}  // namespace ql::ui
