#include "core/intrinsic_classes.h"

#include "core/exception.h"
#include "core/intrinsic_class_tables.h"

namespace ql {
namespace {

enum class State { NotStarted, Registering, Done };
State g_state = State::NotStarted;
// Constant-initialised, so an installation made during static initialisation
// holds whatever the order of the translation units.
constinit IntrinsicClassTables g_tables = {};

void SetUpAll() {
  for (ObjectDefinition* d : g_tables.definitions) SetUpDefinition(*d);
}

void RegisterAll() {
  for (ObjectDefinition* d : g_tables.definitions)
    if (d->description->visibility == Visibility::Registered) RegisterDefinition(*d);
  for (const Table<MethodEntry>* functions : g_tables.globalFunctions) RegisterGlobalFunctions(*functions);
}

// The classes the runtime raises itself exist before any image code runs.
void CreateRaisedExceptionClasses() {
  SetRaisedExceptionClass(RaisedException::NilObject, ClassOf(intrinsic::NilObjectException));
  SetRaisedExceptionClass(RaisedException::IllegalCast, ClassOf(intrinsic::IllegalCastException));
  SetRaisedExceptionClass(RaisedException::OutOfBounds, ClassOf(intrinsic::OutOfBoundsException));
}

}  // namespace

void InstallIntrinsicClassTables(const IntrinsicClassTables& tables) { g_tables = tables; }

void RegisterIntrinsicClasses() {
  if (g_state != State::NotStarted) return;
  g_state = State::Registering;
  SetUpAll();
  RegisterAll();
  g_state = State::Done;
  CreateRaisedExceptionClasses();
}

Table<ObjectDefinition*> IntrinsicDefinitions() { return g_tables.definitions; }

}  // namespace ql
