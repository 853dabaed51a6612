// Class Listbox: its tables and accessors over the pane's rows and cells.
#include "controls/list_box/list_record.h"

#include <iterator>

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/list_box/list_binding.h"
#include "controls/list_box/list_pane.h"
#include "controls/list_box/list_parts.h"
#include "core/assertion.h"
#include "core/core_class_table.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/intrinsic_tables.h"
#include "startup/process/startup_class_table.h"
#include "ui/events.h"
#include "ui/ui_class_table.h"

namespace ql::ui {
namespace {

// Every accessor checks this for nil before use and returns its default when it is nil.
ListboxObject* List(RuntimeObject* o) { return FieldsOf<ListboxObject>(o); }
// Nil until a pane exists; accessors then only store into the object or return defaults.
ListPane* PaneOf(ListboxObject* l) { return static_cast<ListPane*>(l->control.pane); }
ListPane* PaneOf(RuntimeObject* o) {
  ListboxObject* l = List(o);
  return l ? PaneOf(l) : nullptr;
}

// The pane when `row` is one of its rows; otherwise OutOfBoundsException
// (or nil without a pane, which raises nothing).
ListPane* PaneWithRow(RuntimeObject* o, int32_t row) {
  ListPane* pane = PaneOf(o);
  if (pane && !pane->Rows().HasRow(row)) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  return pane;
}
// The column is checked against kLastCellColumn (255), not the shown column count: column 10 of a
// two-column list passes.
ListPane* PaneWithCell(RuntimeObject* o, int32_t row, int32_t column) {
  ListPane* pane = PaneOf(o);
  if (pane && !pane->Rows().HasCell(row, column)) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  return pane;
}

// lastIndex stays -1 until the first AddRow, and pendingHeadingIndex is what HeadingIndex and
// SortedColumn read back.
void InitListbox(RuntimeObject* o) {
  ListboxObject* l = AsListbox(o);
  l->columnCount = 1;
  l->defaultRowHeight = -1;
  l->pendingHeadingIndex = -1;
  l->lastIndex = -1;
}

void DestroyListbox(RuntimeObject* o) {
  ListboxObject* l = AsListbox(o);
  // Each string field is released and then set to nil, so nothing keeps a pointer to text the
  // object no longer holds.
  ReleaseString(l->dataSource);
  ReleaseString(l->dataField);
  ReleaseString(l->initialValue);
  ReleaseString(l->columnWidths);
  ReleaseString(l->font.textFont);
  l->dataSource = l->dataField = l->initialValue = l->columnWidths = l->font.textFont = nullptr;
  RuntimeUnlockObject(l->provider);
  l->provider = nullptr;
  // Receivers that are the list's own parts are told to forget the list before the receiver lists
  // are freed, so none of them keeps a pointer to this object.
  if (l->selectionReceivers)
    for (RuntimeObject* r : *l->selectionReceivers)
      if (IsListPart(r)) ForgetList(r);
  FreeReceivers(&l->selectionReceivers);
  FreeReceivers(&l->dataReceivers);
  FreeReceivers(&l->focusActions);
}

// Registered in kHandlers as the handler for the CreatePane event.
void CreateListPane(RuntimeObject* o) { ListPane::Create(AsListbox(o)); }

void RebuildFont(ListboxObject* l) {
  // Without a pane the font lives only in the object's font fields.
  if (ListPane* pane = PaneOf(l)) pane->UseFont(ChoiceOf(l->font));
}

// A flag stored in the object that the open pane follows.
template <uint8_t ListboxObject::*Member>
void SetPaneFlag(RuntimeObject* o, bool value) {
  ListboxObject* l = List(o);
  if (!l) return;
  // Stored even without a pane; the getters in kProperties read it back through boolGetter at the
  // field's offset.
  l->*Member = value;
  if (ListPane* pane = PaneOf(l)) pane->TakeSettings(*l);
}

// A row's column-0 text: the provider's when the list is bound.
String RowText(ListboxObject* l, ListPane* pane, int32_t row) {
  // Both branches hand back a String holding its own reference; callers pass it on with release().
  return l->provider ? BoundCellText(l, row, 0) : String::Retain(pane->Rows().CellText(row, 0));
}

// A row added by the program: nothing without a pane or while a provider
// supplies the rows.
void AddRow(RuntimeObject* o, int32_t at, RuntimeString* text, uint16_t flags) {
  // A bound list ignores these calls without raising. at may equal Count(): with 3 rows,
  // InsertRow(3) appends while InsertRow(4) raises OutOfBoundsException.
  ListboxObject* l = List(o);
  ListPane* pane = l ? PaneOf(l) : nullptr;
  if (!pane || l->provider) return;
  if (at != kAppendRow && (at < 0 || at > pane->Rows().Count())) {
    RaiseOutOfBoundsException();
    return;
  }
  // LastIndex reports the index the pane gave the new row.
  l->lastIndex = pane->AddRow(at, text, flags);
}

// Entries with an offsetof use the shared boolGetter, intGetter or stringGetter on that field of
// ListboxObject. HeadingIndex and SortedColumn share one getter. The static_assert below ties the
// entry count to quillon::ListboxProperty::Count.
const PropertyEntry kProperties[] = {
    Property("TextFont", types::String, QL_LINK(listTextFontGetter), QL_LINK(listTextFontSetter)),
    Property("TextSize", types::Integer, QL_LINK(listTextSizeGetter), QL_LINK(listTextSizeSetter)),
    Property("Bold", types::Boolean, QL_LINK(listBoldGetter), QL_LINK(listBoldSetter)),
    Property("Italic", types::Boolean, QL_LINK(listItalicGetter), QL_LINK(listItalicSetter)),
    Property("Underline", types::Boolean, QL_LINK(listUnderlineGetter), QL_LINK(listUnderlineSetter)),
    ReadOnlyProperty("ListCount", types::Integer, QL_LINK(listCountGetter)),
    Property("ListIndex", types::Integer, QL_LINK(listSelectionGetter), QL_LINK(listSelectionSetter)),
    Property("Text", types::String, QL_LINK(listTextGetter), QL_LINK(listTextSetter)),
    Property("ColumnCount", types::Integer, QL_LINK(listColumnCountGetter), QL_LINK(listColumnCountSetter)),
    Property("ColumnWidths", types::String, QL_LINK(listColumnWidthsGetter), QL_LINK(listColumnWidthsSetter)),
    Property("Hierarchical", types::Boolean, QL_LINK(boolGetter), QL_LINK(listHierarchicalSetter),
             offsetof(ListboxObject, hierarchical)),
    ReadOnlyProperty("LastIndex", types::Integer, QL_LINK(listLastIndexGetter)),
    Property("EnableDrag", types::Boolean, QL_LINK(boolGetter), QL_LINK(listEnableDragSetter),
             offsetof(ListboxObject, enableDrag)),
    Property("EnableDragReorder", types::Boolean, QL_LINK(boolGetter), QL_LINK(ListEnableDragReorderSetter),
             offsetof(ListboxObject, enableDragReorder)),
    Property("SelectionType", types::Integer, QL_LINK(intGetter), QL_LINK(intSetter),
             offsetof(ListboxObject, selectionType)),
    ReadOnlyProperty("SelCount", types::Integer, QL_LINK(listSelCountGetter)),
    Property("InitialValue", types::String, QL_LINK(stringGetter), QL_LINK(stringSetter),
             offsetof(ListboxObject, initialValue)),
    Property("HasHeading", types::Boolean, QL_LINK(boolGetter), QL_LINK(listHasHeadingSetter),
             offsetof(ListboxObject, hasHeading)),
    Property("UseFocusRing", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(ListboxObject, useFocusRing)),
    Property("HeadingIndex", types::Integer, QL_LINK(listSortedColumnGetter), QL_LINK(listHeadingIndexSetter)),
    Property("ScrollPosition", types::Integer, QL_LINK(listScrollPositionGetter), QL_LINK(listScrollPositionSetter)),
    Property("ScrollPositionX", types::Integer, QL_LINK(listScrollPositionXGetter),
             QL_LINK(listScrollPositionXSetter)),
    Property("ScrollBarHorizontal", types::Boolean, QL_LINK(boolGetter), QL_LINK(listHScrollBarSetter),
             offsetof(ListboxObject, scrollBarHorizontal)),
    Property("ScrollBarVertical", types::Boolean, QL_LINK(boolGetter), QL_LINK(listVScrollBarSetter),
             offsetof(ListboxObject, scrollBarVertical)),
    Property("DataSource", types::String, QL_LINK(ListboxDataSourceGetter), QL_LINK(ListboxDataSourceSetter)),
    Property("DataField", types::String, QL_LINK(stringGetter), QL_LINK(ListboxDataFieldSetter),
             offsetof(ListboxObject, dataField)),
    Property("GridLinesHorizontal", types::Integer, QL_LINK(intGetter), QL_LINK(listHGridLinesSetter),
             offsetof(ListboxObject, gridLinesHorizontal)),
    Property("GridLinesVertical", types::Integer, QL_LINK(intGetter), QL_LINK(listVGridLinesSetter),
             offsetof(ListboxObject, gridLinesVertical)),
    Property("DefaultRowHeight", types::Integer, QL_LINK(intGetter), QL_LINK(listDefaultRowHeightSetter),
             offsetof(ListboxObject, defaultRowHeight)),
    ReadOnlyProperty("ActiveCell", TypeOf(intrinsic::EditField), QL_LINK(listActiveCellGetter)),
    Property("SortedColumn", types::Integer, QL_LINK(listSortedColumnGetter), QL_LINK(listSortedColumnSetter)),
    Property("ColumnsResizable", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(ListboxObject, columnsResizable)),
};

// The first entry must stay Change and the last HeaderPressed, matching ListboxEvent, as the
// static_asserts below check.
const EventDeclarationEntry kEvents[] = {
    Event("Change"),
    Event("DoubleClick"),
    Event("KeyDown", "key As String", "Boolean"),
    Event("EnableMenuItems"),
    Event("ExpandRow", "row As Integer"),
    Event("CollapseRow", "row As Integer"),
    Event("DragRow", "drag As DragItem, row As Integer", "Boolean"),
    Event("SortColumn", "column As Integer", "Boolean"),
    Event("CellAction", "row As Integer, column As Integer"),
    Event("GotFocus"),
    Event("LostFocus"),
    Event("CellBackgroundPaint", "g As Graphics, row As Integer, column As Integer", "Boolean"),
    Event("CellTextPaint", "g As Graphics, row As Integer, column As Integer, x as Integer, y as Integer", "Boolean"),
    Event("CellClick", "row as Integer, column as Integer, x as Integer, y as Integer", "Boolean"),
    Event("CellKeyDown", "row as Integer, column as Integer, key as String", "Boolean"),
    Event("CellTextChange", "row as Integer, column as Integer"),
    Event("CellGotFocus", "row as Integer, column as Integer"),
    Event("CellLostFocus", "row as Integer, column as Integer"),
    Event("MouseDown", "x As Integer, y As Integer", "Boolean"),
    Event("MouseDrag", "x As Integer, y As Integer"),
    Event("MouseUp", "x As Integer, y As Integer"),
    Event("CompareRows", "row1 as Integer, row2 as Integer, column as Integer, ByRef result as Integer", "Boolean"),
    Event("DragReorderRows", "newPosition as Integer", "Boolean"),
    Event("HeaderPressed", "column as Integer", "Boolean"),
};

// The property numbers and event slots compiled images copy (quillon/intrinsic_tables.h).
static_assert(quillon::ControlProperty::Count + std::size(kProperties) == quillon::ListboxProperty::Count);
static_assert(quillon::ControlEvent::Count + std::size(kEvents) == quillon::ListboxEvent::Count);
// Only the two end points are checked against ListboxEvent: reordering entries in between still
// builds.
static_assert(static_cast<int32_t>(ListboxEvent::Change) == quillon::ControlEvent::Count &&
              static_cast<int32_t>(ListboxEvent::HeaderPressed) + 1 == quillon::ListboxEvent::Count);

// Parameter lists shared by the methods and indexed properties below; Cell, CellBold, CellItalic,
// CellUnderline and EditCell all use kCellParameters.
const ParameterEntry kTextParameter[] = {Parameter("Text", types::String)};
const ParameterEntry kRowTextParameters[] = {Parameter("row", types::Integer), Parameter("text", types::String)};
const ParameterEntry kIndexParameter[] = {Parameter("Index", types::Integer)};
const ParameterEntry kRowParameter[] = {Parameter("row", types::Integer)};
const ParameterEntry kColumnParameter[] = {Parameter("column", types::Integer)};
const ParameterEntry kCellParameters[] = {Parameter("row", types::Integer), Parameter("column", types::Integer)};
const ParameterEntry kLSNRParameter[] = {
    Parameter("receiver", TypeOf(intrinsic::listSelectionNotificationReceiver))};
const ParameterEntry kProviderParameter[] = {Parameter("data", TypeOf(intrinsic::listDataProvider))};
const ParameterEntry kValueParameter[] = {Parameter("v", types::Integer)};
const ParameterEntry kPartParameter[] = {Parameter("Str", types::String)};

// A nullptr third argument marks a method with no result; getBoundPart is the only one here
// returning a value. Each IndexedProperty names a getter and a setter taking the index parameters
// first.
const MethodEntry kMethods[] = {
    Method("DeleteAllRows", QL_LINK(RuntimeListEmpty)),
    Method("AddRow", QL_LINK(RuntimeListAddRow), nullptr, kTextParameter),
    Method("InsertRow", QL_LINK(RuntimeListInsertRow), nullptr, kRowTextParameters),
    Method("AddFolder", QL_LINK(RuntimeListAddParent), nullptr, kTextParameter),
    Method("InsertFolder", QL_LINK(RuntimeListInsertParent), nullptr, kRowTextParameters),
    Method("RemoveRow", QL_LINK(RuntimeRemoveRow), nullptr, kIndexParameter),
    IndexedProperty("List", types::String, kIndexParameter, QL_LINK(RuntimeGetRow), QL_LINK(RuntimeSetRow)),
    IndexedProperty("Cell", types::String, kCellParameters, QL_LINK(listGetCell), QL_LINK(listSetCell)),
    IndexedProperty("CellBold", types::Boolean, kCellParameters, QL_LINK(listGetCellBold), QL_LINK(listSetCellBold)),
    IndexedProperty("CellItalic", types::Boolean, kCellParameters, QL_LINK(listGetCellItalic),
                    QL_LINK(listSetCellItalic)),
    IndexedProperty("CellUnderline", types::Boolean, kCellParameters, QL_LINK(listGetCellUnderline),
                    QL_LINK(listSetCellUnderline)),
    IndexedProperty("RowPicture", TypeOf(intrinsic::Picture), kIndexParameter, QL_LINK(listGetRowPicture),
                    QL_LINK(listSetRowPicture)),
    IndexedProperty("Selected", types::Boolean, kRowParameter, QL_LINK(listGetSelected), QL_LINK(listSetSelected)),
    IndexedProperty("Expanded", types::Boolean, kRowParameter, QL_LINK(listGetExpanded), QL_LINK(listSetExpanded)),
    IndexedProperty("Heading", types::String, kIndexParameter, QL_LINK(listGetHeading), QL_LINK(listSetHeading)),
    Method("addListSelectionNotificationReceiver", QL_LINK(listAddLSNR), nullptr, kLSNRParameter),
    Method("removeListSelectionNotificationReceiver", QL_LINK(listRemoveLSNR), nullptr, kLSNRParameter),
    Method("BindList", QL_LINK(listBind), nullptr, kProviderParameter),
    Method("listDataInsertedRow", QL_LINK(listListDataInsertedRow), nullptr, kValueParameter),
    Method("listDataRemovedRow", QL_LINK(listListDataRemovedRow), nullptr, kValueParameter),
    Method("listDataReload", QL_LINK(listListDataReload)),
    Method("getBoundPart", QL_LINK(listGetBoundPart), TypeOf(intrinsic::Object), kPartParameter),
    Method("EditCell", QL_LINK(listEditCell), nullptr, kCellParameters),
    IndexedProperty("Column", TypeOf(intrinsic::ListColumn), kColumnParameter, QL_LINK(listColumnGetter),
                    QL_LINK(listColumnSetter)),
    Method("PressHeader", QL_LINK(listColumnPressHeader), nullptr, kColumnParameter),
};

// The only handler: CreatePane builds the ListPane that PaneOf later finds.
const EventImplementation kHandlers[] = {Handles("CreatePane", CreateListPane)};

}  // namespace

}  // namespace ql::ui

namespace ql::intrinsic {
// Listbox extends RectControl; InitListbox and DestroyListbox run as the object's init and destroy
// hooks, over an instance sized for ListboxObject.
const ClassDescription ListboxDescription{
    .name = "Listbox",
    .super = &RectControl,
    .instanceSize = sizeof(ui::ListboxObject),
    .initHook = ui::InitListbox,
    .destroyHook = ui::DestroyListbox,
    .events = ui::kEvents,
    .properties = ui::kProperties,
    .methods = ui::kMethods,
    .eventHandlers = ui::kHandlers,
};
ObjectDefinition Listbox(ListboxDescription);
}  // namespace ql::intrinsic

using namespace ql;
using namespace ql::ui;

// --- Font ---

QL_ENTRY RuntimeString* listTextFontGetter(RuntimeObject* o, uint32_t) { return FontFaceOf<ListboxObject>(o); }
QL_ENTRY void listTextFontSetter(RuntimeObject* o, uint32_t, RuntimeString* font) {
  // The Set helpers return the object only when there is one, and only then is the pane's font
  // rebuilt.
  if (ListboxObject* t = SetFontFace<ListboxObject>(o, font)) RebuildFont(t);
}
QL_ENTRY int32_t listTextSizeGetter(RuntimeObject* o, uint32_t) { return FontSizeOf<ListboxObject>(o); }
QL_ENTRY void listTextSizeSetter(RuntimeObject* o, uint32_t, int32_t size) {
  if (ListboxObject* t = SetFontSize<ListboxObject>(o, size)) RebuildFont(t);
}
QL_ENTRY bool listBoldGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<ListboxObject>(o, FontFlag::Bold); }
QL_ENTRY void listBoldSetter(RuntimeObject* o, uint32_t, bool v) {
  if (ListboxObject* t = SetFontFlag<ListboxObject>(o, FontFlag::Bold, v)) RebuildFont(t);
}
QL_ENTRY bool listItalicGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<ListboxObject>(o, FontFlag::Italic); }
QL_ENTRY void listItalicSetter(RuntimeObject* o, uint32_t, bool v) {
  if (ListboxObject* t = SetFontFlag<ListboxObject>(o, FontFlag::Italic, v)) RebuildFont(t);
}
QL_ENTRY bool listUnderlineGetter(RuntimeObject* o, uint32_t) {
  return FontFlagOf<ListboxObject>(o, FontFlag::Underline);
}
QL_ENTRY void listUnderlineSetter(RuntimeObject* o, uint32_t, bool v) {
  if (ListboxObject* t = SetFontFlag<ListboxObject>(o, FontFlag::Underline, v)) RebuildFont(t);
}

// --- Rows, selection, text ---

QL_ENTRY int32_t listCountGetter(RuntimeObject* o, uint32_t) {
  ListboxObject* l = List(o);
  if (!l) return 0;
  // A list not placed in a window reports an assertion and counts 0 rows.
  if (!l->control.inWindow) {
    ReportAssertion("RuntimeListboxAccessors", 631, "0");
    return 0;
  }
  ListPane* pane = PaneOf(l);
  return pane ? pane->Rows().Count() : 0;
}

QL_ENTRY int32_t listSelectionGetter(RuntimeObject* o, uint32_t) {
  ListPane* pane = PaneOf(o);
  // -1 when there is no pane.
  return pane ? pane->FirstSelectedRow() : -1;
}

// -1 clears the selection; a row that is not one of the list's selects none.
QL_ENTRY void listSelectionSetter(RuntimeObject* o, uint32_t, int32_t row) {
  if (ListPane* pane = PaneOf(o)) pane->SelectOnly(row);
}

QL_ENTRY RuntimeString* listTextGetter(RuntimeObject* o, uint32_t) {
  ListPane* pane = PaneOf(o);
  const int32_t row = pane ? pane->FirstSelectedRow() : -1;
  // Nil without a pane or without a selected row; otherwise the first selected row's column 0,
  // taken from the provider when the list is bound.
  return row >= 0 ? RowText(AsListbox(o), pane, row).release() : nullptr;
}

// Replaces the selected row's text; nothing without a selection.
QL_ENTRY void listTextSetter(RuntimeObject* o, uint32_t, RuntimeString* text) {
  ListPane* pane = PaneOf(o);
  const int32_t row = pane ? pane->FirstSelectedRow() : -1;
  if (row >= 0) pane->SetCell(row, 0, text);
}

QL_ENTRY int32_t listSelCountGetter(RuntimeObject* o, uint32_t) {
  // 0 without a pane.
  ListPane* pane = PaneOf(o);
  return pane ? pane->SelectedCount() : 0;
}

QL_ENTRY int32_t listLastIndexGetter(RuntimeObject* o, uint32_t) {
  ListboxObject* l = List(o);
  // 0 without an object, -1 before any row was added through AddRow.
  return l ? l->lastIndex : 0;
}

// --- Columns ---

QL_ENTRY int32_t listColumnCountGetter(RuntimeObject* o, uint32_t) {
  ListboxObject* l = List(o);
  if (!l) return 0;
  ListPane* pane = PaneOf(l);
  // The open pane's count wins over the stored one.
  return pane ? pane->ColumnCount() : l->columnCount;
}

QL_ENTRY void listColumnCountSetter(RuntimeObject* o, uint32_t, int32_t count) {
  ListboxObject* l = List(o);
  if (!l) return;
  // The clamped value is what is stored, so reading it back without a pane can differ from what
  // was set.
  l->columnCount = ClampedColumnCount(count);
  if (ListPane* pane = PaneOf(l)) pane->TakeSettings(*l);
}

QL_ENTRY RuntimeString* listColumnWidthsGetter(RuntimeObject* o, uint32_t) {
  ListboxObject* l = List(o);
  return l ? RetainString(l->columnWidths) : nullptr;
}

QL_ENTRY void listColumnWidthsSetter(RuntimeObject* o, uint32_t, RuntimeString* widths) {
  ListboxObject* l = List(o);
  if (!l) return;
  // The string is kept as given (one reference) and handed to the pane through TakeSettings.
  AssignString(&l->columnWidths, widths);
  if (ListPane* pane = PaneOf(l)) pane->TakeSettings(*l);
}

QL_ENTRY RuntimeString* listGetHeading(RuntimeObject* o, int32_t column) {
  ListPane* pane = PaneOf(o);
  if (!pane) return nullptr;
  // Headings are bounded by kMaxListColumns, not by the cell bound kLastCellColumn; without a pane
  // nothing is raised and the result is nil.
  if (column < 0 || column >= kMaxListColumns) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  return RetainString(pane->Heading(column));
}

QL_ENTRY void listSetHeading(RuntimeObject* o, int32_t column, RuntimeString* text) {
  ListPane* pane = PaneOf(o);
  if (!pane) return;
  if (column < 0 || column >= kMaxListColumns) {
    RaiseOutOfBoundsException();
    return;
  }
  pane->SetHeading(column, text);
}

// --- Settings the open pane follows ---

QL_ENTRY void listHierarchicalSetter(RuntimeObject* o, uint32_t, bool v) {
  SetPaneFlag<&ListboxObject::hierarchical>(o, v);
}
QL_ENTRY void listEnableDragSetter(RuntimeObject* o, uint32_t, bool v) {
  // Both drag flags are only stored; the pane is not told.
  if (ListboxObject* l = List(o)) l->enableDrag = v;
}
QL_ENTRY void ListEnableDragReorderSetter(RuntimeObject* o, uint32_t, bool v) {
  if (ListboxObject* l = List(o)) l->enableDragReorder = v;
}
QL_ENTRY void listHasHeadingSetter(RuntimeObject* o, uint32_t, bool v) {
  SetPaneFlag<&ListboxObject::hasHeading>(o, v);
}
QL_ENTRY void listHScrollBarSetter(RuntimeObject* o, uint32_t, bool v) {
  SetPaneFlag<&ListboxObject::scrollBarHorizontal>(o, v);
}
QL_ENTRY void listVScrollBarSetter(RuntimeObject* o, uint32_t, bool v) {
  SetPaneFlag<&ListboxObject::scrollBarVertical>(o, v);
}
QL_ENTRY void listHGridLinesSetter(RuntimeObject* o, uint32_t, int32_t v) {
  ListboxObject* l = List(o);
  if (!l) return;
  l->gridLinesHorizontal = v;
  if (ListPane* pane = PaneOf(l)) pane->TakeSettings(*l);
}
QL_ENTRY void listVGridLinesSetter(RuntimeObject* o, uint32_t, int32_t v) {
  ListboxObject* l = List(o);
  if (!l) return;
  l->gridLinesVertical = v;
  if (ListPane* pane = PaneOf(l)) pane->TakeSettings(*l);
}
QL_ENTRY void listDefaultRowHeightSetter(RuntimeObject* o, uint32_t, int32_t height) {
  // Only stored: an open pane is not told, and -1 is the value set by InitListbox.
  if (ListboxObject* l = List(o)) l->defaultRowHeight = height;
}

// Sorting is not built: the sorted column is stored and read back.
QL_ENTRY int32_t listSortedColumnGetter(RuntimeObject* o, uint32_t) {
  ListboxObject* l = List(o);
  return l ? l->pendingHeadingIndex : -1;
}
QL_ENTRY void listHeadingIndexSetter(RuntimeObject* o, uint32_t, int32_t column) {
  // HeadingIndex and SortedColumn write the same field, so either reads back the last value
  // written by either.
  if (ListboxObject* l = List(o)) l->pendingHeadingIndex = column;
}
QL_ENTRY void listSortedColumnSetter(RuntimeObject* o, uint32_t, int32_t column) {
  if (ListboxObject* l = List(o)) l->pendingHeadingIndex = column;
}

QL_ENTRY int32_t listScrollPositionGetter(RuntimeObject* o, uint32_t) {
  ListPane* pane = PaneOf(o);
  // 0 without a pane.
  return pane ? pane->ScrollPosition() : 0;
}
QL_ENTRY void listScrollPositionSetter(RuntimeObject* o, uint32_t, int32_t row) {
  if (ListPane* pane = PaneOf(o)) pane->ScrollTo(row);
}
QL_ENTRY int32_t listScrollPositionXGetter(RuntimeObject* o, uint32_t) {
  ListPane* pane = PaneOf(o);
  return pane ? pane->HorizontalScroll() : 0;
}
QL_ENTRY void listScrollPositionXSetter(RuntimeObject* o, uint32_t, int32_t x) {
  if (ListPane* pane = PaneOf(o)) pane->ScrollHorizontallyTo(x);
}

// In-place cell editing is not built: there is no active cell.
QL_ENTRY RuntimeObject* listActiveCellGetter(RuntimeObject* o, uint32_t) {
  List(o);
  // Nil for every object.
  return nullptr;
}
// Only checks the cell: out of range raises OutOfBoundsException when a pane exists, and nothing
// else happens.
QL_ENTRY void listEditCell(RuntimeObject* o, int32_t row, int32_t column) { PaneWithCell(o, row, column); }

// --- Data binding ---

QL_ENTRY RuntimeString* ListboxDataSourceGetter(RuntimeObject* o, uint32_t) {
  ListboxObject* l = List(o);
  return l ? RetainString(l->dataSource) : nullptr;
}
QL_ENTRY void ListboxDataSourceSetter(RuntimeObject* o, uint32_t, RuntimeString* name) {
  // The name is only stored; binding happens through BindList.
  if (ListboxObject* l = List(o)) AssignString(&l->dataSource, name);
}
QL_ENTRY void ListboxDataFieldSetter(RuntimeObject* o, uint32_t, RuntimeString* name) {
  if (ListboxObject* l = List(o)) AssignString(&l->dataField, name);
}
QL_ENTRY void listAddLSNR(RuntimeObject* o, RuntimeObject* receiver) {
  // Selection receivers are kept in the object, not the pane, and DestroyListbox frees them.
  if (ListboxObject* l = List(o)) AddReceiver(&l->selectionReceivers, receiver);
}
QL_ENTRY void listRemoveLSNR(RuntimeObject* o, RuntimeObject* receiver) {
  if (ListboxObject* l = List(o)) RemoveReceiver(&l->selectionReceivers, receiver);
}
// The pane's rows follow the provider's count: none when it raised or was
// refused, and an unbound list (nil provider) is emptied.
namespace {
void ReloadBoundRows(ListboxObject* l) {
  // Without a pane the provider is not asked. The pane is looked up again after BoundRowCount, so
  // a pane that is gone by then is not used.
  if (!PaneOf(l)) return;
  const int32_t count = BoundRowCount(l);
  // A zero or negative count, as when the provider raised, leaves the pane with no rows.
  if (ListPane* pane = PaneOf(l)) pane->ShowBoundRows(count > 0 ? count : 0);
}
}  // namespace

// The list registers with the provider it is given and leaves the one it
// had; giving the same provider again only reloads, and nil to a list that
// is not bound leaves its own rows alone.
QL_ENTRY void listBind(RuntimeObject* o, RuntimeObject* provider) {
  ListboxObject* l = List(o);
  if (!l || (!provider && !l->provider)) return;
  // hold keeps the list alive while provider registration and reloading run.
  ObjectRef hold = ObjectRef::Retain(o);
  if (provider != l->provider) {
    // old keeps the previous provider alive after the lock swap drops the list's own reference, so
    // it can still be unregistered; the old one is removed before the new one is added.
    ObjectRef old = ObjectRef::Retain(l->provider);
    RuntimeLockUnlockObjects(provider, l->provider);
    l->provider = provider;
    if (old) RegisterWithProvider(old.get(), l, Registration::Remove);
    if (provider) RegisterWithProvider(provider, l, Registration::Add);
  }
  ReloadBoundRows(l);
}
// The provider's notifications keep the row count in step: a row inserted
// or removed at that index; on reload the count is read again (an unbound
// list is emptied).
QL_ENTRY void listListDataInsertedRow(RuntimeObject* o, int32_t row) {
  ListPane* pane = PaneOf(o);
  // The pane is called directly, not through AddRow here, so a bound list still gets the row; it
  // has nil text and no flags. Indexes outside 0 .. Count() are ignored without raising.
  if (pane && row >= 0 && row <= pane->Rows().Count()) pane->AddRow(row, nullptr, 0);
}
QL_ENTRY void listListDataRemovedRow(RuntimeObject* o, int32_t row) {
  ListPane* pane = PaneOf(o);
  // A row that does not exist is ignored without raising.
  if (pane && pane->Rows().HasRow(row)) pane->RemoveRow(row);
}
QL_ENTRY void listListDataReload(RuntimeObject* o) {
  ListboxObject* l = List(o);
  if (!l || !PaneOf(l)) return;
  // hold keeps the list alive while the provider is asked for its count.
  ObjectRef hold = ObjectRef::Retain(o);
  if (l->provider) ReloadBoundRows(l);
  else PaneOf(l)->Clear();
}
// "getSelectionProvider", "columnValueProvider_<n>", "gotFocusAction" and
// "lostFocusAction" give parts (list_parts.h); other names nil.
QL_ENTRY RuntimeObject* listGetBoundPart(RuntimeObject* o, RuntimeString* name) {
  ListboxObject* l = List(o);
  // The part comes back with a reference the caller owns.
  return l ? NewListPart(l, name).release() : nullptr;
}
// Column objects are not built.
QL_ENTRY RuntimeObject* listColumnGetter(RuntimeObject* o, int32_t) {
  // Nil for every column; the setter below stores nothing.
  List(o);
  return nullptr;
}
QL_ENTRY void listColumnSetter(RuntimeObject* o, int32_t, RuntimeObject*) { List(o); }
QL_ENTRY void listColumnPressHeader(RuntimeObject* o, int32_t column) {
  // The column is passed on unchecked, and the event's result is not used.
  if (ListboxObject* l = List(o)) FireBooleanEvent(&l->control.header, static_cast<int32_t>(ListboxEvent::HeaderPressed), column);
}

// --- Row methods ---

QL_ENTRY void RuntimeListEmpty(RuntimeObject* o) {
  // Removes every row, bound or not.
  if (ListPane* pane = PaneOf(o)) pane->Clear();
}
// AddRow, InsertRow, AddFolder and InsertFolder all go through AddRow; only the folder forms set
// kRowFolder.
QL_ENTRY void RuntimeListAddRow(RuntimeObject* o, RuntimeString* text) { AddRow(o, kAppendRow, text, 0); }
QL_ENTRY void RuntimeListInsertRow(RuntimeObject* o, int32_t row, RuntimeString* text) { AddRow(o, row, text, 0); }
QL_ENTRY void RuntimeListAddParent(RuntimeObject* o, RuntimeString* text) {
  AddRow(o, kAppendRow, text, kRowFolder);
}
QL_ENTRY void RuntimeListInsertParent(RuntimeObject* o, int32_t row, RuntimeString* text) {
  AddRow(o, row, text, kRowFolder);
}
QL_ENTRY void RuntimeRemoveRow(RuntimeObject* o, int32_t row) {
  // Raises OutOfBoundsException for a row the pane does not have.
  if (ListPane* pane = PaneWithRow(o, row)) pane->RemoveRow(row);
}
QL_ENTRY RuntimeString* RuntimeGetRow(RuntimeObject* o, int32_t row) {
  ListPane* pane = PaneWithRow(o, row);
  // Gives the provider's text for a bound list, like the Text property.
  return pane ? RowText(AsListbox(o), pane, row).release() : nullptr;
}
QL_ENTRY void RuntimeSetRow(RuntimeObject* o, int32_t row, RuntimeString* text) {
  // Writes column 0 even when the list is bound.
  if (ListPane* pane = PaneWithRow(o, row)) pane->SetCell(row, 0, text);
}

// --- Cells ---

QL_ENTRY RuntimeString* listGetCell(RuntimeObject* o, int32_t row, int32_t column) {
  // A missing cell yields nil, and a bound list reads from the provider instead of the stored
  // cells.
  ListPane* pane = PaneWithCell(o, row, column);
  if (!pane) return nullptr;
  ListboxObject* l = AsListbox(o);
  if (l->provider) return BoundCellText(l, row, column).release();
  return RetainString(pane->CellText(row, column));
}

QL_ENTRY void listSetCell(RuntimeObject* o, int32_t row, int32_t column, RuntimeString* text) {
  ListboxObject* l = List(o);
  // A non-nil pane means l is non-nil too. Setting a cell of a bound list does nothing and raises
  // nothing.
  ListPane* pane = PaneWithCell(o, row, column);
  if (pane && !l->provider) pane->SetCell(row, column, text);
}

namespace {

bool CellStyle(RuntimeObject* o, int32_t row, int32_t column, FontFlag flag) {
  ListPane* pane = PaneWithCell(o, row, column);
  // std::as_const picks the const Cell, so reading a style never creates a cell; a missing cell
  // reads as false.
  const ListCell* cell = pane ? std::as_const(pane->Rows()).Cell(row, column) : nullptr;
  if (!cell) return false;
  return flag == FontFlag::Bold ? cell->bold : flag == FontFlag::Italic ? cell->italic : cell->underline;
}

void SetCellStyle(RuntimeObject* o, int32_t row, int32_t column, FontFlag flag, bool value) {
  ListPane* pane = PaneWithCell(o, row, column);
  if (!pane) return;
  // Creates the cell with nil text when missing: setting CellBold(2, 5) on a row holding only
  // column 0 appends a column-5 cell.
  ListCell* cell = pane->Rows().Cell(row, column, ListRows::Create::Yes);
  (flag == FontFlag::Bold ? cell->bold : flag == FontFlag::Italic ? cell->italic : cell->underline) = value;
  pane->RedrawRow(row);
}

}  // namespace

QL_ENTRY bool listGetCellBold(RuntimeObject* o, int32_t row, int32_t column) {
  return CellStyle(o, row, column, FontFlag::Bold);
}
QL_ENTRY void listSetCellBold(RuntimeObject* o, int32_t row, int32_t column, bool v) {
  SetCellStyle(o, row, column, FontFlag::Bold, v);
}
QL_ENTRY bool listGetCellItalic(RuntimeObject* o, int32_t row, int32_t column) {
  return CellStyle(o, row, column, FontFlag::Italic);
}
QL_ENTRY void listSetCellItalic(RuntimeObject* o, int32_t row, int32_t column, bool v) {
  SetCellStyle(o, row, column, FontFlag::Italic, v);
}
QL_ENTRY bool listGetCellUnderline(RuntimeObject* o, int32_t row, int32_t column) {
  return CellStyle(o, row, column, FontFlag::Underline);
}
QL_ENTRY void listSetCellUnderline(RuntimeObject* o, int32_t row, int32_t column, bool v) {
  SetCellStyle(o, row, column, FontFlag::Underline, v);
}

// --- Per-row state ---

QL_ENTRY RuntimeObject* listGetRowPicture(RuntimeObject* o, int32_t row) {
  ListPane* pane = PaneWithRow(o, row);
  // The caller gets its own reference to the picture, or nil when the row has none.
  return pane ? ObjectRef::Retain(pane->Rows().Row(row).picture).release() : nullptr;
}
QL_ENTRY void listSetRowPicture(RuntimeObject* o, int32_t row, RuntimeObject* picture) {
  // The row holds one reference to its picture, and the pane performs the swap.
  if (ListPane* pane = PaneWithRow(o, row)) pane->SetRowPicture(row, picture);
}
QL_ENTRY bool listGetSelected(RuntimeObject* o, int32_t row) {
  ListPane* pane = PaneWithRow(o, row);
  // Reads the selection bit kept with the row, so it moves with the row when rows are inserted
  // above it.
  return pane && (pane->Rows().Row(row).flags & kRowSelected);
}
QL_ENTRY void listSetSelected(RuntimeObject* o, int32_t row, bool v) {
  if (ListPane* pane = PaneWithRow(o, row)) pane->SetSelected(row, v);
}
QL_ENTRY bool listGetExpanded(RuntimeObject* o, int32_t row) {
  ListPane* pane = PaneWithRow(o, row);
  // False for any row without kRowExpanded, including rows that are not folders.
  return pane && (pane->Rows().Row(row).flags & kRowExpanded);
}
QL_ENTRY void listSetExpanded(RuntimeObject* o, int32_t row, bool v) {
  if (ListPane* pane = PaneWithRow(o, row)) pane->SetExpanded(row, v);
}
