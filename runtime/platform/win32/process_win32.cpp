#include <windows.h>

#include "platform/process.h"
#include "platform/startup_trace.h"

namespace ql::platform {

DialogChoice ShowAssertionDialog(const char* title, const char* text) {
  int answer = MessageBoxA(nullptr, text, title, MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2 | MB_TASKMODAL);
  return answer == IDCANCEL ? DialogChoice::Cancel : DialogChoice::Ok;
}

void EndProcess() { ExitProcess(0); }

void FatalExit(const char* text) {
  FatalAppExitA(0, text);
  TerminateProcess(GetCurrentProcess(), 0);
  for (;;) {
  }
}

uint32_t TickCount() { return GetTickCount(); }

uint64_t PreciseCounter() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<uint64_t>(c.QuadPart);
}

uint64_t PreciseFrequency() {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<uint64_t>(f.QuadPart);
}

}  // namespace ql::platform
