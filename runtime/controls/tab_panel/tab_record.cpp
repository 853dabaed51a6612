// The tab panel's Facing style and page clamp, shared by the class and its pane.
#include "controls/tab_panel/tab_record.h"

#include "ui/system_values.h"

namespace ql::ui {

uint32_t TabStyleOfFacing(int32_t facing) {
  switch (facing) {
    case 1:
      return kTabsBottom;
    case 2:
      return kTabsVertical | kTabsRight;
    case 3:
      return kTabsVertical;
  }
  return 0;
}

int32_t ClampedPage(int32_t value, int32_t panelCount) {
  return static_cast<uint32_t>(value) >= static_cast<uint32_t>(panelCount) ? panelCount - 1 : value;
}

}  // namespace ql::ui
