/*
 * Resolves a class name to its runtime class. Intrinsic classes are registered first; the name is
 * then sought in a process-wide cache, then among registered definitions and then plug-in
 * definitions, and a class found is cached under its definition's name. RuntimeLookupClass holds a
 * reference to the name string while its text is in use.
 */
#include "core/class_lookup.h"

#include "core/intrinsic_classes.h"
#include "core/object_definition.h"
#include "core/signature.h"
#include "core/string.h"
#include "core/stringmap.h"
#include "quillon/entrypoints/objects.h"

namespace ql {
namespace {

// Owns nothing: classes live until the process ends, and so does the cache.
StringMap<RuntimeClass>& ClassCache() {
  static StringMap<RuntimeClass>& cache = *new StringMap<RuntimeClass>;
  return cache;
}

ObjectDefinition* FindDefinition(std::string_view name) {
  if (ObjectDefinition* d = FindRegisteredDefinition(name.data(), name.size())) return d;
  return FindPluginDefinition(name.data(), name.size());
}

}  // namespace

RuntimeClass* LookupClass(std::string_view name) {
  RegisterIntrinsicClasses();
  StringMap<RuntimeClass>& cache = ClassCache();
  if (RuntimeClass* cls = cache.Find(name.data(), name.size())) return cls;
  ObjectDefinition* d = FindDefinition(name);
  if (!d) return nullptr;
  RuntimeClass* cls = ClassOf(*d);
  // A null class is not cached, so a later lookup of the same name tries the definition again.
  if (cls) cache.Insert(d->name, cls);
  return cls;
}

}  // namespace ql

QL_ENTRY RuntimeClass* RuntimeLookupClass(RuntimeString* name) {
  ql::String held = ql::String::Retain(name);
  return ql::LookupClass(ql::TextOf(name));
}
