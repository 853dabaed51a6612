/*
 * Checks the startup trace, whose marks are kept per process and written once to the file that
 * QL_STARTUP_TRACE names. The file holds "name value" lines: frequency first, then the reached
 * marks in a fixed order. Entered comes before Classes in the file even though Classes is marked
 * first. Cases that write run inside death-test children, so their marks and their one allowed
 * write cannot leak into other tests.
 */
#include "platform/startup_trace.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <fstream>
#include <sstream>
#include <string>

namespace ql::platform {
namespace {

#if !defined(_WIN32)
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each case runs in a child: the marks and the one write are the process's.
int MarkAndWrite(const std::string& path) {
  setenv("QL_STARTUP_TRACE", path.c_str(), 1);
  MarkStartup(StartupMark::Classes);
  const uint64_t classes = StartupMarkValue(StartupMark::Classes);
  MarkStartup(StartupMark::Entered);
  MarkStartup(StartupMark::Classes);  // a second time keeps the first
  // A mark that was never reached reads 0. Only the first WriteStartupTrace succeeds; the second
  // returns false.
  bool ok = classes != 0 && StartupMarkValue(StartupMark::Classes) == classes &&
            StartupMarkValue(StartupMark::Ole) == 0 && WriteStartupTrace() && !WriteStartupTrace();
  std::istringstream lines(Read(path));
  std::string name, next;
  uint64_t frequency = 0, entered = 0, written = 0;
  lines >> name >> frequency;
  ok = ok && name == "frequency" && frequency == PreciseFrequency();
  lines >> name >> entered;
  ok = ok && name == "entered" && entered == StartupMarkValue(StartupMark::Entered);
  lines >> name >> written;
  // The final extraction must fail: an unreached mark such as Ole leaves no line in the file.
  ok = ok && name == "classes" && written == classes && !(lines >> next);
  return ok ? 0 : 1;
}

int WriteWithoutTheVariable() {
  unsetenv("QL_STARTUP_TRACE");
  MarkStartup(StartupMark::FirstWait);
  // With the variable unset, writing must report failure; the child exits 0 only in that case.
  return WriteStartupTrace() ? 1 : 0;
}

TEST(StartupTrace, TheMarksReachedAreWrittenOnceInTheirOrder) {
  // The process id in the file name keeps concurrent runs from sharing a file.
  const std::string path = testing::TempDir() + "startup-trace-" + std::to_string(getpid()) + ".txt";
  EXPECT_EXIT(exit(MarkAndWrite(path)), testing::ExitedWithCode(0), "");
  unlink(path.c_str());
}

TEST(StartupTrace, WithoutTheVariableNothingIsWritten) {
  EXPECT_EXIT(exit(WriteWithoutTheVariable()), testing::ExitedWithCode(0), "");
}

#endif

TEST(StartupTrace, TheClockGoesForward) {
  const uint64_t a = PreciseCounter();
  const uint64_t b = PreciseCounter();
  // LE rather than LT: two reads in a row may return the same count.
  EXPECT_LE(a, b);
  EXPECT_GT(PreciseFrequency(), 0u);
}

}  // namespace
}  // namespace ql::platform
