// The control layer's intrinsic classes (the control kinds and Graphics):
// their definitions, each defined in the file of the class, and the layer's
// part of the class table.
#pragma once

#include "core/intrinsic_class_tables.h"
#include "core/object_definition.h"

namespace ql {

// The definitions in registration order, then the global functions.
extern const IntrinsicClassPart kControlClasses;
extern const Table<MethodEntry> kMessageBoxGlobalFunctions;

namespace intrinsic {
extern ObjectDefinition Canvas;
extern ObjectDefinition EditField;
extern ObjectDefinition Graphics;
extern ObjectDefinition GroupBox;
extern ObjectDefinition Listbox;
extern ObjectDefinition PagePanel;
extern ObjectDefinition PopupMenu;
extern ObjectDefinition PushButton;
extern ObjectDefinition StaticText;
extern ObjectDefinition TabPanel;
// Made by the runtime for bound lists, never entered into the definition map.
extern ObjectDefinition syspopupRowTag;  // sys$popupRowTag
extern ObjectDefinition listSelectionProvider;
extern ObjectDefinition listColumnValueProvider;
extern ObjectDefinition SysListboxAction;  // Sys$ListboxAction
}  // namespace intrinsic

}  // namespace ql
