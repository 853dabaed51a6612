// Path bytes from the platform layer as runtime strings.
#pragma once

#include <stdint.h>

#include <string>

#include "core/string.h"

namespace ql {

// The encoding of path bytes (platform/paths.h): UTF-8 on POSIX, the
// system's on Win32.
uint32_t PathEncoding();

// The bytes as a string of PathEncoding(); nil for none.
String PathString(const std::string& bytes);

}  // namespace ql
