// Class StaticText: its tables and accessors.
#include "controls/static_text/label_record.h"

#include <iterator>

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/static_text/label_pane.h"
#include "core/assertion.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/intrinsic_tables.h"
#include "ui/ui_class_table.h"

namespace ql::ui {
namespace {

// Every setter returns without writing when this yields null.
StaticTextObject* Label(RuntimeObject* o) { return FieldsOf<StaticTextObject>(o); }
LabelPane* PaneOf(StaticTextObject* l) { return static_cast<LabelPane*>(l->control.pane); }

// Releases the four string references the record holds and nulls each one.
void DestroyStaticText(RuntimeObject* o) {
  StaticTextObject* l = AsStaticText(o);
  ReleaseString(l->font.textFont);
  ReleaseString(l->text);
  ReleaseString(l->dataSource);
  ReleaseString(l->dataField);
  l->font.textFont = l->text = l->dataSource = l->dataField = nullptr;
}

// Runs as the class's "CreatePane" handler, as listed in kHandlers.
void CreateLabelPane(RuntimeObject* o) { LabelPane::Create(AsStaticText(o)); }

// The pane keeps copies of what it draws; it redraws only on a change.
void Refresh(StaticTextObject* l) {
  // Without a pane only the record changes; LabelPane::Create takes the appearance from the record
  // later.
  if (LabelPane* pane = PaneOf(l)) pane->TakeAppearance(*l);
}

// The last value of each entry is the record offset the generic getters and setters receive as
// their parameter. Text and Caption share the offset of `text`, so both read and write one field.
// DataSource has its own getter and setter and no offset.
const PropertyEntry kProperties[] = {
    Property("Text", types::String, QL_LINK(stringGetter), QL_LINK(staticCaptionSetter),
             offsetof(StaticTextObject, text)),
    Property("Caption", types::String, QL_LINK(stringGetter), QL_LINK(staticCaptionSetter),
             offsetof(StaticTextObject, text)),
    Property("TextAlign", types::Integer, QL_LINK(shortGetter), QL_LINK(staticTextAlignSetter),
             offsetof(StaticTextObject, textAlign)),
    Property("TextColor", types::Color, QL_LINK(intGetter), QL_LINK(staticTextColorSetter),
             offsetof(StaticTextObject, textColor)),
    Property("TextFont", types::String, QL_LINK(stringGetter), QL_LINK(staticTextFontSetter),
             offsetof(StaticTextObject, font.textFont)),
    Property("TextSize", types::Integer, QL_LINK(shortGetter), QL_LINK(staticTextSizeSetter),
             offsetof(StaticTextObject, font.textSize)),
    Property("Bold", types::Boolean, QL_LINK(boolGetter), QL_LINK(staticAttributeSetter),
             offsetof(StaticTextObject, font.bold)),
    Property("Italic", types::Boolean, QL_LINK(boolGetter), QL_LINK(staticAttributeSetter),
             offsetof(StaticTextObject, font.italic)),
    Property("Underline", types::Boolean, QL_LINK(boolGetter), QL_LINK(staticAttributeSetter),
             offsetof(StaticTextObject, font.underline)),
    Property("MultiLine", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(StaticTextObject, multiLine)),
    Property("DataSource", types::String, QL_LINK(StaticTextDataSourceGetter), QL_LINK(StaticTextDataSourceSetter)),
    Property("DataField", types::String, QL_LINK(stringGetter), QL_LINK(StaticTextDataFieldSetter),
             offsetof(StaticTextObject, dataField)),
};

// Slots follow those of RectControl; the static_assert below checks their count against
// quillon::StaticTextEvent::Count.
const EventDeclarationEntry kEvents[] = {
    Event("AcceleratorKey"),
    Event("MouseDown", "X As Integer, Y As Integer", "Boolean"),
    Event("MouseDrag", "X As Integer, Y As Integer"),
    Event("MouseUp", "X As Integer, Y As Integer"),
};

// The property numbers and event slots compiled images copy (quillon/intrinsic_tables.h).
static_assert(quillon::ControlProperty::Count + std::size(kProperties) == quillon::StaticTextProperty::Count);
static_assert(quillon::ControlEvent::Count + std::size(kEvents) == quillon::StaticTextEvent::Count);
// Each StaticTextEvent value must equal the number compiled images use, since FireEvent and
// kLabelSlots pass these values.
static_assert(static_cast<int32_t>(StaticTextEvent::AcceleratorKey) == quillon::StaticTextEvent::AcceleratorKey &&
              static_cast<int32_t>(StaticTextEvent::MouseDown) == quillon::StaticTextEvent::MouseDown &&
              static_cast<int32_t>(StaticTextEvent::MouseDrag) == quillon::StaticTextEvent::MouseDrag &&
              static_cast<int32_t>(StaticTextEvent::MouseUp) == quillon::StaticTextEvent::MouseUp);

const EventImplementation kHandlers[] = {Handles("CreatePane", CreateLabelPane)};

}  // namespace

}  // namespace ql::ui

namespace ql::intrinsic {
// No methods table is given, unlike PushButton.
const ClassDescription StaticTextDescription{
    .name = "StaticText",
    .super = &RectControl,
    .instanceSize = sizeof(ui::StaticTextObject),
    .destroyHook = ui::DestroyStaticText,
    .events = ui::kEvents,
    .properties = ui::kProperties,
    .eventHandlers = ui::kHandlers,
};
ObjectDefinition StaticText(StaticTextDescription);
}  // namespace ql::intrinsic

using namespace ql;
using namespace ql::ui;

// Used by both Text and Caption; Refresh pushes the new text to the pane, which sets the window
// text and the shortcut again.
QL_ENTRY void staticCaptionSetter(RuntimeObject* o, uint32_t, RuntimeString* text) {
  StaticTextObject* l = Label(o);
  if (!l) return;
  AssignString(&l->text, text);
  Refresh(l);
}

QL_ENTRY void staticTextAlignSetter(RuntimeObject* o, uint32_t, int32_t align) {
  StaticTextObject* l = Label(o);
  if (!l) return;
  // Stored as 16 bits, the size of the field shortGetter reads back.
  l->textAlign = static_cast<int16_t>(align);
  Refresh(l);
}

QL_ENTRY void staticTextColorSetter(RuntimeObject* o, uint32_t, int32_t color) {
  StaticTextObject* l = Label(o);
  if (!l) return;
  // The raw 0x00RRGGBB value is kept; the pane dims it itself when the label is disabled.
  l->textColor = color;
  Refresh(l);
}

QL_ENTRY void staticTextFontSetter(RuntimeObject* o, uint32_t, RuntimeString* font) {
  StaticTextObject* l = Label(o);
  if (!l) return;
  AssignString(&l->font.textFont, font);
  Refresh(l);
}

QL_ENTRY void staticTextSizeSetter(RuntimeObject* o, uint32_t, int32_t size) {
  StaticTextObject* l = Label(o);
  if (!l) return;
  // Narrowed to 16 bits; Refresh then rebuilds the font only when the size differs from the pane's
  // copy.
  l->font.textSize = static_cast<int16_t>(size);
  Refresh(l);
}

// `param` names the flag: only Bold, Italic and Underline are accepted, so a
// stray param cannot write anywhere else in the object.
QL_ENTRY void staticAttributeSetter(RuntimeObject* o, uint32_t param, bool value) {
  StaticTextObject* l = Label(o);
  if (!l) return;
  // The table passes the field's offset as `param`: Bold passes offsetof font.bold, which is 108
  // on i386, and selects `font.bold`.
  uint8_t* flag = param == offsetof(StaticTextObject, font.bold)        ? &l->font.bold
                  : param == offsetof(StaticTextObject, font.italic)    ? &l->font.italic
                  : param == offsetof(StaticTextObject, font.underline) ? &l->font.underline
                                                                        : nullptr;
  // Any other param fails the check and returns without writing or refreshing.
  if (!QL_CHECK(flag, "runctl", __LINE__, "param names Bold, Italic or Underline")) return;
  *flag = value;
  Refresh(l);
}

QL_ENTRY RuntimeString* StaticTextDataSourceGetter(RuntimeObject* o, uint32_t) {
  StaticTextObject* l = Label(o);
  // The caller gets a retained reference, or nullptr when there is no record.
  return l ? Retained(l->dataSource) : nullptr;
}
QL_ENTRY void StaticTextDataSourceSetter(RuntimeObject* o, uint32_t, RuntimeString* name) {
  // No Refresh here, since the pane does not draw the data source or data field.
  if (StaticTextObject* l = Label(o)) AssignString(&l->dataSource, name);
}
QL_ENTRY void StaticTextDataFieldSetter(RuntimeObject* o, uint32_t, RuntimeString* name) {
  if (StaticTextObject* l = Label(o)) AssignString(&l->dataField, name);
}
