// The intrinsic class Window: its table (events in slot order, properties in
// index order, methods) and its destroy hook.
#include <stddef.h>

#include <utility>

#include "core/assertion.h"
#include "core/core_class_table.h"
#include "quillon/entrypoints/menus.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/windows.h"
#include "startup/process/startup_class_table.h"
#include "ui/control_panes.h"
#include "ui/events.h"
#include "ui/menu_hooks.h"
#include "ui/ui_class_table.h"
#include "ui/window.h"

namespace ql::ui {
namespace {

// A window dies only when closed (its view holds it while open); the
// controls its table still lists are the ones referenced elsewhere, and
// they forget the window.
void DestroyWindowObject(RuntimeObject* o) {
  // Each field is exchanged for nullptr before it is released, so the object holds no dangling
  // pointer during the release calls.
  WindowObject* w = AsWindow(o);
  ReleaseString(std::exchange(w->title, nullptr));
  ReleaseString(std::exchange(w->balloonHelp, nullptr));
  ReleaseString(std::exchange(w->floaterProcess, nullptr));
  RuntimeUnlockObject(std::exchange(w->backdrop, nullptr));
  RuntimeUnlockObject(std::exchange(w->mouseCursor, nullptr));
  RuntimeUnlockObject(std::exchange(w->menuBar, nullptr));
  // Only controls whose window field still points to this window have their window and view links
  // cleared.
  if (StringMap<RuntimeObject>* controls = std::exchange(w->controls, nullptr)) {
    controls->ForEach([&](RuntimeString*, RuntimeObject* c) {
      if (IsControl(c) && AsControl(c)->window == o) {
        AsControl(c)->window = nullptr;
        AsControl(c)->windowView = nullptr;
      }
    });
    delete controls;
  }
  // Drops one lock per menu handler and deletes the table.
  ReleaseMenuHandlerTable(&w->menuHandlers);
}

// Each entry gives the event's name, then an optional parameter list, then an optional return
// type. The order must match the WindowEvent slots that FireEvent and Slot use.
const EventDeclarationEntry kEvents[] = {
    Event("Layout"),
    Event("CreateControls"),
    Event("SetupBindings"),
    Event("Open"),
    Event("Close"),
    Event("CancelClose", "", "Boolean"),
    Event("KeyDown", "Key As String", "Boolean"),
    Event("MouseMove", "X As Integer, Y As Integer"),
    Event("MouseEnter"),
    Event("MouseExit"),
    Event("Paint", "g As Graphics"),
    Event("MouseDown", "X As Integer, Y As Integer", "Boolean"),
    Event("MouseDrag", "X As Integer, Y As Integer"),
    Event("MouseUp", "X As Integer, Y As Integer"),
    Event("EnableMenuItems"),
    Event("Resized"),
    Event("Resizing"),
    Event("Moved"),
    Event("DropObject", "obj As DragItem"),
    Event("Activate"),
    Event("Deactivate"),
};
// This checks only the count against kWindowEventCount, not the order.
static_assert(sizeof kEvents / sizeof kEvents[0] == kWindowEventCount);

// Classes of the controls and menus layers, named only.
constexpr NamedClassType kGraphicsType = NamedClass("Graphics");
// These named class types let properties and parameters refer to MenuBar, Graphics and
// _MenuHandler by name alone.
constexpr NamedClassType kMenuBarType = NamedClass("MenuBar");
constexpr NamedClassType kMenuHandlerType = NamedClass("_MenuHandler");

// Left, Top, Width and Height share the position accessors, and their trailing 0 to 3 selects the
// field. The generic accessors (bool, short, int, string, obj) take an offsetof into WindowObject
// as that trailing value.
const PropertyEntry kProperties[] = {
    Property("Visible", types::Boolean, QL_LINK(WindowVisibleGetter), QL_LINK(WindowVisibleSetter)),
    Property("Left", types::Integer, QL_LINK(windowPosGetter), QL_LINK(windowPosSetter), 0),
    Property("Top", types::Integer, QL_LINK(windowPosGetter), QL_LINK(windowPosSetter), 1),
    Property("Width", types::Integer, QL_LINK(windowPosGetter), QL_LINK(windowPosSetter), 2),
    Property("Height", types::Integer, QL_LINK(windowPosGetter), QL_LINK(windowPosSetter), 3),
    Property("Placement", types::Integer, QL_LINK(windowPlacementGetter), QL_LINK(windowPlacementSetter)),
    Property("Title", types::String, QL_LINK(windowTitleGetter), QL_LINK(windowTitleSetter)),
    Property("FullScreen", types::Boolean, QL_LINK(windowFullScreenGetter), QL_LINK(windowFullScreenSetter)),
    Property("MenuBarVisible", types::Boolean, QL_LINK(windowMenusVisibleGetter), QL_LINK(windowMenusVisibleSetter)),
    Property("CloseBox", types::Boolean, QL_LINK(windowCloseBoxGetter), QL_LINK(windowCloseBoxSetter)),
    Property("GrowIcon", types::Boolean, QL_LINK(windowGrowIconGetter), QL_LINK(windowGrowIconSetter)),
    Property("ZoomIcon", types::Boolean, QL_LINK(windowZoomIconGetter), QL_LINK(windowZoomIconSetter)),
    Property("Frame", types::Integer, QL_LINK(windowFrameGetter), QL_LINK(windowFrameSetter)),
    Property("Composite", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter), offsetof(WindowObject, composite)),
    Property("LiveResize", types::Boolean, QL_LINK(windowLiveResizeGetter), QL_LINK(windowLiveResizeSetter)),
    Property("Backdrop", TypeOf(intrinsic::Picture), QL_LINK(windowBackdropGetter), QL_LINK(windowBackdropSetter)),
    ReadOnlyProperty("Graphics", TypeOf(kGraphicsType), QL_LINK(windowGraphicsGetter)),
    Property("HasBackColor", types::Boolean, QL_LINK(windowHasBackColorGetter), QL_LINK(windowHasBackColorSetter)),
    Property("BackColor", types::Color, QL_LINK(windowBackColorGetter), QL_LINK(windowBackColorSetter)),
    Property("BalloonHelp", types::String, QL_LINK(stringGetter), QL_LINK(windowBalloonHelpSetter),
             offsetof(WindowObject, balloonHelp)),
    Property("MinWidth", types::Integer, QL_LINK(shortGetter), QL_LINK(shortSetter), offsetof(WindowObject, minWidth)),
    Property("MinHeight", types::Integer, QL_LINK(shortGetter), QL_LINK(shortSetter),
             offsetof(WindowObject, minHeight)),
    Property("MaxWidth", types::Integer, QL_LINK(shortGetter), QL_LINK(shortSetter), offsetof(WindowObject, maxWidth)),
    Property("MaxHeight", types::Integer, QL_LINK(shortGetter), QL_LINK(shortSetter),
             offsetof(WindowObject, maxHeight)),
    Property("MacProcId", types::Integer, QL_LINK(intGetter), QL_LINK(intSetter), offsetof(WindowObject, macProcId)),
    Property("MouseCursor", TypeOf(intrinsic::MouseCursor), QL_LINK(objGetter), QL_LINK(formMouseCursorSetter),
             offsetof(WindowObject, mouseCursor)),
    ReadOnlyProperty("ControlCount", types::Integer, QL_LINK(windowControlCountGetter)),
    Property("FloaterProcess", types::String, QL_LINK(stringGetter), QL_LINK(stringSetter),
             offsetof(WindowObject, floaterProcess)),
    ReadOnlyProperty("MouseX", types::Integer, QL_LINK(windowMouseXGetter)),
    ReadOnlyProperty("MouseY", types::Integer, QL_LINK(windowMouseYGetter)),
    ReadOnlyProperty("MacWindowPtr", types::Integer, QL_LINK(windowWindowPtrGetter)),
    ReadOnlyProperty("WinHWND", types::Integer, QL_LINK(windowHWNDGetter)),
    ReadOnlyProperty("DockItem", TypeOf(intrinsic::DockItem), QL_LINK(WindowDockItemGetter)),
    Property("MenuBar", TypeOf(kMenuBarType), QL_LINK(WindowMenuBarGetter), QL_LINK(WindowMenuBarSetter)),
};
// This pins the table at 34 entries, so adding or removing a property must also update this count.
static_assert(sizeof kProperties / sizeof kProperties[0] == 34);

// Parameter lists are shared between methods; for example, kRectParameters serves both RefreshRect
// and NewDragItem.
const ParameterEntry kShowWithinParameters[] = {Parameter("parentWindow", TypeOf(intrinsic::Window)),
                                                Parameter("facing", types::Integer)};
const ParameterEntry kParentWindowParameters[] = {Parameter("parentWindow", TypeOf(intrinsic::Window))};
const ParameterEntry kRectParameters[] = {Parameter("x", types::Integer), Parameter("y", types::Integer),
                                          Parameter("width", types::Integer), Parameter("height", types::Integer)};
const ParameterEntry kTypeParameters[] = {Parameter("type", types::String)};
const ParameterEntry kIndexParameters[] = {Parameter("Index", types::Integer)};
const ParameterEntry kKeyParameters[] = {Parameter("str", types::String)};
const ParameterEntry kArrayItemParameters[] = {Parameter("name", types::String), Parameter("index", types::Integer)};
const ParameterEntry kDrawIntoParameters[] = {Parameter("g", TypeOf(kGraphicsType)),
                                              Parameter("x", types::Integer), Parameter("y", types::Integer)};
const ParameterEntry kAddControlParameters[] = {Parameter("obj", TypeOf(intrinsic::Object))};
const ParameterEntry kAddMenuHandlerParameters[] = {Parameter("name", types::String),
                                                    Parameter("handler", TypeOf(kMenuHandlerType))};

// The three "Control" methods are told apart by their parameter lists: an integer index, a string
// key, or a name with an index. The third argument is the return type, with nullptr meaning none.
// The entry named "Window" is the constructor.
const MethodEntry kMethods[] = {
    Method("Show", QL_LINK(RuntimeShowWindow)),
    Method("ShowWithin", QL_LINK(RuntimeShowWithinWindow), nullptr, kShowWithinParameters),
    Method("ShowModalWithin", QL_LINK(RuntimeShowModalWithinWindow), nullptr, kParentWindowParameters),
    Method("Hide", QL_LINK(RuntimeHideWindow)),
    Method("Close", QL_LINK(RuntimeCloseWindow)),
    Method("Refresh", QL_LINK(formRefresh)),
    Method("RefreshRect", QL_LINK(formRefreshRect), nullptr, kRectParameters),
    Method("ShowModal", QL_LINK(RuntimeShowModal)),
    Method("NewDragItem", QL_LINK(formNewDragItem), TypeOf(intrinsic::DragItem), kRectParameters),
    Method("AcceptTextDrop", QL_LINK(formAcceptTextDrop)),
    Method("AcceptPictureDrop", QL_LINK(formAcceptPictureDrop)),
    Method("AcceptFileDrop", QL_LINK(formAcceptFileDrop), nullptr, kTypeParameters),
    Method("AcceptMacDataDrop", QL_LINK(formAcceptMacDataDrop), nullptr, kTypeParameters),
    Method("Control", QL_LINK(windowControl), TypeOf(intrinsic::Control), kIndexParameters),
    Method("Control", QL_LINK(RuntimeControlReference), TypeOf(intrinsic::Control), kKeyParameters),
    Method("Control", QL_LINK(RuntimeControlArrayItemReference), TypeOf(intrinsic::Control), kArrayItemParameters),
    Method("SetFocus", QL_LINK(formSetFocus)),
    Method("DrawInto", QL_LINK(formDrawInto), nullptr, kDrawIntoParameters),
    Method("UpdateNow", QL_LINK(WindowForceUpdateFrontBuffer)),
    Method("_AddControl", QL_LINK(WindowAddControl), nullptr, kAddControlParameters),
    Method("_AddMenuHandler", QL_LINK(WindowAddMenuHandler), nullptr, kAddMenuHandlerParameters),
    Method("Window", QL_LINK(WindowDefaultConstructor)),
};

}  // namespace
}  // namespace ql::ui

namespace ql::intrinsic {

// initHook runs the whole creation sequence in RuntimeCreateWindow. destroyHook releases the
// fields and tables. instanceSize reserves a full WindowObject.
const ClassDescription WindowDescription{
    .name = "Window",
    .instanceSize = sizeof(ui::WindowObject),
    .initHook = ui::RuntimeCreateWindow,
    .destroyHook = ui::DestroyWindowObject,
    .events = ui::kEvents,
    .properties = ui::kProperties,
    .methods = ui::kMethods,
};
// Registers the Window class from its description.
ObjectDefinition Window(WindowDescription);

}  // namespace ql::intrinsic

// The window's MenuBar accessors: the menus layer's when it is installed,
// else they store the menu bar (one reference), return it, and ask the
// menus hook to put an open window's menu on its native window.
using namespace ql;
using namespace ql::ui;

// An installed menus hook fully replaces this getter. Without one, the stored bar is returned with
// a lock added for the caller.
QL_ENTRY RuntimeObject* WindowMenuBarGetter(RuntimeObject* window, uint32_t) {
  if (const auto windowMenuBar = CurrentMenuHooks().windowMenuBar) return windowMenuBar(window);
  if (!QL_CHECK(window != nullptr, "runctl", 1510, "window")) return nullptr;
  RuntimeObject* menuBar = AsWindow(window)->menuBar;
  RuntimeLockObject(menuBar);
  return menuBar;
}

// An installed hook fully replaces this setter. Otherwise, a nil bar fails the check, and setting
// the bar it already holds does nothing.
QL_ENTRY void WindowMenuBarSetter(RuntimeObject* window, uint32_t, RuntimeObject* menuBar) {
  if (const auto setWindowMenuBar = CurrentMenuHooks().setWindowMenuBar) {
    setWindowMenuBar(window, menuBar);
    return;
  }
  if (!QL_CHECK(window != nullptr, "runctl", 1520, "window") ||
      !QL_CHECK(menuBar != nullptr, "runctl", 1521, "newMenuBar"))
    return;
  WindowObject* w = AsWindow(window);
  if (w->menuBar == menuBar) return;
  RuntimeLockObject(menuBar);
  // The new bar is locked before the old one is released, and the exchange stores it in the same
  // step.
  RuntimeUnlockObject(std::exchange(w->menuBar, menuBar));
  // The menu bar is put on the native window only when the window has a view and the menus layer
  // provides attachMenuBar.
  if (w->view && CurrentMenuHooks().attachMenuBar) CurrentMenuHooks().attachMenuBar(window);
}
