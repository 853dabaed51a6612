#include "files/files_layer.h"

#include "files/document_items.h"
#include "startup/application/application.h"

namespace ql::files {

void InstallFileLayer() {
  ApplicationHooks hooks = CurrentApplicationHooks();
  hooks.newDocumentItem = NewDocumentItem;
  hooks.pointDocumentItemAt = PointDocumentItemAt;
  InstallApplicationHooks(hooks);
}

}  // namespace ql::files
