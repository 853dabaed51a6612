// Registering the installed intrinsic classes (core/intrinsic_class_tables.h):
// what class and entry-point lookups run first, so no caller depends on
// start-up having registered them.
#pragma once

namespace ql {

// Sets up every installed definition, registers the registered ones (their
// link names enter the entry-point registry) and the global functions, then
// runs each part's step for after registration. Idempotent; class lookups
// call it on first use.
void RegisterIntrinsicClasses();

}  // namespace ql
