// What the POSIX stand-ins of the control kinds share: telling a control's
// pane the notices (ui/control_notice.h) the real controls' messages become,
// and text to and from UTF-16 and UTF-8.
#pragma once

#include <stdint.h>

#include <string>

#include "controls/common/native_controls.h"
#include "ui/control_notice.h"

namespace ql::ui::native {

std::u16string Units(RuntimeString* s);
String Utf8Of(const std::u16string& units);
std::string Bytes(RuntimeString* s);
String StringOf(const std::string& utf8);
// The control's pane hears the notice; false when it did not handle it (or
// there is no pane).
bool Tell(Handle window, ControlNotice& notice);
bool Tell(Handle window, NoticeKind kind);

}  // namespace ql::ui::native
