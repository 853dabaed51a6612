// The intrinsic class Application: its table (events in slot order,
// properties in index order), its accessors and `_AddMenuHandler`.
#include <stddef.h>

#include <utility>

#include "core/assertion.h"
#include "core/core_class_table.h"
#include "core/exception.h"
#include "core/object.h"
#include "quillon/entrypoints/application.h"
#include "quillon/entrypoints/menus.h"
#include "quillon/entrypoints/objects.h"
#include "startup/application/application.h"
#include "startup/process/startup_class_table.h"

namespace ql {
namespace {

constexpr const char kSource[] = "application";

// Takes the map out of the object first, so the field already reads nil while the handlers are
// released. Each entry holds the one reference ApplicationAddMenuHandler took for it. If no
// handler was ever added there is no map and nothing to do.
void ReleaseMenuHandlers(ApplicationObject* app) {
  StringMap<RuntimeObject>* handlers = std::exchange(app->menuHandlers, nullptr);
  if (!handlers) return;
  handlers->ForEach([](RuntimeString*, RuntimeObject* handler) { RuntimeUnlockObject(handler); });
  delete handlers;
}

// The class's destroy hook. Each object field is swapped to nil before its one reference is
// dropped, so the instance never points at a released object. The handler map goes last.
void DestroyApplication(RuntimeObject* o) {
  ApplicationObject* app = AsApplication(o);
  RuntimeUnlockObject(std::exchange(app->mouseCursor, nullptr));
  RuntimeUnlockObject(std::exchange(app->mdiWindow, nullptr));
  RuntimeUnlockObject(std::exchange(app->menuBar, nullptr));
  ReleaseMenuHandlers(app);
}

// Listed in ApplicationEvent's slot order, from Open 0 to UnhandledException 8. An entry's
// position is its slot, so reordering or inserting here would no longer match that enum.
const EventDeclarationEntry kEvents[] = {
    Event("Open"),
    Event("Close"),
    Event("EnableMenuItems"),
    Event("NewDocument"),
    Event("OpenDocument", "item As FolderItem"),
    Event("HandleAppleEvent", "theEvent As AppleEvent, eventClass As String, eventID As String", "Boolean"),
    Event("Activate"),
    Event("Deactivate"),
    Event("UnhandledException", "error As RuntimeException", "Boolean"),
};

// Classes of the menus layer, named only.
constexpr NamedClassType kMenuBarType = NamedClass("MenuBar");
constexpr NamedClassType kMenuHandlerType = NamedClass("_MenuHandler");

// An entry's position is its property index. MouseCursor and MDIWindow are read straight from
// their fields at the given offsets. The version rows share one getter, and the trailing number
// marks the part: MajorVersion 0 to RegionCode 5, ShortVersion 0 to PackageInfo 2. MenuBar has no
// offset because its accessors try the menus layer's hooks first.
const PropertyEntry kProperties[] = {
    Property("MouseCursor", TypeOf(intrinsic::MouseCursor), QL_LINK(objGetter), QL_LINK(appMouseCursorSetter),
             offsetof(ApplicationObject, mouseCursor)),
    ReadOnlyProperty("ResourceFork", TypeOf(intrinsic::ResourceFork), QL_LINK(appResourceForkGetter)),
    Property("MDIWindow", TypeOf(intrinsic::MDIWindow), QL_LINK(objGetter), QL_LINK(objSetter),
             offsetof(ApplicationObject, mdiWindow)),
    Property("BalloonHelpVisible", types::Boolean, QL_LINK(AppBalloonHelpVisibleGetter),
             QL_LINK(AppBalloonHelpVisibleSetter), offsetof(ApplicationObject, balloonHelpVisible)),
    ReadOnlyProperty("MajorVersion", types::Integer, QL_LINK(AppIntegerVersionStuffGetter), 0),
    ReadOnlyProperty("MinorVersion", types::Integer, QL_LINK(AppIntegerVersionStuffGetter), 1),
    ReadOnlyProperty("BugVersion", types::Integer, QL_LINK(AppIntegerVersionStuffGetter), 2),
    ReadOnlyProperty("StageCode", types::Integer, QL_LINK(AppIntegerVersionStuffGetter), 3),
    ReadOnlyProperty("NonReleaseVersion", types::Integer, QL_LINK(AppIntegerVersionStuffGetter), 4),
    ReadOnlyProperty("RegionCode", types::Integer, QL_LINK(AppIntegerVersionStuffGetter), 5),
    ReadOnlyProperty("ShortVersion", types::String, QL_LINK(AppStringVersionStuffGetter), 0),
    ReadOnlyProperty("LongVersion", types::String, QL_LINK(AppStringVersionStuffGetter), 1),
    ReadOnlyProperty("PackageInfo", types::String, QL_LINK(AppStringVersionStuffGetter), 2),
    Property("MenuBar", TypeOf(kMenuBarType), QL_LINK(AppMenuBarGetter), QL_LINK(AppMenuBarSetter)),
    ReadOnlyProperty("DockItem", TypeOf(intrinsic::DockItem), QL_LINK(AppDockItemGetter)),
};

const ParameterEntry kAddMenuHandlerParameters[] = {
    Parameter("name", types::String),
    Parameter("handler", TypeOf(kMenuHandlerType)),
};

const MethodEntry kMethods[] = {
    Method("_AddMenuHandler", QL_LINK(ApplicationAddMenuHandler), nullptr, kAddMenuHandlerParameters),
};

}  // namespace

namespace intrinsic {
const ClassDescription ApplicationDescription{
    .name = "Application",
    .instanceSize = sizeof(ApplicationObject),
    .destroyHook = DestroyApplication,
    .events = kEvents,
    .properties = kProperties,
    .methods = kMethods,
};
ObjectDefinition Application(ApplicationDescription);
}  // namespace intrinsic

// Because the test is ClassDescendsFrom, an instance of the image's own Application subclass is
// accepted too. A failed check is reported under kSource and still yields nil, so every accessor
// below must cope with a nil result.
ApplicationObject* ApplicationReceiver(RuntimeObject* o) {
  if (!o) {
    RaiseNilObjectException();
    return nullptr;
  }
  if (!QL_CHECK(ClassDescendsFrom(o->cls, ClassOf(intrinsic::Application)), kSource, __LINE__,
                "RuntimeObjectIsa(self, Application)"))
    return nullptr;
  return AsApplication(o);
}

}  // namespace ql

using namespace ql;

QL_ENTRY void appMouseCursorSetter(RuntimeObject* o, uint32_t, RuntimeObject* cursor) {
  // The cursor is kept for the getter; this build does not change the
  // system's cursor for it.
  if (ApplicationObject* app = ApplicationReceiver(o)) {
    // The new cursor is locked before the old one is unlocked, so the object left in the field
    // always holds its reference. Assigning the cursor already held returns here and changes no
    // count.
    if (app->mouseCursor == cursor) return;
    RuntimeLockObject(cursor);
    RuntimeUnlockObject(std::exchange(app->mouseCursor, cursor));
  }
}

// Windows applications have no resource fork.
QL_ENTRY RuntimeObject* appResourceForkGetter(RuntimeObject* o, uint32_t) {
  // Called only to raise or report a bad receiver; the result is nil either way, as in the getters
  // below.
  ApplicationReceiver(o);
  return nullptr;
}

QL_ENTRY bool AppBalloonHelpVisibleGetter(RuntimeObject* o, uint32_t) {
  ApplicationObject* app = ApplicationReceiver(o);
  // A failed receiver reads false; any nonzero byte counts as true.
  return app && app->balloonHelpVisible != 0;
}

QL_ENTRY void AppBalloonHelpVisibleSetter(RuntimeObject* o, uint32_t, bool visible) {
  if (ApplicationObject* app = ApplicationReceiver(o)) app->balloonHelpVisible = visible ? 1 : 0;
}

// The image carries no version of the application: every part reads 0.
QL_ENTRY int32_t AppIntegerVersionStuffGetter(RuntimeObject* o, uint32_t) {
  ApplicationReceiver(o);
  return 0;
}

// ... and every version text is empty.
QL_ENTRY RuntimeString* AppStringVersionStuffGetter(RuntimeObject* o, uint32_t) {
  ApplicationReceiver(o);
  return nullptr;
}

// There is no dock on Windows.
QL_ENTRY RuntimeObject* AppDockItemGetter(RuntimeObject* o, uint32_t) {
  ApplicationReceiver(o);
  return nullptr;
}

QL_ENTRY void ApplicationAddMenuHandler(RuntimeObject* o, RuntimeString* name, RuntimeObject* handler) {
  // A nil self or name is reported and ignored before the receiver check, while a nil handler is
  // dropped silently. The map is created with the first handler. The handler is locked before Set
  // so that the map's entry owns a reference, and the reference Set hands back is released.
  if (!QL_CHECK(o != nullptr, "application", __LINE__, "self") ||
      !QL_CHECK(name != nullptr, "application", __LINE__, "name"))
    return;
  ApplicationObject* app = ApplicationReceiver(o);
  if (!app || !handler) return;
  if (!app->menuHandlers) app->menuHandlers = new StringMap<RuntimeObject>;
  RuntimeLockObject(handler);
  RuntimeUnlockObject(app->menuHandlers->Set(name, handler));
}

// The MenuBar accessors: the menus layer's when it is installed, else the
// property keeps the bar it is given (one reference) and returns it.
QL_ENTRY RuntimeObject* AppMenuBarGetter(RuntimeObject* o, uint32_t) {
  // With the hook installed, its result is returned as it is, with no receiver check here.
  // Otherwise the field's bar is locked before it is returned, so the caller owns one reference.
  if (const auto menuBar = CurrentApplicationHooks().menuBar) return menuBar(o);
  ApplicationObject* app = ApplicationReceiver(o);
  if (!app) return nullptr;
  RuntimeLockObject(app->menuBar);
  return app->menuBar;
}

QL_ENTRY void AppMenuBarSetter(RuntimeObject* o, uint32_t, RuntimeObject* menuBar) {
  // The menus layer's setter takes over entirely and leaves the field untouched. The fallback
  // keeps the MouseCursor setter's lock-before-unlock order, and setting the bar already held does
  // nothing.
  if (const auto setMenuBar = CurrentApplicationHooks().setMenuBar) {
    setMenuBar(o, menuBar);
    return;
  }
  ApplicationObject* app = ApplicationReceiver(o);
  if (!app || app->menuBar == menuBar) return;
  RuntimeLockObject(menuBar);
  RuntimeUnlockObject(std::exchange(app->menuBar, menuBar));
}
