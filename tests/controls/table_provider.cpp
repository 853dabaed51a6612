/*
 * Builds the runtime classes behind the test list data provider once, then answers every provider
 * and row call from the single shared ProviderTable. NewTableProvider copies a table into that
 * shared state and makes a provider object. GetRow makes row objects that store only an index into
 * the table's rows, so FieldCount and getIndString read whatever the table holds when they are
 * called. Every call goes through Call, which logs it and raises when raiseIn and raiseAt match.
 */
#include "table_provider.h"

#include "control_world.h"
#include "core/compiled_code.h"
#include "core/entrypoint_table.h"
#include "core/exception.h"
#include "core/string.h"
#include "quillon/entrypoints/objects.h"

namespace ql::test {
namespace {

// The runtime header comes first so the object RuntimeNewObject makes for g_row or g_bareRow can
// be cast to RowObject; both classes set instanceSize to sizeof(RowObject).
struct RowObject {
  RuntimeObject header;
  int32_t index;  // into the table's rows
};

RuntimeClass* g_provider = nullptr;
RuntimeClass* g_row = nullptr;
RuntimeClass* g_bareRow = nullptr;

RuntimeString* S(const std::string& t) { return NewStringFromCText(t.c_str()).release(); }

RuntimeClass* Lookup(const char* name) {
  String n = NewStringFromCText(name);
  return RuntimeLookupClass(n.get());
}

// Logs the call; true when the table says it raises.
bool Call(const std::string& name, int32_t argument = 0, bool logArgument = false) {
  ProviderState().log.push_back(logArgument ? name + " " + std::to_string(argument) : name);
  // The call is logged before the check, so a raising call is still the log's last entry; raiseIn
  // "GetRow" with raiseAt 2 lets GetRow 1 pass and raises on GetRow 2.
  if (ProviderState().raiseIn != name || (ProviderState().raiseAt != 0 && ProviderState().raiseAt != argument)) return false;
  RaiseNewException(Lookup(kProviderException));
  return true;
}

// Answers 0 after raising.
int32_t GetCount(RuntimeObject*) { return Call("GetCount") ? 0 : ProviderState().count; }

RuntimeObject* GetRow(RuntimeObject*, int32_t k) {
  if (Call("GetRow", k, true)) return nullptr;
  if (ProviderState().onGetRow) ProviderState().onGetRow(k);
  // k is 1-based; k below 1 wraps the index but is caught by the k < 1 test, and k = 40 over five
  // rows gives index 39, beyond the rows, so nil.
  const size_t index = static_cast<size_t>(k - 1);
  if (k < 1 || index >= ProviderState().rows.size()) return nullptr;
  // A row beyond the end of bare counts as not bare.
  const bool bare = index < ProviderState().bare.size() && ProviderState().bare[index];
  RuntimeObject* row = RuntimeNewObject(bare ? g_bareRow : g_row);
  reinterpret_cast<RowObject*>(row)->index = static_cast<int32_t>(index);
  return row;
}

void AddReceiver(RuntimeObject*, RuntimeObject* receiver) {
  Call("add");
  ProviderState().receivers.push_back(receiver);
}
void RemoveReceiver(RuntimeObject*, RuntimeObject* receiver) {
  Call("remove");
  std::erase(ProviderState().receivers, receiver);
}

const std::vector<std::string>& Fields(RuntimeObject* row) {
  return ProviderState().rows[static_cast<size_t>(reinterpret_cast<RowObject*>(row)->index)];
}
int32_t FieldCount(RuntimeObject* row) {
  const size_t index = static_cast<size_t>(reinterpret_cast<RowObject*>(row)->index);
  // Logs the 1-based row number, matching the GetRow entries.
  Call("FieldCount", static_cast<int32_t>(index) + 1, true);
  const std::vector<int32_t>& counts = ProviderState().fieldCounts;
  // fieldCounts, where it covers the row, overrides the real field count.
  return index < counts.size() ? counts[index] : static_cast<int32_t>(Fields(row).size());
}
RuntimeString* GetIndString(RuntimeObject* row, int32_t n) {
  if (Call("getIndString", n, true)) return nullptr;
  const std::vector<std::string>& fields = Fields(row);
  // A field number outside 1 to the row's size gives nil.
  return n >= 1 && static_cast<size_t>(n) <= fields.size() ? S(fields[static_cast<size_t>(n - 1)]) : nullptr;
}

void Classes() {
  // Once g_provider is set all three classes exist and are reused.
  if (g_provider) return;
  RuntimeClass* object = Lookup("Object");
  g_provider = NewTestClass(object, 2, object->interfaceCount + 1, object->eventCount, object->staticMethodCount,
                            object->propertyCount);
  g_provider->name = S("TableProvider");
  g_provider->instanceSize = sizeof(RuntimeObject);
  g_provider->methods[0] = {EntryAddress(AddReceiver),
                            S("addListDataNotificationReceiver%%o<TableProvider>o<listDataNotificationReceiver>")};
  g_provider->methods[1] = {EntryAddress(RemoveReceiver),
                            S("removeListDataNotificationReceiver%%o<TableProvider>o<listDataNotificationReceiver>")};
  // The listDataProvider entry goes in the slot after Object's own interfaces.
  RuntimeInterfaceEntry& data = g_provider->Interfaces()[object->interfaceCount];
  data.iface = Lookup("listDataProvider");
  data.methodCount = 2;
  data.methods = NewTestVtable(2);
  data.methods[0] = {EntryAddress(GetCount), S("GetCount%i%o<TableProvider>")};
  data.methods[1] = {EntryAddress(GetRow), S("GetRow%o<TableRow>%o<TableProvider>i")};

  g_row = NewTestClass(object, 2, object->interfaceCount, object->eventCount, object->staticMethodCount,
                       object->propertyCount);
  g_row->name = S("TableRow");
  g_row->instanceSize = sizeof(RowObject);
  g_row->methods[0] = {EntryAddress(FieldCount), S("FieldCount%i%o<TableRow>")};
  g_row->methods[1] = {EntryAddress(GetIndString), S("getIndString%s%o<TableRow>i")};

  g_bareRow = NewTestClass(object, 0, object->interfaceCount, object->eventCount, object->staticMethodCount,
                           object->propertyCount);
  g_bareRow->name = S("BareRow");
  g_bareRow->instanceSize = sizeof(RowObject);
}

}  // namespace

ProviderTable& ProviderState() {
  // Allocated once and never deleted, so the table lives for the whole process.
  static auto& table = *new ProviderTable;
  return table;
}

RuntimeObject* NewTableProvider(const ProviderTable& table) {
  Classes();
  // Replaces the whole state, clearing the log, receivers and hook left by earlier providers;
  // older provider objects now read this table too.
  ProviderState() = table;
  return RuntimeNewObject(g_provider);
}

}  // namespace ql::test
