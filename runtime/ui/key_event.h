// The key press a pane's KeyDown receives, and the string that handler is
// given; apart from the pre-translation (keys.h) so panes need not see it.
#pragma once

#include <stdint.h>

#include "core/string.h"

namespace ql::ui {

// A key press as the key pre-translation sees it.
struct KeyEvent {
  uint32_t virtualKey = 0;  // the keypad's Enter arrives as 0x97
  uint32_t modifiers = 0;
  bool hasCharacter = false;  // false for the modifier keys themselves
  uint8_t character = 0;      // the KeyDown string's one character
};

// The KeyDown argument: a one-character string, or nil.
String KeyString(const KeyEvent& event);

}  // namespace ql::ui
