/*
 * Turns a MessageDialog record into one call to the system's MessageBox, and turns the answer back
 * into a runtime button number. ShowNativeDialog builds the style from the icon, button and
 * default-button bits and joins message and explanation into one text. It then calls a test
 * observer if one is set, or CallNativeMessageBox if not. Every out-of-range input is reported
 * through ReportAssertion with source "MessageDialog" and given a neutral result rather than
 * stopping.
 */
#include "controls/message_box/message_dialog.h"

#include <stdio.h>
#include <string.h>

#include <atomic>

#include "core/assertion.h"
#include "core/lineends.h"
#include "ui/window_messages.h"

namespace ql::ui {
namespace {

// MessageBox style bits and answers.
enum : uint32_t {
  kOk = 0x0,
  kOkCancel = 0x1,
  kYesNoCancel = 0x3,
  kYesNo = 0x4,
  kIconStop = 0x10,
  kIconQuestion = 0x20,
  kIconCaution = 0x30,
  kIconInformation = 0x40,
  kDefaultSecond = 0x100,
  kDefaultThird = 0x200,
};
enum : int32_t { kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7 };

// Atomic so a test can swap the observer while another thread shows a box; exchange hands back the
// old one so it can be put back.
std::atomic<NativeBoxObserver> g_observer{nullptr};

uint32_t IconBits(int32_t icon) {
  switch (icon) {
    case static_cast<int32_t>(DialogIcon::Information):
      return kIconInformation;
    case static_cast<int32_t>(DialogIcon::Caution):
      return kIconCaution;
    case static_cast<int32_t>(DialogIcon::Stop):
      return kIconStop;
    case static_cast<int32_t>(DialogIcon::Question):
      return kIconQuestion;
    case static_cast<int32_t>(DialogIcon::None):
      return 0;
  }
  ReportAssertion("MessageDialog", __LINE__, "0", "The MessageDialog's Icon was invalid");
  return 0;
}

uint32_t ButtonBits(const MessageDialog& dialog) {
  // The alternate button turns the box into Yes/No, with or without Cancel; without it the box is
  // OK or OK/Cancel.
  if (dialog.alternateVisible) return dialog.cancelVisible ? kYesNoCancel : kYesNo;
  return dialog.cancelVisible ? kOkCancel : kOk;
}

uint32_t DefaultButtonBits(int32_t button) {
  // The valid range is -1 through kAlternateButton (3); -1, kActionButton and kNoSpecialButton all
  // add no bits, leaving the first button as the default.
  if (button < -1 || button > kAlternateButton) {
    ReportAssertion("MessageDialog", __LINE__, "0",
                    "The MessageDialog's default button behavior was assigned to an invalid button index");
    return 0;
  }
  // The cancel button sets the second-button default bit, and the alternate button sets the third.
  if (button == kCancelButton) return kDefaultSecond;
  if (button == kAlternateButton) return kDefaultThird;
  return 0;
}

}  // namespace

void SplitMessageText(RuntimeString* text, String* message, String* explanation) {
  const char* bytes = StringText(text);
  const int32_t length = StringLength(text);
  const uint32_t encoding = StringEncoding(text);
  // Wide text has its line ends as 16-bit units; everything else as bytes.
  const bool wide = IsWideEncoding(encoding);
  const int32_t unit = wide ? 2 : 1;
  // For wide text `i` stays a byte offset, so i/2 is the 16-bit unit index; byte 6 reads unit 3.
  auto at = [&](int32_t i) { return wide ? static_cast<int32_t>(WideUnitAt(bytes, i / 2)) : bytes[i]; };
  int32_t p = 0;
  while (p + 2 * unit <= length && !(at(p) == '\r' && at(p + unit) == '\n')) p += unit;
  // A pair at p = 0 or no pair at all fails this test, so the whole text stays the message;
  // "Hi\r\nThere" gives "Hi" and "There".
  if (p > 0 && p + 2 * unit <= length) {
    *message = NewStringWithText(bytes, p, encoding);
    *explanation = NewStringWithText(bytes + p + 2 * unit, length - p - 2 * unit, encoding);
    return;
  }
  *message = String::Retain(text);  // no line end, or one at the very start
  *explanation = String();
}

uint32_t NativeDialogStyle(const MessageDialog& dialog) {
  return IconBits(dialog.icon) | ButtonBits(dialog) | DefaultButtonBits(dialog.defaultButton);
}

String NativeDialogText(const MessageDialog& dialog) {
  // A nil or empty explanation adds no line ends, so a one-part message is shown as it is.
  if (dialog.explanation.empty()) return dialog.message;
  RuntimeString* lineEnd = LineEndString(LineEnd::Windows);
  String text = ConcatStrings(dialog.message.get(), lineEnd);
  text = ConcatStrings(text.get(), lineEnd);
  return ConcatStrings(text.get(), dialog.explanation.get());
}

int32_t ButtonOfAnswer(int32_t answer) {
  switch (answer) {
    case kIdOk:
    case kIdYes:
      return kActionButton;
    case kIdCancel:
      return kCancelButton;
    case kIdNo:
      return kAlternateButton;
  }
  // 48 bytes hold the fixed words plus any 32-bit number, and snprintf truncates beyond that.
  char message[48];
  snprintf(message, sizeof message, "Unknown button pressed: (%d)", static_cast<int>(answer));
  ReportAssertion("MessageDialog", __LINE__, "0", message);
  return 255;
}

NativeBoxObserver SetNativeBoxObserver(NativeBoxObserver observer) { return g_observer.exchange(observer); }

int32_t ShowNativeDialog(MessageDialog& dialog, void* owner) {
  // Ends any mouse tracking first, since the modal box takes over input.
  CancelMouseTracking();
  // The computed style is kept on the record, which is why the record is passed as non-const.
  dialog.win32Flags = NativeDialogStyle(dialog);
  String text = NativeDialogText(dialog);
  const NativeBoxCall call{owner, text.get(), dialog.title.get(), dialog.win32Flags};
  NativeBoxObserver observer = g_observer.load();
  // A set observer replaces the system box completely, and both answers go through the same
  // mapping.
  return ButtonOfAnswer(observer ? observer(call) : CallNativeMessageBox(call));
}

}  // namespace ql::ui
