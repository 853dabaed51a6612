// The controls of the main window, from their rows in window1_controls.def:
// each one's class (named like the control, derived from its intrinsic
// class) with its design-time values, and the events the window handles for
// it forwarded to Window1's methods.
#include "titrix.h"
#include "window1_design.h"

namespace titrix {
namespace {

using namespace window1;
using quillon::ControlClass;
using quillon::ControlSpec;
using quillon::EventSpec;

// --- The events Window1 handles ---

template <void (*Method)(RuntimeObject*, RuntimeObject*)>
constexpr auto kForward = &quillon::ForwardToWindow<Window1Class, Method>;

#define TITRIX_FORWARDED_EVENT(name, slot, Event)                                      \
  constexpr EventSpec k##name##Events[] = {{slot, QL_CODE(kForward<name##_##Event>), \
                                            QL_ASCII(#Event), QL_ASCII("#" #Event "%%o<" #name ">")}};
#define TITRIX_WINDOW1_CONTROL(name, Class, Helper, args, ...) __VA_OPT__(TITRIX_FORWARDED_EVENT(name, __VA_ARGS__))
#include "window1_controls.def"
#undef TITRIX_FORWARDED_EVENT

// --- The control classes ---

#define TITRIX_WINDOW1_CONTROL(name, Class, Helper, args, ...) \
  TITRIX_CONTROL(name, Class, values::name __VA_OPT__(, k##name##Events));
#include "window1_controls.def"

#define TITRIX_WINDOW1_CONTROL(name, ...) &ControlClass<k_##name>::Get,
using ClassGetter = RuntimeClass* (*)();
constexpr ClassGetter kClassGetters[] = {
#include "window1_controls.def"
};
static_assert(sizeof kClassGetters / sizeof kClassGetters[0] == static_cast<size_t>(W1::Count));

}  // namespace

RuntimeClass* Window1ControlClass(W1 control) {
  const int32_t i = static_cast<int32_t>(control);
  return i >= 0 && i < static_cast<int32_t>(W1::Count) ? kClassGetters[i]() : nullptr;
}

}  // namespace titrix
