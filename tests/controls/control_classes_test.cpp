// The intrinsic control classes' tables (the binary contract with compiled
// images: property indices, event slots, instance sizes, link names) and
// what their setters store while a control has no pane.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "control_world.h"
#include "controls/canvas/canvas_record.h"
#include "controls/edit_field/edit_record.h"
#include "controls/group_box/group_record.h"
#include "controls/list_box/list_record.h"
#include "controls/popup_menu/popup_record.h"
#include "controls/push_button/button_record.h"
#include "controls/static_text/label_record.h"
#include "controls/tab_panel/tab_record.h"
#include "core/class_lookup.h"
#include "core/compiled_code.h"
#include "core/entrypoint_registry.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "support/assertion_recorder.h"

namespace ql::test {
namespace {

RuntimeClass* Class(const char* name) { return LookupClass(name); }

// A property's signature starts with its name and continues after a '%'; the name is everything
// before the first '%', and a signature without one is returned whole.
std::string PropertyName(RuntimeClass* cls, int32_t i) {
  const std::string sig = Utf8(cls->properties[i].signature);
  return sig.substr(0, sig.find('%'));
}

// Each row pins a class's superclass, property and event counts and instance size, so adding,
// removing or reordering a member of any of these tables fails here.
TEST(ControlClasses, CountsAndSizesMatchTheContract) {
  struct Case {
    const char* name;
    const char* super;
    int32_t properties, events;
    size_t instance;
  } const cases[] = {
      {"EditField", "RectControl", 64, 15, sizeof(ui::EditFieldObject)},
      {"PopupMenu", "RectControl", 36, 12, sizeof(ui::PopupMenuObject)},
      {"PushButton", "RectControl", 33, 12, sizeof(ui::PushButtonObject)},
      {"StaticText", "RectControl", 37, 11, sizeof(ui::StaticTextObject)},
      {"GroupBox", "RectControl", 31, 10, sizeof(ui::GroupBoxObject)},
      {"PagePanel", "RectControl", 28, 8, sizeof(ui::PagePanelObject)},
      {"TabPanel", "PagePanel", 38, 14, sizeof(ui::TabPanelObject)},
      {"Canvas", "RectControl", 30, 15, sizeof(ui::CanvasObject)},
      {"Listbox", "RectControl", 57, 31, sizeof(ui::ListboxObject)},
  };
  for (const Case& c : cases) {
    RuntimeClass* cls = Class(c.name);
    ASSERT_NE(cls, nullptr) << c.name;
    EXPECT_EQ(cls->super, Class(c.super)) << c.name;
    EXPECT_EQ(cls->propertyCount, c.properties) << c.name;
    EXPECT_EQ(cls->eventCount, c.events) << c.name;
    // The instance size is compared with sizeof of the C++ record, so the record struct and the
    // class table have to change together.
    EXPECT_EQ(cls->instanceSize, c.instance) << c.name;
  }
  // TabPanel's static methods outnumber RectControl's by exactly two; the streamed text names
  // which two.
  EXPECT_EQ(Class("TabPanel")->staticMethodCount, Class("RectControl")->staticMethodCount + 2)
      << "RectControl's and Caption's getter and setter";
}

// Indices count the whole property table, inherited entries first: PagePanel has 28 properties, so
// TabPanel's 25 to 27 fall in its inherited part and 28 to 37 are its own ten, which is why
// Enabled and Value each appear twice.
TEST(ControlClasses, MassPropertyIndicesCountControlAndRectControlFirst) {
  struct Case {
    const char* kind;
    int32_t index;
    const char* property;
  } const cases[] = {
      {"TabPanel", 25, "Enabled"},  {"TabPanel", 26, "Value"},       {"TabPanel", 27, "PanelCount"},
      {"TabPanel", 28, "Enabled"},  {"TabPanel", 29, "TabDefinition"}, {"TabPanel", 30, "Value"},
      {"TabPanel", 37, "Underline"}, {"EditField", 25, "Text"},      {"EditField", 37, "ScrollBar"},
      {"EditField", 62, "Alignment"}, {"EditField", 63, "SelAlignment"}, {"PopupMenu", 31, "ListIndex"},
      {"PopupMenu", 33, "InitialValue"}, {"PushButton", 25, "Caption"}, {"PushButton", 26, "Default"},
      {"StaticText", 26, "Caption"}, {"StaticText", 34, "MultiLine"}, {"Listbox", 33, "ColumnCount"},
      {"Listbox", 56, "ColumnsResizable"}, {"Canvas", 26, "Backdrop"}, {"GroupBox", 25, "Caption"},
  };
  for (const Case& c : cases) EXPECT_EQ(PropertyName(Class(c.kind), c.index), c.property) << c.kind << " " << c.index;
}

// Slot 7 is the first slot after RectControl's seven events. PagePanel has eight events, so its
// subclass TabPanel has Change at 8, right after PagePanel's Change at 7.
TEST(ControlClasses, EventSlotsFollowRectControlsSeven) {
  struct Case {
    const char* kind;
    int32_t slot;
    const char* event;
  } const cases[] = {
      {"EditField", 7, "KeyDown"},     {"EditField", 13, "TextChange"},  {"PopupMenu", 7, "Change"},
      {"PushButton", 7, "Action"},     {"StaticText", 7, "AcceleratorKey"}, {"PagePanel", 7, "Change"},
      {"TabPanel", 8, "Change"},       {"TabPanel", 13, "MouseUp"},      {"Canvas", 7, "Paint"},
      {"Listbox", 30, "HeaderPressed"}, {"GroupBox", 9, "MouseUp"},
  };
  for (const Case& c : cases) EXPECT_EQ(EventSlotOf(Class(c.kind), c.event), c.slot) << c.kind << "." << c.event;
}

// Slot 0 of each event table holds the handler that creates the pane; a kind with null there could
// not be given a native control.
TEST(ControlClasses, TheirCreatePaneIsImplemented) {
  for (const char* kind : {"EditField", "PopupMenu", "PushButton", "StaticText", "GroupBox", "PagePanel", "TabPanel",
                           "Canvas", "Listbox"})
    EXPECT_NE(Class(kind)->events[0].handler, nullptr) << kind;
}

#if !defined(_WIN32)
// Every control entry point the SDK declares is in the registry.
TEST(ControlClasses, EveryDeclaredLinkNameIsRegistered) {
  // Reads each SDK header as text, finds every QL_ENTRY declaration and looks the declared name up
  // in the entry-point registry.
  for (const char* header : {"controls.h", "graphics.h"}) {
    std::ifstream in(std::string(QL_SDK_ENTRY_POINTS) + "/" + header);
    ASSERT_TRUE(in) << header;
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // Lazily skips the return type, stopping at any '(' or ';', then captures the last word before
    // the opening parenthesis: in "QL_ENTRY void Foo(int)" the capture is Foo.
    const std::regex declaration(R"(QL_ENTRY\s+[^(;]*?\b(\w+)\s*\()");
    int found = 0;
    for (std::sregex_iterator it(all.begin(), all.end(), declaration), end; it != end; ++it, ++found)
      EXPECT_NE(LookupEntryPoint((*it)[1].str().c_str()), nullptr) << (*it)[1].str();
    // Requiring at least four matches per header catches a regex that matches nothing, which would
    // otherwise let the loop pass without checking anything.
    EXPECT_GE(found, 4) << header;
  }
}
#endif

// --- Stored values without a pane ---

struct StoredCase {
  const char* kind;
  const char* property;
  // Read back by its alternative: bool through GetBool, int32_t and Rgb through GetInt, anything
  // else as a string.
  DesignValue value;
};

// Objects in these tests come from RuntimeNewObject and are never placed in a window, so none has
// a pane.
class Stored : public UiTest {};

// Each case makes a fresh object, so no value set in one case can show through in another.
TEST_F(Stored, SettersWithoutAPaneStoreAndGettersReturnTheStoredValue) {
  const StoredCase cases[] = {
      {"EditField", "Text", std::string("12.5")},
      {"EditField", "Border", true},
      {"EditField", "MultiLine", true},
      {"EditField", "ReadOnly", true},
      {"EditField", "Password", true},
      {"EditField", "LimitText", int32_t{20}},
      {"EditField", "TextColor", Rgb{0x123456}},
      {"EditField", "BackColor", Rgb{0xFFEEDD}},
      {"EditField", "TextFont", std::string("Helvetica")},
      {"EditField", "TextSize", int32_t{9}},
      {"EditField", "Bold", true},
      {"EditField", "Alignment", int32_t{2}},
      {"EditField", "DataSource", std::string("db")},
      {"EditField", "DataField", std::string("mass")},
      {"PopupMenu", "TextFont", std::string("System")},
      {"PopupMenu", "Italic", true},
      {"PopupMenu", "InitialValue", std::string("mg\r\ng")},
      {"PushButton", "Caption", std::string("&Calculate")},
      {"PushButton", "Default", true},
      {"PushButton", "Cancel", true},
      {"PushButton", "TextSize", int32_t{12}},
      {"StaticText", "Text", std::string("Volume")},
      {"StaticText", "TextAlign", int32_t{1}},
      {"StaticText", "TextColor", Rgb{0x800000}},
      {"StaticText", "Underline", true},
      {"StaticText", "MultiLine", true},
      {"GroupBox", "Caption", std::string("Units")},
      {"GroupBox", "Bold", true},
      {"TabPanel", "Facing", int32_t{1}},
      {"TabPanel", "TextFont", std::string("System")},
      {"TabPanel", "TextSize", int32_t{12}},
      {"TabPanel", "Italic", true},
      {"PagePanel", "PanelCount", int32_t{3}},
      {"Canvas", "AcceptFocus", true},
      {"Listbox", "ColumnWidths", std::string("30,*")},
      {"Listbox", "HasHeading", true},
      {"Listbox", "Hierarchical", true},
      {"Listbox", "GridLinesHorizontal", int32_t{1}},
      {"Listbox", "DefaultRowHeight", int32_t{18}},
  };
  for (const StoredCase& c : cases) {
    ObjectRef o = ObjectRef::Adopt(RuntimeNewObject(Class(c.kind)));
    SetProperty(o.get(), c.property, c.value);
    const std::string where = std::string(c.kind) + "." + c.property;
    if (const bool* b = std::get_if<bool>(&c.value)) {
      EXPECT_EQ(GetBool(o.get(), c.property), *b) << where;
    } else if (const int32_t* i = std::get_if<int32_t>(&c.value)) {
      EXPECT_EQ(GetInt(o.get(), c.property), *i) << where;
    } else if (const Rgb* rgb = std::get_if<Rgb>(&c.value)) {
      // A colour comes back through the integer getter, so Rgb{0xFFEEDD} must read as 0xFFEEDD.
      EXPECT_EQ(GetInt(o.get(), c.property), int32_t(rgb->value)) << where;
    } else {
      // Every remaining alternative is taken as a string; std::get throws if the variant holds
      // anything else.
      EXPECT_EQ(GetString(o.get(), c.property), std::get<std::string>(c.value)) << where;
    }
  }
}

// ScrollBar and ScrollBarVertical read and write one stored flag, and setting a StaticText's
// Caption sets what Text returns.
TEST_F(Stored, ScrollBarAndScrollBarVerticalAreOneFlagAndCaptionIsText) {
  ObjectRef field = ObjectRef::Adopt(RuntimeNewObject(Class("EditField")));
  SetProperty(field.get(), "ScrollBar", true);
  EXPECT_TRUE(GetBool(field.get(), "ScrollBarVertical"));
  SetProperty(field.get(), "ScrollBarVertical", false);
  EXPECT_FALSE(GetBool(field.get(), "ScrollBar"));
  ObjectRef label = ObjectRef::Adopt(RuntimeNewObject(Class("StaticText")));
  SetProperty(label.get(), "Caption", std::string("Mass"));
  EXPECT_EQ(GetString(label.get(), "Text"), "Mass");
}

// Without a pane, these values cannot be read back: a popup's ListIndex is only parked in
// pendingListIndex, rows added to a popup or list box leave no text or cells, and a TabPanel's
// Value reads 0.
TEST_F(Stored, WithoutAPaneThereAreNoRowsTabsOrSelection) {
  ObjectRef popup = ObjectRef::Adopt(RuntimeNewObject(Class("PopupMenu")));
  SetProperty(popup.get(), "ListIndex", int32_t{2});
  EXPECT_EQ(GetInt(popup.get(), "ListIndex"), -1) << "kept for the pane, not read back";
  // The parked index stays in the record, presumably for whenever a pane is made.
  EXPECT_EQ(ui::AsPopupMenu(popup.get())->pendingListIndex, 2);
  String row = Make("kg");
  RuntimePopupAddRow(popup.get(), row.get());
  EXPECT_EQ(GetString(popup.get(), "Text"), "");
  EXPECT_FALSE(popupDataAvailable(popup.get()));

  ObjectRef tabs = ObjectRef::Adopt(RuntimeNewObject(Class("TabPanel")));
  SetProperty(tabs.get(), "Value", int32_t{1});
  EXPECT_EQ(GetInt(tabs.get(), "Value"), 0) << "a Value without a pane is not kept";
  // Tab 5 is asked for on a panel with no pane; the caption getter gives nil, read here as "".
  EXPECT_EQ(Utf8(String::Adopt(tabPanelCaptionGetter(tabs.get(), 5)).get()), "") << "no pane: nil, no exception";

  ObjectRef list = ObjectRef::Adopt(RuntimeNewObject(Class("Listbox")));
  RuntimeListAddRow(list.get(), row.get());
  // The row was added without a pane, so cell (0,0) is null and neither list index moves from -1.
  EXPECT_EQ(listGetCell(list.get(), 0, 0), nullptr);
  EXPECT_EQ(GetInt(list.get(), "ListIndex"), -1);
  EXPECT_EQ(GetInt(list.get(), "LastIndex"), -1);
}

// Reading ListCount on a popup or list box that lies outside any window returns 0 and records one
// assertion for each read; their source names and line numbers are compared exactly as the runtime
// reports them.
TEST_F(Stored, CountsOfControlsOutsideAWindowAreReported) {
  AssertionRecorder recorder;
  ObjectRef popup = ObjectRef::Adopt(RuntimeNewObject(Class("PopupMenu")));
  ObjectRef list = ObjectRef::Adopt(RuntimeNewObject(Class("Listbox")));
  EXPECT_EQ(GetInt(popup.get(), "ListCount"), 0);
  EXPECT_EQ(GetInt(list.get(), "ListCount"), 0);
  // ASSERT here stops the test before the indexed reads below could run past the end of the
  // reports.
  ASSERT_EQ(recorder.count(), 2u);
  EXPECT_EQ(recorder.reports()[0].source, "runpopup");
  EXPECT_EQ(recorder.reports()[0].line, 1039);
  EXPECT_EQ(recorder.reports()[1].source, "RuntimeListboxAccessors");
  EXPECT_EQ(recorder.reports()[1].line, 631);
}

// Values below one rise to 1 and values above 64 fall to 64, but negative values, INT32_MIN among
// them, store 64 rather than 1.
TEST_F(Stored, ColumnCountIsClampedToOneTo64) {
  struct Case {
    int32_t given, stored;
  } const cases[] = {{0, 1}, {1, 1}, {7, 7}, {64, 64}, {65, 64}, {100, 64}, {-1, 64}, {INT32_MIN, 64}};
  ObjectRef list = ObjectRef::Adopt(RuntimeNewObject(Class("Listbox")));
  // Checked before the first set, since every case writes to the same list box.
  EXPECT_EQ(GetInt(list.get(), "ColumnCount"), 1) << "a new list box has one column";
  for (const Case& c : cases) {
    SetProperty(list.get(), "ColumnCount", c.given);
    EXPECT_EQ(GetInt(list.get(), "ColumnCount"), c.stored) << c.given;
  }
}

// staticAttributeSetter takes a field offset. At font.italic's offset it sets the flag; at
// textColor's offset it leaves the colour unchanged and records exactly one assertion.
TEST_F(Stored, AttributeSetterWritesOnlyTheThreeStyleFlags) {
  AssertionRecorder recorder;
  ObjectRef label = ObjectRef::Adopt(RuntimeNewObject(Class("StaticText")));
  ui::StaticTextObject* l = ui::AsStaticText(label.get());
  staticAttributeSetter(label.get(), offsetof(ui::StaticTextObject, font.italic), true);
  EXPECT_TRUE(l->font.italic);
  // The colour is read before the call, so any write to it, whatever its value, shows up as a
  // change.
  const int32_t colour = l->textColor;
  staticAttributeSetter(label.get(), offsetof(ui::StaticTextObject, textColor), true);
  EXPECT_EQ(l->textColor, colour);
  EXPECT_EQ(recorder.count(), 1u);
}

// editTextSetter with a null receiver raises NilObjectException into the CatchScope, which then
// gives the caught exception's class name.
TEST_F(Stored, NilReceiversRaiseNilObjectException) {
  CatchScope scope;
  editTextSetter(nullptr, 0, nullptr);
  EXPECT_TRUE(scope.Close());
  EXPECT_STREQ(scope.CaughtClassName(), "NilObjectException");
}

// The calculator's tab panel: its design-time values decode by the tables.
TEST_F(Stored, TheCalculatorsTabPanelDesignDecodes) {
  KindWindow w;
  w.className = "TabDesignWindow";
  // The panel's design values, TabDefinition with its CR LF separator among them, are those the
  // calculator's window uses.
  w.controls = {KindDesign{.kind = "TabPanel",
                           .className = "TabPanel1",
                           .bounds = {1, 1, 310, 291},
                           .values = {{"AutoDeactivate", true},
                                      {"TextFont", std::string("System")},
                                      {"TextSize", int32_t{12}},
                                      {"Value", int32_t{1}},
                                      {"PanelCount", int32_t{2}},
                                      {"TabDefinition", std::string("Solutions\r\nDilutions")}}}};
  ObjectRef window = ObjectRef::Adopt(OpenKindWindow(w));
  RuntimeObject* tabs = Kind(window.get(), "TabPanel1");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(GetString(tabs, "Name"), "TabPanel1");
  // Bounds are given as top, left, bottom, right, so the width is 291 - 1 = 290 and the height 310
  // - 1 = 309.
  EXPECT_EQ(GetInt(tabs, "Width"), 290);
  EXPECT_EQ(GetInt(tabs, "Height"), 309);
  EXPECT_EQ(GetString(tabs, "TextFont"), "System");
  EXPECT_EQ(GetInt(tabs, "PanelCount"), 2);
  EXPECT_TRUE(GetBool(tabs, "Enabled"));
  EXPECT_EQ(GetInt(tabs, "Value"), 0) << "the Value of _Layout is lost: the panel opens on its first tab";
  // The definition splits at CR LF, so caption 1, the second, is "Dilutions".
  EXPECT_EQ(Utf8(String::Adopt(tabPanelCaptionGetter(tabs, 1)).get()), "Dilutions");
}

// --- Models ---

TEST(ControlModels, EditStylesFollowTheFlags) {
  // Each row sets four flags on a zeroed EditFieldObject and compares the window style and
  // extended style that EditStyleOf derives. A single-line field gives 0x80 whatever its scroll
  // bars; a multi-line one starts at 0x104 and adds 0x200040 for the vertical bar and 0x100080 for
  // the horizontal, so with both bars it gives 0x3001C4. Only the extended style reflects the
  // border, as 0x200.
  struct Case {
    bool multiLine, vertical, horizontal, border;
    uint32_t style, exStyle;
  } const cases[] = {
      {false, false, false, false, 0x80, 0},      {false, true, true, true, 0x80, 0x200},
      {true, false, false, false, 0x104, 0},      {true, true, false, false, 0x200144, 0},
      {true, false, true, false, 0x100184, 0},    {true, true, true, true, 0x3001C4, 0x200},
  };
  for (const Case& c : cases) {
    ui::EditFieldObject f{};
    f.multiLine = c.multiLine;
    f.scrollBarVertical = c.vertical;
    f.scrollBarHorizontal = c.horizontal;
    f.border = c.border;
    const ui::EditWindowStyle s = ui::EditStyleOf(f);
    EXPECT_EQ(s.style, c.style) << c.multiLine << c.vertical << c.horizontal;
    EXPECT_EQ(s.exStyle, c.exStyle);
  }
}

// Every character becomes '*' except tab, CR and LF. The two-byte UTF-8 é counts as one character,
// so "été" shows three stars.
TEST(ControlModels, PasswordMaskKeepsControlCharacters) {
  struct Case {
    const char* text;
    const char* shown;
  } const cases[] = {{"ab\tc", "**\t*"}, {"", ""}, {"\xC3\xA9t\xC3\xA9", "***"}, {"a\r\nb", "*\r\n*"}};
  for (const Case& c : cases) EXPECT_EQ(Utf8(ui::MaskedText(Make(c.text).get()).get()), c.shown) << c.text;
}

TEST(ControlModels, SmallArithmetic) {
  // A limit of 0 means the largest limit, one million; any other limit passes through unchanged.
  EXPECT_EQ(ui::EffectiveTextLimit(0), 1000000);
  EXPECT_EQ(ui::EffectiveTextLimit(8), 8);
  struct Facing {
    int32_t facing;
    uint32_t style;
  } const facings[] = {{0, 0}, {1, 2}, {2, 0x82}, {3, 0x80}, {4, 0}, {-1, 0}};
  // Facings 1, 2 and 3 give 2, 0x82 and 0x80; 0, 4 and -1 give no style bits.
  for (const Facing& f : facings) EXPECT_EQ(ui::TabStyleOfFacing(f.facing), f.style) << f.facing;
  struct Page {
    int32_t value, count, page;
  } const pages[] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 2}, {-1, 3, 2}, {9, 1, 0}};
  // A page past the last one, or a negative page, gives count - 1: (-1, 3) gives 2 and (9, 1)
  // gives 0.
  for (const Page& p : pages) EXPECT_EQ(ui::ClampedPage(p.value, p.count), p.page) << p.value;
}

TEST(ControlModels, DisabledLabelColourIsLighterForDarkText) {
  struct Case {
    uint32_t enabled, disabled;
  } const cases[] = {
      {0x000000, 0x606060},  // (0 + 0x18000) / 4 = 0x6000
      {0xFF0000, 0x9F6060},  // (0xFFFF + 0x18000) / 4 = 0x9FFF
      {0x808080, 0x808080},  // (0x8080 + 0x18000) / 4 = 0x8020
      {0x102030, 0x64686C},
  };
  // Each byte is widened to 16 bits, then (c + 0x18000) / 4 is taken and the top byte kept. For
  // 0x102030, red 0x1010 gives 0x6404, so 0x64; green 0x2020 gives 0x6808, so 0x68; blue 0x3030
  // gives 0x6C0C, so 0x6C.
  for (const Case& c : cases) EXPECT_EQ(ui::DisabledTextColor(c.enabled), c.disabled) << std::hex << c.enabled;
}

}  // namespace
}  // namespace ql::test
