// The native side of edit fields: the rich-edit control.
#pragma once

#include <stdint.h>

#include "controls/common/native_controls.h"

namespace ql::ui::native {

// --- Rich-edit fields ---
enum : uint32_t { kNotifyChange = 0x1, kNotifySelectionChange = 0x80000 };  // ENM_CHANGE, ENM_SELCHANGE
// The rich-edit class to create: "RichEdit20W" on NT, else "RichEdit"; the
// libraries are loaded once per process.
const char* RichEditClass();
// The text (UTF-8). A multi-line field's paragraphs end in a carriage return.
String EditText(Handle field, bool multiLine);
void SetEditText(Handle field, RuntimeString* text);
void SetEditEventMask(Handle field, uint32_t mask);
// Plain text only: one character format for all the text, and what is
// pasted or dropped keeps only its characters. The control takes it only
// while it is empty, so it is set right after the control is made.
void SetEditPlainText(Handle field);
void SetEditReadOnly(Handle field, bool readOnly);
void SetEditLimit(Handle field, int32_t characters);
void SetEditBackground(Handle field, uint32_t colourRef);
// Colour and paragraph alignment of all text.
void SetEditTextColour(Handle field, uint32_t colourRef);
void SetEditAlignment(Handle field, int32_t alignment);  // 0 left, 1 centre, 2 right
struct TextRange {
  int32_t start = 0;
  int32_t end = 0;
};
TextRange EditSelection(Handle field);
void SetEditSelection(Handle field, TextRange range);
void HideEditSelection(Handle field, bool hide);
String EditSelectedText(Handle field);
void ReplaceEditSelection(Handle field, RuntimeString* text);
enum class EditCommand { Cut, Copy, Paste, Clear };
void RunEditCommand(Handle field, EditCommand command);
bool ClipboardHasText();
// The clipboard's text (UTF-8), nil for none.
String ClipboardText();

// The character format of the selection.
enum : uint32_t {
  kEffectBold = 0x1,
  kEffectItalic = 0x2,
  kEffectUnderline = 0x4,
  kEffectOutline = 0x200,
  kEffectShadow = 0x400,
};
struct SelectionFormat {
  uint32_t effects = 0;     // kEffect* bits
  String face;              // nil: mixed or unknown
  int32_t size = 0;         // points
  uint32_t colourRef = 0;
  int32_t spacing = 0;      // negative condensed, positive extended
};
enum : uint32_t { kFormatEffects = 1, kFormatFace = 2, kFormatSize = 4, kFormatColour = 8, kFormatSpacing = 16 };
SelectionFormat EditSelectionFormat(Handle field);
// Applies the parts named by `parts`; for kFormatEffects only the bits in `effectMask`.
void SetEditSelectionFormat(Handle field, const SelectionFormat& format, uint32_t parts, uint32_t effectMask);
int32_t EditSelectionAlignment(Handle field);
void SetEditSelectionAlignment(Handle field, int32_t alignment);
int32_t EditFirstVisibleLine(Handle field);
void ScrollEditLines(Handle field, int32_t lines);
int32_t EditLineOfCharacter(Handle field, int32_t position);
int32_t EditFirstCharacterOfLine(Handle field, int32_t line);
int32_t EditCharacterAt(Handle field, int32_t x, int32_t y);

}  // namespace ql::ui::native
