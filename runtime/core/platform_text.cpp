/*
 * Turns raw path bytes from the platform layer into runtime strings, in UTF-8 or the system
 * encoding as the platform reports.
 */
#include "core/platform_text.h"

#include "platform/paths.h"

namespace ql {

uint32_t PathEncoding() { return platform::PathBytesAreUTF8() ? QL_ENCODING_UTF8 : SystemEncoding(); }

String PathString(const std::string& bytes) {
  return NewStringFromBytes(bytes.data(), static_cast<int32_t>(bytes.size()), PathEncoding());
}

}  // namespace ql
