// Push buttons on Win32: the default-button frame.
#include <windows.h>


#include "controls/common/win32/native_helpers_win32.h"
#include "controls/push_button/native_push_button.h"

namespace ql::ui::native {

// --- Push buttons ---

void SetDefaultButtonFrame(Handle button, bool frame) {
  Send(button, BM_SETSTYLE, frame ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

bool HasDefaultButtonFrame(Handle button) { return (GetWindowLongW(H(button), GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON; }

}  // namespace ql::ui::native
