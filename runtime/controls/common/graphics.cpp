/*
 * Defines the intrinsic Graphics class that a Paint event hands to code. Its Width, Height and
 * ForeColor properties read and write GraphicsObject fields by offset, and its four drawing
 * methods are entry points that forward to the native drawing calls in ForeColor. NewGraphics sets
 * a fresh object's device context and size; EndGraphics clears the device context, after which
 * Drawing answers nil and every drawing method does nothing. Rectangle coordinates are clamped to
 * 16 bits before they reach the native side.
 */
#include "controls/common/graphics.h"

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/common/native_controls.h"
#include "quillon/entrypoints/graphics.h"
#include "quillon/entrypoints/objects.h"

namespace ql::ui {
namespace {

// Nil both for an object without fields and for a Graphics whose event has ended (EndGraphics
// cleared its device context), so each entry point below tests this one value.
GraphicsObject* Drawing(RuntimeObject* o) {
  GraphicsObject* g = FieldsOf<GraphicsObject>(o);
  return g && g->deviceContext ? g : nullptr;
}

// Width and Height have getters only; ForeColor uses the shared integer getter and setter at its
// field's offset, so a colour the code sets is what Colour reads at the next draw.
const PropertyEntry kProperties[] = {
    ReadOnlyProperty("Width", types::Integer, QL_LINK(intGetter), offsetof(GraphicsObject, width)),
    ReadOnlyProperty("Height", types::Integer, QL_LINK(intGetter), offsetof(GraphicsObject, height)),
    Property("ForeColor", types::Color, QL_LINK(intGetter), QL_LINK(intSetter), offsetof(GraphicsObject, foreColor)),
};

// DrawRect and FillRect share the rectangle list; each list's order is the order its entry points
// take their arguments.
const ParameterEntry kLineParameters[] = {Parameter("x1", types::Integer), Parameter("y1", types::Integer),
                                          Parameter("x2", types::Integer), Parameter("y2", types::Integer)};
const ParameterEntry kRectParameters[] = {Parameter("x", types::Integer), Parameter("y", types::Integer),
                                          Parameter("width", types::Integer), Parameter("height", types::Integer)};
const ParameterEntry kStringParameters[] = {Parameter("text", types::String), Parameter("x", types::Integer),
                                            Parameter("y", types::Integer)};

const MethodEntry kMethods[] = {
    Method("DrawLine", QL_LINK(GraphicsDrawLine), nullptr, kLineParameters),
    Method("DrawRect", QL_LINK(GraphicsDrawRect), nullptr, kRectParameters),
    Method("FillRect", QL_LINK(GraphicsFillRect), nullptr, kRectParameters),
    Method("DrawString", QL_LINK(GraphicsDrawString), nullptr, kStringParameters),
};

// Far-off coordinates are clamped to the system's 16-bit range, not wrapped.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v); }

// Rect16 is built top, left, bottom, right; the sums are taken in 64 bits so x + width cannot
// overflow int32 before clamping. Example: x = 32000, width = 1000 gives 33000, clamped to 32767
// rather than wrapping negative.
Rect16 Box(int32_t x, int32_t y, int32_t width, int32_t height) {
  return Rect16{Clamp16(y), Clamp16(x), Clamp16(static_cast<int64_t>(y) + height),
                Clamp16(static_cast<int64_t>(x) + width)};
}

// The stored ForeColor goes through ColourRefOf to give the value the native drawing calls take.
uint32_t Colour(const GraphicsObject* g) { return ColourRefOf(static_cast<uint32_t>(g->foreColor)); }

}  // namespace

// The new object's reference is adopted, so the caller holds it; when allocation yields nil, a nil
// ref comes back with nothing set, and foreColor keeps the new object's initial value.
ObjectRef NewGraphics(void* deviceContext, int32_t width, int32_t height) {
  ObjectRef o = ObjectRef::Adopt(RuntimeNewObject(ClassOf(intrinsic::Graphics)));
  // The cast holds because GraphicsObject begins with its RuntimeObject header.
  if (GraphicsObject* g = o ? reinterpret_cast<GraphicsObject*>(o.get()) : nullptr) {
    g->deviceContext = deviceContext;
    g->width = width;
    g->height = height;
  }
  return o;
}

// Only the device context is cleared; the object may still be referenced by script variables, and
// later draws fall through Drawing's check.
void EndGraphics(RuntimeObject* graphics) {
  if (graphics) reinterpret_cast<GraphicsObject*>(graphics)->deviceContext = nullptr;
}

}  // namespace ql::ui

namespace ql::intrinsic {
// instanceSize makes the runtime allocate room for the fields after the header.
const ClassDescription GraphicsDescription{
    .name = "Graphics",
    .instanceSize = sizeof(ui::GraphicsObject),
    .properties = ui::kProperties,
    .methods = ui::kMethods,
};
ObjectDefinition Graphics(GraphicsDescription);
}  // namespace ql::intrinsic

using namespace ql;
using namespace ql::ui;

// Line end points are passed unclamped, unlike the rectangles below.
QL_ENTRY void GraphicsDrawLine(RuntimeObject* o, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (GraphicsObject* g = Drawing(o)) native::DrawLine(g->deviceContext, Colour(g), x1, y1, x2, y2);
}

QL_ENTRY void GraphicsDrawRect(RuntimeObject* o, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (GraphicsObject* g = Drawing(o)) native::FrameBox(g->deviceContext, Box(x, y, width, height), Colour(g));
}

QL_ENTRY void GraphicsFillRect(RuntimeObject* o, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (GraphicsObject* g = Drawing(o)) native::FillBox(g->deviceContext, Box(x, y, width, height), Colour(g));
}

// y goes to DrawTextAt as the text's baseline.
QL_ENTRY void GraphicsDrawString(RuntimeObject* o, RuntimeString* text, int32_t x, int32_t y) {
  if (GraphicsObject* g = Drawing(o)) native::DrawTextAt(g->deviceContext, Colour(g), x, y, text);
}
