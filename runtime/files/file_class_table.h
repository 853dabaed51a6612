// The files layer's intrinsic classes (folder items and text streams): their
// definitions, each defined in the file of the class, and the layer's part of
// the class table.
#pragma once

#include "core/intrinsic_class_tables.h"
#include "core/object_definition.h"

namespace ql {

// The definitions in registration order, then the global functions.
extern const IntrinsicClassPart kFileClasses;
extern const Table<MethodEntry> kFileGlobalFunctions;

namespace intrinsic {
extern ObjectDefinition FolderItem;
extern ObjectDefinition TextInputStream;
extern ObjectDefinition TextOutputStream;
}  // namespace intrinsic

}  // namespace ql
