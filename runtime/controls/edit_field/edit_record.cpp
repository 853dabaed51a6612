// An EditField's window style, masked text and text limit, shared by the class and its pane.
#include "controls/edit_field/edit_record.h"

#include <vector>

#include "ui/system_values.h"

namespace ql::ui {
namespace {

constexpr uint32_t kAutoHScroll = kEditAutoHorizontalScroll;
constexpr uint32_t kMultiLineNoHide = kEditMultiLine | kEditNoHideSelection;
constexpr uint32_t kMultiLineVScroll = kStyleVerticalScroll | kEditNoHideSelection | kEditAutoVerticalScroll | kEditMultiLine;
constexpr uint32_t kHScroll = kStyleHorizontalScroll | kEditAutoHorizontalScroll;

}  // namespace

EditWindowStyle EditStyleOf(const EditFieldObject& f) {
  uint32_t style = kAutoHScroll;
  if (f.multiLine) {
    style = f.scrollBarVertical ? kMultiLineVScroll : kMultiLineNoHide;
    if (f.scrollBarHorizontal) style |= kHScroll;
  }
  return EditWindowStyle{style, f.border ? kExClientEdge : 0u};
}

String MaskedText(RuntimeString* text) {
  // Per UTF-16 unit, as the control counts positions.
  String wide = ConvertToUTF16(text);
  const int32_t count = wide.length() / 2;
  std::vector<char> out(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const char16_t unit = WideUnitAt(wide.text(), i);
    out[static_cast<size_t>(i)] = unit > 31 ? '*' : static_cast<char>(unit);
  }
  return NewStringFromBytes(out.data(), count, QL_ENCODING_UTF8);
}

int32_t EffectiveTextLimit(int32_t limitText) { return limitText == 0 ? 1000000 : limitText; }

}  // namespace ql::ui
