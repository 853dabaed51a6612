// The POSIX stand-in for tab panels: the tab control's captions and selection;
// picking a tab notifies TCN_SELCHANGE.
#pragma once

#include <stdint.h>

#include <set>
#include <string>
#include <vector>

#include "controls/tab_panel/native_tab_panel.h"

namespace ql::ui::fake {

struct FakeTabs {
  std::vector<std::string> captions;
  int32_t selection = -1;
};

FakeTabs& TabsOf(native::Handle tabs);
void PickTab(native::Handle tabs, int32_t tab);

}  // namespace ql::ui::fake
