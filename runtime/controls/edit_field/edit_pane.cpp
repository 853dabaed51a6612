/*
 * Builds and runs an EditField's pane on a rich-edit control, keeping the control in step with the
 * field record and turning control notices into the field's events. Create makes the window and
 * fills it from the record. After that, each accessor goes through Native(), which first writes
 * any text that ShowText deferred, so reads always see the last assigned text. A password field
 * keeps its real text in unmasked_ while the control shows one '*' per UTF-16 unit, so selection
 * positions mean the same in both. The textChangeGuard and selChangeGuard flags on the record stop
 * TextChange and SelChange from nesting or firing during quiet writes.
 */
#include "controls/edit_field/edit_pane.h"

#include "controls/edit_field/edit_record.h"
#include "ui/control_panes.h"
#include "ui/events.h"
#include "ui/keys.h"
#include "ui/menu_hooks.h"
#include "ui/view_window.h"

namespace ql::ui {
namespace {

// Maps the generic mouse, key and focus slots to EditField's event numbers; InstallControlPane
// gets this table in Create.
const ControlEventSlots kEditSlots{
    .mouseDown = static_cast<int32_t>(EditFieldEvent::MouseDown),
    .mouseUp = static_cast<int32_t>(EditFieldEvent::MouseUp),
    .keyDown = static_cast<int32_t>(EditFieldEvent::KeyDown),
    .gotFocus = static_cast<int32_t>(EditFieldEvent::GotFocus),
    .lostFocus = static_cast<int32_t>(EditFieldEvent::LostFocus),
};

// Create sets backColour_ to this value; it stays until SetBackColor replaces it.
enum : uint32_t {
  kWindowColour = 0xFFFFFF,  // COLORREF of the system's window colour before a BackColor
};

// Unit count is the UTF-16 byte length halved, so "ab" gives 4 bytes and 2 units; unmasked_ is
// kept in this form so its indices match the control's positions.
std::u16string WideOf(RuntimeString* s) {
  String wide = ConvertToUTF16(s);
  std::u16string units(static_cast<size_t>(wide.length() / 2), u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = WideUnitAt(wide.text(), static_cast<int32_t>(i));
  return units;
}

// Inverse of WideOf: builds a wide runtime string from the units, then converts it to UTF-8 for
// the program.
String StringOf(const std::u16string& units) {
  String wide = NewStringFromWide(units.data(), static_cast<int32_t>(units.size()));
  return ConvertToUTF8(wide.get());
}

// Only the five face effects map to a native bit; Condense and Extend return 0 here, so callers
// handle them as spacing before they get here.
uint32_t EffectOf(SelectionEffectBit bit) {
  switch (bit) {
    case kSelectionBold:
      return native::kEffectBold;
    case kSelectionItalic:
      return native::kEffectItalic;
    case kSelectionUnderline:
      return native::kEffectUnderline;
    case kSelectionOutline:
      return native::kEffectOutline;
    case kSelectionShadow:
      return native::kEffectShadow;
    default:
      return 0;
  }
}

// SelectionPlain tests against this mask and ClearSelectionEffects clears it, so both cover the
// same five effects.
constexpr uint32_t kAllEffects = native::kEffectBold | native::kEffectItalic | native::kEffectUnderline |
                                 native::kEffectOutline | native::kEffectShadow;

bool SameName(RuntimeString* name, const char* literal) { return NamesEqual(StringText(name), literal); }

// The paste command, and the keys that ask the control for it (Ctrl+V,
// Shift+Insert), which it would serve without a paste message.
bool AsksToPaste(const ControlNotice& notice) {
  // The modifiers are masked and then compared for equality, so Ctrl+Shift+V or Alt+Shift+Insert
  // does not count as a paste.
  if (notice.kind == NoticeKind::Paste) return true;
  if (notice.kind != NoticeKind::KeyPressed) return false;
  const uint32_t held = native::ModifiersOfMessage() & (kModifierControl | kModifierShift | kModifierAlt);
  return (notice.virtualKey == 'V' && held == kModifierControl) ||
         (notice.virtualKey == kKeyInsert && held == kModifierShift);
}

}  // namespace

// Sets multiLine_, styled_ and the default colour before the window exists, because FillFromField
// and the later handlers read them.
void EditPane::Create(EditFieldObject* field) {
  RuntimeObject* control = &field->control.header;
  const EditWindowStyle style = EditStyleOf(*field);
  auto* pane = new EditPane;
  pane->multiLine_ = field->multiLine;
  pane->styled_ = field->styled;
  pane->backColour_ = kWindowColour;
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), field->control.bounds,
                         PaneWindowSpec{.className = native::RichEditClass(), .style = style.style,
                                        .exStyle = style.exStyle});
  // A field that is not Styled holds plain text in its own font: set while
  // the control is still empty, the only time it takes it.
  if (!field->styled && pane->NativeHandle()) native::SetEditPlainText(pane->NativeHandle());
  // The font is set before the pane is installed and filled, so the first text is laid out in the
  // field's font.
  pane->UseFont(ChoiceOf(field->font));
  InstallControlPane(control, pane, &kEditSlots);
  pane->FillFromField(field);
}

// The creation order of the settings: alignment, read-only, colours, then
// text and limit with both notifications held back, password, tabs.
void EditPane::FillFromField(EditFieldObject* field) {
  SetAlignment(field->alignment);
  SetReadOnly(field->readOnly);
  SetBackColor(field->backColor);
  SetTextColor(field->textColor);
  // Both guards go up so the first ShowText and SetLimit fire neither TextChange nor SelChange.
  // filled_ is still false, so ShowText writes at once and does not defer.
  field->textChangeGuard = field->selChangeGuard = 1;
  ShowText(field->text);
  SetLimit(field->limitText);
  field->textChangeGuard = field->selChangeGuard = 0;
  SetPassword(field->password);
  // Tabs are taken only by a multi-line field, whatever the record's AcceptTabs says.
  acceptTabs_ = multiLine_ && field->acceptTabs;
  filled_ = true;
}

// Takes the pane off the deferred queue so a later loop pass cannot call RunDeferredUpdate on a
// destroyed pane.
EditPane::~EditPane() { DropDeferredUpdate(this); }

// Null once the pane has no control, so each caller checks before it touches the record.
EditFieldObject* EditPane::Field() const { return Control() ? AsEditField(Control()) : nullptr; }

// --- Text ---

String EditPane::Text() {
  // A password field answers from unmasked_, because the control holds only the mask.
  if (password_) return StringOf(unmasked_);
  return Native() ? native::EditText(Native(), multiLine_) : String();
}

// Without a window, nothing is shown and no TextChange fires.
void EditPane::ShowText(RuntimeString* text) {
  if (!NativeHandle()) return;
  // Before filling, and in password mode, the write is immediate. Any text still pending is
  // dropped first so it cannot overwrite this one later.
  if (!filled_ || password_) {
    DropPendingText();
    ShowNow(text);
    return;
  }
  // The control is told once per loop pass (a calculation rewrites its
  // result many times a pass); the program's reads, and the control's next
  // paint in any loop (a modal one too), write it first.
  pendingText_ = String::Retain(text);
  if (!textPending_) {
    textPending_ = true;
    QueueDeferredUpdate(this);
    native::Invalidate(NativeHandle(), nullptr, false);
  }
  DeliverTextChange();  // as the control's change notice would have, at once
}

// The event mask is set after the text, so the write itself raises no change or selection notice.
void EditPane::ShowNow(RuntimeString* text) {
  if (password_) {
    unmasked_ = WideOf(text);
    String masked = MaskedText(text);
    native::SetEditText(NativeHandle(), masked.get());
  } else {
    native::SetEditText(NativeHandle(), text);
  }
  native::SetEditEventMask(NativeHandle(), native::kNotifyChange | native::kNotifySelectionChange);
}

// Saves and restores the guard instead of clearing it, so a quiet write made while TextChange is
// being delivered keeps the guard up.
void EditPane::ShowQuietly(RuntimeString* text) {
  EditFieldObject* f = Field();
  const uint8_t held = f ? f->textChangeGuard : 0;
  if (f) f->textChangeGuard = 1;
  native::SetEditText(NativeHandle(), text);
  if (f) f->textChangeGuard = held;
}

// Removes the queued update before running it, so the loop does not write the same text a second
// time.
native::Handle EditPane::Native() {
  if (textPending_) {
    DropDeferredUpdate(this);
    RunDeferredUpdate();
  }
  return NativeHandle();
}

// Its TextChange was fired when the program assigned it.
void EditPane::RunDeferredUpdate() {
  if (!textPending_) return;
  textPending_ = false;
  // pendingText_ is moved out before the write, so the pane no longer holds its reference.
  String text = std::move(pendingText_);
  if (NativeHandle()) ShowQuietly(text.get());
}

void EditPane::DropPendingText() {
  if (!textPending_) return;
  DropDeferredUpdate(this);
  textPending_ = false;
  pendingText_ = String();
}

// Without a window, only the flag changes; the next ShowNow masks or unmasks the text.
void EditPane::SetPassword(bool on) {
  if (on == password_ || !Native()) {
    password_ = on;
    return;
  }
  // The selection is saved before the text is swapped and set again afterwards. Masking is one '*'
  // per unit, so the same positions stay valid.
  const native::TextRange selection = native::EditSelection(Native());
  if (on) {
    // Reads the control's text before password_ becomes true, because Text() would otherwise
    // answer from the still-empty unmasked_.
    String shown = native::EditText(Native(), multiLine_);
    unmasked_ = WideOf(shown.get());
    String masked = MaskedText(shown.get());
    ShowQuietly(masked.get());
  } else {
    String real = StringOf(unmasked_);
    unmasked_.clear();
    ShowQuietly(real.get());
  }
  password_ = on;
  native::SetEditSelection(Native(), selection);
}

// --- Settings ---

void EditPane::SetReadOnly(bool readOnly) {
  // readOnly_ is kept even without a window, since the menu, clipboard and notice paths test it.
  readOnly_ = readOnly;
  if (Native()) native::SetEditReadOnly(Native(), readOnly);
}

void EditPane::SetTextColor(int32_t rgb) {
  if (!Native()) return;
  // Notices are off while the colour changes, so restyling raises no TextChange or SelChange.
  native::SetEditEventMask(Native(), 0);
  native::SetEditTextColour(Native(), ColourRefOf(static_cast<uint32_t>(rgb)));
  native::SetEditEventMask(Native(), native::kNotifyChange | native::kNotifySelectionChange);
}

void EditPane::SetBackColor(int32_t rgb) {
  // backColour_ is stored as a COLORREF whether or not the window exists.
  backColour_ = ColourRefOf(static_cast<uint32_t>(rgb));
  if (Native()) native::SetEditBackground(Native(), backColour_);
}

void EditPane::SetLimit(int32_t limitText) {
  // A LimitText of 0 becomes 1,000,000 through EffectiveTextLimit.
  if (Native()) native::SetEditLimit(Native(), EffectiveTextLimit(limitText));
}

void EditPane::SetAlignment(int32_t alignment) {
  alignment_ = alignment;
  if (!Native()) return;
  native::Handle h = Native();
  native::SetEditEventMask(h, 0);
  // Alignment is applied to the selection, so the whole text is selected, {0, -1}, with the
  // highlight hidden and notices off; the user's selection is then put back.
  native::HideEditSelection(h, true);
  const native::TextRange selection = native::EditSelection(h);
  native::SetEditSelection(h, native::TextRange{0, -1});
  native::SetEditAlignment(h, alignment);
  native::SetEditSelection(h, selection);
  native::HideEditSelection(h, false);
  native::SetEditEventMask(h, native::kNotifyChange | native::kNotifySelectionChange);
}

// --- Selection ---

EditSelection EditPane::Selection() {
  if (!Native()) return EditSelection{};
  const native::TextRange r = native::EditSelection(Native());
  // Converts the native start/end pair to start and length: {3, 7} becomes start 3, length 4.
  return EditSelection{r.start, r.end - r.start};
}

void EditPane::Select(int32_t start, int32_t length) {
  if (!Native()) return;
  // Negative values are raised to 0, so Select(-2, -1) just places the caret at 0.
  if (start < 0) start = 0;
  if (length < 0) length = 0;
  native::SetEditSelection(Native(), native::TextRange{start, start + length});
}

String EditPane::SelectedText() {
  if (!Native()) return String();
  if (!password_) return native::EditSelectedText(Native());
  const EditSelection s = Selection();
  // start is clamped to the length of unmasked_ so substr cannot throw; substr itself shortens an
  // over-long length.
  const size_t start = static_cast<size_t>(s.start) < unmasked_.size() ? static_cast<size_t>(s.start) : unmasked_.size();
  return StringOf(unmasked_.substr(start, static_cast<size_t>(s.length)));
}

void EditPane::ReplaceSelection(RuntimeString* text) {
  if (!Native()) return;
  if (password_) {
    // In password mode the real text and the masked control are both changed through
    // ReplaceUnmasked.
    ReplaceUnmasked(WideOf(text));
    return;
  }
  native::ReplaceEditSelection(Native(), text);
}

bool EditPane::SelectionHas(SelectionEffectBit bit) {
  if (!Native()) return false;
  const native::SelectionFormat f = native::EditSelectionFormat(Native());
  // Condense and Extend are read from the sign of the character spacing, not from the effect bits.
  if (bit == kSelectionCondense) return f.spacing < 0;
  if (bit == kSelectionExtend) return f.spacing > 0;
  return (f.effects & EffectOf(bit)) != 0;
}

void EditPane::SetSelectionEffect(SelectionEffectBit bit, bool on) {
  if (!Native()) return;
  native::SelectionFormat f;
  if (bit == kSelectionCondense || bit == kSelectionExtend) {
    // A Condense or Extend of ±20 twips is written with only the spacing mask, so the other
    // formats stay as they are.
    f.spacing = on ? (bit == kSelectionCondense ? -20 : 20) : 0;  // twips
    native::SetEditSelectionFormat(Native(), f, native::kFormatSpacing, 0);
    return;
  }
  f.effects = on ? EffectOf(bit) : 0;
  // The mask names only this effect, so turning one effect on or off keeps the others.
  native::SetEditSelectionFormat(Native(), f, native::kFormatEffects, EffectOf(bit));
}

bool EditPane::SelectionPlain() {
  if (!Native()) return false;
  const native::SelectionFormat f = native::EditSelectionFormat(Native());
  return (f.effects & kAllEffects) == 0 && f.spacing == 0;
}

void EditPane::ClearSelectionEffects() {
  if (!Native()) return;
  native::SetEditSelectionFormat(Native(), native::SelectionFormat{}, native::kFormatEffects | native::kFormatSpacing,
                                 kAllEffects);
}

String EditPane::SelectionFace() { return Native() ? native::EditSelectionFormat(Native()).face : String(); }

void EditPane::SetSelectionFace(RuntimeString* face) {
  if (!Native()) return;
  native::SelectionFormat f;
  f.face = String::Retain(face);
  native::SetEditSelectionFormat(Native(), f, native::kFormatFace, 0);
}

int32_t EditPane::SelectionSize() { return Native() ? native::EditSelectionFormat(Native()).size : 0; }

void EditPane::SetSelectionSize(int32_t size) {
  // A size of zero or less is ignored.
  if (!Native() || size <= 0) return;
  native::SelectionFormat f;
  f.size = size;
  native::SetEditSelectionFormat(Native(), f, native::kFormatSize, 0);
}

int32_t EditPane::SelectionColor() {
  if (!Native()) return 0;
  return static_cast<int32_t>(RgbOf(native::EditSelectionFormat(Native()).colourRef));
}

void EditPane::SetSelectionColor(int32_t rgb) {
  if (!Native()) return;
  native::SelectionFormat f;
  f.colourRef = ColourRefOf(static_cast<uint32_t>(rgb));
  native::SetEditSelectionFormat(Native(), f, native::kFormatColour, 0);
}

int32_t EditPane::SelectionAlignment() { return Native() ? native::EditSelectionAlignment(Native()) : 0; }

void EditPane::SetSelectionAlignment(int32_t alignment) {
  if (Native()) native::SetEditSelectionAlignment(Native(), alignment);
}

// --- Scrolling and positions ---

int32_t EditPane::FirstVisibleLine() { return Native() ? native::EditFirstVisibleLine(Native()) : 0; }

void EditPane::ScrollToLine(int32_t line) {
  if (Native()) native::ScrollEditLines(Native(), line - native::EditFirstVisibleLine(Native()));
}

int32_t EditPane::HorizontalScroll() { return Native() ? native::HorizontalScrollPosition(Native()) : 0; }

void EditPane::ScrollHorizontallyTo(int32_t x) {
  if (Native()) native::ScrollHorizontallyTo(Native(), x);
}

int32_t EditPane::LineOfCharacter(int32_t position) {
  return Native() ? native::EditLineOfCharacter(Native(), position) : 0;
}

int32_t EditPane::FirstCharacterOfLine(int32_t line) {
  return Native() ? native::EditFirstCharacterOfLine(Native(), line) : 0;
}

int32_t EditPane::CharacterAt(int32_t x, int32_t y) {
  return Native() ? native::EditCharacterAt(Native(), x, y) : 0;
}

// --- Clipboard ---

void EditPane::CopySelection() {
  // A password field never copies, so the clipboard never gets the mask.
  if (Native() && !password_) native::RunEditCommand(Native(), native::EditCommand::Copy);
}

void EditPane::PasteClipboard() {
  if (Native() && !readOnly_) native::RunEditCommand(Native(), native::EditCommand::Paste);
}

bool EditPane::MenuCommand(RuntimeString* item) {
  if (!Native()) return false;
  // Returns true for each of the four names even when nothing is done, so the caller treats the
  // command as handled here.
  const bool selection = Selection().length > 0;
  if (SameName(item, "EditCut")) {
    if (selection && !readOnly_ && !password_) native::RunEditCommand(Native(), native::EditCommand::Cut);
    return true;
  }
  if (SameName(item, "EditCopy")) {
    if (selection && !password_) native::RunEditCommand(Native(), native::EditCommand::Copy);
    return true;
  }
  if (SameName(item, "EditClear")) {
    if (selection && !readOnly_) {
      // Clearing in password mode goes through ReplaceUnmasked, so the real text loses the same
      // range.
      if (password_)
        ReplaceUnmasked(std::u16string());
      else
        native::RunEditCommand(Native(), native::EditCommand::Clear);
    }
    return true;
  }
  if (SameName(item, "EditPaste")) {
    if (!readOnly_ && native::ClipboardHasText()) PasteClipboard();
    return true;
  }
  return false;
}

void EditPane::EnableMenuItems(MenuItemEnabler& enabler) {
  // Uses the same conditions as MenuCommand, so an item is enabled only when its command would
  // act.
  const bool selection = Native() && Selection().length > 0;
  if (selection && !readOnly_ && !password_) enabler.EnableItem("EditCut");
  if (selection && !password_) enabler.EnableItem("EditCopy");
  if (selection && !readOnly_) enabler.EnableItem("EditClear");
  if (!readOnly_ && native::ClipboardHasText()) enabler.EnableItem("EditPaste");
  // The program's EnableMenuItems handler runs after the pane's own items are enabled and can
  // change them.
  PaneLock lock(this);
  FireEvent(Control(), static_cast<int32_t>(EditFieldEvent::EnableMenuItems));
}

// --- Notifications ---

void EditPane::DeliverTextChange() {
  EditFieldObject* f = Field();
  // The guard blocks nested TextChange from the handler's own writes, and also blocks it during
  // filling and quiet writes.
  if (!f || f->textChangeGuard) return;
  PaneLock lock(this);
  // The control is retained for the call so a handler that closes the field cannot free it while
  // FireEvent runs.
  ObjectRef hold = ObjectRef::Retain(Control());
  f->textChangeGuard = 1;
  FireEvent(hold.get(), static_cast<int32_t>(EditFieldEvent::TextChange));
  f->textChangeGuard = 0;
}

void EditPane::DeliverSelectionChange() {
  EditFieldObject* f = Field();
  if (!f || f->selChangeGuard) return;
  PaneLock lock(this);
  ObjectRef hold = ObjectRef::Retain(Control());
  f->selChangeGuard = 1;
  FireEvent(hold.get(), static_cast<int32_t>(EditFieldEvent::SelChange));
  // Menus are refreshed while the guard is still up, so a selection change made during the refresh
  // fires no SelChange.
  UpdateMenusForFocus(this);  // Cut, Copy and Clear follow the selection
  f->selChangeGuard = 0;
}

bool EditPane::Notice(ControlNotice& notice) {
  // Focus, keys, pastes, the control's paint and another program's reading
  // act on the text the program assigned last.
  Native();
  switch (notice.kind) {
    case NoticeKind::TextChanged:
      DeliverTextChange();
      return true;
    case NoticeKind::SelectionChanged:
      DeliverSelectionChange();
      return true;
    case NoticeKind::CharacterTyped:
    case NoticeKind::KeyPressed:
    case NoticeKind::Paste:
      // A read-only field passes every key and paste on to StandardPane.
      if (readOnly_) break;
      // The rich-edit control's plain-text mode alone may still take a
      // paste's formats; a plain field pastes the characters itself.
      if ((password_ || !styled_) && AsksToPaste(notice)) {
        PasteCharacters();
        return true;
      }
      if (password_ && TypeIntoPassword(notice)) return true;
      break;
    default:
      break;
  }
  // Anything not handled here, including focus notices, is handled by StandardPane.
  return StandardPane::Notice(notice);  // FocusTaken
}

// --- Password typing ---

void EditPane::ReplaceUnmasked(const std::u16string& with) {
  const EditSelection s = Selection();
  // Clamps start the same way as SelectedText. The control gets a mask of the new text's length,
  // so both texts keep the same length.
  const size_t start = static_cast<size_t>(s.start) < unmasked_.size() ? static_cast<size_t>(s.start) : unmasked_.size();
  unmasked_.replace(start, static_cast<size_t>(s.length), with);
  String masked = MaskedText(StringOf(with).get());
  native::ReplaceEditSelection(Native(), masked.get());
}

bool EditPane::TypeIntoPassword(const ControlNotice& notice) {
  if (notice.kind == NoticeKind::CharacterTyped) {
    const char16_t unit = notice.character;
    if (unit == u'\b') {  // Backspace: the selection, or the character before the caret
      EditSelection s = Selection();
      // Backspace with no selection selects the unit before the caret so that it gets deleted. At
      // position 0 the empty selection is replaced with nothing, so no text changes.
      if (s.length == 0 && s.start > 0) Select(s.start - 1, 1);
      ReplaceUnmasked(std::u16string());
      return true;
    }
    // Tab is typed like a character; other codes below 32 return false and go to StandardPane.
    if (unit < 32 && unit != u'\t') return false;  // Return, Escape and the others keep their meaning
    ReplaceUnmasked(std::u16string(1, unit));
    return true;
  }
  if (notice.kind == NoticeKind::KeyPressed && notice.virtualKey == kKeyDelete) {
    EditSelection s = Selection();
    // Delete with no selection selects the unit after the caret.
    if (s.length == 0) Select(s.start, 1);
    ReplaceUnmasked(std::u16string());
    return true;
  }
  return false;
}

void EditPane::PasteCharacters() {
  String clip = native::ClipboardText();
  // In password mode the clipboard text goes into the real text. Otherwise it is inserted only
  // when the clipboard held text, and plain insertion leaves the formats behind.
  if (password_)
    ReplaceUnmasked(WideOf(clip.get()));
  else if (clip.get())
    native::ReplaceEditSelection(Native(), clip.get());
}

}  // namespace ql::ui
