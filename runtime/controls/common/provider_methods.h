// Calling a data provider's methods by name. The binding interfaces carry
// no method tables of their own, so a provider or a row object (a compiled
// class) is reached through the signatures in its class: its method table
// first, then the tables of the interfaces it implements. A method counts
// only when its signature has the result and parameters the caller passes,
// so a same-named method of another shape is never called with the wrong
// arguments.
#pragma once

#include <stdint.h>

#include <string_view>

#include "core/object.h"
#include "core/string.h"

namespace ql::ui {

// The shape a caller expects: the result's type code ('i', 's', 'o', or 0
// for none) and the parameters' codes without class names ("", "i", "o").
struct MethodShape {
  char result;
  std::string_view parameters;
};

// The function of the method `name` (ASCII case ignored) of that shape in
// the object's class, or nil (also for a nil object).
void* FindMethodNamed(RuntimeObject* o, std::string_view name, const MethodShape& shape);

// A run of calls into a provider. Every call is protected: once one raises,
// the run keeps the exception and makes no further calls (each answers its
// absent value), and when the run ends the exception goes on to the
// caller's own call site, as a compiled caller's clean-up would pass it.
class ProviderCalls {
 public:
  ProviderCalls() = default;
  ~ProviderCalls();
  ProviderCalls(const ProviderCalls&) = delete;
  ProviderCalls& operator=(const ProviderCalls&) = delete;

  bool Raised() const { return raised_ != nullptr; }
  // o.name() As Integer; `absent` without such a method.
  int32_t Integer(RuntimeObject* o, std::string_view name, int32_t absent);
  // o.name(n As Integer) As Object (the caller's reference); nil without.
  ObjectRef Object(RuntimeObject* o, std::string_view name, int32_t n);
  // o.name(n As Integer) As String; nil without.
  String Text(RuntimeObject* o, std::string_view name, int32_t n);
  // o.name(argument As Object); false without such a method.
  bool Tell(RuntimeObject* o, std::string_view name, RuntimeObject* argument);

 private:
  // Runs `call` inside a handler frame of this run; false when it raised.
  template <class F>
  bool Protected(F&& call);

  RuntimeObject* raised_ = nullptr;  // one reference
};

}  // namespace ql::ui
