#include "runtime_tables.h"

namespace ql {

void InstallRuntimeTables() {
  InstallIntrinsicClassTables(kCompiledInClasses);
  InstallCompiledInEntryPoints(kCompiledInEntryPoints);
}

}  // namespace ql
