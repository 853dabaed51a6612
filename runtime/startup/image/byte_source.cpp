/*
 * Memory reads are bounds-checked against the view, so a range past the end copies nothing.
 */
#include "startup/image/byte_source.h"

#include <string.h>

namespace ql {

bool MemoryByteSource::ReadAt(uint64_t offset, void* out, size_t count) {
  if (!bytes_.Holds(offset, count)) return false;
  if (count) memcpy(out, bytes_.data + offset, count);
  return true;
}

}  // namespace ql
