// The design-time values of the main window and its controls, as the
// window's code applies them (one mass-property call per object).
#pragma once

#include "design.h"

namespace titrix::window1 {

using namespace design;

namespace WP = WindowProperty;

// The window itself.
constexpr auto kWindow1 = DesignValues(
    Text(WP::Title, "Titrix"), Int(WP::Width, 292), Int(WP::Height, 311),
    Int(WP::Placement, 2), Bool(WP::Visible, true), Bool(WP::MenuBarVisible, true),
    Bool(WP::CloseBox, true), Bool(WP::ZoomIcon, true), Int(WP::MinWidth, 64),
    Int(WP::MinHeight, 64), Int(WP::MaxWidth, 32000), Int(WP::MaxHeight, 32000),
    Color(WP::BackColor, 0xFFFFFF), Bool(WP::HasBackColor, false));

// Solutions (page 1) and Dilutions (page 2) of TabPanel1.
constexpr int32_t kSolutions = 1, kDilutions = 2;

// Each control's values, named like the control (values::conc), from its
// row in window1_controls.def.
namespace values {
#define TITRIX_DESIGN_ARGS(...) __VA_ARGS__
#define TITRIX_WINDOW1_CONTROL(name, Class, Helper, args, ...) \
  constexpr auto name = Helper(#name, TITRIX_DESIGN_ARGS args);
#include "window1_controls.def"
#undef TITRIX_DESIGN_ARGS
}  // namespace values

}  // namespace titrix::window1
