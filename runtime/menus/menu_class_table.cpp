#include "menus/menu_class_table.h"

namespace ql {
namespace {

ObjectDefinition* const kDefinitions[] = {
    &intrinsic::MenuHandler,
    &intrinsic::AppleMenuItem,
    &intrinsic::MenuBar,
    &intrinsic::MenuItem,
    &intrinsic::PrefsMenuItem,
    &intrinsic::QuitMenuItem,
};

}  // namespace

const IntrinsicClassPart kMenuClasses = {kDefinitions};

}  // namespace ql
