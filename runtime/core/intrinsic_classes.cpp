/*
 * Registers the installed intrinsic class parts once. Every definition is set up before any is
 * registered, then the registered definitions and the global functions are entered, and only after
 * that does each part's after-registration step run. A state flag turns later and re-entrant calls
 * into no-ops.
 */
#include "core/intrinsic_classes.h"

#include "core/intrinsic_class_tables.h"

namespace ql {
namespace {

enum class State { NotStarted, Registering, Done };
State g_state = State::NotStarted;
// Constant-initialised, so an installation made during static initialisation
// holds whatever the order of the translation units.
constinit IntrinsicClassParts g_parts = {};

void SetUpAll() {
  for (const IntrinsicClassPart* part : g_parts)
    for (ObjectDefinition* d : part->definitions) SetUpDefinition(*d);
}

void RegisterAll() {
  for (const IntrinsicClassPart* part : g_parts)
    for (ObjectDefinition* d : part->definitions)
      if (d->description->visibility == Visibility::Registered) RegisterDefinition(*d);
  for (const IntrinsicClassPart* part : g_parts)
    for (const Table<MethodEntry>* functions : part->globalFunctions) RegisterGlobalFunctions(*functions);
}

void RunRegisteredSteps() {
  for (const IntrinsicClassPart* part : g_parts)
    if (part->registered) part->registered();
}

}  // namespace

void InstallIntrinsicClassTables(IntrinsicClassParts parts) { g_parts = parts; }

void RegisterIntrinsicClasses() {
  if (g_state != State::NotStarted) return;
  // Set before the work begins, so a lookup made during registration returns at once instead of
  // recursing.
  g_state = State::Registering;
  SetUpAll();
  RegisterAll();
  g_state = State::Done;
  RunRegisteredSteps();
}

}  // namespace ql
