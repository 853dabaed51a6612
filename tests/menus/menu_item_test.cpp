// The item tree and its native mirror: what the user sees in the native
// menus after each change of the model.
#include "menus/menu_item.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/compiled_code.h"
#include "core/core_class_table.h"
#include "core/object.h"
#include "menu_fixtures.h"
#include "native_menu_reader.h"
#include "support/assertion_recorder.h"

#if !defined(_WIN32)
#include "menus/posix/native_menu_posix.h"
#endif

namespace ql::menus {
namespace {

using test::Append;
using test::DescribeNativeMenu;
using test::MenuOf;
using test::NewBar;
using test::NewItem;
using test::Str;

// A menu bar with File (Open, a separator, Quit) and Edit (Cut, Copy).
struct SmallBar {
  // Each member is a separate item object; the constructor links them into the tree.
  ObjectRef bar = NewBar();
  ObjectRef file = NewItem("&File", "FileMenu");
  ObjectRef open = NewItem("&Open...", "FileOpen", "O");
  // An item whose text is "-" appears in its native menu as a separator entry.
  ObjectRef line = NewItem("-");
  ObjectRef quit = NewItem("&Quit", "FileQuit", "Q");
  ObjectRef edit = NewItem("&Edit", "EditMenu");
  ObjectRef cut = NewItem("Cu&t", "EditCut", "X");
  ObjectRef copy = NewItem("&Copy", "EditCopy", "C");
  // The append order fixes the native positions: File at 0 and Edit at 1 on the bar, and Open,
  // separator, Quit at 0, 1 and 2.
  SmallBar() {
    for (const ObjectRef* title : {&file, &edit}) Append(bar, *title);
    for (const ObjectRef* item : {&open, &line, &quit}) Append(file, *item);
    for (const ObjectRef* item : {&cut, &copy}) Append(edit, *item);
  }
};

// In DescribeNativeMenu's notation, entries are joined by " | ". A trailing ">" marks an entry
// with a sub-menu, and a command key appears after an escaped tab as Ctrl+key. Later tests also
// use "~" for greyed and "*" for checked.
TEST(MenuTree, ANativeMenuShowsEveryItemWithItsShortcutAfterATab) {
  SmallBar m;
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.bar)), "&File> | &Edit>");
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.file)), "&Open...\\tCtrl+O | - | &Quit\\tCtrl+Q");
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.edit)), "Cu&t\\tCtrl+X | &Copy\\tCtrl+C");

  // ReadNativeMenu returns each entry's raw state. A title's subMenu is its item's own native
  // menu, each command carries its item's commandId, and a separator has its own kind.
  const std::vector<test::NativeEntryState> bar = test::ReadNativeMenu(MenuOf(m.bar));
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_EQ(bar[0].subMenu, MenuOf(m.file)) << "a title opens its item's own menu";
  const std::vector<test::NativeEntryState> file = test::ReadNativeMenu(MenuOf(m.file));
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[0].commandId, test::Imp(m.open)->commandId());
  EXPECT_EQ(file[1].kind, NativeEntryKind::Separator);
  EXPECT_EQ(file[2].commandId, test::Imp(m.quit)->commandId());
}

// The separator is first checked, given text and disabled while it has no children.
TEST(MenuTree, TheFirstChildTurnsAnEntryIntoASubMenuAtTheSamePlace) {
  SmallBar m;
  RuntimeMenuItemCheckedSetter(m.line.get(), 0, true);
  RuntimeMenuItemTextSetter(m.line.get(), 0, Str("Recent").get());
  RuntimeMenuItemEnabledSetter(m.line.get(), 0, false);
  const ObjectRef recent = NewItem("notes.txt");
  // Its first child turns the separator at position 1 into a sub-menu entry in place. The entry
  // keeps the checked, greyed state and the text set earlier.
  Append(m.line, recent);
  EXPECT_TRUE(test::Imp(m.line)->isPopup());
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.file)), "&Open...\\tCtrl+O | ~*Recent> | &Quit\\tCtrl+Q")
      << "same position, greyed and checked as before";
  EXPECT_EQ(test::ReadNativeMenu(MenuOf(m.file))[1].subMenu, MenuOf(m.line));
  // The child reflects only its own Enabled, so it is not greyed in the sub-menu; the greyed
  // parent entry keeps the sub-menu from opening.
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.line)), "notes.txt") << "its own state; the greyed entry keeps it shut";

  // Removing the last child does not turn the entry back into a plain command.
  RuntimeMenuItemRemoveIndex(m.line.get(), 0);
  EXPECT_TRUE(test::Imp(m.line)->isPopup()) << "an empty sub-menu stays a sub-menu";
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.line)), "");
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.file)), "&Open...\\tCtrl+O | ~*Recent> | &Quit\\tCtrl+Q");
}

// Each row starts from a fresh menu A | B | C plus a spare X. Insert accepts positions 0 through
// Count (3). Position 4 or -1 raises OutOfBoundsException and changes nothing. A nil child is
// ignored with no exception, and so is removing an item that is not a member.
TEST(MenuTree, InsertAndRemoveKeepTheNativeMenuInStep) {
  struct Case {
    const char* what;
    std::function<void(RuntimeObject* menu, const std::vector<ObjectRef>& items, RuntimeObject* extra)> change;
    const char* shown;
    const char* exception;  // class name, or "" for none
  };
  const Case cases[] = {
      {"append", [](RuntimeObject* m, auto&, RuntimeObject* x) { RuntimeMenuItemAppend(m, x); }, "A | B | C | X", ""},
      {"insert at 0", [](RuntimeObject* m, auto&, RuntimeObject* x) { RuntimeMenuItemInsert(m, 0, x); },
       "X | A | B | C", ""},
      {"insert at 2", [](RuntimeObject* m, auto&, RuntimeObject* x) { RuntimeMenuItemInsert(m, 2, x); },
       "A | B | X | C", ""},
      {"insert at Count", [](RuntimeObject* m, auto&, RuntimeObject* x) { RuntimeMenuItemInsert(m, 3, x); },
       "A | B | C | X", ""},
      {"insert past Count", [](RuntimeObject* m, auto&, RuntimeObject* x) { RuntimeMenuItemInsert(m, 4, x); },
       "A | B | C", "OutOfBoundsException"},
      {"insert at -1", [](RuntimeObject* m, auto&, RuntimeObject* x) { RuntimeMenuItemInsert(m, -1, x); },
       "A | B | C", "OutOfBoundsException"},
      {"insert nil", [](RuntimeObject* m, auto&, RuntimeObject*) { RuntimeMenuItemInsert(m, 1, nullptr); },
       "A | B | C", ""},
      {"append nil", [](RuntimeObject* m, auto&, RuntimeObject*) { RuntimeMenuItemAppend(m, nullptr); }, "A | B | C",
       ""},
      {"remove 1", [](RuntimeObject* m, auto&, RuntimeObject*) { RuntimeMenuItemRemoveIndex(m, 1); }, "A | C", ""},
      {"remove Count", [](RuntimeObject* m, auto&, RuntimeObject*) { RuntimeMenuItemRemoveIndex(m, 3); }, "A | B | C",
       "OutOfBoundsException"},
      {"remove item",
       [](RuntimeObject* m, auto& items, RuntimeObject*) { RuntimeMenuItemRemoveItem(m, items[2].get()); }, "A | B",
       ""},
      {"remove an item not in it", [](RuntimeObject* m, auto&, RuntimeObject* x) { RuntimeMenuItemRemoveItem(m, x); },
       "A | B | C", ""},
      {"move C to the front",
       [](RuntimeObject* m, auto& items, RuntimeObject*) { RuntimeMenuItemInsert(m, 0, items[2].get()); },
       "C | A | B", ""},
      {"move A before C",
       [](RuntimeObject* m, auto& items, RuntimeObject*) { RuntimeMenuItemInsert(m, 2, items[0].get()); },
       "B | A | C", ""},
      {"append A again", [](RuntimeObject* m, auto& items, RuntimeObject*) { RuntimeMenuItemAppend(m, items[0].get()); },
       "B | C | A", ""},
  };
  // Fresh objects per case keep each row independent of the others.
  for (const Case& c : cases) {
    const ObjectRef menu = NewItem("Menu");
    const std::vector<ObjectRef> items = {NewItem("A"), NewItem("B"), NewItem("C")};
    for (const ObjectRef& item : items) Append(menu, item);
    const ObjectRef extra = NewItem("X");
    test::CatchScope scope;
    c.change(menu.get(), items, extra.get());
    const bool raised = scope.Close();
    EXPECT_EQ(DescribeNativeMenu(MenuOf(menu)), c.shown) << c.what;
    // Count must equal the number of native entries, even after a rejected change, so model and
    // native menu never drift apart.
    EXPECT_EQ(RuntimeMenuItemCount(menu.get()), static_cast<int32_t>(test::ReadNativeMenu(MenuOf(menu)).size()))
        << c.what;
    // An exception is expected exactly when the row names a class; the empty string means none.
    EXPECT_EQ(raised, *c.exception != '\0') << c.what;
    EXPECT_STREQ(scope.CaughtClassName(), c.exception) << c.what;
  }
}

// Appending an item that already has a parent moves it. File loses its entry, and its Count drops
// from 3 to 2.
TEST(MenuTree, AnItemMovesFromTheMenuItSitsIn) {
  SmallBar m;
  Append(m.edit, m.open);
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.file)), "- | &Quit\\tCtrl+Q");
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.edit)), "Cu&t\\tCtrl+X | &Copy\\tCtrl+C | &Open...\\tCtrl+O");
  EXPECT_EQ(test::Imp(m.open)->parent(), test::Imp(m.edit));
  EXPECT_EQ(RuntimeMenuItemCount(m.file.get()), 2);
}

// Appending an item to itself, or putting an ancestor below its own descendant, is refused. The
// rejected moves are File into Recent (Recent lies under Open under File) and the bar into Recent.
// Each attempt files one report and changes nothing.
TEST(MenuTree, AnItemCannotGoBelowItself) {
  SmallBar m;
  const ObjectRef recent = NewItem("Recent");
  Append(m.open, recent);
  test::AssertionRecorder recorder;
  RuntimeMenuItemAppend(m.open.get(), m.open.get());
  RuntimeMenuItemAppend(recent.get(), m.file.get());
  RuntimeMenuItemInsert(recent.get(), 0, m.bar.get());
  EXPECT_EQ(recorder.count(), 3u);
  EXPECT_TRUE(recorder.Saw("!self->IsWithin(child)"));
  EXPECT_EQ(RuntimeMenuItemCount(recent.get()), 0);
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.bar)), "&File> | &Edit>");
}

// A child that is not a MenuItem is reported once per call and never added.
TEST(MenuTree, AChildThatIsNoMenuItemIsReported) {
  const ObjectRef menu = NewItem("Menu");
  const ObjectRef notAnItem = test::NewObjectOf(intrinsic::Object);
  test::AssertionRecorder recorder;
  RuntimeMenuItemAppend(menu.get(), notAnItem.get());
  RuntimeMenuItemInsert(menu.get(), 0, notAnItem.get());
  EXPECT_EQ(recorder.count(), 2u);
  EXPECT_TRUE(recorder.Saw("obj->mImp"));
  EXPECT_EQ(RuntimeMenuItemCount(menu.get()), 0);
}

// Each row rewrites the separator at File position 1. An empty key shows no shortcut, "-" makes a
// separator again, and "Shift-S" becomes Ctrl+Shift+S. Empty text with key F5 shows only the tab
// and the shortcut.
TEST(MenuTree, TextAndCommandKeyChangeTheShownText) {
  struct Case {
    const char* text;
    const char* key;
    const char* shown;
  };
  const Case cases[] = {
      {"Copy", "C", "&Open...\\tCtrl+O | Copy\\tCtrl+C | &Quit\\tCtrl+Q"},
      {"Copy", "", "&Open...\\tCtrl+O | Copy | &Quit\\tCtrl+Q"},
      {"-", "", "&Open...\\tCtrl+O | - | &Quit\\tCtrl+Q"},
      {"Sa&ve As", "Shift-S", "&Open...\\tCtrl+O | Sa&ve As\\tCtrl+Shift+S | &Quit\\tCtrl+Q"},
      {"", "F5", "&Open...\\tCtrl+O | \\tCtrl+F5 | &Quit\\tCtrl+Q"},
  };
  for (const Case& c : cases) {
    SmallBar m;
    RuntimeMenuItemTextSetter(m.line.get(), 0, Str(c.text).get());
    RuntimeMenuItemCommandKeySetter(m.line.get(), 0, Str(c.key).get());
    EXPECT_EQ(DescribeNativeMenu(MenuOf(m.file)), c.shown) << c.text << " " << c.key;
    // The getter returns the text exactly as set, without the shortcut the native entry shows.
    EXPECT_EQ(test::Taken(RuntimeMenuItemTextGetter(m.line.get(), 0)), c.text) << "the text itself has no shortcut";
  }
  // Renaming a title changes only its text; the same sub-menu stays attached.
  SmallBar m;
  RuntimeMenuItemTextSetter(m.edit.get(), 0, Str("&Change").get());
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.bar)), "&File> | &Change>") << "a title keeps its sub-menu";
  EXPECT_EQ(test::ReadNativeMenu(MenuOf(m.bar))[1].subMenu, MenuOf(m.edit));
}

#if !defined(_WIN32)
// Only the entries a change concerns are touched; nothing is rebuilt.
TEST(MenuTree, AChangeTouchesOnlyItsOwnEntry) {
  // StandInOperations records each native call as an operation, a position in its menu and a
  // value. The rows run in order on one bar, so each relies on the previous ones. The second check
  // of Cut emits nothing because the first already checked it. Disabling Edit greys only Cut
  // because Copy was greyed one row earlier.
  SmallBar m;
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> operations;
  };
  const Case cases[] = {
      {"text", [&] { RuntimeMenuItemTextSetter(m.quit.get(), 0, Str("E&xit").get()); }, {"update 2 E&xit\tCtrl+Q"}},
      {"check", [&] { RuntimeMenuItemCheckedSetter(m.cut.get(), 0, true); }, {"check 0 1"}},
      {"a separator becomes text", [&] { RuntimeMenuItemTextSetter(m.line.get(), 0, Str("Close").get()); },
       {"update 1 Close", "gray 1 0"}},
      {"the same check again", [&] { RuntimeMenuItemCheckedSetter(m.cut.get(), 0, true); }, {}},
      {"disable", [&] { RuntimeMenuItemEnabledSetter(m.copy.get(), 0, false); }, {"gray 1 1"}},
      {"disable a title", [&] { RuntimeMenuItemEnabledSetter(m.edit.get(), 0, false); },
       {"gray 1 0", "gray 0 1"}},  // the title stays enabled; Copy was greyed already
      {"stored only", [&] { RuntimeMenuItemVisibleSetter(m.cut.get(), 0, false); }, {}},
      {"append", [&] { Append(m.edit, NewItem("Paste")); }, {"insert 2 Paste"}},
  };
  // The record is cleared before each row so it holds only that row's calls.
  for (const Case& c : cases) {
    StandInOperations().clear();
    c.change();
    EXPECT_EQ(StandInOperations(), c.operations) << c.what;
  }
}
#endif

// Disabling File leaves both bar titles enabled on screen. It greys every command below File,
// including Open, which now has a sub-menu, and Recent inside it. The Enabled getter reports False
// for every descendant, while Edit stays True.
TEST(MenuTree, DisablingATitleGreysNoTitleButEveryCommandBelowIt) {
  SmallBar m;
  const ObjectRef recent = NewItem("Recent");
  Append(m.open, recent);
  RuntimeMenuItemEnabledSetter(m.file.get(), 0, false);
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.bar)), "&File> | &Edit>");
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.file)), "~&Open...\\tCtrl+O> | - | ~&Quit\\tCtrl+Q");
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.open)), "~Recent");
  for (RuntimeObject* item : {m.file.get(), m.open.get(), recent.get(), m.quit.get()})
    EXPECT_FALSE(RuntimeMenuItemEnabledGetter(item, 0));
  EXPECT_TRUE(RuntimeMenuItemEnabledGetter(m.edit.get(), 0));

  // EnableMenu re-enables File's whole subtree, and the native entries follow.
  RuntimeEnableMenu(m.file.get());
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.file)), "&Open...\\tCtrl+O> | - | &Quit\\tCtrl+Q");
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.open)), "Recent");

  // Disabling the bar itself greys Edit's commands while the titles stay enabled.
  RuntimeMenuItemEnabledSetter(m.bar.get(), 0, false);
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.bar)), "&File> | &Edit>");
  EXPECT_EQ(DescribeNativeMenu(MenuOf(m.edit)), "~Cu&t\\tCtrl+X | ~&Copy\\tCtrl+C");
}

// Checked and Enabled set before an item is inserted show in the native entry once it is inserted.
// Later changes update it in place.
TEST(MenuTree, StatesSetBeforeInsertionShowOnceInserted) {
  const ObjectRef menu = NewItem("View");
  const ObjectRef grid = NewItem("Grid");
  const ObjectRef rulers = NewItem("Rulers");
  RuntimeMenuItemCheckedSetter(grid.get(), 0, true);
  RuntimeMenuItemEnabledSetter(rulers.get(), 0, false);
  Append(menu, grid);
  Append(menu, rulers);
  EXPECT_EQ(DescribeNativeMenu(MenuOf(menu)), "*Grid | ~Rulers");
  RuntimeMenuItemCheckedSetter(grid.get(), 0, false);
  RuntimeMenuItemCheckedSetter(rulers.get(), 0, true);
  EXPECT_EQ(DescribeNativeMenu(MenuOf(menu)), "Grid | ~*Rulers");
}

// LiveObjectCount is taken as a baseline before the scoped bar is built.
TEST(MenuTree, ReleasingTheBarReleasesTheTreeButNotItemsHeldElsewhere) {
  const size_t objectsBefore = LiveObjectCount();
  ObjectRef kept;
  NativeMenu keptMenu = nullptr;
  NativeMenu barMenu = nullptr;
  NativeMenu fileMenu = nullptr;
  {
    SmallBar m;
    Append(m.quit, NewItem("Now"));
    // kept holds a second reference to Quit, and these variables hold native menu handles so they
    // can be checked after the scope ends.
    kept = m.quit;
    keptMenu = MenuOf(m.quit);
    barMenu = MenuOf(m.bar);
    fileMenu = MenuOf(m.file);
  }
  // Leaving the scope frees the tree except for Quit, still held by kept, and Quit's child Now:
  // baseline + 2.
  EXPECT_EQ(LiveObjectCount(), objectsBefore + 2) << "Quit and its child";
  // The native menus of the bar and File go away with their items.
  EXPECT_FALSE(test::NativeMenuAlive(barMenu));
  EXPECT_FALSE(test::NativeMenuAlive(fileMenu));
  // Quit's own sub-menu survives because its item does.
  ASSERT_TRUE(test::NativeMenuAlive(keptMenu)) << "the sub-menu of an item that lives on";
  EXPECT_EQ(DescribeNativeMenu(keptMenu), "Now");
  EXPECT_EQ(test::Imp(kept)->parent(), nullptr);
  // With no parent, Quit gave back its command identifier, which reads as 0.
  EXPECT_EQ(test::Imp(kept)->commandId(), 0u) << "out of every menu, its identifier went back";

  // Back into a menu, it takes an identifier again.
  const ObjectRef menu = NewItem("Again");
  // Re-inserting Quit assigns a nonzero identifier again and reuses its existing sub-menu rather
  // than building a new one.
  Append(menu, kept);
  EXPECT_NE(test::Imp(kept)->commandId(), 0u);
  EXPECT_EQ(test::ReadNativeMenu(MenuOf(menu))[0].subMenu, keptMenu);
  // kept is released before the test ends.
  kept = ObjectRef();
}

}  // namespace
}  // namespace ql::menus
