/*
 * Add counts every problem but formats only the first, and Report turns that text and the count
 * into one assertion report.
 */
#include "startup/image/load_failure.h"

#include <stdarg.h>
#include <stdio.h>

#include "core/assertion.h"

namespace ql {

void LoadFailure::Add(const char* format, ...) {
  if (count_++ > 0) return;
  va_list args;
  va_start(args, format);
  vsnprintf(first_, sizeof first_, format, args);
  va_end(args);
}

void LoadFailure::Report() const {
  // The 96 extra bytes hold the sentence around the first problem; longer text is truncated by
  // snprintf.
  char text[sizeof first_ + 96];
  if (count_ > 1)
    snprintf(text, sizeof text, "The application image cannot be loaded: %s (and %d more problems).", first_, count_ - 1);
  else
    snprintf(text, sizeof text, "The application image cannot be loaded: %s.", first_);
  ReportAssertion("loaderX86", 530, "0", text);
}

}  // namespace ql
