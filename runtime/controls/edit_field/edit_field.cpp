// Class EditField: its tables and accessors. Without a pane every setter
// stores; with one the pane follows (ui/edit_pane.h).
#include "controls/edit_field/edit_record.h"

#include <iterator>

#include <vector>

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/edit_field/edit_pane.h"
#include "core/core_class_table.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/intrinsic_tables.h"
#include "ui/ui_class_table.h"

namespace ql::ui {
namespace {

// The accessors below reach the record through this lookup. When it gives nil they store nothing
// and return nil, 0 or false.
EditFieldObject* Field(RuntimeObject* o) { return FieldsOf<EditFieldObject>(o); }

// A nil pane means the field has none open. Setters then only store, and pane-only reads such as
// the selection return their empty values.
EditPane* PaneOf(EditFieldObject* f) { return static_cast<EditPane*>(f->control.pane); }

// Runs when the object is made; 0xFFFFFF is white, the background until BackColor is set.
void InitEditField(RuntimeObject* o) {
  EditFieldObject* f = AsEditField(o);
  f->backColor = 0xFFFFFF;  // the system's window colour until the program sets one
}

// Releases each string the record holds a reference to and unlocks the binding object. It then
// clears the fields so the record keeps no pointer to what it let go.
void DestroyEditField(RuntimeObject* o) {
  EditFieldObject* f = AsEditField(o);
  ReleaseString(f->dataSource);
  ReleaseString(f->dataField);
  ReleaseString(f->font.textFont);
  ReleaseString(f->text);
  RuntimeUnlockObject(f->binding);
  f->dataSource = f->dataField = f->font.textFont = f->text = nullptr;
  f->binding = nullptr;
}

// Registered for the CreatePane event in kHandlers; EditPane::Create builds the pane from this
// record.
void CreateEditPane(RuntimeObject* o) { EditPane::Create(AsEditField(o)); }

// A flag the pane reads only when it is created.
template <uint8_t EditFieldObject::*Member>
bool CreationFlagGetter(RuntimeObject* o) {
  // Instantiated once per flag member. With no record the flag reads as false, and any nonzero
  // stored byte reads as true.
  EditFieldObject* f = Field(o);
  return f && f->*Member;
}
template <uint8_t EditFieldObject::*Member>
void CreationFlagSetter(RuntimeObject* o, bool value) {
  // Only the record changes and no pane is told, so Border, MultiLine and the scroll bars reach
  // the screen through a pane created after the change.
  if (EditFieldObject* f = Field(o)) f->*Member = value;
}

// Called after a font setter has stored its change. ChoiceOf builds the choice from the record's
// whole font, so face, size and flags reach the pane together. With no pane, the stored font waits
// in the record.
void RebuildFont(EditFieldObject* f) {
  if (EditPane* pane = PaneOf(f)) pane->UseFont(ChoiceOf(f->font));
}

// --- Tables ---

const PropertyEntry kProperties[] = {
    Property("Text", types::String, QL_LINK(editTextGetter), QL_LINK(editTextSetter)),
    ReadOnlyProperty("TextStyleData", types::String, QL_LINK(editTextStyleDataGetter)),
    Property("Border", types::Boolean, QL_LINK(editBorderGetter), QL_LINK(editBorderSetter)),
    Property("MultiLine", types::Boolean, QL_LINK(editMultiLineGetter), QL_LINK(editMultiLineSetter)),
    Property("ReadOnly", types::Boolean, QL_LINK(editReadOnlyGetter), QL_LINK(editReadOnlySetter)),
    Property("Password", types::Boolean, QL_LINK(editPasswordGetter), QL_LINK(editPasswordSetter)),
    Property("Styled", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter), offsetof(EditFieldObject, styled)),
    Property("AcceptTabs", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(EditFieldObject, acceptTabs)),
    Property("TextColor", types::Color, QL_LINK(intGetter), QL_LINK(editTextColorSetter),
             offsetof(EditFieldObject, textColor)),
    Property("BackColor", types::Color, QL_LINK(intGetter), QL_LINK(editBackColorSetter),
             offsetof(EditFieldObject, backColor)),
    Property("ScrollBarHorizontal", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(EditFieldObject, scrollBarHorizontal)),
    Property("ScrollBarVertical", types::Boolean, QL_LINK(editScrollBarGetter), QL_LINK(editScrollBarSetter)),
    Property("ScrollBar", types::Boolean, QL_LINK(editScrollBarGetter), QL_LINK(editScrollBarSetter)),
    Property("TextFont", types::String, QL_LINK(editTextFontGetter), QL_LINK(editTextFontSetter)),
    Property("TextSize", types::Integer, QL_LINK(editTextSizeGetter), QL_LINK(editTextSizeSetter)),
    Property("Bold", types::Boolean, QL_LINK(editBoldGetter), QL_LINK(editBoldSetter)),
    Property("Italic", types::Boolean, QL_LINK(editItalicGetter), QL_LINK(editItalicSetter)),
    Property("Underline", types::Boolean, QL_LINK(editUnderlineGetter), QL_LINK(editUnderlineSetter)),
    Property("SelStart", types::Integer, QL_LINK(editSelStartGetter), QL_LINK(editSelStartSetter)),
    Property("SelLength", types::Integer, QL_LINK(editSelLengthGetter), QL_LINK(editSelLengthSetter)),
    Property("SelText", types::String, QL_LINK(editSelTextGetter), QL_LINK(editSelTextSetter)),
    Property("LimitText", types::Integer, QL_LINK(editLimitTextGetter), QL_LINK(editLimitTextSetter)),
    Property("SelBold", types::Boolean, QL_LINK(editSelBoldGetter), QL_LINK(editSelBoldSetter)),
    Property("SelUnderline", types::Boolean, QL_LINK(editSelUnderlineGetter), QL_LINK(editSelUnderlineSetter)),
    Property("SelItalic", types::Boolean, QL_LINK(editSelItalicGetter), QL_LINK(editSelItalicSetter)),
    Property("SelOutline", types::Boolean, QL_LINK(editSelOutlineGetter), QL_LINK(editSelOutlineSetter)),
    Property("SelShadow", types::Boolean, QL_LINK(editSelShadowGetter), QL_LINK(editSelShadowSetter)),
    Property("SelCondense", types::Boolean, QL_LINK(editSelCondenseGetter), QL_LINK(editSelCondenseSetter)),
    Property("SelExtend", types::Boolean, QL_LINK(editSelExtendGetter), QL_LINK(editSelExtendSetter)),
    Property("SelPlain", types::Boolean, QL_LINK(editSelPlainGetter), QL_LINK(editSelPlainSetter)),
    Property("SelTextFont", types::String, QL_LINK(editSelTextFontGetter), QL_LINK(editSelTextFontSetter)),
    Property("SelTextSize", types::Integer, QL_LINK(editSelTextSizeGetter), QL_LINK(editSelTextSizeSetter)),
    Property("SelTextColor", types::Color, QL_LINK(editSelTextColorGetter), QL_LINK(editSelTextColorSetter)),
    Property("LiveUpdate", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(EditFieldObject, liveUpdate)),
    Property("UseFocusRing", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(EditFieldObject, useFocusRing)),
    Property("DataSource", types::String, QL_LINK(EditDataSourceGetter), QL_LINK(EditDataSourceSetter)),
    Property("DataField", types::String, QL_LINK(stringGetter), QL_LINK(EditDataFieldSetter),
             offsetof(EditFieldObject, dataField)),
    Property("Alignment", types::Integer, QL_LINK(intGetter), QL_LINK(EditAlignmentSetter),
             offsetof(EditFieldObject, alignment)),
    Property("SelAlignment", types::Integer, QL_LINK(EditSelAlignmentGetter), QL_LINK(EditSelAlignmentSetter)),
};

// The order here fixes each event's slot. The asserts below check it against both EditFieldEvent
// and quillon's numbers, so an event must be added at the same place in all three.
const EventDeclarationEntry kEvents[] = {
    Event("KeyDown", "Key As String", "Boolean"),
    Event("GotFocus"),
    Event("LostFocus"),
    Event("MouseDown", "X As Integer, Y As Integer", "Boolean"),
    Event("MouseUp", "X As Integer, Y As Integer"),
    Event("SelChange"),
    Event("TextChange"),
    Event("EnableMenuItems"),
};

// The property numbers and event slots compiled images copy (quillon/intrinsic_tables.h).
static_assert(quillon::ControlProperty::Count + std::size(kProperties) == quillon::EditFieldProperty::Count);
// The control's own properties and events come first, then this class's tables. Adding an entry to
// kProperties or kEvents without raising the matching Count stops the build here.
static_assert(quillon::ControlEvent::Count + std::size(kEvents) == quillon::EditFieldEvent::Count);
// Each runtime event number must equal the one compiled images use. They are checked one by one,
// so a reordered entry fails the build.
static_assert(static_cast<int32_t>(EditFieldEvent::KeyDown) == quillon::EditFieldEvent::KeyDown &&
              static_cast<int32_t>(EditFieldEvent::GotFocus) == quillon::EditFieldEvent::GotFocus &&
              static_cast<int32_t>(EditFieldEvent::LostFocus) == quillon::EditFieldEvent::LostFocus &&
              static_cast<int32_t>(EditFieldEvent::MouseDown) == quillon::EditFieldEvent::MouseDown &&
              static_cast<int32_t>(EditFieldEvent::MouseUp) == quillon::EditFieldEvent::MouseUp &&
              static_cast<int32_t>(EditFieldEvent::SelChange) == quillon::EditFieldEvent::SelChange &&
              static_cast<int32_t>(EditFieldEvent::TextChange) == quillon::EditFieldEvent::TextChange &&
              static_cast<int32_t>(EditFieldEvent::EnableMenuItems) == quillon::EditFieldEvent::EnableMenuItems);

// Parameter lists for kMethods, each a name shown to programs and a type.
const ParameterEntry kStringParameter[] = {Parameter("Str", types::String)};
const ParameterEntry kTextAndStyleParameters[] = {Parameter("text", types::String), Parameter("style", types::String)};
const ParameterEntry kPrinterParameters[] = {Parameter("g", TypeOf(intrinsic::Graphics)),
                                             Parameter("width", types::Integer)};
// Shared by LineNumAtCharPos and CharPosAtLineNum.
const ParameterEntry kPositionParameter[] = {Parameter("v", types::Integer)};
// Shared by CharPosAtXY and InsertionPosAtXY.
const ParameterEntry kPointParameters[] = {Parameter("x", types::Integer), Parameter("y", types::Integer)};

// An entry with a nullptr return type, such as setString or the Toggle methods, gives no result.
const MethodEntry kMethods[] = {
    Method("ToggleSelectionBold", QL_LINK(editToggleSelectionBold)),
    Method("ToggleSelectionUnderline", QL_LINK(editToggleSelectionUnderline)),
    Method("ToggleSelectionItalic", QL_LINK(editToggleSelectionItalic)),
    Method("ToggleSelectionShadow", QL_LINK(editToggleSelectionShadow)),
    Method("ToggleSelectionOutline", QL_LINK(editToggleSelectionOutline)),
    Method("ToggleSelectionCondense", QL_LINK(editToggleSelectionCondense)),
    Method("ToggleSelectionExtend", QL_LINK(editToggleSelectionExtend)),
    Method("SetTextAndStyle", QL_LINK(editSetTextAndStyle), nullptr, kTextAndStyleParameters),
    Method("setString", QL_LINK(editSetString), nullptr, kStringParameter),
    Method("styledTextPrinter", QL_LINK(editStyleTextPrinter), TypeOf(intrinsic::StyledTextPrinter),
           kPrinterParameters),
    Method("LineNumAtCharPos", QL_LINK(editLineNumAtCharPos), types::Integer, kPositionParameter),
    Method("CharPosAtLineNum", QL_LINK(editCharPosAtLineNum), types::Integer, kPositionParameter),
    Method("CharPosAtXY", QL_LINK(editCharPosAtXY), types::Integer, kPointParameters),
    Method("InsertionPosAtXY", QL_LINK(editInsertionPosAtXY), types::Integer, kPointParameters),
    Method("Copy", QL_LINK(editCopyToClipboard)),
    Method("Paste", QL_LINK(editPasteFromClipboard)),
};

// CreatePane is the one event this class handles itself.
const EventImplementation kHandlers[] = {Handles("CreatePane", CreateEditPane)};

}  // namespace

}  // namespace ql::ui

namespace ql::intrinsic {
// Registers the class as EditField, a RectControl whose instances are EditFieldObject records set
// up by InitEditField and torn down by DestroyEditField.
const ClassDescription EditFieldDescription{
    .name = "EditField",
    .super = &RectControl,
    .instanceSize = sizeof(ui::EditFieldObject),
    .initHook = ui::InitEditField,
    .destroyHook = ui::DestroyEditField,
    .events = ui::kEvents,
    .properties = ui::kProperties,
    .methods = ui::kMethods,
    .eventHandlers = ui::kHandlers,
};
ObjectDefinition EditField(EditFieldDescription);
}  // namespace ql::intrinsic

using namespace ql;
using namespace ql::ui;

namespace {

// Selection formats the pane reads and writes (ui/edit_pane.h).
bool SelectionEffect(RuntimeObject* o, SelectionEffectBit bit) {
  // False when there is no record or no open pane, so a closed field reports no effect on its
  // selection.
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  return pane && pane->SelectionHas(bit);
}
// Without an open pane the effect is dropped; nothing stores it for a pane opened later.
void SetSelectionEffect(RuntimeObject* o, SelectionEffectBit bit, bool on) {
  EditFieldObject* f = Field(o);
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->SetSelectionEffect(bit, on);
}
// Reads the current state, then sets the opposite. A selection that reports bold is set to not
// bold, and any other selection is made bold.
void ToggleSelectionEffect(RuntimeObject* o, SelectionEffectBit bit) {
  SetSelectionEffect(o, bit, !SelectionEffect(o, bit));
}

}  // namespace

// --- Text ---

QL_ENTRY RuntimeString* editTextGetter(RuntimeObject* o, uint32_t) {
  // Either way the caller gets a reference it owns: the pane's text is released out of its holder,
  // or the stored text is retained. An open pane's text wins over the record.
  EditFieldObject* f = Field(o);
  if (!f) return nullptr;
  if (EditPane* pane = PaneOf(f)) return pane->Text().release();
  return Retained(f->text);
}

QL_ENTRY void editTextSetter(RuntimeObject* o, uint32_t, RuntimeString* text) {
  EditFieldObject* f = Field(o);
  if (!f) return;
  String hold = String::Retain(text);  // a handler may replace Text while the pane shows it
  if (EditPane* pane = PaneOf(f)) pane->ShowText(text);
  // The record is updated even while a pane is open, so f->text keeps the last text the program
  // set. AssignString swaps the held reference for the new one.
  AssignString(&f->text, text);
}

// setString and SetTextAndStyle both route here with property index 0, which the setter ignores.
QL_ENTRY void editSetString(RuntimeObject* o, RuntimeString* text) { editTextSetter(o, 0, text); }

// No style data format is defined: a field reports none.
QL_ENTRY RuntimeString* editTextStyleDataGetter(RuntimeObject* o, uint32_t) {
  Field(o);
  return nullptr;
}

// --- Flags used when the pane is created ---

QL_ENTRY bool editBorderGetter(RuntimeObject* o, uint32_t) { return CreationFlagGetter<&EditFieldObject::border>(o); }
QL_ENTRY void editBorderSetter(RuntimeObject* o, uint32_t, bool v) { CreationFlagSetter<&EditFieldObject::border>(o, v); }
QL_ENTRY bool editMultiLineGetter(RuntimeObject* o, uint32_t) {
  return CreationFlagGetter<&EditFieldObject::multiLine>(o);
}
QL_ENTRY void editMultiLineSetter(RuntimeObject* o, uint32_t, bool v) {
  CreationFlagSetter<&EditFieldObject::multiLine>(o, v);
}
// ScrollBar and ScrollBarVertical in kProperties both use this pair, so the two names read and
// write the same scrollBarVertical flag.
QL_ENTRY bool editScrollBarGetter(RuntimeObject* o, uint32_t) {
  return CreationFlagGetter<&EditFieldObject::scrollBarVertical>(o);
}
QL_ENTRY void editScrollBarSetter(RuntimeObject* o, uint32_t, bool v) {
  CreationFlagSetter<&EditFieldObject::scrollBarVertical>(o, v);
}

// --- Setters the open pane follows ---

QL_ENTRY bool editReadOnlyGetter(RuntimeObject* o, uint32_t) {
  // Reads the stored flag even while a pane is open; the setter below keeps the record and the
  // pane in step.
  return CreationFlagGetter<&EditFieldObject::readOnly>(o);
}
QL_ENTRY void editReadOnlySetter(RuntimeObject* o, uint32_t, bool v) {
  EditFieldObject* f = Field(o);
  if (!f) return;
  // Stored before the pane is told, so a pane created later also finds the value in the record.
  f->readOnly = v;
  if (EditPane* pane = PaneOf(f)) pane->SetReadOnly(v);
}

QL_ENTRY bool editPasswordGetter(RuntimeObject* o, uint32_t) {
  return CreationFlagGetter<&EditFieldObject::password>(o);
}
QL_ENTRY void editPasswordSetter(RuntimeObject* o, uint32_t, bool v) {
  EditFieldObject* f = Field(o);
  if (!f) return;
  f->password = v;
  if (EditPane* pane = PaneOf(f)) pane->SetPassword(v);
}

// TextColor is read back by intGetter from the record's field, so the setter stores it as well as
// passing it to an open pane.
QL_ENTRY void editTextColorSetter(RuntimeObject* o, uint32_t, int32_t color) {
  EditFieldObject* f = Field(o);
  if (!f) return;
  f->textColor = color;
  if (EditPane* pane = PaneOf(f)) pane->SetTextColor(color);
}

// BackColor is also read from the record, which starts at the white InitEditField sets.
QL_ENTRY void editBackColorSetter(RuntimeObject* o, uint32_t, int32_t color) {
  EditFieldObject* f = Field(o);
  if (!f) return;
  f->backColor = color;
  if (EditPane* pane = PaneOf(f)) pane->SetBackColor(color);
}

// 0 without a record; the stored limit is what is read, even while a pane is open.
QL_ENTRY int32_t editLimitTextGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  return f ? f->limitText : 0;
}
QL_ENTRY void editLimitTextSetter(RuntimeObject* o, uint32_t, int32_t limit) {
  EditFieldObject* f = Field(o);
  if (!f) return;
  f->limitText = limit;
  if (EditPane* pane = PaneOf(f)) pane->SetLimit(limit);
}

// Alignment is read back by intGetter at the record's offset, as TextColor is, and an open pane is
// told the new value.
QL_ENTRY void EditAlignmentSetter(RuntimeObject* o, uint32_t, int32_t alignment) {
  EditFieldObject* f = Field(o);
  if (!f) return;
  f->alignment = alignment;
  if (EditPane* pane = PaneOf(f)) pane->SetAlignment(alignment);
}

// --- Font ---

QL_ENTRY RuntimeString* editTextFontGetter(RuntimeObject* o, uint32_t) { return FontFaceOf<EditFieldObject>(o); }
// SetFontFace stores the face and returns the record, or nil when there is none, in which case no
// rebuild happens.
QL_ENTRY void editTextFontSetter(RuntimeObject* o, uint32_t, RuntimeString* font) {
  if (EditFieldObject* t = SetFontFace<EditFieldObject>(o, font)) RebuildFont(t);
}
QL_ENTRY int32_t editTextSizeGetter(RuntimeObject* o, uint32_t) { return FontSizeOf<EditFieldObject>(o); }
QL_ENTRY void editTextSizeSetter(RuntimeObject* o, uint32_t, int32_t size) {
  if (EditFieldObject* t = SetFontSize<EditFieldObject>(o, size)) RebuildFont(t);
}
QL_ENTRY bool editBoldGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<EditFieldObject>(o, FontFlag::Bold); }
// Each font setter rebuilds the pane's font only once its own change is stored, so the rebuilt
// font includes it.
QL_ENTRY void editBoldSetter(RuntimeObject* o, uint32_t, bool v) {
  if (EditFieldObject* t = SetFontFlag<EditFieldObject>(o, FontFlag::Bold, v)) RebuildFont(t);
}
QL_ENTRY bool editItalicGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<EditFieldObject>(o, FontFlag::Italic); }
QL_ENTRY void editItalicSetter(RuntimeObject* o, uint32_t, bool v) {
  if (EditFieldObject* t = SetFontFlag<EditFieldObject>(o, FontFlag::Italic, v)) RebuildFont(t);
}
QL_ENTRY bool editUnderlineGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<EditFieldObject>(o, FontFlag::Underline); }
QL_ENTRY void editUnderlineSetter(RuntimeObject* o, uint32_t, bool v) {
  if (EditFieldObject* t = SetFontFlag<EditFieldObject>(o, FontFlag::Underline, v)) RebuildFont(t);
}

// --- Selection: only an open field has one ---

QL_ENTRY int32_t editSelStartGetter(RuntimeObject* o, uint32_t) {
  // The selection exists only in an open pane. Without one, SelStart and SelLength read 0 and
  // SelText reads nil, and setting any of them has no effect.
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  return pane ? pane->Selection().start : 0;
}
QL_ENTRY void editSelStartSetter(RuntimeObject* o, uint32_t, int32_t start) {
  EditFieldObject* f = Field(o);
  // Setting SelStart collapses the selection to an insertion point at that position.
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->Select(start, 0);
}
QL_ENTRY int32_t editSelLengthGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  return pane ? pane->Selection().length : 0;
}
QL_ENTRY void editSelLengthSetter(RuntimeObject* o, uint32_t, int32_t length) {
  EditFieldObject* f = Field(o);
  // Keeps the current start, so SelStart must be set first. SelStart = 5 then SelLength = 3
  // selects three characters from position 5; in the other order, setting SelStart afterwards
  // wipes the length.
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->Select(pane->Selection().start, length);
}
QL_ENTRY RuntimeString* editSelTextGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  // The pane's string is released to the caller, who owns the returned reference.
  return pane ? pane->SelectedText().release() : nullptr;
}
QL_ENTRY void editSelTextSetter(RuntimeObject* o, uint32_t, RuntimeString* text) {
  EditFieldObject* f = Field(o);
  // The pane replaces the selected characters with the text.
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->ReplaceSelection(text);
}

QL_ENTRY bool editSelBoldGetter(RuntimeObject* o, uint32_t) { return SelectionEffect(o, kSelectionBold); }
QL_ENTRY void editSelBoldSetter(RuntimeObject* o, uint32_t, bool v) { SetSelectionEffect(o, kSelectionBold, v); }
QL_ENTRY bool editSelUnderlineGetter(RuntimeObject* o, uint32_t) { return SelectionEffect(o, kSelectionUnderline); }
QL_ENTRY void editSelUnderlineSetter(RuntimeObject* o, uint32_t, bool v) {
  SetSelectionEffect(o, kSelectionUnderline, v);
}
QL_ENTRY bool editSelItalicGetter(RuntimeObject* o, uint32_t) { return SelectionEffect(o, kSelectionItalic); }
QL_ENTRY void editSelItalicSetter(RuntimeObject* o, uint32_t, bool v) { SetSelectionEffect(o, kSelectionItalic, v); }
QL_ENTRY bool editSelOutlineGetter(RuntimeObject* o, uint32_t) { return SelectionEffect(o, kSelectionOutline); }
QL_ENTRY void editSelOutlineSetter(RuntimeObject* o, uint32_t, bool v) {
  SetSelectionEffect(o, kSelectionOutline, v);
}
QL_ENTRY bool editSelShadowGetter(RuntimeObject* o, uint32_t) { return SelectionEffect(o, kSelectionShadow); }
QL_ENTRY void editSelShadowSetter(RuntimeObject* o, uint32_t, bool v) { SetSelectionEffect(o, kSelectionShadow, v); }
QL_ENTRY bool editSelCondenseGetter(RuntimeObject* o, uint32_t) { return SelectionEffect(o, kSelectionCondense); }
QL_ENTRY void editSelCondenseSetter(RuntimeObject* o, uint32_t, bool v) {
  SetSelectionEffect(o, kSelectionCondense, v);
}
QL_ENTRY bool editSelExtendGetter(RuntimeObject* o, uint32_t) { return SelectionEffect(o, kSelectionExtend); }
QL_ENTRY void editSelExtendSetter(RuntimeObject* o, uint32_t, bool v) { SetSelectionEffect(o, kSelectionExtend, v); }
// Plain: none of the effects; setting it clears them all.
QL_ENTRY bool editSelPlainGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  // True only when an open pane reports none of the effects on its selection.
  return pane && pane->SelectionPlain();
}
QL_ENTRY void editSelPlainSetter(RuntimeObject* o, uint32_t, bool v) {
  EditFieldObject* f = Field(o);
  // Setting Plain to false changes nothing, since no single effect is named to turn back on.
  if (EditPane* pane = f ? PaneOf(f) : nullptr; pane && v) pane->ClearSelectionEffects();
}

QL_ENTRY RuntimeString* editSelTextFontGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  // Face, size, colour and alignment of the selection come from the pane; without one they read
  // nil or 0.
  return pane ? pane->SelectionFace().release() : nullptr;
}
QL_ENTRY void editSelTextFontSetter(RuntimeObject* o, uint32_t, RuntimeString* font) {
  EditFieldObject* f = Field(o);
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->SetSelectionFace(font);
}
QL_ENTRY int32_t editSelTextSizeGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  return pane ? pane->SelectionSize() : 0;
}
QL_ENTRY void editSelTextSizeSetter(RuntimeObject* o, uint32_t, int32_t size) {
  EditFieldObject* f = Field(o);
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->SetSelectionSize(size);
}
QL_ENTRY int32_t editSelTextColorGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  return pane ? pane->SelectionColor() : 0;
}
QL_ENTRY void editSelTextColorSetter(RuntimeObject* o, uint32_t, int32_t color) {
  EditFieldObject* f = Field(o);
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->SetSelectionColor(color);
}
QL_ENTRY int32_t EditSelAlignmentGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  return pane ? pane->SelectionAlignment() : 0;
}
QL_ENTRY void EditSelAlignmentSetter(RuntimeObject* o, uint32_t, int32_t alignment) {
  EditFieldObject* f = Field(o);
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->SetSelectionAlignment(alignment);
}

// --- Data binding: the names are kept; binding itself is not built ---

QL_ENTRY RuntimeString* EditDataSourceGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  // Returns a retained reference to the stored name, which the caller owns.
  return f ? Retained(f->dataSource) : nullptr;
}
QL_ENTRY void EditDataSourceSetter(RuntimeObject* o, uint32_t, RuntimeString* name) {
  if (EditFieldObject* f = Field(o)) AssignString(&f->dataSource, name);
}
// DataField's getter is the generic stringGetter at dataField's offset, so the name has to live in
// the record.
QL_ENTRY void EditDataFieldSetter(RuntimeObject* o, uint32_t, RuntimeString* name) {
  if (EditFieldObject* f = Field(o)) AssignString(&f->dataField, name);
}

// --- Scrolling and positions: 0 without a pane ---

QL_ENTRY int32_t editScrollPositionGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  // The first line the pane shows, 0 without a pane.
  return pane ? pane->FirstVisibleLine() : 0;
}
QL_ENTRY void editScrollPositionSetter(RuntimeObject* o, uint32_t, int32_t line) {
  EditFieldObject* f = Field(o);
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->ScrollToLine(line);
}
QL_ENTRY int32_t EditScrollPositionXGetter(RuntimeObject* o, uint32_t) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  // The pane's horizontal scroll position, 0 without a pane.
  return pane ? pane->HorizontalScroll() : 0;
}
QL_ENTRY void EditScrollPositionXSetter(RuntimeObject* o, uint32_t, int32_t x) {
  EditFieldObject* f = Field(o);
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->ScrollHorizontallyTo(x);
}
QL_ENTRY int32_t editLineNumAtCharPos(RuntimeObject* o, int32_t position) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  // Lines and character positions are counted by the pane. 0 without one is also a valid answer
  // from an open pane, so 0 alone does not tell the two cases apart.
  return pane ? pane->LineOfCharacter(position) : 0;
}
QL_ENTRY int32_t editCharPosAtLineNum(RuntimeObject* o, int32_t line) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  return pane ? pane->FirstCharacterOfLine(line) : 0;
}
QL_ENTRY int32_t editCharPosAtXY(RuntimeObject* o, int32_t x, int32_t y) {
  EditFieldObject* f = Field(o);
  EditPane* pane = f ? PaneOf(f) : nullptr;
  return pane ? pane->CharacterAt(x, y) : 0;
}
// Takes the same path as CharPosAtXY and so returns the same position.
QL_ENTRY int32_t editInsertionPosAtXY(RuntimeObject* o, int32_t x, int32_t y) { return editCharPosAtXY(o, x, y); }

// --- Methods ---

QL_ENTRY void editToggleSelectionBold(RuntimeObject* o) { ToggleSelectionEffect(o, kSelectionBold); }
QL_ENTRY void editToggleSelectionUnderline(RuntimeObject* o) { ToggleSelectionEffect(o, kSelectionUnderline); }
QL_ENTRY void editToggleSelectionItalic(RuntimeObject* o) { ToggleSelectionEffect(o, kSelectionItalic); }
QL_ENTRY void editToggleSelectionShadow(RuntimeObject* o) { ToggleSelectionEffect(o, kSelectionShadow); }
QL_ENTRY void editToggleSelectionOutline(RuntimeObject* o) { ToggleSelectionEffect(o, kSelectionOutline); }
QL_ENTRY void editToggleSelectionCondense(RuntimeObject* o) { ToggleSelectionEffect(o, kSelectionCondense); }
QL_ENTRY void editToggleSelectionExtend(RuntimeObject* o) { ToggleSelectionEffect(o, kSelectionExtend); }

// The style argument has no defined format: the text is set, the style ignored.
QL_ENTRY void editSetTextAndStyle(RuntimeObject* o, RuntimeString* text, RuntimeString*) { editTextSetter(o, 0, text); }

// Printing is not part of this runtime: there is no printer object.
QL_ENTRY RuntimeObject* editStyleTextPrinter(RuntimeObject* o, RuntimeObject*, int32_t) {
  Field(o);
  return nullptr;
}

QL_ENTRY void editCopyToClipboard(RuntimeObject* o) {
  EditFieldObject* f = Field(o);
  // Copy and Paste do nothing on a field with no open pane.
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->CopySelection();
}
QL_ENTRY void editPasteFromClipboard(RuntimeObject* o) {
  EditFieldObject* f = Field(o);
  if (EditPane* pane = f ? PaneOf(f) : nullptr) pane->PasteClipboard();
}
