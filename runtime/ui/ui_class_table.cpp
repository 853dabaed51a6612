/*
 * Lists the window layer's three intrinsic class definitions, in registration order, as its part
 * of the class table.
 */
#include "ui/ui_class_table.h"

namespace ql {
namespace {

// Registration order is array order: Control, then RectControl, then Window.
ObjectDefinition* const kDefinitions[] = {
    &intrinsic::Control,
    &intrinsic::RectControl,
    &intrinsic::Window,
};

}  // namespace

const IntrinsicClassPart kWindowClasses = {kDefinitions};

}  // namespace ql
