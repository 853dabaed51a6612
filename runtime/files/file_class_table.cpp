#include "files/file_class_table.h"

namespace ql {
namespace {

ObjectDefinition* const kDefinitions[] = {
    &intrinsic::FolderItem,
    &intrinsic::TextInputStream,
    &intrinsic::TextOutputStream,
};

const Table<MethodEntry>* const kGlobalFunctionTables[] = {&kFileGlobalFunctions};

}  // namespace

const IntrinsicClassPart kFileClasses = {kDefinitions, kGlobalFunctionTables};

}  // namespace ql
