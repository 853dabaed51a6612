// Linked into a suite whose tests need the whole runtime's classes and entry
// points: installs the umbrella's tables before any test runs, as the
// program's entry does.
#include "runtime_tables.h"

namespace {

const bool kInstalled = (ql::InstallRuntimeTables(), true);

}  // namespace
