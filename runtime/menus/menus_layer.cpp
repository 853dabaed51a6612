#include "menus/menus_layer.h"

#include "menus/menu_bars.h"
#include "menus/menu_dispatch.h"
#include "startup/application/application.h"
#include "ui/menu_hooks.h"

namespace ql::menus {

void InstallMenuLayer() {
  ui::MenuHooks hooks;
  hooks.menuCommand = MenuCommand;
  hooks.updateMenus = UpdateMenus;
  hooks.menuShortcut = MenuShortcut;
  hooks.shortcutQuits = ShortcutQuits;
  hooks.attachMenuBar = AttachMenuBar;
  hooks.applyMenuBarVisibility = ApplyMenuBarVisibility;
  hooks.windowMenuBar = WindowMenuBar;
  hooks.setWindowMenuBar = PutWindowMenuBar;
  ui::InstallMenuHooks(hooks);

  ApplicationHooks application = CurrentApplicationHooks();
  application.menuBar = ApplicationMenuBar;
  application.setMenuBar = PutApplicationMenuBar;
  InstallApplicationHooks(application);
}

}  // namespace ql::menus
