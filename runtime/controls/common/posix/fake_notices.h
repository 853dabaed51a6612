// What the POSIX stand-ins of the control kinds share: the notices a pane
// reads from a WM_NOTIFY here, notifying a control's pane as the real
// controls notify their parent, and text to and from UTF-16 and UTF-8.
#pragma once

#include <stdint.h>

#include <string>

#include "controls/common/native_controls.h"

namespace ql::ui::native {

// What a WM_NOTIFY carries here: the code and the fields a pane reads.
struct FakeNotification {
  uint32_t code;
  int32_t row = 0;
  int32_t column = 0;
  bool selected = false;
  String answer;
};

enum : uint32_t { kListTextRequest = 0xFFFFFF4F, kListItemChanged = 0xFFFFFF9B };  // LVN_GETDISPINFOW, LVN_ITEMCHANGED

std::u16string Units(RuntimeString* s);
String Utf8Of(const std::u16string& units);
std::string Bytes(RuntimeString* s);
String StringOf(const std::string& utf8);
// WM_NOTIFY for the codes that come that way, else WM_COMMAND.
void Notify(Handle window, uint32_t code);

}  // namespace ql::ui::native
