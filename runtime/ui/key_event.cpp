#include "ui/key_event.h"

namespace ql::ui {

String KeyString(const KeyEvent& event) {
  if (!event.hasCharacter) return String();
  const char c = static_cast<char>(event.character);
  return NewStringFromBytes(&c, 1, SystemEncoding());
}

}  // namespace ql::ui
