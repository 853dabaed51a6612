// Class GroupBox: a captioned frame whose pane contains the controls
// created inside it; they move, hide and disable with it.
// Here: what the class's object and its pane share (the record, the cast,
// the events and the functions both call), so the pane needs no more.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "controls/common/font_record.h"
#include "ui/control_object.h"

namespace ql::ui {

struct GroupBoxObject {
  ControlObject control;
  FontRecordStylesFirst font;  // TextFont, Bold, Italic, Underline, TextSize
  RuntimeString* caption;      // Caption, one reference
};

#if defined(__i386__)
static_assert(offsetof(GroupBoxObject, font) == 104 && offsetof(GroupBoxObject, caption) == 116);
static_assert(sizeof(GroupBoxObject) == 120);
#endif

inline GroupBoxObject* AsGroupBox(RuntimeObject* o) { return reinterpret_cast<GroupBoxObject*>(o); }

enum class GroupBoxEvent : int32_t {
  MouseDown = 7,  // (X, Y As Integer) As Boolean
  MouseDrag = 8,  // (X, Y As Integer)
  MouseUp = 9,    // (X, Y As Integer)
};

}  // namespace ql::ui
