// The Listbox's column count rule, shared by the class and its pane.
#include "controls/list_box/list_record.h"

namespace ql::ui {

int32_t ClampedColumnCount(int32_t count) {
  if (count == 0) return 1;
  return static_cast<uint32_t>(count) > static_cast<uint32_t>(kMaxListColumns) ? kMaxListColumns : count;
}

}  // namespace ql::ui
