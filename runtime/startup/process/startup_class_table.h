// Start-up's intrinsic classes (the application object and the resources'
// classes): their definitions, each defined in the file of the class, and the
// layer's part of the class table.
#pragma once

#include "core/intrinsic_class_tables.h"
#include "core/object_definition.h"

namespace ql {

// The definitions in registration order.
extern const IntrinsicClassPart kStartupClasses;

namespace intrinsic {
extern ObjectDefinition Application;
extern ObjectDefinition MouseCursor;
extern ObjectDefinition Picture;
extern ObjectDefinition Sound;
}  // namespace intrinsic

}  // namespace ql
