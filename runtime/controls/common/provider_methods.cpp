/*
 * Finds a compiled method in an object's class by name and shape, and calls it under a runtime
 * handler frame. FindMethodNamed parses each entry's signature and compares its name and type-code
 * kinds with the shape asked for; ProviderCalls offers four call shapes, each looking the method
 * up, casting its function to the matching C signature and running it through Protected. Once an
 * exception is kept, later calls skip the lookup and answer their absent value, and the destructor
 * passes the exception on.
 */
#include "controls/common/provider_methods.h"

#include <utility>

#include "core/signature.h"
#include "core/string.h"
#include "quillon/entrypoints/exceptions.h"
#include "quillon/entrypoints/objects.h"

namespace ql::ui {
namespace {

// CompareNameBytes gives the case-insensitive name match the header promises.
bool SameName(std::string_view a, std::string_view b) {
  return CompareNameBytes(a.data(), a.size(), b.data(), b.size()) == 0;
}

// The kinds of a run of type codes ("io<Row>" gives "io"); false when one
// is passed by reference, which no provider call here passes.
bool SameKinds(std::string_view codes, std::string_view kinds) {
  // Each expected kind consumes one code from the front of codes. Example: "io<Row>" against "io"
  // reads i, then o with its class name, leaving nothing, so true; against "i" the leftover
  // "o<Row>" makes it false.
  for (char kind : kinds) {
    TypeCode code;
    if (!ReadTypeCode(&codes, &code, ByReference::Allowed) || code.byReference || code.kind != kind) return false;
  }
  // Leftover codes mean the signature has more than the shape.
  return codes.empty();
}

// Entries without a function or signature never match, nor do event implementations.
bool Matches(const RuntimeMethodEntry& entry, std::string_view name, const MethodShape& shape) {
  if (!entry.function || !entry.signature) return false;
  SignatureParts parts;
  if (!SplitSignature(TextOf(entry.signature), &parts) || parts.eventImplementation) return false;
  if (!SameName(parts.name, name)) return false;
  // A result of 0 becomes an empty view, so only a signature with no result matches it.
  const std::string_view result = shape.result ? std::string_view(&shape.result, 1) : std::string_view();
  return SameKinds(parts.result, result) && SameKinds(parts.parameters, shape.parameters);
}

// A nil table counts as empty.
void* FindIn(const RuntimeMethodEntry* entries, int32_t count, std::string_view name, const MethodShape& shape) {
  for (int32_t i = 0; entries && i < count; ++i)
    if (Matches(entries[i], name, shape)) return entries[i].function;
  return nullptr;
}

// The shapes of the four ProviderCalls methods: i(), o(i), s(i) and no result with one object.
constexpr MethodShape kIntegerGetter{'i', ""};
constexpr MethodShape kObjectAtIndex{'o', "i"};
constexpr MethodShape kTextAtIndex{'s', "i"};
constexpr MethodShape kTakesObject{0, "o"};

}  // namespace

// The class's own table is searched before its interfaces, in table order; the first match wins.
void* FindMethodNamed(RuntimeObject* o, std::string_view name, const MethodShape& shape) {
  if (!o || !o->cls) return nullptr;
  RuntimeClass* cls = o->cls;
  if (void* f = FindIn(cls->methods, cls->methodCount, name, shape)) return f;
  RuntimeInterfaceEntry* interfaces = cls->Interfaces();
  for (int32_t i = 0; i < cls->interfaceCount; ++i)
    if (void* f = FindIn(interfaces[i].methods, interfaces[i].methodCount, name, shape)) return f;
  return nullptr;
}

// A kept exception goes on to the caller's handler, then the run's reference to it is given back.
ProviderCalls::~ProviderCalls() {
  if (!raised_) return;
  RuntimeReraiseException(raised_);
  RuntimeUnlockObject(raised_);
}

template <class F>
bool ProviderCalls::Protected(F&& call) {
  // Frame and slot live on this stack; the runtime stores a raised object in slot.
  RuntimeHandlerFrame frame{};
  RuntimeObject* slot = nullptr;
  RuntimePushHandlerFrame(&frame, &slot);
  std::forward<F>(call)();
  const bool raised = RuntimePopHandlerFrame(&frame);
  if (raised && slot) {
    RuntimeUnlockObject(raised_);
    raised_ = slot;  // the slot's reference moves to the run
  } else {
    RuntimeUnlockObject(slot);
  }
  // True means the call returned without raising.
  return !raised;
}

int32_t ProviderCalls::Integer(RuntimeObject* o, std::string_view name, int32_t absent) {
  void* f = Raised() ? nullptr : FindMethodNamed(o, name, kIntegerGetter);
  if (!f) return absent;
  int32_t value = absent;
  // On a raise, absent is answered rather than whatever value was half-set.
  if (!Protected([&] { value = reinterpret_cast<int32_t (*)(RuntimeObject*)>(f)(o); })) return absent;
  return value;
}

ObjectRef ProviderCalls::Object(RuntimeObject* o, std::string_view name, int32_t n) {
  void* f = Raised() ? nullptr : FindMethodNamed(o, name, kObjectAtIndex);
  if (!f) return ObjectRef();
  ObjectRef result;
  // The result is adopted because the method returns the caller's reference.
  if (!Protected([&] { result = ObjectRef::Adopt(reinterpret_cast<RuntimeObject* (*)(RuntimeObject*, int32_t)>(f)(o, n)); }))
    return ObjectRef();  // what a raising method returned is released, never used
  return result;
}

String ProviderCalls::Text(RuntimeObject* o, std::string_view name, int32_t n) {
  void* f = Raised() ? nullptr : FindMethodNamed(o, name, kTextAtIndex);
  if (!f) return String();
  String result;
  if (!Protected([&] { result = String::Adopt(reinterpret_cast<RuntimeString* (*)(RuntimeObject*, int32_t)>(f)(o, n)); }))
    return String();
  return result;
}

// True only when the method was found and returned without raising.
bool ProviderCalls::Tell(RuntimeObject* o, std::string_view name, RuntimeObject* argument) {
  void* f = Raised() ? nullptr : FindMethodNamed(o, name, kTakesObject);
  if (!f) return false;
  return Protected([&] { reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(f)(o, argument); });
}

}  // namespace ql::ui
