// The POSIX stand-in for edit fields: the rich-edit control's text, selection,
// formats and the clipboard; typing notifies as the real control does.
#include <map>
#include <string>

#include "controls/common/posix/fake_notices.h"
#include "controls/edit_field/posix/fake_edit_field.h"
#include "ui/keys.h"
#include "ui/pane.h"
#include "ui/posix/fake_windows.h"

namespace ql::ui::native {
namespace {

// Heap-allocated and never deleted, so the map is never destroyed at exit and stays usable by any
// code that runs then. Records are keyed by handle, and every accessor below reaches them through
// operator[].
std::map<Handle, fake::FakeEdit>& Edits() {
  static std::map<Handle, fake::FakeEdit>& records = *new std::map<Handle, fake::FakeEdit>;
  return records;
}

// One clipboard string in UTF-8 for the whole process; an empty string counts as no text.
std::string& Clipboard() {
  static std::string& records = *new std::string;
  return records;
}

// How the rich edit keeps a text: paragraphs end in CR; a single-line field
// keeps the first line only.
std::u16string AsStored(std::u16string text, bool multiLine) {
  // For example, "a\r\nb\nc" is kept as "a\rb\rc" in a multi-line field, while in a single-line
  // field "a\nb" is cut to "a". A CR-LF pair becomes one CR.
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') {
      out += c;
      continue;
    }
    if (!multiLine) break;
    out += u'\r';
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return out;
}

// Each notice goes out only when its bit is set in the event mask, and TextChanged is told before
// SelectionChanged.
void EditChanged(Handle field, fake::FakeEdit& e) {
  if (e.eventMask & kNotifyChange) Tell(field, NoticeKind::TextChanged);
  if (e.eventMask & kNotifySelectionChange) Tell(field, NoticeKind::SelectionChanged);
}

// operator[] makes a default record for a handle not seen before: limit 32767, white background,
// empty selection.
fake::FakeEdit& Edit(Handle h) { return Edits()[h]; }

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

// The selection ordered and inside the text (-1 as an end means the end).
TextRange Ordered(const fake::FakeEdit& e) {
  // For example, with 3 characters a selection {5, -1} becomes {3, 3}, and with 10 characters {4,
  // 1} becomes {1, 4}.
  const int32_t n = static_cast<int32_t>(e.text.size());
  int32_t a = e.selection.start < 0 ? n : Clamp(e.selection.start, 0, n);
  int32_t b = e.selection.end < 0 ? n : Clamp(e.selection.end, 0, n);
  if (a > b) std::swap(a, b);
  return TextRange{a, b};
}

// Replaces the ordered selection, leaves the caret after what was inserted and notifies. For
// example, with limit 10, 8 characters and 2 of them selected, room is 10 - 6 = 4, so "abcdef" is
// cut to "abcd" and the caret lands at start + 4. A limit of 0 or less leaves no room, so the
// selection is only deleted.
void Replace(Handle field, fake::FakeEdit& e, const std::u16string& with) {
  const TextRange r = Ordered(e);
  std::u16string insert = AsStored(with, e.multiLine);
  const size_t room = e.limit > 0 && static_cast<size_t>(e.limit) > e.text.size() - static_cast<size_t>(r.end - r.start)
                          ? static_cast<size_t>(e.limit) - (e.text.size() - static_cast<size_t>(r.end - r.start))
                          : 0;
  if (insert.size() > room) insert.resize(room);
  e.text.replace(static_cast<size_t>(r.start), static_cast<size_t>(r.end - r.start), insert);
  const int32_t caret = r.start + static_cast<int32_t>(insert.size());
  e.selection = TextRange{caret, caret};
  EditChanged(field, e);
}

}  // namespace

// --- Rich-edit fields ---

const char* RichEditClass() { return "RichEdit20W"; }

// The multi-line flag goes unused because the text is already kept with CR paragraph ends.
String EditText(Handle field, bool) { return Utf8Of(Edit(field).text); }

// Multi-line is read from the window style on each call. The selection goes back to 0, and only
// TextChanged is told, never SelectionChanged. setTextCalls counts the calls and can be read
// through EditOf.
void SetEditText(Handle field, RuntimeString* text) {
  fake::FakeEdit& e = Edit(field);
  e.multiLine = (fake::WindowOf(field)->style & kEditMultiLine) != 0;
  e.text = AsStored(Units(text), e.multiLine);
  e.selection = TextRange{0, 0};
  ++e.setTextCalls;
  if (e.eventMask & kNotifyChange) Tell(field, NoticeKind::TextChanged);
}

void SetEditEventMask(Handle field, uint32_t mask) { Edit(field).eventMask = mask; }
// The flag is only taken while the text is empty; once there is text, the call leaves it as it
// was.
void SetEditPlainText(Handle field) {
  fake::FakeEdit& e = Edit(field);
  if (e.text.empty()) e.plainText = true;
}
void SetEditReadOnly(Handle field, bool readOnly) { Edit(field).readOnly = readOnly; }
void SetEditLimit(Handle field, int32_t characters) { Edit(field).limit = characters; }
void SetEditBackground(Handle field, uint32_t colourRef) { Edit(field).background = colourRef; }
void SetEditTextColour(Handle field, uint32_t colourRef) { Edit(field).textColour = colourRef; }
void SetEditAlignment(Handle field, int32_t alignment) { Edit(field).alignment = alignment; }
// The selection is stored raw and ordered only when read, so a stored -1 reads back as the text
// length.
TextRange EditSelection(Handle field) { return Ordered(Edit(field)); }
void SetEditSelection(Handle field, TextRange range) { Edit(field).selection = range; }
void HideEditSelection(Handle field, bool hide) { Edit(field).selectionHidden = hide; }

String EditSelectedText(Handle field) {
  fake::FakeEdit& e = Edit(field);
  const TextRange r = Ordered(e);
  return Utf8Of(e.text.substr(static_cast<size_t>(r.start), static_cast<size_t>(r.end - r.start)));
}

void ReplaceEditSelection(Handle field, RuntimeString* text) { Replace(field, Edit(field), Units(text)); }

// The selected text is taken before any change, so Cut copies first and then deletes. Copying an
// empty selection empties the clipboard, and ClipboardHasText then returns false.
void RunEditCommand(Handle field, EditCommand command) {
  fake::FakeEdit& e = Edit(field);
  const TextRange r = Ordered(e);
  const std::u16string selected = e.text.substr(static_cast<size_t>(r.start), static_cast<size_t>(r.end - r.start));
  switch (command) {
    case EditCommand::Copy:
      Clipboard() = Bytes(Utf8Of(selected).get());
      break;
    case EditCommand::Cut:
      Clipboard() = Bytes(Utf8Of(selected).get());
      Replace(field, e, u"");
      break;
    case EditCommand::Clear:
      Replace(field, e, u"");
      break;
    case EditCommand::Paste:
      Replace(field, e, Units(StringOf(Clipboard()).get()));
      break;
  }
}

bool ClipboardHasText() { return !Clipboard().empty(); }
String ClipboardText() { return StringOf(Clipboard()); }

// Face stays nil and size stays 0. Colour is the field-wide textColour, the same value
// SetEditTextColour writes.
SelectionFormat EditSelectionFormat(Handle field) {
  const fake::FakeEdit& e = Edit(field);
  SelectionFormat f;
  f.effects = e.effects;
  f.spacing = e.spacing;
  f.colourRef = e.textColour;
  return f;
}

// Only effects, spacing and colour are kept; face and size requests are dropped. For example,
// effects 0b101 with mask 0b001 and format effects 0 become 0b100.
void SetEditSelectionFormat(Handle field, const SelectionFormat& format, uint32_t parts, uint32_t effectMask) {
  fake::FakeEdit& e = Edit(field);
  if (parts & kFormatEffects) e.effects = (e.effects & ~effectMask) | (format.effects & effectMask);
  if (parts & kFormatSpacing) e.spacing = format.spacing;
  if (parts & kFormatColour) e.textColour = format.colourRef;
}

int32_t EditSelectionAlignment(Handle field) { return Edit(field).alignment; }
void SetEditSelectionAlignment(Handle field, int32_t alignment) { Edit(field).alignment = alignment; }
// The first visible line is always 0, and scrolling does nothing.
int32_t EditFirstVisibleLine(Handle) { return 0; }
void ScrollEditLines(Handle, int32_t) {}

int32_t EditLineOfCharacter(Handle field, int32_t position) {
  const std::u16string& t = Edit(field).text;
  int32_t line = 0;
  for (int32_t i = 0; i < position && i < static_cast<int32_t>(t.size()); ++i) line += t[static_cast<size_t>(i)] == u'\r';
  return line;
}

int32_t EditFirstCharacterOfLine(Handle field, int32_t line) {
  const std::u16string& t = Edit(field).text;
  int32_t seen = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (seen == line) return static_cast<int32_t>(i);
    seen += t[i] == u'\r';
  }
  return seen == line ? static_cast<int32_t>(t.size()) : -1;
}

// Always reports character 0.
int32_t EditCharacterAt(Handle, int32_t, int32_t) { return 0; }

}  // namespace ql::ui::native

namespace ql::ui::fake {

FakeEdit& EditOf(native::Handle field) { return native::Edits()[field]; }

void SetClipboardText(const std::string& utf8) { native::Clipboard() = utf8; }
std::string ClipboardTextNow() { return native::Clipboard(); }

// The UTF-8 is turned into UTF-16 units and each unit goes on its own. Because each unit is
// inserted by Replace, every typed character sends its own change notices.
void TypeInto(native::Handle field, const std::string& utf8) {
  const std::u16string units = native::Units(native::StringOf(utf8).get());
  for (char16_t unit : units) {
    ControlNotice typed;
    typed.kind = NoticeKind::CharacterTyped;
    typed.character = unit;
    if (native::Tell(field, typed)) continue;  // taken by the pane
    FakeEdit& e = EditOf(field);
    if (e.readOnly) continue;
    native::Replace(field, e, std::u16string(1, unit));
  }
}

// After the pane declines the key, only Delete acts. With an empty selection it widens the
// selection by one character; at the text's end Ordered clamps that back, so nothing is removed.
void PressKey(native::Handle field, uint32_t virtualKey) {
  ControlNotice pressed;
  pressed.kind = NoticeKind::KeyPressed;
  pressed.virtualKey = virtualKey;
  if (native::Tell(field, pressed)) return;
  FakeEdit& e = EditOf(field);
  if (virtualKey != kKeyDelete || e.readOnly) return;
  const native::TextRange r = native::Ordered(e);
  if (r.start == r.end) e.selection = native::TextRange{r.start, r.start + 1};
  native::Replace(field, e, u"");
}

// Unlike RunEditCommand's Paste, this checks read-only before replacing.
void PasteInto(native::Handle field) {
  if (native::Tell(field, NoticeKind::Paste)) return;
  FakeEdit& e = EditOf(field);
  if (!e.readOnly) native::Replace(field, e, native::Units(native::StringOf(native::Clipboard()).get()));
}

}  // namespace ql::ui::fake
