// The pane of a PushButton: a "BUTTON" that fires Action when clicked,
// pushed, or reached by its shortcut, Return (Default) or Escape (Cancel).
#pragma once

#include "controls/common/standard_pane.h"

namespace ql::ui {

// The kind's record (push_button.h): only the pane's source reads its fields.
struct PushButtonObject;

class ButtonPane : public StandardPane {
 public:
  static void Create(PushButtonObject* button);
  // The window text and the caption's shortcut.
  void SetCaption(RuntimeString* caption);
  // The default-button frame: on the window's default button, except while
  // another push button has the focus, which then shows it.
  void ShowDefaultFrame();

  bool Notice(ControlNotice& notice) override;
  bool TakesFocus() const override { return true; }
  bool IsPushButton() const override { return true; }
  bool IsDefaultButton() const override;
  bool IsCancelButton() const override;
  // A click when the button is enabled; nothing otherwise.
  void Push() override;
  bool ActionRunning() const override { return actionRunning_; }
  // Focuses and pushes the button.
  bool ShortcutAction() override;
  void GotFocus() override;
  void LostFocus() override;

 private:
  ~ButtonPane() override = default;
  PushButtonObject* Button() const;
  // Action, unless it is running already: a press that reaches the button
  // meanwhile (a BM_CLICK sent by another program) is ignored.
  void DeliverAction();
  void RegisterShortcut(RuntimeString* caption);
  // Every push button of the window shows its frame anew.
  void UpdateFramesOfWindow();

  bool actionRunning_ = false;
};

}  // namespace ql::ui
