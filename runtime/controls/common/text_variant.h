// A Variant holding a text: the value of a tag the runtime makes from a
// string (a bound pop-up's row tags), an object as every tag is.
#pragma once

#include "core/object.h"
#include "quillon/abi.h"

namespace ql::ui {

// A new variant with one reference to `text`; nil when memory ran out.
ObjectRef NewTextVariant(RuntimeString* text);
// The text a text variant holds (borrowed); nil for any other object.
RuntimeString* TextOfVariant(RuntimeObject* o);

}  // namespace ql::ui
