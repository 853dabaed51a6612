// The pane of a GroupBox: a "BUTTON" of style BS_GROUPBOX that contains the
// panes created inside its rectangle.
#pragma once

#include "controls/common/standard_pane.h"

namespace ql::ui {

// The kind's record (group_box.h): only the pane's source reads its fields.
struct GroupBoxObject;

class GroupPane : public StandardPane {
 public:
  static void Create(GroupBoxObject* group);
  void SetCaption(RuntimeString* caption);

  bool IsContainer() const override { return true; }
  bool ClaimsChild(const Rect16& bounds, uint32_t style) const override;

 private:
  ~GroupPane() override = default;
};

}  // namespace ql::ui
