// A pop-up menu bound to a list data provider (table_provider.h): its rows
// and row tags come from the provider once, when it is given; bad counts
// and raising providers are refused without leaving the pop-up half-made;
// its "RowTagProvider" part answers the selected row's tag and passes the
// pop-up's notifications on.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <limits>

#include "control_world.h"
#include "controls/common/control_layer.h"
#include "controls/common/text_variant.h"
#include "controls/popup_menu/popup_binding.h"
#include "controls/popup_menu/posix/fake_popup_menu.h"
#include "core/class_lookup.h"
#include "core/compiled_code.h"
#include "core/core_class_table.h"
#include "core/signature.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "table_provider.h"
#include "ui/control_object.h"
#include "ui/pane.h"
#include "ui/window.h"

namespace ql::test {
namespace {

namespace fake = ui::fake;
using Strings = std::vector<std::string>;

// Each test opens a window holding one pop-up; window_ owns the window and popup_ only borrows the
// control inside it.
class PopupBinding : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::InstallControlLayer();
  }
  // Assigning window_ releases any window a previous Open made; the pop-up subscribes to Change.
  RuntimeObject* Open(const std::string& name = "units") {
    KindWindow w;
    w.className = "W_" + name;
    w.controls.push_back(KindDesign{.kind = "PopupMenu", .className = name, .events = {"Change"}});
    window_ = ObjectRef::Adopt(OpenKindWindow(w));
    popup_ = Kind(window_.get(), name);
    return popup_;
  }
  // Reads the fake native combo, so it shows what the pane holds rather than the runtime object's
  // list.
  Strings Rows() { return fake::ComboOf(ui::AsControl(popup_)->pane->NativeHandle()).rows; }
  // The row's tag as the text it holds; "<none>" without a tag.
  std::string TagText(int32_t row) {
    ObjectRef tag = ObjectRef::Adopt(getPopupRowTag(popup_, row));
    return tag ? Utf8(ui::TextOfVariant(tag.get())) : "<none>";
  }
  ObjectRef window_;
  RuntimeObject* popup_ = nullptr;
};

// Row 3 is bare, row 4 has no fields, and row 5 has three fields of which only the first two are
// read, as the log in the first test shows.
ProviderTable Units() {
  ProviderTable t;
  t.count = 5;
  t.rows = {{"Grams", "g"}, {"Milligrams"}, {"hidden"}, {}, {"Kilograms", "kg", "extra"}};
  t.bare = {false, false, true, false, false};
  return t;
}

TEST_F(PopupBinding, RowsAndTagsComeFromTheProviderInPlaceOfTheRowsBefore) {
  RuntimeObject* popup = Open();
  // The "old" row must be gone after binding, since the expected rows start with Grams.
  RuntimePopupAddRow(popup, Make("old").get());
  ObjectRef provider = ObjectRef::Adopt(NewTableProvider(Units()));
  popupBindList(popup, provider.get());
  // A bare row has no getIndString and a row of no fields gives nothing.
  EXPECT_EQ(Rows(), (Strings{"Grams", "Milligrams", "Kilograms"}));
  struct Tag {
    int32_t row;
    std::string text;
  } const tags[] = {{0, "g"}, {1, "<none>"}, {2, "kg"}};
  for (const Tag& t : tags) EXPECT_EQ(TagText(t.row), t.text) << t.row;
  ObjectRef tag = ObjectRef::Adopt(getPopupRowTag(popup, 0));
  EXPECT_TRUE(RuntimeObjectIsa(tag.get(), LookupClass("Variant"))) << "a tag is a Variant";
  // Field 1 becomes the row text and field 2, read only when FieldCount is at least 2, becomes the
  // tag; the bare row 3 gets only GetRow and row 4 stops at FieldCount.
  EXPECT_EQ(ProviderState().log,
            (Strings{"GetCount", "GetRow 1", "FieldCount 1", "getIndString 1", "getIndString 2", "GetRow 2",
                     "FieldCount 2", "getIndString 1", "GetRow 3", "GetRow 4", "FieldCount 4", "GetRow 5",
                     "FieldCount 5", "getIndString 1", "getIndString 2"}));
  // One reference is the test's and one the pop-up's.
  EXPECT_EQ(provider.get()->refCount, 2) << "the pop-up holds its provider";
}

// Counts beyond the rows the table has give nil row objects: no rows, no failure.
TEST_F(PopupBinding, CountsOutsideTheRangeAreRefusedAndRowObjectsMayBeMissing) {
  // On refusal the pane ends with no rows, including the "old" one added just before; a count of
  // 40 reads rows 1 to 40 but only three give pop-up rows.
  struct Case {
    int32_t count;
    bool refused;
    size_t rows;
  } const cases[] = {{-1, true, 0},
                     {std::numeric_limits<int32_t>::min(), true, 0},
                     {ui::kMaxBoundPopupRows + 1, true, 0},
                     {std::numeric_limits<int32_t>::max(), true, 0},
                     {0, false, 0},
                     {40, false, 3}};
  RuntimeObject* popup = Open();
  for (const Case& c : cases) {
    ProviderTable t = Units();
    t.count = c.count;
    ObjectRef provider = ObjectRef::Adopt(NewTableProvider(t));
    // Adding a row each round shows that every bind, refused or not, replaces the earlier rows.
    RuntimePopupAddRow(popup, Make("old").get());
    CatchScope scope;
    popupBindList(popup, provider.get());
    EXPECT_EQ(scope.Close(), c.refused) << c.count;
    if (c.refused) {
      EXPECT_STREQ(scope.CaughtClassName(), "OutOfBoundsException");
    }
    EXPECT_EQ(Rows().size(), c.rows) << c.count;
    if (c.refused) {
      // NewTableProvider reset the shared log, so it holds only this round's calls.
      EXPECT_EQ(ProviderState().log, Strings{"GetCount"}) << "no row is asked for";
    }
  }
}

// The exception reaches the caller of BindList once; the rows read before
// it stay and no further call is made.
TEST_F(PopupBinding, AProviderThatRaisesStopsTheReadingAndItsExceptionReachesTheCaller) {
  // raiseAt 0 matches any argument; the first getIndString 2 call is row 1's tag read, so Grams is
  // already added when it raises.
  struct Case {
    std::string raiseIn;
    int32_t raiseAt;
    Strings rows;
    std::string lastCall;
  } const cases[] = {{"GetCount", 0, {}, "GetCount"},
                     {"GetRow", 2, {"Grams"}, "GetRow 2"},
                     {"getIndString", 2, {"Grams"}, "getIndString 2"}};
  RuntimeObject* popup = Open();
  for (const Case& c : cases) {
    ProviderTable t = Units();
    t.raiseIn = c.raiseIn;
    t.raiseAt = c.raiseAt;
    ObjectRef provider = ObjectRef::Adopt(NewTableProvider(t));
    // Close returns whether an exception was caught inside the scope.
    CatchScope scope;
    popupBindList(popup, provider.get());
    EXPECT_TRUE(scope.Close()) << c.raiseIn;
    EXPECT_STREQ(scope.CaughtClassName(), kProviderException) << c.raiseIn;
    EXPECT_EQ(Rows(), c.rows) << c.raiseIn;
    EXPECT_EQ(ProviderState().log.back(), c.lastCall) << c.raiseIn;
  }
  // After the last case Grams stays but its tag read raised.
  EXPECT_EQ(TagText(0), "<none>") << "the tag whose reading raised is not set";
}

// The provider's code runs between rows: a window it closes takes the
// pane with it, and the reading stops instead of filling a pane that is gone.
TEST_F(PopupBinding, AWindowClosedByTheProviderEndsTheReading) {
  // The extra reference keeps the pop-up alive after its window closes, so its pane can still be
  // checked.
  ObjectRef popup = ObjectRef::Retain(Open());  // closing the window lets go of its controls
  ProviderTable t = Units();
  RuntimeObject* window = window_.get();
  // Runs inside GetRow(2), in the middle of the binding's reading.
  t.onGetRow = [window](int32_t k) {
    if (k == 2) ui::CloseWindowView(window);
  };
  ObjectRef provider = ObjectRef::Adopt(NewTableProvider(t));
  CatchScope scope;
  popupBindList(popup.get(), provider.get());
  EXPECT_FALSE(scope.Close());
  EXPECT_EQ(ProviderState().log.back(), "GetRow 2");
  EXPECT_EQ(ui::AsControl(popup.get())->pane, nullptr);
  // The shared table outlives this test, so the hook holding the closed window's pointer is
  // cleared.
  ProviderState().onGetRow = nullptr;
}

TEST_F(PopupBinding, NilUnbindsAndAClosedPopupKeepsTheProviderWithoutReadingIt) {
  ObjectRef provider = ObjectRef::Adopt(NewTableProvider(Units()));
  // A pop-up made outside any window has no pane.
  ObjectRef closed = ObjectRef::Adopt(RuntimeNewObject(LookupClass("PopupMenu")));
  popupBindList(closed.get(), provider.get());
  EXPECT_TRUE(ProviderState().log.empty()) << "no pane, no rows to fill";
  EXPECT_EQ(provider.get()->refCount, 2);
  // Dropping the test's only reference to the pop-up releases its hold on the provider.
  closed = ObjectRef();
  EXPECT_EQ(provider.get()->refCount, 1) << "released with the pop-up";

  RuntimeObject* popup = Open();
  popupBindList(popup, provider.get());
  ASSERT_EQ(Rows().size(), 3u);
  ProviderState().log.clear();
  // Binding nil clears the rows without calling the provider and releases it.
  popupBindList(popup, nullptr);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(ProviderState().log.empty());
  EXPECT_EQ(provider.get()->refCount, 1);
}

// --- The row-tag part ---

// The part's getString, found by name among its class's methods.
std::string PartString(RuntimeObject* part) {
  // Searches only the static method table by the name in field 1 of each signature, calls the
  // match as getString and takes over the returned string.
  RuntimeClass* cls = part->cls;
  for (int32_t i = 0; i < cls->staticMethodCount; ++i) {
    const RuntimeStaticMethodEntry& m = cls->staticMethods[i];
    if (m.signature && SignatureField(TextOf(m.signature), 1) == "getString")
      return Utf8(String::Adopt(reinterpret_cast<RuntimeString* (*)(RuntimeObject*)>(m.function)(part)).get());
  }
  ADD_FAILURE() << "no getString";
  return "";
}
// The same search, calling a method that takes one object argument; reports a test failure when
// none matches.
void CallPart(RuntimeObject* part, const std::string& method, RuntimeObject* argument) {
  RuntimeClass* cls = part->cls;
  for (int32_t i = 0; i < cls->staticMethodCount; ++i) {
    const RuntimeStaticMethodEntry& m = cls->staticMethods[i];
    if (m.signature && SignatureField(TextOf(m.signature), 1) == method) {
      reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(m.function)(part, argument);
      return;
    }
  }
  ADD_FAILURE() << "no " << method;
}

int g_told = 0;
void Told(RuntimeObject*) { ++g_told; }

ObjectRef NewDataReceiver() {
  // The class is built once: no methods, one interface entry for dataNotificationReceiver whose
  // single method is Told.
  static RuntimeClass* cls = [] {
    RuntimeClass* c = NewTestClass(nullptr, 0, 1, 0, 0, 0);
    c->name = Make("DataReceiver").release();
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

TEST_F(PopupBinding, TheRowTagPartGivesTheSelectedTagAndRelaysChanges) {
  RuntimeObject* popup = Open();
  // Before any binding no name, nil included, gives a part.
  EXPECT_EQ(popupGetBoundPart(popup, Make("ColumnProvider").get()), nullptr);
  EXPECT_EQ(popupGetBoundPart(popup, nullptr), nullptr);
  ObjectRef provider = ObjectRef::Adopt(NewTableProvider(Units()));
  popupBindList(popup, provider.get());
  // The part's name is matched ignoring case.
  ObjectRef part = ObjectRef::Adopt(popupGetBoundPart(popup, Make("rowtagPROVIDER").get()));
  ASSERT_TRUE(part);
  // The part's class cannot be found by name.
  EXPECT_EQ(LookupClass("sys$popupRowTag"), nullptr) << "made by the runtime only";
  ObjectRef receiver = NewDataReceiver();
  CallPart(part.get(), "addDataNotificationReceiver", receiver.get());
  g_told = 0;
  struct Step {
    int32_t select;
    std::string tag;
    int told;  // the part's receiver told so far
  } const steps[] = {{0, "g", 1}, {1, "", 2}, {2, "kg", 3}, {-1, "", 4}};
  for (const Step& s : steps) {
    RuntimePopupSelectionSetter(popup, 0, s.select);
    EXPECT_EQ(PartString(part.get()), s.tag) << s.select;
    EXPECT_EQ(g_told, s.told) << s.select;
  }
  RuntimePopupSelectionSetter(popup, 0, 0);
  ui::CloseWindowView(window_.get());
  // Releasing window_ drops the last reference to the pop-up, while the part stays alive through
  // its own reference.
  window_ = ObjectRef();  // and with it the pop-up
  popup_ = nullptr;
  EXPECT_EQ(PartString(part.get()), "") << "the pop-up is gone: nothing to give";
}

}  // namespace
}  // namespace ql::test

#endif
