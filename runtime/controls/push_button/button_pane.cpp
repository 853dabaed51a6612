/*
 * Ties a PushButton record to a native "BUTTON" window and turns its clicks, Push calls and
 * shortcuts into the button's action. Create builds the window with the caption and font, installs
 * the pane with the button's mouse and focus event slots, registers the caption's shortcut and
 * sets the default frame. Every click path ends in DeliverAction, which uses actionRunning_ so a
 * press that arrives while Action runs is dropped. Each focus change walks all panes of the root,
 * and every push button recomputes its frame from the new focus.
 */
#include "controls/push_button/button_pane.h"

#include "controls/common/caption_shortcut.h"
#include "controls/push_button/button_record.h"
#include "controls/push_button/native_push_button.h"
#include "ui/control_panes.h"
#include "ui/events.h"
#include "ui/view_window.h"

namespace ql::ui {
namespace {

const ControlEventSlots kButtonSlots{
    .mouseDown = static_cast<int32_t>(PushButtonEvent::MouseDown),
    .mouseUp = static_cast<int32_t>(PushButtonEvent::MouseUp),
    .gotFocus = static_cast<int32_t>(PushButtonEvent::GotFocus),
    .lostFocus = static_cast<int32_t>(PushButtonEvent::LostFocus),
};

}  // namespace

void ButtonPane::Create(PushButtonObject* button) {
  RuntimeObject* control = &button->control.header;
  auto* pane = new ButtonPane;
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), button->control.bounds,
                         PaneWindowSpec{.className = "BUTTON", .text = button->caption, .style = 0});
  pane->UseFont(ChoiceOf(button->font));
  InstallControlPane(control, pane, &kButtonSlots);
  pane->RegisterShortcut(button->caption);
  pane->ShowDefaultFrame();
}

PushButtonObject* ButtonPane::Button() const { return Control() ? AsPushButton(Control()) : nullptr; }

void ButtonPane::SetCaption(RuntimeString* caption) {
  if (NativeHandle()) native::SetText(NativeHandle(), caption);
  RegisterShortcut(caption);
}

void ButtonPane::RegisterShortcut(RuntimeString* caption) {
  String name = CaptionShortcutName(caption);
  if (name.empty())
    RemoveShortcut(this, ShortcutKind::PushButton);
  else
    EnterControlShortcut(this, ShortcutKind::PushButton, name.get());
}

bool ButtonPane::IsDefaultButton() const {
  PushButtonObject* b = Button();
  return b && b->isDefault;
}

bool ButtonPane::IsCancelButton() const {
  PushButtonObject* b = Button();
  return b && b->isCancel;
}

void ButtonPane::ShowDefaultFrame() {
  if (!NativeHandle()) return;
  Pane* focus = Root() ? Root()->FocusPane() : nullptr;
  const bool anotherButtonFocused = focus && focus != this && focus->IsPushButton();
  // The focused button always gets the frame. The default button gets it unless another push
  // button has the focus: with focus on a text field the default button is framed, and with focus
  // on a second button it is not.
  const bool frame = focus == this || (IsDefaultButton() && !anotherButtonFocused);
  // The style is changed only when it differs, so most focus changes send no BM_SETSTYLE.
  if (native::HasDefaultButtonFrame(NativeHandle()) != frame) native::SetDefaultButtonFrame(NativeHandle(), frame);
}

void ButtonPane::UpdateFramesOfWindow() {
  if (!Root()) return;
  for (size_t i = 0; i < Root()->PaneCount(); ++i) {
    Pane* p = Root()->PaneAt(i);
    if (p->IsPushButton()) static_cast<ButtonPane*>(p)->ShowDefaultFrame();
  }
}

void ButtonPane::DeliverAction() {
  PushButtonObject* b = Button();
  // Without a record there is nothing to notify; while actionRunning_ is set, a nested click from
  // inside Action returns here.
  if (!b || actionRunning_) return;
  PaneLock lock(this);
  // The flag is set only after the guard above and cleared once the action returns.
  actionRunning_ = true;
  DeliverButtonAction(b);
  actionRunning_ = false;
}

bool ButtonPane::Notice(ControlNotice& notice) {
  // Only Clicked notices are handled here; every other kind goes to the base pane.
  if (notice.kind != NoticeKind::Clicked) return StandardPane::Notice(notice);
  DeliverAction();
  return true;
}

void ButtonPane::Push() {
  if (Enabled()) DeliverAction();
}

bool ButtonPane::ShortcutAction() {
  // A disabled or hidden button returns false, so the shortcut is not taken by it.
  if (!Enabled() || !Showing()) return false;
  // Focus moves before the push, so the frames are updated before Action runs.
  if (Root()) Root()->SetFocusPane(this);
  Push();
  return true;
}

void ButtonPane::GotFocus() {
  // The focused button takes the frame, so every button's frame is recomputed on each gain or loss
  // of focus.
  UpdateFramesOfWindow();
  StandardPane::GotFocus();
}

void ButtonPane::LostFocus() {
  UpdateFramesOfWindow();
  StandardPane::LostFocus();
}

}  // namespace ql::ui
