// What RegisterIntrinsicClasses registers: a list of parts, one per layer,
// each with its definitions in registration order (then its auxiliary ones,
// which stay unregistered) and its tables of global functions. Core names no
// layer above it, so what starts the runtime hands it the list (the
// umbrella's InstallRuntimeTables, or a suite's own up to its layer).
#pragma once

#include "core/object_definition.h"

namespace ql {

struct IntrinsicClassPart {
  Table<ObjectDefinition*> definitions;
  Table<const Table<MethodEntry>*> globalFunctions;
  // Run once every part's classes are registered; may be nil.
  void (*registered)() = nullptr;
};

// Each part's definitions are set up, then registered, in list order. No
// class name occurs twice and no link name names two functions (either is
// reported), so the order of the parts changes nothing registered.
using IntrinsicClassParts = Table<const IntrinsicClassPart*>;

// Takes effect for the first registration; the parts must outlive the
// process. Until a list is installed nothing is registered.
void InstallIntrinsicClassTables(IntrinsicClassParts parts);

}  // namespace ql
