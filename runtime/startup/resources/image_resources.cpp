/*
 * A function-local section, made on the first call and returned by reference on every call.
 */
#include "startup/resources/image_resources.h"

namespace ql {

ImageResourceSection& CurrentResourceSection() {
  static ImageResourceSection section;
  return section;
}

}  // namespace ql
