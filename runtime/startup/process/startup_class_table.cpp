/*
 * Lists start-up's four intrinsic class definitions in registration order and wraps the array as
 * this layer's part of the class table.
 */
#include "startup/process/startup_class_table.h"

namespace ql {
namespace {

ObjectDefinition* const kDefinitions[] = {
    &intrinsic::Application,
    &intrinsic::MouseCursor,
    &intrinsic::Picture,
    &intrinsic::Sound,
};

}  // namespace

const IntrinsicClassPart kStartupClasses = {kDefinitions};

}  // namespace ql
