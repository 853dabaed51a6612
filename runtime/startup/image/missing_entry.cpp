/*
 * Turns a call to an unexported entry point into an assertion report, then a raised exception.
 */
#include "startup/image/missing_entry.h"

#include <stdio.h>

#include "core/assertion.h"
#include "core/exception.h"

namespace ql {

uintptr_t CallMissingEntryPoint(const char* name) {
  char text[300];
  // A null name prints as empty, and snprintf cuts a long name to fit the 300-byte buffer.
  snprintf(text, sizeof text, "Function '%s' was not exported", name ? name : "");
  ReportAssertion("loaderX86", 204, "foundFunction", text);
  RaiseNilObjectException();
  return 0;
}

}  // namespace ql
