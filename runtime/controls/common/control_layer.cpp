#include "controls/common/control_layer.h"

#include "controls/common/graphics.h"
#include "controls/common/deferred_updates.h"
#include "controls/message_box/message_dialog.h"
#include "controls/plugin_control/plugin_pane.h"
#include "ui/pane.h"
#include "ui/window_layer.h"

namespace ql::ui {
namespace {

// A window's Paint: the Graphics covers the window from its origin to the
// far corner of the area being painted.
RuntimeObject* MakeWindowGraphics(void* deviceContext, const Rect16& clip) {
  return NewGraphics(deviceContext, clip.right, clip.bottom).release();
}

}  // namespace

void InstallControlLayer() {
  SetDeferredUpdateRunner(RunDeferredPaneUpdates);
  SetGraphicsMaker(MakeWindowGraphics);
  InstallPluginControlHooks();
  InstallRuntimeMessageBox();
}

}  // namespace ql::ui
