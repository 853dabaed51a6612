// The POSIX stand-in for push buttons: the default-button frame; a click
// notifies BN_CLICKED.
#pragma once

#include <stdint.h>

#include <set>
#include <string>
#include <vector>

#include "controls/push_button/native_push_button.h"

namespace ql::ui::fake {

bool DefaultFrameOf(native::Handle button);
void Click(native::Handle button);

}  // namespace ql::ui::fake
