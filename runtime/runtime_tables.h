// The tables that name every layer, assembled above them all: the intrinsic
// classes and global functions (intrinsic_class_tables.cpp) and the
// compiled-in entry points (entrypoint_tables.cpp). What starts the whole
// runtime installs them in core before anything registers or looks up.
#pragma once

#include "core/entrypoint_table.h"
#include "core/intrinsic_class_tables.h"

namespace ql {

extern const IntrinsicClassParts kCompiledInClasses;
extern const EntryPointTableList kCompiledInEntryPoints;

// Hands core both tables.
void InstallRuntimeTables();

}  // namespace ql
