#include "platform/startup_trace.h"

#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>

namespace ql::platform {
namespace {

uint64_t g_marks[kStartupMarks] = {};
bool g_written = false;

constexpr const char* kNames[kStartupMarks] = {
    "entered", "layers-installed", "process-started", "window-classes", "ole",    "classes",    "runtime-ready",
    "image-read", "image-linked",  "image-entered",   "plugins-loaded", "app-opened",   "loop-started",
    "window-shown", "first-wait",
};

}  // namespace

void MarkStartup(StartupMark mark) {
  uint64_t& kept = g_marks[static_cast<int>(mark)];
  if (kept == 0) kept = PreciseCounter();
}

uint64_t StartupMarkValue(StartupMark mark) { return g_marks[static_cast<int>(mark)]; }

bool WriteStartupTrace() {
  if (g_written) return false;
  g_written = true;
  const char* path = getenv("QL_STARTUP_TRACE");
  if (!path || !*path) return false;
  FILE* f = fopen(path, "w");
  if (!f) return false;
  fprintf(f, "frequency %" PRIu64 "\n", PreciseFrequency());
  for (int i = 0; i < kStartupMarks; ++i)
    if (g_marks[i]) fprintf(f, "%s %" PRIu64 "\n", kNames[i], g_marks[i]);
  return fclose(f) == 0;
}

}  // namespace ql::platform
