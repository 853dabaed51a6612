// No window system: the box's text goes to standard error and OK answers.
#include <stdio.h>

#include "controls/message_box/message_dialog.h"
#include "ui/posix/fake_windows.h"

namespace ql::ui {

int32_t CallNativeMessageBox(const NativeBoxCall& call) {
  String text = ConvertToUTF8(call.text);
  fprintf(stderr, "%.*s\n", static_cast<int>(text.length()), text.text());
  return 1;  // IDOK
}

// The stand-in window's text, as GetWindowText reads a real one.
String NativeWindowText(void* window) {
  const fake::FakeWindow* w = fake::WindowOf(window);
  if (!w || w->text.empty()) return String();
  return NewStringFromBytes(w->text.data(), static_cast<int32_t>(w->text.size()), QL_ENCODING_UTF8);
}

}  // namespace ql::ui
