/*
 * Draws a StaticText itself in a "QL_Pane" window from copies of the record's text, font,
 * alignment, colour and multi-line flag. Create makes the window with the text, installs the pane
 * with the label's mouse slots, then takes the appearance once; since the pane has no font yet,
 * that first call always builds one. Later changes call TakeAppearance, which compares each copy
 * with the record, updates only what differs and then invalidates. Paint reads only the copies,
 * and the label's shortcut fires AcceleratorKey.
 */
#include "controls/static_text/label_pane.h"

#include "controls/common/caption_shortcut.h"
#include "controls/common/native_controls.h"
#include "controls/common/standard_pane.h"
#include "controls/static_text/label_record.h"
#include "ui/control_panes.h"
#include "ui/events.h"

namespace ql::ui {
namespace {

const ControlEventSlots kLabelSlots{
    .mouseDown = static_cast<int32_t>(StaticTextEvent::MouseDown),
    .mouseDrag = static_cast<int32_t>(StaticTextEvent::MouseDrag),
    .mouseUp = static_cast<int32_t>(StaticTextEvent::MouseUp),
};

// Texts and font faces count as equal only when CompareBinary returns 0.
bool SameText(RuntimeString* a, RuntimeString* b) { return CompareBinary(a, b) == 0; }

}  // namespace

void LabelPane::Create(StaticTextObject* label) {
  RuntimeObject* control = &label->control.header;
  auto* pane = new LabelPane;
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), label->control.bounds,
                         PaneWindowSpec{.className = "QL_Pane", .text = label->text});
  InstallControlPane(control, pane, &kLabelSlots);
  pane->TakeAppearance(*label);
}

void LabelPane::TakeAppearance(const StaticTextObject& label) {
  const bool newText = !SameText(text_.get(), label.text);
  const bool newFont = !SameText(face_.get(), label.font.textFont) || size_ != label.font.textSize ||
                       bold_ != (label.font.bold != 0) || italic_ != (label.font.italic != 0) ||
                       underline_ != (label.font.underline != 0) || !Font();
  const bool changed = newText || newFont || align_ != label.textAlign ||
                       colour_ != static_cast<uint32_t>(label.textColor) || multiLine_ != (label.multiLine != 0);
  // With no change there is no invalidation, so repeated setters with equal values cause no
  // repaint.
  if (!changed) return;
  if (newText) {
    text_ = String::Retain(label.text);
    // The window text follows the label, and the shortcut is registered again only when the text
    // changes.
    if (NativeHandle()) native::SetText(NativeHandle(), text_.get());
    RegisterShortcut();
  }
  if (newFont) {
    face_ = String::Retain(label.font.textFont);
    size_ = label.font.textSize;
    bold_ = label.font.bold;
    italic_ = label.font.italic;
    underline_ = label.font.underline;
    UseControlFont(this, FontChoice{face_.get(), size_, bold_, italic_, underline_});
  }
  align_ = label.textAlign;
  colour_ = static_cast<uint32_t>(label.textColor);
  multiLine_ = label.multiLine;
  // The whole pane is invalidated with erasing, so the next Paint fills the background again.
  if (NativeHandle()) native::Invalidate(NativeHandle(), nullptr, true);
}

void LabelPane::RegisterShortcut() {
  String name = CaptionShortcutName(text_.get());
  if (name.empty())
    RemoveShortcut(this, ShortcutKind::StaticText);
  else
    EnterControlShortcut(this, ShortcutKind::StaticText, name.get());
}

void LabelPane::Paint(const PaintContext& context) {
  FillPaneBackground(this, context.deviceContext);
  // The background is filled even when the label is not showing; only the text is skipped.
  if (!Showing()) return;
  const Rect16 b = Bounds();
  native::LabelText label;
  label.text = text_.get();
  label.font = Font();
  // A disabled label is drawn in DisabledTextColor of its colour: black, 0x000000, becomes
  // 0x606060.
  label.colourRef = ColourRefOf(Enabled() ? colour_ : DisabledTextColor(colour_));
  // The box is in pane coordinates, built from the bounds' height and width: bounds from 10,20 to
  // 30,120 give a height of 20 and a width of 100.
  label.box = Rect16{0, 0, static_cast<int16_t>(b.bottom - b.top), static_cast<int16_t>(b.right - b.left)};
  label.align = align_;
  label.multiLine = multiLine_;
  native::DrawLabelText(context.deviceContext, label);
}

bool LabelPane::ShortcutAction() {
  if (!Enabled()) return false;
  PaneLock lock(this);
  // Returns whether FireEvent reports the event handled; a disabled label returns false above
  // without firing.
  return FireEvent(Control(), static_cast<int32_t>(StaticTextEvent::AcceleratorKey));
}

}  // namespace ql::ui
