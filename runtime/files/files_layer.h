// The files layer's place in the runtime: it installs start-up's
// document-item hooks, so the documents named on the command line reach
// OpenDocument in a FolderItem. Called once at start-up, before the
// application object is registered.
#pragma once

namespace ql::files {

void InstallFileLayer();

}  // namespace ql::files
