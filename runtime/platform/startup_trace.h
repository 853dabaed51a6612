// Start-up marks for the start-up profile (scripts/bench-titrix.sh): the end
// of each phase in the high-resolution clock every process shares. When
// the environment variable QL_STARTUP_TRACE names a file, the marks are
// written there once, when the main loop first waits; otherwise nothing is
// kept beyond the counters.
#pragma once

#include <stdint.h>

namespace ql::platform {

enum class StartupMark : uint8_t {
  Entered,          // the process entry: the system loaded the program and its libraries
  LayersInstalled,  // the runtime's tables and layers
  ProcessStarted,   // common controls, locks, the timer window
  WindowClasses,
  Ole,
  Classes,          // the intrinsic classes and functions registered
  RuntimeReady,     // the rest of the initialisation (the first plug-in pass)
  ImageRead,        // the image's sections found and read
  ImageLinked,      // placed and linked by name
  ImageEntered,     // the resources handed on, about to enter the image
  PluginsLoaded,    // the image's plug-ins installed and loaded (RuntimeInit)
  AppOpened,        // the application object registered, its Open event ran
  LoopStarted,      // the main window and its controls made
  WindowShown,      // the first window shown
  FirstWait,        // the loop's first wait for a message (the window's first paint comes after)
};
inline constexpr int kStartupMarks = static_cast<int>(StartupMark::FirstWait) + 1;

// The clock's value for `mark`, the first time only.
void MarkStartup(StartupMark mark);
// The kept value, 0 when the mark was not reached.
uint64_t StartupMarkValue(StartupMark mark);
// Writes "frequency F" and then "NAME VALUE" for each mark reached, in the
// marks' order, to the file QL_STARTUP_TRACE names; the first call only.
// False when nothing was written.
bool WriteStartupTrace();

// The shared high-resolution clock (QueryPerformanceCounter; POSIX: the
// monotonic clock in nanoseconds) and its ticks a second.
uint64_t PreciseCounter();
uint64_t PreciseFrequency();

}  // namespace ql::platform
