// The design-time values of the help window and its controls.
#pragma once

#include "design.h"
#include "titrix_config.h"

namespace titrix::window3 {

using namespace design;
namespace WP = WindowProperty;

constexpr auto kWindow3 = DesignValues(
    Text(WP::Title, "Titrix Help"), Int(WP::Width, 232), Int(WP::Height, 358), Int(WP::Placement, 2),
    Bool(WP::Visible, true), Bool(WP::MenuBarVisible, true), Bool(WP::CloseBox, true), Bool(WP::ZoomIcon, true),
    Bool(WP::HasBackColor, true), Color(WP::BackColor, kWhite), Int(WP::MinWidth, 64), Int(WP::MinHeight, 64),
    Int(WP::MaxWidth, 32000), Int(WP::MaxHeight, 32000));

template <size_t N, size_t T>
consteval auto HelpText(const char (&name)[N], Bounds b, const char (&text)[T]) {
  namespace P = StaticTextProperty;
  return DesignValues(InWindow(name, b), SystemFont(P::TextFont, P::TextSize), Text(P::Text, text),
                      Bool(P::MultiLine, true), Enabled());
}

// A dividing line on the window.
template <size_t N>
consteval auto Divider(const char (&name)[N], Bounds b) {
  return DesignValues(InWindow(name, b), Enabled());
}

// An address shown as a link: blue and underlined.
template <size_t N, size_t T>
consteval auto Address(const char (&name)[N], Bounds b, const char (&text)[T]) {
  namespace P = StaticTextProperty;
  return DesignValues(InWindow(name, b), SystemFont(P::TextFont, P::TextSize), Text(P::Text, text),
                      Color(P::TextColor, kBlue), Bool(P::Underline, true), Enabled());
}

// Each control's values, named like the control (values::StaticText4), from
// its row in window3_controls.def.
namespace values {
#define TITRIX_DESIGN_ARGS(...) __VA_ARGS__
#define TITRIX_WINDOW3_CONTROL(name, Class, Helper, args, ...) \
  constexpr auto name = Helper(#name, TITRIX_DESIGN_ARGS args);
#include "window3_controls.def"
#undef TITRIX_DESIGN_ARGS
}  // namespace values

}  // namespace titrix::window3
