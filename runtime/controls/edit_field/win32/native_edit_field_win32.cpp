// Edit fields on Win32: the rich-edit control through its own messages.
#include <windows.h>

#include <richedit.h>

#include "controls/common/win32/native_helpers_win32.h"
#include "controls/edit_field/native_edit_field.h"
#include "platform/version.h"

namespace ql::ui::native {

// The portable event mask is the rich-edit control's own.
static_assert(kNotifyChange == ENM_CHANGE);
// These asserts let SetEditEventMask pass the mask to EM_SETEVENTMASK unconverted.
static_assert(kNotifySelectionChange == ENM_SELCHANGE);

namespace {

// Any alignment other than centre or right, justified included, reads as 0 (left).
int32_t AlignmentOfParagraph(WORD alignment) {
  return alignment == PFA_CENTER ? 1 : alignment == PFA_RIGHT ? 2 : 0;
}
WORD ParagraphAlignment(int32_t alignment) {
  return alignment == 1 ? PFA_CENTER : alignment == 2 ? PFA_RIGHT : PFA_LEFT;
}

}  // namespace

// --- Rich-edit fields ---

const char* RichEditClass() {
  // Only the library of the class made: riched20 registers "RichEdit20W",
  // riched32 the older "RichEdit".
  static const bool nt = platform::IsNTPlatform();
  // A function-local static runs once per process, so the library is loaded only on the first call
  // and its handle is never freed.
  static const HMODULE library = LoadLibraryA(nt ? "RICHED20.DLL" : "RICHED32.DLL");
  (void)library;
  return nt ? "RichEdit20W" : "RichEdit";
}

// There are three paths: on non-NT systems, ANSI window text decoded in the system encoding; on
// NT, a single-line field's UTF-16 window text; and for a multi-line field, EM_GETTEXTEX.
String EditText(Handle field, bool multiLine) {
  if (!platform::IsNTPlatform()) {
    const int length = GetWindowTextLengthA(H(field));
    // The buffer gets one extra byte for the terminator, and got excludes it.
    std::string bytes(static_cast<size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(H(field), bytes.data(), length + 1);
    return NewStringFromBytes(bytes.data(), got, SystemEncoding());
  }
  if (!multiLine) {
    const int length = GetWindowTextLengthW(H(field));
    std::wstring units(static_cast<size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(H(field), units.data(), length + 1);
    return FromWide(units.data(), static_cast<size_t>(got));
  }
  // The length is counted with CRLF, so it is an upper bound for the GT_DEFAULT text, whose
  // paragraphs end in a single CR. Code page 1200 asks for UTF-16.
  GETTEXTLENGTHEX lengthEx{GTL_USECRLF | GTL_PRECISE, 1200};
  const LRESULT length = Send(field, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&lengthEx), 0);
  // An empty or failing field gives a nil String.
  if (length <= 0) return String();
  std::wstring units(static_cast<size_t>(length) + 1, L'\0');
  GETTEXTEX textEx{};
  textEx.cb = static_cast<DWORD>(units.size() * sizeof(wchar_t));
  textEx.flags = GT_DEFAULT;
  textEx.codepage = 1200;
  const LRESULT got = Send(field, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&textEx), reinterpret_cast<LPARAM>(units.data()));
  return FromWide(units.data(), static_cast<size_t>(got > 0 ? got : 0));
}

// On NT the text is set as UTF-16; otherwise it is first converted to the system code page.
void SetEditText(Handle field, RuntimeString* text) {
  if (platform::IsNTPlatform()) {
    const std::wstring units = Wide(text);
    SetWindowTextW(H(field), units.c_str());
  } else {
    String system = ConvertToSystem(text);
    SetWindowTextA(H(field), system.text());
  }
}

void SetEditEventMask(Handle field, uint32_t mask) { Send(field, EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)); }
void SetEditPlainText(Handle field) { Send(field, EM_SETTEXTMODE, TM_PLAINTEXT); }
void SetEditReadOnly(Handle field, bool readOnly) { Send(field, EM_SETREADONLY, readOnly ? TRUE : FALSE); }
// EM_EXLIMITTEXT takes the character limit in lParam, with wParam left at 0.
void SetEditLimit(Handle field, int32_t characters) { Send(field, EM_EXLIMITTEXT, 0, characters); }
void SetEditBackground(Handle field, uint32_t colourRef) { Send(field, EM_SETBKGNDCOLOR, 0, colourRef); }

// SCF_ALL applies the colour to all text whatever the selection, and the mask holds only CFM_COLOR
// so nothing else changes.
void SetEditTextColour(Handle field, uint32_t colourRef) {
  CHARFORMATA format{};
  format.cbSize = sizeof format;  // 60 bytes
  format.dwMask = CFM_COLOR;
  format.crTextColor = colourRef;
  Send(field, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

void SetEditAlignment(Handle field, int32_t alignment) { SetEditSelectionAlignment(field, alignment); }

TextRange EditSelection(Handle field) {
  CHARRANGE range{};
  Send(field, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return TextRange{range.cpMin, range.cpMax};
}

void SetEditSelection(Handle field, TextRange range) {
  CHARRANGE r{range.start, range.end};
  Send(field, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

void HideEditSelection(Handle field, bool hide) { Send(field, EM_HIDESELECTION, hide ? TRUE : FALSE, 0); }

// An empty or reversed selection gives nil. The buffer has one extra unit for the terminator that
// EM_GETSELTEXT writes.
String EditSelectedText(Handle field) {
  const TextRange r = EditSelection(field);
  if (r.end <= r.start) return String();
  std::wstring units(static_cast<size_t>(r.end - r.start) + 1, L'\0');
  const LRESULT got = Send(field, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(units.data()));
  return FromWide(units.data(), static_cast<size_t>(got > 0 ? got : 0));
}

// wParam TRUE makes the replacement undoable.
void ReplaceEditSelection(Handle field, RuntimeString* text) {
  const std::wstring units = Wide(text);
  Send(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(units.c_str()));
}

// Each command becomes the standard clipboard message, and the control does the clipboard work
// itself.
void RunEditCommand(Handle field, EditCommand command) {
  const UINT message = command == EditCommand::Cut    ? WM_CUT
                       : command == EditCommand::Copy ? WM_COPY
                       : command == EditCommand::Paste ? WM_PASTE
                                                      : WM_CLEAR;
  Send(field, message);
}

bool ClipboardHasText() { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }

// Reads CF_UNICODETEXT. If the clipboard cannot be opened, or holds no such data, the result is
// nil. The data is unlocked before the clipboard is closed.
String ClipboardText() {
  if (!OpenClipboard(nullptr)) return String();
  String text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* units = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = FromWide(units, wcslen(units));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The control clears mask bits for attributes that vary across the selection, so a face is read
// only if CFM_FACE survives; otherwise it stays nil.
SelectionFormat EditSelectionFormat(Handle field) {
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_OUTLINE | CFM_SHADOW | CFM_FACE | CFM_SIZE | CFM_COLOR |
                  CFM_SPACING;
  Send(field, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  SelectionFormat f;
  // The kEffect bits have the same values as the control's CFE bits, so masking dwEffects keeps
  // exactly the five supported effects.
  f.effects = format.dwEffects & (kEffectBold | kEffectItalic | kEffectUnderline | kEffectOutline | kEffectShadow);
  if (format.dwMask & CFM_FACE) f.face = FromWide(format.szFaceName, wcsnlen(format.szFaceName, LF_FACESIZE));
  // yHeight is in twips, 20 to a point, so 240 becomes 12.
  f.size = format.yHeight / 20;
  f.colourRef = format.crTextColor;
  f.spacing = format.sSpacing;
  return f;
}

// The mask starts at zero and gains only the requested parts, so every other attribute of the
// selection is left unchanged.
void SetEditSelectionFormat(Handle field, const SelectionFormat& f, uint32_t parts, uint32_t effectMask) {
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  if (parts & kFormatEffects) {
    // effectMask goes straight into dwMask because the CFM bits for bold, italic, underline,
    // outline and shadow share the kEffect values.
    format.dwMask |= effectMask;
    format.dwEffects = f.effects & effectMask;
  }
  if (parts & kFormatFace) {
    format.dwMask |= CFM_FACE;
    const std::wstring face = Wide(f.face.get());
    // The struct is zero-initialised and at most LF_FACESIZE - 1 units are copied, so the face
    // name always ends in a zero.
    wcsncpy(format.szFaceName, face.c_str(), LF_FACESIZE - 1);
  }
  if (parts & kFormatSize) {
    format.dwMask |= CFM_SIZE;
    // Points become twips, so 12 becomes 240.
    format.yHeight = f.size * 20;
  }
  if (parts & kFormatColour) {
    format.dwMask |= CFM_COLOR;
    format.crTextColor = f.colourRef;
  }
  if (parts & kFormatSpacing) {
    format.dwMask |= CFM_SPACING;
    format.sSpacing = static_cast<SHORT>(f.spacing);
  }
  Send(field, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

// EM_GETPARAFORMAT reports the paragraphs of the selection.
int32_t EditSelectionAlignment(Handle field) {
  PARAFORMAT format{};
  format.cbSize = sizeof format;
  format.dwMask = PFM_ALIGNMENT;
  Send(field, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
  return AlignmentOfParagraph(format.wAlignment);
}

void SetEditSelectionAlignment(Handle field, int32_t alignment) {
  PARAFORMAT format{};
  format.cbSize = sizeof format;
  format.dwMask = PFM_ALIGNMENT;
  format.wAlignment = ParagraphAlignment(alignment);
  Send(field, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
}

int32_t EditFirstVisibleLine(Handle field) { return static_cast<int32_t>(Send(field, EM_GETFIRSTVISIBLELINE)); }
void ScrollEditLines(Handle field, int32_t lines) { Send(field, EM_LINESCROLL, 0, lines); }
int32_t EditLineOfCharacter(Handle field, int32_t position) {
  return static_cast<int32_t>(Send(field, EM_EXLINEFROMCHAR, 0, position));
}
int32_t EditFirstCharacterOfLine(Handle field, int32_t line) {
  return static_cast<int32_t>(Send(field, EM_LINEINDEX, static_cast<WPARAM>(line)));
}
// EM_CHARFROMPOS takes a POINTL in client coordinates and returns the nearest character's index.
int32_t EditCharacterAt(Handle field, int32_t x, int32_t y) {
  POINTL point{x, y};
  return static_cast<int32_t>(Send(field, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&point)));
}

}  // namespace ql::ui::native
