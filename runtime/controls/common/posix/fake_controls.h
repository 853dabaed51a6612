// The POSIX stand-in's side shared by the control kinds: what is drawn into
// a pane's device context is recorded, and the user can focus a control.
// Each kind's stand-in (controls/<kind>/posix/fake_<kind>.h) keeps what its
// real control would hold and plays the user on it.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "controls/common/native_controls.h"

namespace ql::ui::fake {

// A label, text or picture drawn into a device context.
struct DrawnLabel {
  std::string text;
  uint32_t colourRef = 0;
  Rect16 box{};
  int32_t align = 0;
  bool multiLine = false;
};

// Labels drawn since the last call, oldest first.
std::vector<DrawnLabel> TakeDrawnLabels();
void FocusByUser(native::Handle window);

}  // namespace ql::ui::fake
