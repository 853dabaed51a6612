// Window3, the help window: what the two pages do, who wrote Titrix and on
// which terms, and the contact address, which opens the mail program.
#include "titrix.h"
#include "titrix_config.h"
#include "window3_design.h"

namespace titrix {
namespace {

using namespace window3;
using quillon::ClassSpec;
using quillon::ControlClass;
using quillon::ControlSpec;
using quillon::EventSpec;
using quillon::IsNil;
using quillon::MethodScope;
namespace WE = quillon::WindowEvent;

// The address, clicked: the mail program, through the system's handler for
// "mailto:" addresses. The click is not taken (false).
bool StaticText4_MouseDown(RuntimeObject*, RuntimeObject*, int32_t, int32_t) {
  MethodScope scope;
  GlobalShowURL(QL_STR("mailto:" TITRIX_CONTACT));
  return false;
}

// --- The control classes, from window3_controls.def ---

#define TITRIX_FORWARDED_MOUSE_EVENT(name, slot, Event)                                                 \
  constexpr EventSpec k##name##Events[] = {                                                            \
      {slot, QL_CODE((quillon::ForwardMouseToWindow<Window3Class, name##_##Event>)), QL_ASCII(#Event), \
       QL_ASCII("#" #Event "%b%o<" #name ">ii")}};
#define TITRIX_WINDOW3_CONTROL(name, Class, Helper, args, ...) \
  __VA_OPT__(TITRIX_FORWARDED_MOUSE_EVENT(name, __VA_ARGS__))
#include "window3_controls.def"
#undef TITRIX_FORWARDED_MOUSE_EVENT

#define TITRIX_WINDOW3_CONTROL(name, Class, Helper, args, ...) \
  TITRIX_CONTROL(name, Class, values::name __VA_OPT__(, k##name##Events));
#include "window3_controls.def"

using ClassGetter = RuntimeClass* (*)();
#define TITRIX_WINDOW3_CONTROL(name, ...) &ControlClass<k_##name>::Get,
constexpr ClassGetter kControls[] = {
#include "window3_controls.def"
};

void Layout(RuntimeObject* window) {
  MethodScope scope;
  RuntimeMassPropertySetter(window, QL_DESIGN_VALUES(kWindow3));
}

void CreateControls(RuntimeObject* window) {
  MethodScope scope;
  for (ClassGetter getter : kControls) {
    RuntimeClass* cls = getter();
    if (!cls) continue;  // a Separator without its plug-in
    Object control = Object::Adopt(WindowAllocateObject(window, cls));
    quillon::ControlConstructor(control.get(), -1);
    WindowAddControl(window, control.get());
  }
}

constexpr EventSpec kEvents[] = {
    {WE::Layout, QL_CODE(Layout), QL_ASCII("Layout"), QL_ASCII("#Layout%%o<Window3>")},
    {WE::CreateControls, QL_CODE(CreateControls), QL_ASCII("CreateControls"),
     QL_ASCII("#CreateControls%%o<Window3>")},
};

constexpr quillon::MethodSpec kMethods[] = {
    {QL_CODE(StaticText4_MouseDown), QL_ASCII("StaticText4_MouseDown%b%o<Window3>o<StaticText>ii")}};

constexpr ClassSpec kWindow3Class{.name = QL_ASCII("Window3"),
                             .superclass = QL_ASCII("Window"),
                             .superEvents = WE::Count,
                             .methods = kMethods,
                             .events = kEvents};

constinit RuntimeClass* gWindow3 = nullptr;

}  // namespace

RuntimeClass* Window3Class() { return quillon::ClassFor(gWindow3, kWindow3Class); }

}  // namespace titrix
