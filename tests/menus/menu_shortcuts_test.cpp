// Items' keyboard shortcuts: their entries in the shortcut list, and a key
// press that matches one running the item's command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_fixtures.h"
#include "menu_world.h"
#include "menus/menu_class_table.h"
#include "menus/menus_layer.h"
#include "ui/pane.h"
#include "ui/shortcuts.h"

namespace ql::menus {
namespace {

using test::Append;
using test::MenuLog;
using test::MenuWorld;
using test::NewActionItem;
using test::NewBar;
using test::NewItem;
using test::Str;
using Log = std::vector<std::string>;

// Collects the display names of the MenuItem entries in the process-wide shortcut list, in list
// order, skipping entries of any other kind; the tests compare the count with a baseline because
// items from other tests may still be registered.
std::vector<std::string> MenuShortcutNames() {
  std::vector<std::string> names;
  for (size_t i = 0; i < ui::ShortcutCount(); ++i) {
    const ui::ShortcutEntry e = ui::ShortcutAt(i);
    if (e.kind == ui::ShortcutKind::MenuItem) names.push_back(test::Std(e.name));
  }
  return names;
}

TEST(MenuShortcuts, AnItemInAMenuWithACommandKeyHasOneEntry) {
  const size_t before = MenuShortcutNames().size();
  {
    const ObjectRef menu = NewItem("Edit");
    const ObjectRef copy = NewItem("Copy", "EditCopy", "C");
    const ObjectRef cut = NewItem("Cut", "EditCut");
    // An item with a command key gets no entry while it sits in no menu.
    EXPECT_EQ(MenuShortcutNames().size(), before) << "not in a menu yet";
    Append(menu, copy);
    Append(menu, cut);
    // Cut has no command key yet, so Copy alone adds an entry, and its name shows the Ctrl that a
    // bare "C" implies.
    EXPECT_EQ(MenuShortcutNames().size(), before + 1);
    EXPECT_EQ(MenuShortcutNames().front(), "Ctrl+C");

    // A new command key rewrites Copy's entry in place: "Shift-C" gains the implied Ctrl and reads
    // "Ctrl+Shift+C", while the count stays at before + 1.
    RuntimeMenuItemCommandKeySetter(copy.get(), 0, Str("Shift-C").get());
    EXPECT_EQ(MenuShortcutNames().size(), before + 1) << "replaced, not added";
    EXPECT_EQ(MenuShortcutNames().front(), "Ctrl+Shift+C");
    RuntimeMenuItemCommandKeySetter(cut.get(), 0, Str("X").get());
    EXPECT_EQ(MenuShortcutNames().size(), before + 2);
    // A null command key takes Copy's entry out, leaving Cut's alone.
    RuntimeMenuItemCommandKeySetter(copy.get(), 0, nullptr);
    EXPECT_EQ(MenuShortcutNames().size(), before + 1) << "no command key, no entry";
    // Index 1 is Cut (Copy is index 0), so removing it drops the only entry left and the count
    // falls back to the baseline.
    RuntimeMenuItemRemoveIndex(menu.get(), 1);
    EXPECT_EQ(MenuShortcutNames().size(), before) << "out of the menu, out of the list";
    Append(menu, cut);
    EXPECT_EQ(MenuShortcutNames().size(), before + 1) << "back in";
  }
  // Leaving the scope releases all three items, including Cut, whose entry returned when it was
  // appended again.
  EXPECT_EQ(MenuShortcutNames().size(), before) << "gone with the items";
}

// Edit: Copy (Ctrl+C, served by the window), Save (Ctrl+S, served by nobody),
// Save As (Ctrl+Shift+S), Find (F10 as command key), Zoom (Option-Z).
struct Keys {
  ObjectRef bar = NewBar();
  ObjectRef edit = NewItem("Edit");
  ObjectRef copy = NewItem("Copy", "EditCopy", "C");
  // Save is expected to stay greyed: no handler for FileSave is added unless a test does so
  // itself, which is why its Ctrl+S is not consumed below.
  ObjectRef save = NewItem("Save", "FileSave", "S");
  ObjectRef saveAs = NewActionItem("Save As", "FileSaveAs", true);
  ObjectRef find = NewActionItem("Find", "EditFind", true);
  ObjectRef zoom = NewActionItem("Zoom", "ViewZoom", true);
  // The command keys are set after the items are appended, so each new key rewrites an entry the
  // item already has in the menu.
  Keys() {
    Append(bar, edit);
    for (const ObjectRef* i : {&copy, &save, &saveAs, &find, &zoom}) Append(edit, *i);
    RuntimeMenuItemCommandKeySetter(saveAs.get(), 0, Str("Shift-S").get());
    RuntimeMenuItemCommandKeySetter(find.get(), 0, Str("F10").get());
    RuntimeMenuItemCommandKeySetter(zoom.get(), 0, Str("Option-Z").get());
  }
};

TEST(MenuShortcuts, AKeyPressRunsTheCommandOfTheEnabledItemOfItsName) {
  InstallMenuLayer();
  struct Case {
    const char* what;
    uint32_t virtualKey;
    uint32_t modifiers;
    Log log;  // besides the update's events
    bool consumed;
  };
  const uint32_t ctrl = ui::kModifierControl, shift = ui::kModifierShift, alt = ui::kModifierAlt;
  const Case cases[] = {
      {"Ctrl+C", 'C', ctrl, {"window EditCopy -1"}, true},
      {"C alone is no shortcut", 'C', 0, {}, false},
      {"Ctrl+S with Save greyed does nothing", 'S', ctrl, {}, false},
      {"Ctrl+Shift+S is Save As", 'S', ctrl | shift, {"item Action Save As"}, true},
      {"Ctrl+F10 matches the command key F10", 0x79, ctrl, {"item Action Find"}, true},
      {"F10 alone does not", 0x79, 0, {}, false},
      {"Ctrl+Alt+Z matches Option-Z", 'Z', ctrl | alt, {"item Action Zoom"}, true},
      {"Ctrl+Z does not", 'Z', ctrl, {}, false},
  };
  // Each case builds its own world and items, so no handler, log line or enabled state from one
  // case reaches the next.
  for (const Case& c : cases) {
    MenuWorld world;
    Keys m;
    world.SetWindowMenuBar(m.bar);
    world.AddWindowHandler("EditCopy", true);
    MenuLog().clear();
    // A key counts as consumed only when it matches an enabled item's shortcut and a command ran;
    // a greyed match, as with Ctrl+S, is reported as not consumed.
    EXPECT_EQ(ui::MatchShortcut(c.virtualKey, c.modifiers, false), c.consumed) << c.what;
    Log commands;
    // The update that runs before matching logs lines with "EnableMenu"; dropping them leaves only
    // the commands, so Ctrl+C leaves just "window EditCopy -1".
    for (const std::string& line : MenuLog())
      if (line.find("EnableMenu") == std::string::npos) commands.push_back(line);
    EXPECT_EQ(commands, c.log) << c.what;
  }
}

// While a calculation runs, only a quit item's key is acted on at once.
TEST(MenuShortcuts, OnlyTheKeyOfAQuitItemQuits) {
  InstallMenuLayer();
  MenuWorld world;
  Keys m;
  const ObjectRef file = NewItem("File");
  // Exit is made with intrinsic::QuitMenuItem, and only its Ctrl+Q is expected to count as
  // quitting.
  const ObjectRef exit = NewItem("Exit", "FileQuit", "Q", intrinsic::QuitMenuItem);
  Append(m.bar, file);
  Append(file, exit);
  world.SetWindowMenuBar(m.bar);
  const uint32_t ctrl = ui::kModifierControl, shift = ui::kModifierShift;
  const struct {
    const char* what;
    uint32_t virtualKey, modifiers;
    bool quits;
  } cases[] = {
      {"Ctrl+Q, the quit item's", 'Q', ctrl, true},
      {"Ctrl+C, Copy's", 'C', ctrl, false},
      {"Ctrl+Shift+S, Save As's", 'S', ctrl | shift, false},
      {"Q alone", 'Q', 0, false},
      {"Ctrl+Shift+Q", 'Q', ctrl | shift, false},
  };
  MenuLog().clear();
  // Ctrl+Shift+Q carries a modifier the quit item's key lacks, so it is not the quit key either.
  for (const auto& c : cases) EXPECT_EQ(ui::ShortcutQuits(c.virtualKey, c.modifiers), c.quits) << c.what;
  EXPECT_TRUE(MenuLog().empty()) << "asking runs no command and updates no menu";
}

TEST(MenuShortcuts, TheMenusAreUpdatedBeforeTheShortcutActs) {
  InstallMenuLayer();
  MenuWorld world;
  Keys m;
  world.SetWindowMenuBar(m.bar);
  // Save is served only when the window's EnableMenuItems enables it.
  bool saveAllowed = false;
  // Runs inside the window's EnableMenuItems, so Save is enabled only while saveAllowed is true at
  // the time of the update.
  test::g_onWindowEnableMenuItems = [&] {
    if (saveAllowed) RuntimeEnableMenu(m.save.get());
  };
  world.AddApplicationHandler("FileSave", false);  // auto-enables Save...
  world.pane()->serves.insert("FileSave");         // ...and the control serves it
  // With auto-enable off, the application handler added above no longer enables Save, so the
  // window's hook alone decides.
  RuntimeMenuItemAutoEnableSetter(m.save.get(), 0, false);
  EXPECT_FALSE(ui::MatchShortcut('S', ui::kModifierControl, false));
  saveAllowed = true;
  MenuLog().clear();
  // Now the update enables Save, and the shortcut reaches the focused pane, whose serves set holds
  // FileSave; the pane answers true, so its log line is the last one.
  EXPECT_TRUE(ui::MatchShortcut('S', ui::kModifierControl, false));
  EXPECT_EQ(MenuLog().back(), "control command FileSave");
}

TEST(MenuShortcuts, AnItemClosedByTheUpdateDoesNotAct) {
  InstallMenuLayer();
  MenuWorld world;
  Keys m;
  world.SetWindowMenuBar(m.bar);
  // The update closes Save As, so the key it would have matched finds no item and its Action never
  // runs.
  test::g_onWindowEnableMenuItems = [&] { RuntimeCloseMenuItem(m.saveAs.get()); };
  MenuLog().clear();
  EXPECT_FALSE(ui::MatchShortcut('S', ui::kModifierControl | ui::kModifierShift, false));
  for (const std::string& line : MenuLog()) EXPECT_NE(line, "item Action Save As");
}

}  // namespace
}  // namespace ql::menus
