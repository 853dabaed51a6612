// The POSIX stand-in for pop-up menus: the combo box's rows and selection;
// picking a row notifies CBN_SELCHANGE.
#pragma once

#include <stdint.h>

#include <set>
#include <string>
#include <vector>

#include "controls/popup_menu/native_popup_menu.h"

namespace ql::ui::fake {

struct FakeCombo {
  std::vector<std::string> rows;
  int32_t selection = -1;
  int32_t droppedWidth = 0;
  bool dropped = false;  // the drop-down list shows
};

FakeCombo& ComboOf(native::Handle combo);
void PickRow(native::Handle combo, int32_t row);

}  // namespace ql::ui::fake
