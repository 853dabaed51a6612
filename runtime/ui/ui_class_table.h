// The window layer's intrinsic classes (windows and the control contract):
// their definitions, each defined in the file of the class, and the layer's
// part of the class table.
#pragma once

#include "core/intrinsic_class_tables.h"
#include "core/object_definition.h"

namespace ql {

// The definitions in registration order.
extern const IntrinsicClassPart kWindowClasses;

namespace intrinsic {
extern ObjectDefinition Control;
extern ObjectDefinition RectControl;
extern ObjectDefinition Window;
}  // namespace intrinsic

}  // namespace ql
