// Linked into a layer's suite: installs the intrinsic-class and entry-point
// parts of that layer and of the ones below it before any test runs, as the
// program's entry installs every layer's. QL_TABLES_LAYER names the suite's
// layer (the numbers below), so the suite links its layer and those below
// only, and registers what they define.
#define QL_CORE 0
#define QL_STARTUP 1
#define QL_FILES 2
#define QL_UI 3
#define QL_CONTROLS 4
#define QL_MENUS 5

#include "core/core_class_table.h"
#include "core/entrypoint_table.h"
#if QL_TABLES_LAYER >= QL_STARTUP
#include "startup/process/startup_class_table.h"
#include "startup/process/startup_entrypoints.h"
#endif
#if QL_TABLES_LAYER >= QL_FILES
#include "files/file_class_table.h"
#include "files/file_entrypoints.h"
#endif
#if QL_TABLES_LAYER >= QL_UI
#include "ui/ui_class_table.h"
#include "ui/ui_entrypoints.h"
#endif
#if QL_TABLES_LAYER >= QL_CONTROLS
#include "controls/common/control_class_table.h"
#include "controls/common/control_entrypoints.h"
#endif
#if QL_TABLES_LAYER >= QL_MENUS
#include "menus/menu_class_table.h"
#include "menus/menu_entrypoints.h"
#endif

namespace ql {
namespace {

const IntrinsicClassPart* const kClassParts[] = {
    &kCoreClasses,
#if QL_TABLES_LAYER >= QL_STARTUP
    &kStartupClasses,
#endif
#if QL_TABLES_LAYER >= QL_FILES
    &kFileClasses,
#endif
#if QL_TABLES_LAYER >= QL_UI
    &kWindowClasses,
#endif
#if QL_TABLES_LAYER >= QL_CONTROLS
    &kControlClasses,
#endif
#if QL_TABLES_LAYER >= QL_MENUS
    &kMenuClasses,
#endif
};

// In the umbrella's search order (runtime/entrypoint_tables.cpp), which puts
// start-up's part before core's.
const EntryPointTable* const kEntryPointParts[] = {
#if QL_TABLES_LAYER >= QL_STARTUP
    &kStartupEntryPoints,
#endif
    &kObjectEntryPoints,
    &kStringEntryPoints,
#if QL_TABLES_LAYER >= QL_FILES
    &kFileEntryPoints,
#endif
#if QL_TABLES_LAYER >= QL_UI
    &kWindowEntryPoints,
#endif
#if QL_TABLES_LAYER >= QL_CONTROLS
    &kControlEntryPoints,
#endif
#if QL_TABLES_LAYER >= QL_MENUS
    &kMenuEntryPoints,
#endif
};

const bool kInstalled = [] {
  InstallIntrinsicClassTables(kClassParts);
  InstallCompiledInEntryPoints({kEntryPointParts, sizeof kEntryPointParts / sizeof kEntryPointParts[0]});
  return true;
}();

}  // namespace
}  // namespace ql
