/*
 * Collects the control layer's class definitions, in registration order, together with the
 * message-box global functions, into kControlClasses for the class table.
 */
#include "controls/common/control_class_table.h"

namespace ql {
namespace {

// Each entry is defined in its class's own file, for example Canvas in canvas.cpp.
ObjectDefinition* const kDefinitions[] = {
    &intrinsic::Canvas,
    &intrinsic::EditField,
    &intrinsic::Graphics,
    &intrinsic::GroupBox,
    &intrinsic::Listbox,
    &intrinsic::PagePanel,
    &intrinsic::PopupMenu,
    &intrinsic::PushButton,
    &intrinsic::StaticText,
    &intrinsic::TabPanel,
    &intrinsic::syspopupRowTag,
    &intrinsic::listSelectionProvider,
    &intrinsic::listColumnValueProvider,
    &intrinsic::SysListboxAction,
};

const Table<MethodEntry>* const kGlobalFunctionTables[] = {&kMessageBoxGlobalFunctions};

}  // namespace

const IntrinsicClassPart kControlClasses = {kDefinitions, kGlobalFunctionTables};

}  // namespace ql
