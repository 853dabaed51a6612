// A control notice as one line of text ("Clicked", "KeyPressed 46",
// "ListTextRequested 3,1"), so that the POSIX stand-in's and the Win32
// decoding's tables expect the same notices in the same words.
#pragma once

#include <stdio.h>

#include <string>

#include "ui/control_notice.h"

namespace ql::test {

// Each kind gives its name, and kinds that carry data append their fields after a space; a kind
// not in the switch stays "?" with no fields.
inline std::string NoticeText(const ui::ControlNotice& n) {
  // snprintf is given sizeof fields, so any longer text is truncated instead of written past the
  // buffer.
  char fields[64] = "";
  const char* name = "?";
  switch (n.kind) {
    case ui::NoticeKind::Clicked: name = "Clicked"; break;
    case ui::NoticeKind::SelectionChanged: name = "SelectionChanged"; break;
    case ui::NoticeKind::TextChanged: name = "TextChanged"; break;
    case ui::NoticeKind::FocusTaken: name = "FocusTaken"; break;
    case ui::NoticeKind::CharacterTyped:
      name = "CharacterTyped";
      // Written as at least four upper-case hex digits, as in "CharacterTyped U+002E" for a full
      // stop.
      snprintf(fields, sizeof fields, " U+%04X", static_cast<unsigned>(n.character));
      break;
    case ui::NoticeKind::KeyPressed:
      name = "KeyPressed";
      snprintf(fields, sizeof fields, " %u", static_cast<unsigned>(n.virtualKey));
      break;
    case ui::NoticeKind::Paste: name = "Paste"; break;
    case ui::NoticeKind::ContentAsked: name = "ContentAsked"; break;
    case ui::NoticeKind::ListTextRequested:
      name = "ListTextRequested";
      snprintf(fields, sizeof fields, " %d,%d", static_cast<int>(n.row), static_cast<int>(n.column));
      break;
    case ui::NoticeKind::ListRowSelection:
      name = "ListRowSelection";
      // Prints the row, then on or off, as in "ListRowSelection 3 on".
      snprintf(fields, sizeof fields, " %d %s", static_cast<int>(n.row), n.selected ? "on" : "off");
      break;
    case ui::NoticeKind::DrawItem:
      name = "DrawItem";
      // Prints the corners as left,top then right,bottom, as in "DrawItem 2 (0,16)-(100,32)".
      snprintf(fields, sizeof fields, " %d (%d,%d)-(%d,%d)", static_cast<int>(n.row), n.box.left, n.box.top, n.box.right,
               n.box.bottom);
      break;
    case ui::NoticeKind::Scrolled:
      name = "Scrolled";
      // Prints v or h for the direction, then the scroll code and the position, as in "Scrolled v
      // 1 16".
      snprintf(fields, sizeof fields, " %s %u %d", n.vertical ? "v" : "h", static_cast<unsigned>(n.scrollCode),
               static_cast<int>(n.position));
      break;
  }
  return name + std::string(fields);
}

}  // namespace ql::test
