// The POSIX stand-in for edit fields: the rich-edit control's text, selection,
// formats and the clipboard; typing notifies as the real control does.
#pragma once

#include <stdint.h>

#include <set>
#include <string>
#include <vector>

#include "controls/edit_field/native_edit_field.h"

namespace ql::ui::fake {

struct FakeEdit {
  std::u16string text;  // as the control keeps it: a multi-line field's paragraphs end in CR
  bool multiLine = false;
  bool readOnly = false;
  bool plainText = false;  // taken only while the text was empty, as the real control does
  int32_t limit = 32767;
  uint32_t background = 0xFFFFFF;
  uint32_t textColour = 0;
  int32_t alignment = 0;
  uint32_t eventMask = 0;
  native::TextRange selection;
  bool selectionHidden = false;
  uint32_t effects = 0;
  int32_t spacing = 0;
  int32_t setTextCalls = 0;
};

FakeEdit& EditOf(native::Handle field);
// The clipboard's text.
void SetClipboardText(const std::string& utf8);
std::string ClipboardTextNow();

// Typing at the caret: the selection is replaced, the caret follows, and the
// pane hears TextChanged and SelectionChanged when the event mask asks for
// them. Each character goes first to the pane as CharacterTyped, as a real
// control's subclass sees it; one the pane handles is not typed.
void TypeInto(native::Handle field, const std::string& utf8);
// A key in a text field, first to the pane as KeyPressed; unhandled, Delete
// removes the selection or the character after the caret.
void PressKey(native::Handle field, uint32_t virtualKey);
// The field's paste, first to the pane as Paste; unhandled, the clipboard
// replaces the selection.
void PasteInto(native::Handle field);

}  // namespace ql::ui::fake
