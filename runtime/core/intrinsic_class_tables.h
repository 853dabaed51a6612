// What RegisterIntrinsicClasses registers: the definitions in registration
// order (then the auxiliary ones, which stay unregistered) and the tables of
// global functions. Core names no layer above it, so what starts the runtime
// hands it the list (the umbrella's InstallRuntimeTables, or a suite's own).
#pragma once

#include "core/object_definition.h"

namespace ql {

struct IntrinsicClassTables {
  Table<ObjectDefinition*> definitions;
  Table<const Table<MethodEntry>*> globalFunctions;
};

// Takes effect for the first registration; the tables must outlive the
// process. Until one is installed the list is empty.
void InstallIntrinsicClassTables(const IntrinsicClassTables& tables);

}  // namespace ql
