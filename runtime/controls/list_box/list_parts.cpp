/*
 * Makes a list box's bound parts and implements their methods. NewListPart maps a name to a part.
 * The focus action names go to NewFocusAction. "getSelectionProvider" makes a
 * listSelectionProvider for column 0, and "columnValueProvider_<n>" makes a
 * listColumnValueProvider for column n. Each new part gets the list pointer and column and joins
 * the list's selectionReceivers. On a selection change the pane calls RelaySelectionChange on each
 * part, which notifies the part's own data-notification receivers. getString and dataAvailable
 * read the list's selection when called. Both classes share one record layout, method table and
 * interface list. ForgetList clears the list pointer so a part that outlives its list answers nil
 * and false.
 */
#include "controls/list_box/list_parts.h"

#include <string_view>

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/common/receiver_list.h"
#include "controls/list_box/list_focus_actions.h"
#include "controls/list_box/list_record.h"
#include "controls/list_box/list_rows.h"
#include "core/core_class_table.h"
#include "core/string.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"

namespace ql::ui {
namespace {

struct ListPartObject {
  RuntimeObject header;
  ListboxObject* list;      // not held: the list holds the part and clears this when it dies
  int32_t column;           // the column whose text the part gives
  ReceiverList* receivers;  // the part's own data-notification receivers
};

ListPartObject* Part(RuntimeObject* o) { return FieldsOf<ListPartObject>(o); }

void DestroyPart(RuntimeObject* o) { FreeReceivers(&Part(o)->receivers); }

// The selected row's text in the part's column; nil without a selection
// or once the list is gone.
RuntimeString* PartGetString(RuntimeObject* o) {
  ListPartObject* part = Part(o);
  if (!part || !part->list) return nullptr;
  RuntimeObject* list = &part->list->control.header;
  // A negative row means there is no selection, and the part then returns nil.
  const int32_t row = listSelectionGetter(list, 0);
  return row >= 0 ? listGetCell(list, row, part->column) : nullptr;
}

bool PartDataAvailable(RuntimeObject* o) {
  ListPartObject* part = Part(o);
  // Available only while the list exists and has a selected row.
  return part && part->list && listSelectionGetter(&part->list->control.header, 0) >= 0;
}

void PartAddReceiver(RuntimeObject* o, RuntimeObject* receiver) {
  if (ListPartObject* part = Part(o)) AddReceiver(&part->receivers, receiver);
}
void PartRemoveReceiver(RuntimeObject* o, RuntimeObject* receiver) {
  if (ListPartObject* part = Part(o)) RemoveReceiver(&part->receivers, receiver);
}

// Functions with no link name: a part is reached through its class only.
template <class F>
Link Unlinked(F* f) {
  return Link{EntryAddress(f), nullptr};
}

const ParameterEntry kReceiverParameter[] = {Parameter("receiver", TypeOf(intrinsic::dataNotificationReceiver))};

const MethodEntry kMethods[] = {
    Method("getString", Unlinked(PartGetString), types::String),
    Method("dataAvailable", Unlinked(PartDataAvailable), types::Boolean),
    Method("addDataNotificationReceiver", Unlinked(PartAddReceiver), nullptr, kReceiverParameter),
    Method("removeDataNotificationReceiver", Unlinked(PartRemoveReceiver), nullptr, kReceiverParameter),
};

ObjectDefinition* const kInterfaces[] = {&intrinsic::StringProvider, &intrinsic::dataNotifier,
                                         &intrinsic::listSelectionNotificationReceiver};

bool SameName(std::string_view a, std::string_view b) {
  // Names match when CompareNameBytes finds them equal.
  return CompareNameBytes(a.data(), a.size(), b.data(), b.size()) == 0;
}

constexpr std::string_view kSelectionName = "getSelectionProvider";
constexpr std::string_view kColumnPrefix = "columnValueProvider_";
constexpr std::string_view kGotFocusName = "gotFocusAction";
constexpr std::string_view kLostFocusName = "lostFocusAction";

// The column a "columnValueProvider_<n>" name gives: decimal digits only,
// 0 .. 255; -1 otherwise.
int32_t ColumnOf(std::string_view digits) {
  // At most three digits, so n cannot overflow. "007" gives 7, while a value above
  // kLastCellColumn, or any non-digit, gives -1.
  if (digits.empty() || digits.size() > 3) return -1;
  int32_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n <= kLastCellColumn ? n : -1;
}

}  // namespace

ObjectRef NewListPart(ListboxObject* list, RuntimeString* name) {
  String text = ConvertToUTF8(name);
  // A string with no text becomes an empty name, which matches nothing.
  const std::string_view n(text.text() ? text.text() : "", static_cast<size_t>(text.length()));
  if (SameName(n, kGotFocusName)) return NewFocusAction(list, FocusChange::Got);
  if (SameName(n, kLostFocusName)) return NewFocusAction(list, FocusChange::Lost);
  ObjectDefinition* cls = nullptr;
  int32_t column = 0;
  if (SameName(n, kSelectionName)) {
    cls = &intrinsic::listSelectionProvider;
  } else if (n.size() > kColumnPrefix.size() && SameName(n.substr(0, kColumnPrefix.size()), kColumnPrefix)) {
    column = ColumnOf(n.substr(kColumnPrefix.size()));
    if (column >= 0) cls = &intrinsic::listColumnValueProvider;
  }
  // An unknown name or a bad column returns an empty reference, and nothing is registered.
  if (!cls) return ObjectRef();
  ObjectRef o = ObjectRef::Adopt(RuntimeNewObject(ClassOf(*cls)));
  if (!o) return o;
  auto* part = reinterpret_cast<ListPartObject*>(o.get());
  part->list = list;
  part->column = column;
  // Joining selectionReceivers is what lets DeliverChange find the part, through IsListPart, and
  // relay changes to it.
  AddReceiver(&list->selectionReceivers, o.get());
  return o;
}

bool IsListPart(RuntimeObject* o) {
  // Tells parts apart from the other receivers in the same list by their runtime class.
  return o && (o->cls == intrinsic::listSelectionProvider.runtimeClass ||
               o->cls == intrinsic::listColumnValueProvider.runtimeClass);
}

// The caller must pass a part; the pointer is cast without a class check.
void ForgetList(RuntimeObject* part) { reinterpret_cast<ListPartObject*>(part)->list = nullptr; }

void RelaySelectionChange(RuntimeObject* part) {
  NotifyReceivers(reinterpret_cast<ListPartObject*>(part)->receivers, intrinsic::dataNotificationReceiver);
}

}  // namespace ql::ui

namespace ql::intrinsic {
const ClassDescription listSelectionProviderDescription{
    .name = "listSelectionProvider",
    .instanceSize = sizeof(ui::ListPartObject),
    .destroyHook = ui::DestroyPart,
    .methods = ui::kMethods,
    .interfaces = ui::kInterfaces,
    .visibility = Visibility::Auxiliary,
};
ObjectDefinition listSelectionProvider(listSelectionProviderDescription);
const ClassDescription listColumnValueProviderDescription{
    .name = "listColumnValueProvider",
    .instanceSize = sizeof(ui::ListPartObject),
    .destroyHook = ui::DestroyPart,
    .methods = ui::kMethods,
    .interfaces = ui::kInterfaces,
    .visibility = Visibility::Auxiliary,
};
ObjectDefinition listColumnValueProvider(listColumnValueProviderDescription);
}  // namespace ql::intrinsic
