// The intrinsic classes and global functions as the runtime is assembled:
// every layer's part, lowest layer first. It lives above the layers because
// it is the one place that names them all (as entrypoint_tables.cpp does for
// entry points).
#include "runtime_tables.h"

#include "controls/common/control_class_table.h"
#include "core/core_class_table.h"
#include "files/file_class_table.h"
#include "menus/menu_class_table.h"
#include "startup/process/startup_class_table.h"
#include "ui/ui_class_table.h"

namespace ql {
namespace {
const IntrinsicClassPart* const kParts[] = {&kCoreClasses,   &kStartupClasses,  &kFileClasses,
                                            &kWindowClasses, &kControlClasses, &kMenuClasses};
}  // namespace

const IntrinsicClassParts kCompiledInClasses = kParts;

}  // namespace ql
