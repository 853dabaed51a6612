#include "controls/common/text_variant.h"

#include "core/core_class_table.h"
#include "core/string.h"
#include "quillon/entrypoints/objects.h"

namespace ql::ui {
namespace {

struct TextVariantObject {
  RuntimeObject header;
  RuntimeString* text;  // one reference
};

void DestroyTextVariant(RuntimeObject* o) {
  auto* v = reinterpret_cast<TextVariantObject*>(o);
  ReleaseString(v->text);
  v->text = nullptr;
}

// Made only by the runtime, so no lookup by name finds it; a Variant to
// every type test.
const ClassDescription kTextVariantDescription{
    .name = "sys$textVariant",
    .super = &intrinsic::Variant,
    .instanceSize = sizeof(TextVariantObject),
    .destroyHook = DestroyTextVariant,
    .visibility = Visibility::Auxiliary,
};
ObjectDefinition textVariant(kTextVariantDescription);

}  // namespace

ObjectRef NewTextVariant(RuntimeString* text) {
  ObjectRef o = ObjectRef::Adopt(RuntimeNewObject(ClassOf(textVariant)));
  if (o) reinterpret_cast<TextVariantObject*>(o.get())->text = RetainString(text);
  return o;
}

RuntimeString* TextOfVariant(RuntimeObject* o) {
  if (!o || o->cls != textVariant.runtimeClass) return nullptr;
  return reinterpret_cast<TextVariantObject*>(o)->text;
}

}  // namespace ql::ui
