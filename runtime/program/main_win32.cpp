// The process entry of the runtime executable: core is handed the tables
// that name every layer, the layers above start-up install themselves, then
// the runtime starts.
#include <windows.h>

#include "controls/common/control_layer.h"
#include "files/files_layer.h"
#include "menus/menus_layer.h"
#include "platform/startup_trace.h"
#include "menus/menus_layer.h"
#include "runtime_tables.h"
#include "startup/process/runtime_main.h"
#include "ui/window_layer.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  ql::platform::MarkStartup(ql::platform::StartupMark::Entered);
  ql::InstallRuntimeTables();
  ql::files::InstallFileLayer();
  ql::ui::InstallWindowLayer();
  ql::ui::InstallControlLayer();
  ql::menus::InstallMenuLayer();
  ql::platform::MarkStartup(ql::platform::StartupMark::LayersInstalled);
  return ql::RuntimeMain(instance, commandLine);
}
