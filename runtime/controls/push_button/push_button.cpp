// Class PushButton: its tables and accessors.
#include "controls/push_button/button_record.h"

#include <iterator>

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/push_button/button_pane.h"
#include "core/core_class_table.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/intrinsic_tables.h"
#include "ui/events.h"
#include "ui/ui_class_table.h"

namespace ql::ui {
namespace {

// Each entry point checks this result for null and then does nothing.
PushButtonObject* Button(RuntimeObject* o) { return FieldsOf<PushButtonObject>(o); }
// The pane is null until the CreatePane handler has run, so callers test it before use.
ButtonPane* PaneOf(PushButtonObject* b) { return static_cast<ButtonPane*>(b->control.pane); }

// Releases the record's two string references and nulls them, then frees the receiver list, which
// DeliverButtonAction notifies before Action.
void DestroyPushButton(RuntimeObject* o) {
  PushButtonObject* b = AsPushButton(o);
  ReleaseString(b->caption);
  ReleaseString(b->font.textFont);
  b->caption = b->font.textFont = nullptr;
  FreeReceivers(&b->receivers);
}

// Runs as the class's "CreatePane" handler, as listed in kHandlers.
void CreateButtonPane(RuntimeObject* o) { ButtonPane::Create(AsPushButton(o)); }

void RebuildFont(PushButtonObject* b) {
  // Without a pane only the record changes; Create later takes its font from the record.
  if (ButtonPane* pane = PaneOf(b)) pane->UseFont(ChoiceOf(b->font));
}

// These properties follow those of RectControl. The static_assert below checks only their count
// against quillon::PushButtonProperty::Count, so adding or removing an entry must change that
// table too.
const PropertyEntry kProperties[] = {
    Property("Caption", types::String, QL_LINK(pushButtonTitleGetter), QL_LINK(pushButtonTitleSetter)),
    Property("Default", types::Boolean, QL_LINK(pushButtonDefaultGetter), QL_LINK(pushButtonDefaultSetter)),
    Property("Cancel", types::Boolean, QL_LINK(pushButtonCancelGetter), QL_LINK(pushButtonCancelSetter)),
    Property("TextFont", types::String, QL_LINK(pushButtonTextFontGetter), QL_LINK(pushButtonTextFontSetter)),
    Property("TextSize", types::Integer, QL_LINK(pushButtonTextSizeGetter), QL_LINK(pushButtonTextSizeSetter)),
    Property("Bold", types::Boolean, QL_LINK(pushButtonBoldGetter), QL_LINK(pushButtonBoldSetter)),
    Property("Italic", types::Boolean, QL_LINK(pushButtonItalicGetter), QL_LINK(pushButtonItalicSetter)),
    Property("Underline", types::Boolean, QL_LINK(pushButtonUnderlineGetter), QL_LINK(pushButtonUnderlineSetter)),
};

const EventDeclarationEntry kEvents[] = {
    Event("Action"),
    Event("MouseDown", "X As Integer, Y As Integer", "Boolean"),
    Event("MouseUp", "X As Integer, Y As Integer", "Boolean"),
    Event("GotFocus"),
    Event("LostFocus"),
};

// The property numbers and event slots compiled images copy (quillon/intrinsic_tables.h).
static_assert(quillon::ControlProperty::Count + std::size(kProperties) == quillon::PushButtonProperty::Count);
static_assert(quillon::ControlEvent::Count + std::size(kEvents) == quillon::PushButtonEvent::Count);
// Each event slot in PushButtonEvent must equal the number compiled images use; ControlEventSlots
// and FireEvent pass these values.
static_assert(static_cast<int32_t>(PushButtonEvent::Action) == quillon::PushButtonEvent::Action &&
              static_cast<int32_t>(PushButtonEvent::MouseDown) == quillon::PushButtonEvent::MouseDown &&
              static_cast<int32_t>(PushButtonEvent::MouseUp) == quillon::PushButtonEvent::MouseUp &&
              static_cast<int32_t>(PushButtonEvent::GotFocus) == quillon::PushButtonEvent::GotFocus &&
              static_cast<int32_t>(PushButtonEvent::LostFocus) == quillon::PushButtonEvent::LostFocus);

// The one parameter that addActionNotificationReceiver and removeActionNotificationReceiver share.
const ParameterEntry kReceiverParameter[] = {
    Parameter("receiver", TypeOf(intrinsic::actionNotificationReceiver))};

const MethodEntry kMethods[] = {
    Method("addActionNotificationReceiver", QL_LINK(pbAddActionNotificationReceiver), nullptr, kReceiverParameter),
    Method("removeActionNotificationReceiver", QL_LINK(pbRemoveActionNotificationReceiver), nullptr,
           kReceiverParameter),
    Method("Push", QL_LINK(pushButtonPush)),
};

const EventImplementation kHandlers[] = {Handles("CreatePane", CreateButtonPane)};

}  // namespace

}  // namespace ql::ui

namespace ql::intrinsic {
// instanceSize is the whole record, so an instance has room for the caption, flags, font and
// receivers after the ControlObject header.
const ClassDescription PushButtonDescription{
    .name = "PushButton",
    .super = &RectControl,
    .instanceSize = sizeof(ui::PushButtonObject),
    .destroyHook = ui::DestroyPushButton,
    .events = ui::kEvents,
    .properties = ui::kProperties,
    .methods = ui::kMethods,
    .eventHandlers = ui::kHandlers,
};
ObjectDefinition PushButton(PushButtonDescription);
}  // namespace ql::intrinsic

using namespace ql;
using namespace ql::ui;

QL_ENTRY RuntimeString* pushButtonTitleGetter(RuntimeObject* o, uint32_t) {
  PushButtonObject* b = Button(o);
  // The caller gets a retained reference; a record Button cannot find gives nullptr.
  return b ? Retained(b->caption) : nullptr;
}
QL_ENTRY void pushButtonTitleSetter(RuntimeObject* o, uint32_t, RuntimeString* caption) {
  PushButtonObject* b = Button(o);
  if (!b) return;
  // The record is updated even without a pane, so a pane made later shows the new caption.
  AssignString(&b->caption, caption);
  if (ButtonPane* pane = PaneOf(b)) pane->SetCaption(caption);
}

QL_ENTRY bool pushButtonDefaultGetter(RuntimeObject* o, uint32_t) {
  PushButtonObject* b = Button(o);
  return b && b->isDefault;
}
QL_ENTRY void pushButtonDefaultSetter(RuntimeObject* o, uint32_t, bool v) {
  PushButtonObject* b = Button(o);
  if (!b) return;
  b->isDefault = v;
  // Only this button's frame is recomputed; with a pane, the frame then shows the new Default
  // value.
  if (ButtonPane* pane = PaneOf(b)) pane->ShowDefaultFrame();
}
QL_ENTRY bool pushButtonCancelGetter(RuntimeObject* o, uint32_t) {
  PushButtonObject* b = Button(o);
  return b && b->isCancel;
}
QL_ENTRY void pushButtonCancelSetter(RuntimeObject* o, uint32_t, bool v) {
  // No native state depends on Cancel; IsCancelButton reads the flag when it is asked.
  if (PushButtonObject* b = Button(o)) b->isCancel = v;
}

QL_ENTRY RuntimeString* pushButtonTextFontGetter(RuntimeObject* o, uint32_t) { return FontFaceOf<PushButtonObject>(o); }
QL_ENTRY void pushButtonTextFontSetter(RuntimeObject* o, uint32_t, RuntimeString* font) {
  // The font helpers return the record, or null when there is none; RebuildFont runs only on a
  // record and reaches the window only when a pane exists.
  if (PushButtonObject* t = SetFontFace<PushButtonObject>(o, font)) RebuildFont(t);
}
QL_ENTRY int32_t pushButtonTextSizeGetter(RuntimeObject* o, uint32_t) { return FontSizeOf<PushButtonObject>(o); }
QL_ENTRY void pushButtonTextSizeSetter(RuntimeObject* o, uint32_t, int32_t size) {
  if (PushButtonObject* t = SetFontSize<PushButtonObject>(o, size)) RebuildFont(t);
}
QL_ENTRY bool pushButtonBoldGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<PushButtonObject>(o, FontFlag::Bold); }
QL_ENTRY void pushButtonBoldSetter(RuntimeObject* o, uint32_t, bool v) {
  if (PushButtonObject* t = SetFontFlag<PushButtonObject>(o, FontFlag::Bold, v)) RebuildFont(t);
}
QL_ENTRY bool pushButtonItalicGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<PushButtonObject>(o, FontFlag::Italic); }
QL_ENTRY void pushButtonItalicSetter(RuntimeObject* o, uint32_t, bool v) {
  if (PushButtonObject* t = SetFontFlag<PushButtonObject>(o, FontFlag::Italic, v)) RebuildFont(t);
}
QL_ENTRY bool pushButtonUnderlineGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<PushButtonObject>(o, FontFlag::Underline); }
QL_ENTRY void pushButtonUnderlineSetter(RuntimeObject* o, uint32_t, bool v) {
  if (PushButtonObject* t = SetFontFlag<PushButtonObject>(o, FontFlag::Underline, v)) RebuildFont(t);
}

QL_ENTRY void pbAddActionNotificationReceiver(RuntimeObject* o, RuntimeObject* receiver) {
  // Receivers added here are notified on every click before the Action event fires.
  if (PushButtonObject* b = Button(o)) AddReceiver(&b->receivers, receiver);
}
QL_ENTRY void pbRemoveActionNotificationReceiver(RuntimeObject* o, RuntimeObject* receiver) {
  if (PushButtonObject* b = Button(o)) RemoveReceiver(&b->receivers, receiver);
}

QL_ENTRY void pushButtonPush(RuntimeObject* o) {
  PushButtonObject* b = Button(o);
  // Push from code does nothing without a pane, and ButtonPane::Push skips a disabled button.
  if (ButtonPane* pane = b ? PaneOf(b) : nullptr) pane->Push();
}
