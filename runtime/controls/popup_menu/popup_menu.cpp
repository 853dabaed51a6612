// Class PopupMenu: its tables and accessors over the pane's rows.
#include "controls/popup_menu/popup_record.h"

#include <iterator>

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/popup_menu/popup_binding.h"
#include "controls/popup_menu/popup_pane.h"
#include "controls/popup_menu/popup_row_tag.h"
#include "core/assertion.h"
#include "core/core_class_table.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/intrinsic_tables.h"
#include "ui/events.h"
#include "ui/ui_class_table.h"

namespace ql::ui {
namespace {

// Callers below that use this result check it for null first and then do nothing, returning 0, -1
// or nil as their type calls for.
PopupMenuObject* Popup(RuntimeObject* o) { return FieldsOf<PopupMenuObject>(o); }
// The control's pane is kept as a general pointer; the one PopupPane::Create installs is a
// PopupPane, which is what makes this static_cast hold.
PopupPane* PaneOf(PopupMenuObject* p) { return static_cast<PopupPane*>(p->control.pane); }
// This is null both when o has no record and, before the pane is made, when the record has no pane
// yet; the row operations treat both cases as "nothing to do".
PopupPane* PaneOf(RuntimeObject* o) {
  PopupMenuObject* p = Popup(o);
  return p ? PaneOf(p) : nullptr;
}

// A row index of an open pop-up: out of range raises OutOfBoundsException.
PopupPane* PaneWithRow(RuntimeObject* o, int32_t row) {
  PopupPane* pane = PaneOf(o);
  if (!pane) return nullptr;
  if (row < 0 || row >= pane->Count()) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  return pane;
}

// Row 0 is a real row, so -1 marks "no ListIndex pending". PopupPane::Create selects the pending
// value only when it differs from -1.
void InitPopupMenu(RuntimeObject* o) { AsPopupMenu(o)->pendingListIndex = -1; }

// Each string is released and its field nulled. The provider's reference, taken in popupBindList,
// is dropped as well.
void DestroyPopupMenu(RuntimeObject* o) {
  PopupMenuObject* p = AsPopupMenu(o);
  ReleaseString(p->dataSource);
  ReleaseString(p->dataField);
  ReleaseString(p->font.textFont);
  ReleaseString(p->initialValue);
  p->dataSource = p->dataField = p->font.textFont = p->initialValue = nullptr;
  // This must run before FreeReceivers. Row-tag parts keep a pointer to this record without a
  // reference, and the receiver list is the only place they can be found to be told to forget it.
  if (p->receivers)
    for (RuntimeObject* r : *p->receivers)
      if (IsPopupRowTag(r)) ForgetPopup(r);
  FreeReceivers(&p->receivers);
  RuntimeUnlockObject(p->provider);
  p->provider = nullptr;
}

// Runs for the "CreatePane" event, through kHandlers.
void CreatePopupPane(RuntimeObject* o) { PopupPane::Create(AsPopupMenu(o)); }

// A font change made after the pane exists is pushed to it here. Before that, PopupPane::Create
// applies the stored font itself.
void RebuildFont(PopupMenuObject* p) {
  if (PopupPane* pane = PaneOf(p)) pane->UseFont(ChoiceOf(p->font));
}

// The number of entries must equal quillon::PopupMenuProperty::Count minus ControlProperty::Count,
// which the static_assert below checks. InitialValue and DataField use the generic string
// accessors, with offsetof naming the field they work on.
const PropertyEntry kProperties[] = {
    Property("TextFont", types::String, QL_LINK(popupTextFontGetter), QL_LINK(popupTextFontSetter)),
    Property("TextSize", types::Integer, QL_LINK(popupTextSizeGetter), QL_LINK(popupTextSizeSetter)),
    Property("Bold", types::Boolean, QL_LINK(popupBoldGetter), QL_LINK(popupBoldSetter)),
    Property("Italic", types::Boolean, QL_LINK(popupItalicGetter), QL_LINK(popupItalicSetter)),
    Property("Underline", types::Boolean, QL_LINK(popupUnderlineGetter), QL_LINK(popupUnderlineSetter)),
    ReadOnlyProperty("ListCount", types::Integer, QL_LINK(RuntimePopupCountGetter)),
    Property("ListIndex", types::Integer, QL_LINK(RuntimePopupSelectionGetter), QL_LINK(RuntimePopupSelectionSetter)),
    ReadOnlyProperty("Text", types::String, QL_LINK(popupTextGetter)),
    Property("InitialValue", types::String, QL_LINK(stringGetter), QL_LINK(stringSetter),
             offsetof(PopupMenuObject, initialValue)),
    Property("DataSource", types::String, QL_LINK(PopupDataSourceGetter), QL_LINK(PopupDataSourceSetter)),
    Property("DataField", types::String, QL_LINK(stringGetter), QL_LINK(PopupDataFieldSetter),
             offsetof(PopupMenuObject, dataField)),
};

// The positions of these events go with the PopupMenuEvent values (Change 7 through LostFocus 11).
// The asserts below tie both the count and each value to quillon's numbers.
const EventDeclarationEntry kEvents[] = {
    Event("Change"),
    Event("MouseDown", "X As Integer, Y As Integer", "Boolean"),
    Event("MouseUp", "X As Integer, Y As Integer", "Boolean"),
    Event("GotFocus"),
    Event("LostFocus"),
};

// The property numbers and event slots compiled images copy (quillon/intrinsic_tables.h).
static_assert(quillon::ControlProperty::Count + std::size(kProperties) == quillon::PopupMenuProperty::Count);
static_assert(quillon::ControlEvent::Count + std::size(kEvents) == quillon::PopupMenuEvent::Count);
static_assert(static_cast<int32_t>(PopupMenuEvent::Change) == quillon::PopupMenuEvent::Change &&
              static_cast<int32_t>(PopupMenuEvent::MouseDown) == quillon::PopupMenuEvent::MouseDown &&
              static_cast<int32_t>(PopupMenuEvent::MouseUp) == quillon::PopupMenuEvent::MouseUp &&
              static_cast<int32_t>(PopupMenuEvent::GotFocus) == quillon::PopupMenuEvent::GotFocus &&
              static_cast<int32_t>(PopupMenuEvent::LostFocus) == quillon::PopupMenuEvent::LostFocus);

const ParameterEntry kTextParameter[] = {Parameter("Text", types::String)};
const ParameterEntry kIndexParameter[] = {Parameter("Index", types::Integer)};
const ParameterEntry kInsertParameters[] = {Parameter("row", types::Integer), Parameter("str", types::String)};
const ParameterEntry kReceiverParameter[] = {Parameter("receiver", TypeOf(intrinsic::dataNotificationReceiver))};
const ParameterEntry kProviderParameter[] = {Parameter("data", TypeOf(intrinsic::listDataProvider))};
const ParameterEntry kPartParameter[] = {Parameter("Str", types::String)};

// getString and dataAvailable answer for the selected row. The receiver methods maintain
// p->receivers, the list DeliverPopupChange notifies.
const MethodEntry kMethods[] = {
    Method("DeleteAllRows", QL_LINK(RuntimePopupEmpty)),
    Method("AddRow", QL_LINK(RuntimePopupAddRow), nullptr, kTextParameter),
    Method("AddSeparator", QL_LINK(RuntimePopupAddSeparator)),
    Method("RemoveRow", QL_LINK(RuntimePopupRemoveRow), nullptr, kIndexParameter),
    IndexedProperty("List", types::String, kIndexParameter, QL_LINK(RuntimePopupGetRow), QL_LINK(RuntimePopupSetRow)),
    Method("InsertRow", QL_LINK(RuntimePopupInsertRow), nullptr, kInsertParameters),
    Method("getString", QL_LINK(RuntimePopupGetString), types::String),
    Method("addDataNotificationReceiver", QL_LINK(popupAddDNR), nullptr, kReceiverParameter),
    Method("removeDataNotificationReceiver", QL_LINK(popupRemoveDNR), nullptr, kReceiverParameter),
    Method("dataAvailable", QL_LINK(popupDataAvailable), types::Boolean),
    Method("BindList", QL_LINK(popupBindList), nullptr, kProviderParameter),
    IndexedProperty("RowTag", TypeOf(intrinsic::Variant), kIndexParameter, QL_LINK(getPopupRowTag),
                    QL_LINK(setPopupRowTag)),
    Method("getBoundPart", QL_LINK(popupGetBoundPart), TypeOf(intrinsic::Object), kPartParameter),
};

// The pane is made only in response to the CreatePane event; until then every row operation finds
// no pane.
const EventImplementation kHandlers[] = {Handles("CreatePane", CreatePopupPane)};

}  // namespace

}  // namespace ql::ui

namespace ql::intrinsic {
// instanceSize covers the whole PopupMenuObject record, so the control's fields and this class's
// fields share one allocation.
const ClassDescription PopupMenuDescription{
    .name = "PopupMenu",
    .super = &RectControl,
    .instanceSize = sizeof(ui::PopupMenuObject),
    .initHook = ui::InitPopupMenu,
    .destroyHook = ui::DestroyPopupMenu,
    .events = ui::kEvents,
    .properties = ui::kProperties,
    .methods = ui::kMethods,
    .eventHandlers = ui::kHandlers,
};
ObjectDefinition PopupMenu(PopupMenuDescription);
}  // namespace ql::intrinsic

using namespace ql;
using namespace ql::ui;

// --- Font ---

QL_ENTRY RuntimeString* popupTextFontGetter(RuntimeObject* o, uint32_t) { return FontFaceOf<PopupMenuObject>(o); }
// Each setter rebuilds the pane's font only when the Set helper returns the record. The same
// pattern is used for size, bold, italic and underline.
QL_ENTRY void popupTextFontSetter(RuntimeObject* o, uint32_t, RuntimeString* font) {
  if (PopupMenuObject* t = SetFontFace<PopupMenuObject>(o, font)) RebuildFont(t);
}
QL_ENTRY int32_t popupTextSizeGetter(RuntimeObject* o, uint32_t) { return FontSizeOf<PopupMenuObject>(o); }
QL_ENTRY void popupTextSizeSetter(RuntimeObject* o, uint32_t, int32_t size) {
  if (PopupMenuObject* t = SetFontSize<PopupMenuObject>(o, size)) RebuildFont(t);
}
QL_ENTRY bool popupBoldGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<PopupMenuObject>(o, FontFlag::Bold); }
QL_ENTRY void popupBoldSetter(RuntimeObject* o, uint32_t, bool v) {
  if (PopupMenuObject* t = SetFontFlag<PopupMenuObject>(o, FontFlag::Bold, v)) RebuildFont(t);
}
QL_ENTRY bool popupItalicGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<PopupMenuObject>(o, FontFlag::Italic); }
QL_ENTRY void popupItalicSetter(RuntimeObject* o, uint32_t, bool v) {
  if (PopupMenuObject* t = SetFontFlag<PopupMenuObject>(o, FontFlag::Italic, v)) RebuildFont(t);
}
QL_ENTRY bool popupUnderlineGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<PopupMenuObject>(o, FontFlag::Underline); }
QL_ENTRY void popupUnderlineSetter(RuntimeObject* o, uint32_t, bool v) {
  if (PopupMenuObject* t = SetFontFlag<PopupMenuObject>(o, FontFlag::Underline, v)) RebuildFont(t);
}

// --- Rows and selection ---

QL_ENTRY int32_t RuntimePopupCountGetter(RuntimeObject* o, uint32_t) {
  // Asking for ListCount on a control that is not in a window reports an assertion and answers 0.
  PopupMenuObject* p = Popup(o);
  if (!p) return 0;
  if (!p->control.inWindow) {
    ReportAssertion("runpopup", 1039, "0");
    return 0;
  }
  PopupPane* pane = PaneOf(p);
  return pane ? pane->Count() : 0;
}

// Without a pane this answers -1, even after ListIndex was assigned. The pending value is not
// reported back.
QL_ENTRY int32_t RuntimePopupSelectionGetter(RuntimeObject* o, uint32_t) {
  PopupPane* pane = PaneOf(o);
  return pane ? pane->Selected() : -1;
}

// Without a pane the index is only stored, and PopupPane::Create applies it later without firing
// Change. With a pane, Change is delivered even for an index that selects no row.
QL_ENTRY void RuntimePopupSelectionSetter(RuntimeObject* o, uint32_t, int32_t index) {
  PopupMenuObject* p = Popup(o);
  if (!p) return;
  PopupPane* pane = PaneOf(p);
  if (!pane) {
    p->pendingListIndex = index;
    return;
  }
  pane->Select(index);
  DeliverPopupChange(p);  // also when the row was selected already
}

QL_ENTRY RuntimeString* popupTextGetter(RuntimeObject* o, uint32_t) { return RuntimePopupGetString(o); }

QL_ENTRY RuntimeString* RuntimePopupGetString(RuntimeObject* o) {
  PopupPane* pane = PaneOf(o);
  if (!pane) return nullptr;
  const int32_t selected = pane->Selected();
  // release() hands the String's reference over to the caller. With no selected row the result is
  // nil, not an empty string.
  return selected >= 0 ? pane->RowText(selected).release() : nullptr;
}

// Row operations need the pane; without one they do nothing.
QL_ENTRY void RuntimePopupEmpty(RuntimeObject* o) {
  if (PopupPane* pane = PaneOf(o)) pane->Clear();
}

// Appends at Count(), so rows keep the order they were added in.
QL_ENTRY void RuntimePopupAddRow(RuntimeObject* o, RuntimeString* text) {
  if (PopupPane* pane = PaneOf(o)) pane->InsertRow(pane->Count(), text);
}

// A combo box has no separators: a row of its own, "-", stands for one.
QL_ENTRY void RuntimePopupAddSeparator(RuntimeObject* o) {
  // The dash is ordinary row text: ListCount counts it, List returns "-" for it, and it can be
  // selected.
  String dash = NewStringFromCText("-");
  RuntimePopupAddRow(o, dash.get());
}

// Inserting at Count() is allowed here, unlike the 0..Count()-1 range of PaneWithRow. Example:
// with 3 rows, 0 to 3 are accepted and 4 raises.
QL_ENTRY void RuntimePopupInsertRow(RuntimeObject* o, int32_t row, RuntimeString* text) {
  PopupPane* pane = PaneOf(o);
  if (!pane) return;
  if (row < 0 || row > pane->Count()) {
    RaiseOutOfBoundsException();
    return;
  }
  pane->InsertRow(row, text);
}

// An index out of range raises through PaneWithRow. RemoveRow then releases the row's tag along
// with the row.
QL_ENTRY void RuntimePopupRemoveRow(RuntimeObject* o, int32_t index) {
  if (PopupPane* pane = PaneWithRow(o, index)) pane->RemoveRow(index);
}

QL_ENTRY RuntimeString* RuntimePopupGetRow(RuntimeObject* o, int32_t index) {
  PopupPane* pane = PaneWithRow(o, index);
  return pane ? pane->RowText(index).release() : nullptr;
}

QL_ENTRY void RuntimePopupSetRow(RuntimeObject* o, int32_t index, RuntimeString* text) {
  if (PopupPane* pane = PaneWithRow(o, index)) pane->SetRowText(index, text);
}

// The pane's RowTag pointer is only borrowed; Retain gives the caller a reference of its own.
QL_ENTRY RuntimeObject* getPopupRowTag(RuntimeObject* o, int32_t index) {
  PopupPane* pane = PaneWithRow(o, index);
  return pane ? ObjectRef::Retain(pane->RowTag(index)).release() : nullptr;
}

// The pane swaps its references, taking one on the new tag and dropping the old tag's.
QL_ENTRY void setPopupRowTag(RuntimeObject* o, int32_t index, RuntimeObject* tag) {
  if (PopupPane* pane = PaneWithRow(o, index)) pane->SetRowTag(index, tag);
}

// --- Data binding ---

QL_ENTRY RuntimeString* PopupDataSourceGetter(RuntimeObject* o, uint32_t) {
  // Retained gives the caller its own reference, so the field keeps its reference.
  PopupMenuObject* p = Popup(o);
  return p ? Retained(p->dataSource) : nullptr;
}
QL_ENTRY void PopupDataSourceSetter(RuntimeObject* o, uint32_t, RuntimeString* name) {
  if (PopupMenuObject* p = Popup(o)) AssignString(&p->dataSource, name);
}
QL_ENTRY void PopupDataFieldSetter(RuntimeObject* o, uint32_t, RuntimeString* name) {
  if (PopupMenuObject* p = Popup(o)) AssignString(&p->dataField, name);
}

// This is the same list that holds the row-tag parts from getBoundPart. DeliverPopupChange
// notifies all of them.
QL_ENTRY void popupAddDNR(RuntimeObject* o, RuntimeObject* receiver) {
  if (PopupMenuObject* p = Popup(o)) AddReceiver(&p->receivers, receiver);
}
QL_ENTRY void popupRemoveDNR(RuntimeObject* o, RuntimeObject* receiver) {
  if (PopupMenuObject* p = Popup(o)) RemoveReceiver(&p->receivers, receiver);
}

// Data counts as available exactly when a row is selected, so with no pane the answer is false.
QL_ENTRY bool popupDataAvailable(RuntimeObject* o) {
  PopupPane* pane = PaneOf(o);
  return pane && pane->Selected() >= 0;
}

// The provider is kept (nil unbinds) and the rows are replaced by its rows;
// without a pane there are no rows to fill.
QL_ENTRY void popupBindList(RuntimeObject* o, RuntimeObject* provider) {
  // The new provider's reference is taken and the old one's dropped before the rows are replaced.
  // Emptying also releases every row tag. Without a pane the provider is kept, but no rows are
  // loaded. PopupPane::Create loads only the InitialValue rows, not the provider's.
  PopupMenuObject* p = Popup(o);
  if (!p) return;
  RuntimeLockUnlockObjects(provider, p->provider);
  p->provider = provider;
  RuntimePopupEmpty(o);
  LoadBoundRows(p, PaneOf(p));
}

namespace {
// An empty name fails at once. Otherwise the name's UTF-8 bytes, with their length, are compared
// with "RowTagProvider", without its terminating zero.
bool IsRowTagProviderName(RuntimeString* name) {
  static constexpr char kName[] = "RowTagProvider";
  String text = ConvertToUTF8(name);
  return !text.empty() &&
         CompareNameBytes(text.text(), static_cast<size_t>(text.length()), kName, sizeof kName - 1) == 0;
}
}  // namespace

// "RowTagProvider" (any case) gives a new row-tag part, registered as a
// receiver of the pop-up; every other name gives nil.
QL_ENTRY RuntimeObject* popupGetBoundPart(RuntimeObject* o, RuntimeString* name) {
  // Each call makes and registers another part, so two calls give two parts, and both are notified
  // on each Change.
  PopupMenuObject* p = Popup(o);
  if (!p || !IsRowTagProviderName(name)) return nullptr;
  return NewPopupRowTag(p).release();
}
