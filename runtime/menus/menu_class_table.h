// The menu layer's intrinsic classes (menu items and bars): their definitions,
// each defined in the file of the class, and the layer's part of the class
// table.
#pragma once

#include "core/intrinsic_class_tables.h"
#include "core/object_definition.h"

namespace ql {

// The definitions in registration order.
extern const IntrinsicClassPart kMenuClasses;

namespace intrinsic {
extern ObjectDefinition MenuHandler;  // _MenuHandler
extern ObjectDefinition AppleMenuItem;
extern ObjectDefinition MenuBar;
extern ObjectDefinition MenuItem;
extern ObjectDefinition PrefsMenuItem;
extern ObjectDefinition QuitMenuItem;
}  // namespace intrinsic

}  // namespace ql
