// The native side of push buttons: the default-button frame.
#pragma once

#include <stdint.h>

#include "controls/common/native_controls.h"

namespace ql::ui::native {

// --- Push buttons ---
// BS_DEFPUSHBUTTON or BS_PUSHBUTTON.
void SetDefaultButtonFrame(Handle button, bool frame);
bool HasDefaultButtonFrame(Handle button);

}  // namespace ql::ui::native
