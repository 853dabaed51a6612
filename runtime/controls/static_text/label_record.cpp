// The disabled label's colour, shared by the class and its pane.
#include "controls/static_text/label_record.h"

namespace ql::ui {
namespace {

uint32_t LightenChannel(uint32_t channel8) {
  const uint32_t channel16 = channel8 * 257;
  return ((channel16 + 0x18000) / 4) >> 8;
}

}  // namespace

uint32_t DisabledTextColor(uint32_t rgb) {
  return LightenChannel((rgb >> 16) & 0xFF) << 16 | LightenChannel((rgb >> 8) & 0xFF) << 8 |
         LightenChannel(rgb & 0xFF);
}

}  // namespace ql::ui
