// The pane of an EditField: a rich-edit control. While the field is open
// the control holds the text and the selection; the pane masks a password
// field's text itself, keeping the real text beside it, and turns the
// control's notifications into TextChange, SelChange and the focus events
// without nesting them.
#pragma once

#include <stdint.h>

#include <string>

#include "controls/common/deferred_updates.h"
#include "controls/common/standard_pane.h"
#include "controls/edit_field/native_edit_field.h"

namespace ql::ui {

// The kind's record (edit_field.h): only the pane's source reads its fields.
struct EditFieldObject;

enum SelectionEffectBit : uint32_t {
  kSelectionBold,
  kSelectionItalic,
  kSelectionUnderline,
  kSelectionOutline,
  kSelectionShadow,
  kSelectionCondense,  // character spacing below 0
  kSelectionExtend,    // character spacing above 0
};

struct EditSelection {
  int32_t start = 0;
  int32_t length = 0;
};

class EditPane : public StandardPane, public DeferredUpdateTarget {
 public:
  static void Create(EditFieldObject* field);

  // --- Text ---
  // What the field holds: the real text of a password field, else the
  // control's (a multi-line field's paragraphs end in a carriage return).
  String Text();
  // Shows a text the program assigned (masked in password mode) and fires
  // TextChange. Once the field is filled, the control gets the text at the
  // next loop pass, or before anything else asks the control, whichever
  // comes first; a password field's text goes to the control at once.
  void ShowText(RuntimeString* text);
  void SetPassword(bool on);

  // --- Settings the open field follows ---
  void SetReadOnly(bool readOnly);
  void SetTextColor(int32_t rgb);
  void SetBackColor(int32_t rgb);
  void SetLimit(int32_t limitText);
  void SetAlignment(int32_t alignment);

  // --- Selection ---
  EditSelection Selection();
  void Select(int32_t start, int32_t length);
  String SelectedText();
  void ReplaceSelection(RuntimeString* text);
  bool SelectionHas(SelectionEffectBit bit);
  void SetSelectionEffect(SelectionEffectBit bit, bool on);
  bool SelectionPlain();
  void ClearSelectionEffects();
  String SelectionFace();
  void SetSelectionFace(RuntimeString* face);
  int32_t SelectionSize();
  void SetSelectionSize(int32_t size);
  int32_t SelectionColor();
  void SetSelectionColor(int32_t rgb);
  int32_t SelectionAlignment();
  void SetSelectionAlignment(int32_t alignment);

  // --- Scrolling and positions ---
  int32_t FirstVisibleLine();
  void ScrollToLine(int32_t line);
  int32_t HorizontalScroll();
  void ScrollHorizontallyTo(int32_t x);
  int32_t LineOfCharacter(int32_t position);
  int32_t FirstCharacterOfLine(int32_t line);
  int32_t CharacterAt(int32_t x, int32_t y);

  // --- Clipboard (the Copy and Paste methods) ---
  void CopySelection();
  void PasteClipboard();

  // --- Pane operations ---
  bool Notice(ControlNotice& notice) override;
  bool TakesFocus() const override { return true; }
  bool KeepsArrowKeys() const override { return true; }
  bool AcceptsTabs() const override { return multiLine_ && acceptTabs_; }
  bool KeepsReturn() const override { return multiLine_; }
  // "EditCut", "EditCopy", "EditPaste", "EditClear".
  bool MenuCommand(RuntimeString* itemName) override;
  void EnableMenuItems(MenuItemEnabler& enabler) override;

 private:
  ~EditPane() override;
  EditFieldObject* Field() const;
  void FillFromField(EditFieldObject* field);
  // The control, once it holds any text still pending.
  native::Handle Native();
  // Writes `text` to the control (masked in password mode), then turns its
  // change notifications on.
  void ShowNow(RuntimeString* text);
  // Shows `text` without a TextChange for it.
  void ShowQuietly(RuntimeString* text);
  void RunDeferredUpdate() override;  // writes the pending text
  void DropPendingText();
  void DeliverTextChange();
  void DeliverSelectionChange();
  // A password field's typing goes to the real text; the control shows "*".
  bool TypeIntoPassword(const ControlNotice& notice);
  // A paste the pane makes itself: the clipboard's characters only, into a
  // password field's real text or a plain field (in its own font).
  void PasteCharacters();
  void ReplaceUnmasked(const std::u16string& with);

  bool multiLine_ = false;
  bool readOnly_ = false;
  bool password_ = false;
  bool styled_ = false;  // rich text: a paste keeps the pasted formats
  bool acceptTabs_ = false;
  std::u16string unmasked_;  // a password field's real text
  uint32_t backColour_ = 0;  // COLORREF
  int32_t alignment_ = 0;
  bool filled_ = false;  // the settings of the field are in the control
  bool textPending_ = false;
  String pendingText_;   // assigned, not yet written to the control
};

}  // namespace ql::ui
