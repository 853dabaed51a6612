// The native side of pop-up menus: the drop-down combo box.
#pragma once

#include <stdint.h>

#include "controls/common/native_controls.h"

namespace ql::ui::native {

// --- Combo boxes (drop-down lists) ---
int32_t ComboCount(Handle combo);
// Inserts at `at` (0 .. count); returns the row's index.
int32_t ComboInsert(Handle combo, int32_t at, RuntimeString* text);
void ComboDelete(Handle combo, int32_t row);
void ComboReset(Handle combo);
int32_t ComboSelection(Handle combo);  // -1 for none
void ComboSelect(Handle combo, int32_t row);
String ComboText(Handle combo, int32_t row);
void SetComboDroppedWidth(Handle combo, int32_t width);
int32_t ComboDroppedWidth(Handle combo);
// Its drop-down list is showing (CB_GETDROPPEDSTATE).
bool ComboIsDropped(Handle combo);
// Width of the text in the font (GetTextExtentPoint32); the system's
// vertical scroll bar width.
int32_t TextWidth(void* font, RuntimeString* text);
int32_t VerticalScrollBarWidth();

}  // namespace ql::ui::native
