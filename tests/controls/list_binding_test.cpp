// A list box bound to a list data provider (table_provider.h): it shows as
// many rows as the provider counts and reads each cell from it when the
// view or the program asks; it registers with the provider, follows its
// reload, and refuses bad counts and passes on a provider's exceptions
// without failing itself. Its bound parts follow the selection and the
// focus.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "control_world.h"
#include "controls/common/control_layer.h"
#include "controls/list_box/list_binding.h"
#include "controls/common/deferred_updates.h"
#include "controls/list_box/posix/fake_list_box.h"
#include "core/class_lookup.h"
#include "core/compiled_code.h"
#include "core/core_class_table.h"
#include "core/signature.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/windows.h"
#include "table_provider.h"
#include "ui/control_object.h"
#include "ui/pane.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui/window_object.h"

namespace ql::test {
namespace {

namespace fake = ui::fake;
using Strings = std::vector<std::string>;

// Opens a window holding one three-column list box; window_ holds the reference and list_ is the
// list without a reference of its own, kept alive by the window.
class ListBinding : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::InstallControlLayer();
  }
  // Each name gives its own window class "W_<name>". The list returned is also kept in list_ for
  // Handle and Cell.
  RuntimeObject* Open(const std::string& name = "elements") {
    KindWindow w;
    w.className = "W_" + name;
    w.controls.push_back(KindDesign{.kind = "Listbox", .className = name, .bounds = {10, 10, 200, 210},
                                    .values = {{"ColumnCount", int32_t{3}}}});
    window_ = ObjectRef::Adopt(OpenKindWindow(w));
    list_ = Kind(window_.get(), name);
    return list_;
  }
  ui::native::Handle Handle() { return ui::AsControl(list_)->pane->NativeHandle(); }
  // listGetCell gives a new string reference, adopted here; a nil cell becomes "" through Utf8, so
  // nil and an empty text read the same.
  std::string Cell(int32_t row, int32_t column) {
    return Utf8(String::Adopt(listGetCell(list_, row, column)).get());
  }
  ObjectRef window_;
  RuntimeObject* list_ = nullptr;
};

// Three rows: H has two fields, He three and Li is marked bare. The tests rely on row 0 having no
// column 2 and on row 2 giving nil at every column.
ProviderTable Elements() {
  ProviderTable t;
  t.count = 3;
  t.rows = {{"H", "1.008"}, {"He", "4.0026", "noble"}, {"Li"}};
  t.bare = {false, false, true};
  return t;
}

TEST_F(ListBinding, TheProvidersCountIsShownAndCellsAreReadFromItWhenAsked) {
  RuntimeObject* list = Open();
  // A row of the program's own before binding: the provider's count replaces it, so ListCount is
  // 3, not 4.
  RuntimeListAddRow(list, Make("old").get());
  ObjectRef provider = ObjectRef::Adopt(NewTableProvider(Elements()));
  listBind(list, provider.get());
  EXPECT_EQ(GetInt(list, "ListCount"), 3);
  EXPECT_EQ(fake::ListOf(Handle()).rowCount, 3) << "the view is told the count at once";
  EXPECT_EQ(ProviderState().log, (Strings{"add", "GetCount"})) << "no cell is read before it is asked for";
  // Columns at or beyond the row's field count, and a bare row, give nil.
  struct Case {
    int32_t row, column;
    std::string text;
  } const cells[] = {{0, 0, "H"}, {0, 1, "1.008"}, {0, 2, ""}, {1, 2, "noble"}, {2, 0, ""}, {1, 200, ""}};
  for (const Case& c : cells) {
    EXPECT_EQ(Cell(c.row, c.column), c.text) << c.row << "," << c.column;
    EXPECT_EQ(fake::ListCellText(Handle(), c.row, c.column), c.text) << c.row << "," << c.column;
  }
  ProviderState().log.clear();
  EXPECT_EQ(Cell(1, 1), "4.0026");
  // Reading list row 1 asks the provider for its row 2, so the provider's rows count from one; the
  // field count is checked before getIndString 2 is asked for column 1.
  EXPECT_EQ(ProviderState().log, (Strings{"GetRow 2", "FieldCount 2", "getIndString 2"}));
  EXPECT_EQ(Utf8(String::Adopt(RuntimeGetRow(list, 1)).get()), "He") << "List(1) reads the provider too";
  listSelectionSetter(list, 0, 1);
  // With row 1 selected, Text is that row's first cell.
  EXPECT_EQ(GetString(list, "Text"), "He");
  // The second row now reports one field, so its column 1 is out of range and reads nil without
  // asking getIndString.
  ProviderState().fieldCounts = {2, 1};
  EXPECT_EQ(Cell(1, 1), "") << "a row of one field has no column 1, whatever getIndString(2) would give";
  ProviderState().fieldCounts.clear();
  {
    // Row 3 is past the count of 3: the read gives nil and the scope has caught an
    // OutOfBoundsException.
    CatchScope scope;
    EXPECT_EQ(listGetCell(list, 3, 0), nullptr);
    EXPECT_TRUE(scope.Close());
    EXPECT_STREQ(scope.CaughtClassName(), "OutOfBoundsException");
  }
  // The provider supplies the rows: the program's rows and cells are not taken.
  RuntimeListAddRow(list, Make("Be").get());
  listSetCell(list, 0, 0, Make("X").get());
  EXPECT_EQ(GetInt(list, "ListCount"), 3);
  EXPECT_EQ(Cell(0, 0), "H");
}

TEST_F(ListBinding, TheListRegistersWithItsProviderAndLeavesTheOneItHad) {
  RuntimeObject* list = Open();
  RuntimeListAddRow(list, Make("mine").get());
  listBind(list, nullptr);
  EXPECT_EQ(GetInt(list, "ListCount"), 1) << "nil to an unbound list keeps its rows";
  ObjectRef first = ObjectRef::Adopt(NewTableProvider(Elements()));
  listBind(list, first.get());
  EXPECT_EQ(ProviderState().receivers, std::vector<RuntimeObject*>{list});
  // Two references: the test's and the one the list took on binding.
  EXPECT_EQ(first.get()->refCount, 2);
  listBind(list, first.get());
  EXPECT_EQ(ProviderState().receivers.size(), 1u) << "the same provider again only reloads";
  ProviderState().log.clear();
  listBind(list, nullptr);
  EXPECT_EQ(ProviderState().log, Strings{"remove"});
  EXPECT_TRUE(ProviderState().receivers.empty());
  // Unbinding gave back the list's reference, leaving only the test's.
  EXPECT_EQ(first.get()->refCount, 1);
  EXPECT_EQ(GetInt(list, "ListCount"), 0) << "unbound: no rows";
  RuntimeListAddRow(list, Make("own").get());
  EXPECT_EQ(Cell(0, 0), "own") << "an unbound list takes its own rows again";
}

TEST_F(ListBinding, AReloadReadsTheCountAgainAndInsertedRowsAreReadFromTheProvider) {
  RuntimeObject* list = Open();
  ObjectRef provider = ObjectRef::Adopt(NewTableProvider(Elements()));
  listBind(list, provider.get());
  ProviderState().rows.push_back({"Be", "9.012"});
  ProviderState().bare.push_back(false);
  ProviderState().count = 4;
  // The provider's table now has a fourth row and a count of 4; the reload reads the count again
  // and tells the view.
  listListDataReload(list);
  EXPECT_EQ(GetInt(list, "ListCount"), 4);
  EXPECT_EQ(fake::ListOf(Handle()).rowCount, 4);
  EXPECT_EQ(Cell(3, 1), "9.012");
  // A removal notice for row 0 lowers the count from 4 to 3.
  listListDataRemovedRow(list, 0);
  EXPECT_EQ(GetInt(list, "ListCount"), 3);
  // An insertion notice at index 3 brings the count back to 4; the view's row count is checked
  // only after RunDeferredPaneUpdates has run.
  listListDataInsertedRow(list, 3);
  ui::RunDeferredPaneUpdates();
  EXPECT_EQ(fake::ListOf(Handle()).rowCount, 4);
  EXPECT_EQ(Cell(3, 0), "Be") << "row 3 is the provider's row 4";

  // A list made straight from its class has no window and so no pane: it can be bound, but a
  // reload asks the provider nothing.
  ObjectRef closed = ObjectRef::Adopt(RuntimeNewObject(LookupClass("Listbox")));
  listBind(closed.get(), provider.get());
  ProviderState().log.clear();
  listListDataReload(closed.get());
  EXPECT_TRUE(ProviderState().log.empty()) << "without a pane there is nothing to reload";
  // Unbinding gives the provider reference back before closed is released.
  listBind(closed.get(), nullptr);
}

TEST_F(ListBinding, BadCountsAndRaisingProvidersLeaveNoRowsAndReachTheCaller) {
  struct Case {
    int32_t count;
    std::string raiseIn;
    const char* exception;
  } const cases[] = {
      {-1, "", "OutOfBoundsException"},
      {std::numeric_limits<int32_t>::min(), "", "OutOfBoundsException"},
      {ui::kMaxBoundListRows + 1, "", "OutOfBoundsException"},
      {std::numeric_limits<int32_t>::max(), "", "OutOfBoundsException"},
      {3, "GetCount", kProviderException},
  };
  RuntimeObject* list = Open();
  for (const Case& c : cases) {
    ProviderTable t = Elements();
    t.count = c.count;
    t.raiseIn = c.raiseIn;
    // The provider is made from the good table so binding shows 3 rows; only afterwards does
    // ProviderState() take the case's table, so the reload is what meets the bad count or the
    // raise.
    ObjectRef provider = ObjectRef::Adopt(NewTableProvider(Elements()));
    listBind(list, provider.get());
    ASSERT_EQ(GetInt(list, "ListCount"), 3);
    // Replaces the provider's whole state with this case's count and raise setting.
    ProviderState() = t;
    CatchScope scope;
    listListDataReload(list);
    EXPECT_TRUE(scope.Close()) << c.count;
    EXPECT_STREQ(scope.CaughtClassName(), c.exception) << c.count;
    // After a refused count or a raising GetCount the list shows no rows, in its count and in the
    // view.
    EXPECT_EQ(GetInt(list, "ListCount"), 0) << c.count;
    EXPECT_EQ(fake::ListOf(Handle()).rowCount, 0) << c.count;
  }
}

TEST_F(ListBinding, ACellWhoseReadingRaisesIsNilAndTheExceptionReachesTheCaller) {
  struct Case {
    std::string raiseIn;
    int32_t raiseAt;
  } const cases[] = {{"GetRow", 2}, {"getIndString", 1}};
  RuntimeObject* list = Open();
  for (const Case& c : cases) {
    ProviderTable t = Elements();
    t.raiseIn = c.raiseIn;
    t.raiseAt = c.raiseAt;
    ObjectRef provider = ObjectRef::Adopt(NewTableProvider(t));
    listBind(list, provider.get());
    CatchScope scope;
    EXPECT_EQ(listGetCell(list, 1, 0), nullptr) << c.raiseIn;
    EXPECT_TRUE(scope.Close()) << c.raiseIn;
    EXPECT_STREQ(scope.CaughtClassName(), kProviderException) << c.raiseIn;
  }
  // With raising off, the same provider answers, so the failed cell was not kept as nil.
  ProviderState().raiseIn.clear();
  EXPECT_EQ(Cell(1, 0), "He") << "the next reading asks again";
}

// --- Bound parts ---

// A part's method, found by name among its class's methods.
void* PartMethod(RuntimeObject* part, const std::string& method) {
  // Walks the class's static methods and returns the first whose signature's field 1 equals the
  // name; with none it records a test failure and gives nil, which callers skip.
  RuntimeClass* cls = part->cls;
  for (int32_t i = 0; i < cls->staticMethodCount; ++i) {
    const RuntimeStaticMethodEntry& m = cls->staticMethods[i];
    if (m.signature && SignatureField(TextOf(m.signature), 1) == method) return m.function;
  }
  ADD_FAILURE() << "no " << method;
  return nullptr;
}
std::string PartString(RuntimeObject* part) {
  // getString gives a new string reference, adopted here; a missing method gives "".
  auto f = reinterpret_cast<RuntimeString* (*)(RuntimeObject*)>(PartMethod(part, "getString"));
  return f ? Utf8(String::Adopt(f(part)).get()) : "";
}

// Counts every call of Told, across every receiver made by NewDataReceiver.
int g_told = 0;
void Told(RuntimeObject*) { ++g_told; }

// The class is built once: one interface entry, the data-notification receiver interface, whose
// one method is Told. Each call makes a new object with one reference.
ObjectRef NewDataReceiver() {
  static RuntimeClass* cls = [] {
    RuntimeClass* c = NewTestClass(nullptr, 0, 1, 0, 0, 0);
    c->name = Make("ListDataReceiver").release();
    // Instances have nothing beyond the object header.
    c->instanceSize = sizeof(RuntimeObject);
    RuntimeInterfaceEntry& e = c->Interfaces()[0];
    e.iface = ClassOf(intrinsic::dataNotificationReceiver);
    e.methodCount = 1;
    e.methods = NewTestVtable(1);
    e.methods[0] = {EntryAddress(Told), nullptr};
    return c;
  }();
  return ObjectRef::Adopt(RuntimeNewObject(cls));
}

// Part names match without regard to case. A column index is decimal digits only, from 0 to 255,
// with no sign, no trailing characters and no trailing space; any other name gives nil.
TEST_F(ListBinding, PartsAreMadeForTheirNamesOnly) {
  RuntimeObject* list = Open();
  struct Case {
    const char* name;
    const char* className;  // "" for nil
  } const cases[] = {
      {"getSelectionProvider", "listSelectionProvider"},
      {"GETSELECTIONPROVIDER", "listSelectionProvider"},
      {"columnValueProvider_0", "listColumnValueProvider"},
      {"columnvalueprovider_255", "listColumnValueProvider"},
      {"columnValueProvider_256", ""},
      {"columnValueProvider_", ""},
      {"columnValueProvider_1x", ""},
      {"columnValueProvider_-1", ""},
      {"gotFocusAction", "Sys$ListboxAction"},
      {"LOSTFOCUSACTION", "Sys$ListboxAction"},
      {"gotFocus", ""},
      {"lostFocusAction ", ""},
      {"RowTagProvider", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    ObjectRef part = ObjectRef::Adopt(listGetBoundPart(list, Make(c.name).get()));
    // A nil part reads as "" so it can be compared with the empty class name of the case.
    EXPECT_EQ(part ? Utf8(part.get()->cls->name) : "", c.className) << c.name;
  }
  // The part classes cannot be found by name.
  EXPECT_EQ(LookupClass("listColumnValueProvider"), nullptr) << "made by the runtime only";
  EXPECT_EQ(LookupClass("Sys$ListboxAction"), nullptr) << "made by the runtime only";
}

TEST_F(ListBinding, PartsGiveTheSelectedRowsTextAndRelaySelectionChanges) {
  RuntimeObject* list = Open();
  ObjectRef provider = ObjectRef::Adopt(NewTableProvider(Elements()));
  listBind(list, provider.get());
  ObjectRef selection = ObjectRef::Adopt(listGetBoundPart(list, Make("getSelectionProvider").get()));
  // The column-1 part gives the selected row's second cell, the mass.
  ObjectRef mass = ObjectRef::Adopt(listGetBoundPart(list, Make("columnValueProvider_1").get()));
  ASSERT_TRUE(selection && mass);
  ObjectRef receiver = NewDataReceiver();
  auto add = reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(
      PartMethod(mass.get(), "addDataNotificationReceiver"));
  ASSERT_TRUE(add);
  // The receiver is added to the mass part only, so g_told counts that part's notices.
  add(mass.get(), receiver.get());
  g_told = 0;
  struct Step {
    int32_t select;
    std::string symbol, mass;
    int told;  // the mass part's receiver told so far
  } const steps[] = {{1, "He", "4.0026", 1}, {0, "H", "1.008", 2}, {2, "", "", 3}, {-1, "", "", 4}};
  for (const Step& s : steps) {
    listSelectionSetter(list, 0, s.select);
    EXPECT_EQ(PartString(selection.get()), s.symbol) << s.select;
    EXPECT_EQ(PartString(mass.get()), s.mass) << s.select;
    EXPECT_EQ(g_told, s.told) << s.select;
  }
  listSelectionSetter(list, 0, 0);
  // mass still holds the part after the window and its list are gone.
  ui::CloseWindowView(window_.get());
  window_ = ObjectRef();  // and with it the list
  list_ = nullptr;
  EXPECT_EQ(PartString(mass.get()), "") << "the list is gone: nothing to give";
}

// --- Focus action parts ---

// An action receiver that writes "<its name> told" to the trace.
std::map<RuntimeObject*, std::string>& ReceiverNames() {
  // The map is made on the heap and never destroyed, so it stays usable however late a receiver is
  // told.
  static auto& names = *new std::map<RuntimeObject*, std::string>;
  return names;
}
// Looks the receiver up by object; one without a recorded name would add an empty entry and trace
// " told".
void Performed(RuntimeObject* receiver) { UiTrace().push_back(ReceiverNames()[receiver] + " told"); }

// The same one-time class as NewDataReceiver but on the action-notification receiver interface
// with Performed; the name is recorded for the trace.
ObjectRef NewActionReceiver(const std::string& name) {
  static RuntimeClass* cls = [] {
    RuntimeClass* c = NewTestClass(nullptr, 0, 1, 0, 0, 0);
    c->name = Make("ListActionReceiver").release();
    c->instanceSize = sizeof(RuntimeObject);
    RuntimeInterfaceEntry& e = c->Interfaces()[0];
    e.iface = ClassOf(intrinsic::actionNotificationReceiver);
    e.methodCount = 1;
    e.methods = NewTestVtable(1);
    e.methods[0] = {EntryAddress(Performed), nullptr};
    return c;
  }();
  ObjectRef r = ObjectRef::Adopt(RuntimeNewObject(cls));
  ReceiverNames()[r.get()] = name;
  return r;
}

using ReceiverCall = void (*)(RuntimeObject*, RuntimeObject*);
// Both helpers skip the call when the part has no such method; PartMethod has already recorded the
// failure.
void AddActionReceiver(RuntimeObject* part, RuntimeObject* receiver) {
  if (auto add = reinterpret_cast<ReceiverCall>(PartMethod(part, "addActionNotificationReceiver"))) add(part, receiver);
}
void RemoveActionReceiver(RuntimeObject* part, RuntimeObject* receiver) {
  if (auto remove = reinterpret_cast<ReceiverCall>(PartMethod(part, "removeActionNotificationReceiver")))
    remove(part, receiver);
}

// Two controls whose classes implement GotFocus and LostFocus, so each focus change traces
// "<class> <event>" beside what the parts' receivers write.
class ListFocusActions : public ListBinding {
 protected:
  // Class names of their own: a window's classes are made once per name.
  void OpenWithNeighbour() {
    KindWindow w;
    w.className = "W_focus";
    w.controls.push_back(KindDesign{.kind = "Listbox", .className = "symbols", .bounds = {10, 10, 200, 210},
                                    .events = {"GotFocus", "LostFocus"}});
    w.controls.push_back(KindDesign{.kind = "EditField", .className = "mass", .bounds = {220, 10, 240, 210},
                                    .events = {"GotFocus", "LostFocus"}});
    window_ = ObjectRef::Adopt(OpenKindWindow(w));
    list_ = Kind(window_.get(), "symbols");
  }
  ObjectRef Part(const char* name) { return ObjectRef::Adopt(listGetBoundPart(list_, Make(name).get())); }
  // A nil key takes the focus from every pane; setting it on the window's view is what tells the
  // parts and raises the events.
  void Focus(const char* key) {
    ui::Pane* pane = key ? ui::AsControl(Kind(window_.get(), key))->pane : nullptr;
    ui::AsWindow(window_.get())->view->SetFocusPane(pane);
  }
};

TEST_F(ListFocusActions, FocusInAndOutReachTheMatchingPartsReceiversInOrderBeforeTheEvent) {
  OpenWithNeighbour();
  ObjectRef got = Part("gotFocusAction");
  ObjectRef lost = Part("lostFocusAction");
  // The names differ only in case; on focus in, receivers added through either object are told in
  // the order they were added.
  ObjectRef gotAgain = Part("GotFocusAction");
  ASSERT_TRUE(got && lost && gotAgain);
  ObjectRef first = NewActionReceiver("first"), second = NewActionReceiver("second"),
            third = NewActionReceiver("third"), out = NewActionReceiver("out");
  AddActionReceiver(got.get(), first.get());
  AddActionReceiver(got.get(), second.get());
  AddActionReceiver(got.get(), first.get());  // once only
  AddActionReceiver(gotAgain.get(), third.get());
  AddActionReceiver(lost.get(), out.get());
  got = ObjectRef();  // the list keeps its parts
  struct Step {
    const char* focus;  // nil: no pane
    Strings trace;
  } const steps[] = {
      {"symbols", {"first told", "second told", "third told", "symbols GotFocus"}},
      {"mass", {"out told", "symbols LostFocus", "mass GotFocus"}},
      {"mass", {}},
      {"symbols", {"mass LostFocus", "first told", "second told", "third told", "symbols GotFocus"}},
      {nullptr, {"out told", "symbols LostFocus"}},
  };
  // Moving the focus off the list tells the lost part's receivers before the list's LostFocus and
  // then the neighbour's GotFocus; focusing the pane that already has the focus traces nothing.
  for (const Step& s : steps) {
    trace().clear();
    Focus(s.focus);
    EXPECT_EQ(trace(), s.trace) << (s.focus ? s.focus : "none");
  }
  RemoveActionReceiver(gotAgain.get(), third.get());
  RemoveActionReceiver(lost.get(), out.get());
  trace().clear();
  Focus("symbols");
  Focus("mass");
  // Only first and second are left on the got part, and the lost part has none, so LostFocus is
  // traced alone.
  EXPECT_EQ(trace(), (Strings{"first told", "second told", "symbols GotFocus", "symbols LostFocus", "mass GotFocus"}))
      << "removed receivers are told no more";
}

TEST_F(ListFocusActions, APartOutlivingItsListKeepsItsReceiversAndIsToldNoMore) {
  OpenWithNeighbour();
  ObjectRef got = Part("gotFocusAction");
  ObjectRef lost = Part("lostFocusAction");
  ObjectRef receiver = NewActionReceiver("late");
  AddActionReceiver(lost.get(), receiver.get());
  // Two references: the test's and the list's.
  EXPECT_EQ(got.get()->refCount, 2) << "the list holds its part";
  Focus("symbols");
  trace().clear();
  // Closing the focused list tells its lost-focus receivers and raises LostFocus first.
  ControlClose(list_);
  EXPECT_EQ(trace(), (Strings{"late told", "symbols LostFocus"})) << "closing the focused list takes its focus";
  ui::CloseWindowView(window_.get());
  window_ = ObjectRef();  // and with it the list
  list_ = nullptr;
  // Once the window and list are closed, the test's reference is the only one left on each part.
  EXPECT_EQ(got.get()->refCount, 1) << "the list let go of its part";
  EXPECT_EQ(lost.get()->refCount, 1);
  // Adding to a part that outlives its list still works; removing a receiver a part does not hold
  // changes nothing, and adding it again after removing it holds it once.
  AddActionReceiver(got.get(), receiver.get());
  RemoveActionReceiver(lost.get(), receiver.get());
  RemoveActionReceiver(got.get(), receiver.get());
  AddActionReceiver(got.get(), receiver.get());
  EXPECT_EQ(receiver.get()->refCount, 2) << "held once, by the part that has it";
  got = ObjectRef();
  // Releasing the last reference to the part releases the receivers it held, leaving only the
  // test's.
  EXPECT_EQ(receiver.get()->refCount, 1) << "a part going away lets go of its receivers";
}

}  // namespace
}  // namespace ql::test

#endif
