/*
 * Checks how ForEachCommandLineArgument splits a raw command line. Runs of spaces separate
 * arguments. A double quote at an argument's start groups text up to the next quote, or to the end
 * of the line if no quote closes it. A quote inside a plain argument stays part of it, and
 * backslashes are ordinary characters.
 */
#include "startup/application/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql {
namespace {

// Copies each reported argument as text plus length into a string, so a quoted empty argument
// comes back as one empty string rather than nothing.
std::vector<std::string> Split(const char* line) {
  std::vector<std::string> arguments;
  ForEachCommandLineArgument(line, [&](const CommandLineArgument& a) { arguments.emplace_back(a.text, a.length); });
  return arguments;
}

TEST(CommandLine, SplitsAtSpacesAndGroupsByDoubleQuotes) {
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"a.txt", {"a.txt"}},
      {"a.txt \"my file.txt\" b.txt", {"a.txt", "my file.txt", "b.txt"}},
      {"  a   b  ", {"a", "b"}},
      {"\"ends inside quotes", {"ends inside quotes"}},
      {"a \"b c", {"a", "b c"}},
      {"\"\"", {""}},
      {"\"x\"y", {"x", "y"}},     // the closing quote ends the argument
      {"ab\"cd ef", {"ab\"cd", "ef"}},  // a quote inside a plain argument is kept
      {"\"a\" \"b\"", {"a", "b"}},
      {"C:\\Program Files\\x.txt", {"C:\\Program", "Files\\x.txt"}},
  };
  // The line is bracketed in the failure message so that leading or trailing spaces show.
  for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.arguments) << "[" << c.line << "]";
}

}  // namespace
}  // namespace ql
