// What RegisterIntrinsicClasses registers: the definitions in registration
// order (then the auxiliary ones, which stay unregistered) and the tables of
// global functions. Assembled above every layer
// (runtime/intrinsic_class_tables.cpp), so no layer names one above it.
#pragma once

#include "core/object_definition.h"

namespace ql {

struct IntrinsicClassTables {
  Table<ObjectDefinition*> definitions;
  Table<const Table<MethodEntry>*> globalFunctions;
};
extern const IntrinsicClassTables kCompiledInClasses;

}  // namespace ql
