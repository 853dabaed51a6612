/*
 * Tests the message-dialog layer: SplitMessageText divides text at its first CR LF into a message
 * and an explanation, NativeDialogStyle turns the icon, visible buttons and default button into
 * style bits, and ButtonOfAnswer maps native answers back to button indexes. ShowNativeDialog is
 * checked through RecordBox, installed with SetNativeBoxObserver, which records the owner, joined
 * text, caption and style instead of showing a box; each test that installs it restores the
 * previous observer at its end. The same recorder then checks RuntimeMsgBox, the runtime's own
 * messages after InstallRuntimeMessageBox, and URL opening. On non-Windows builds it also checks
 * that a box ends a window's mouse tracking.
 */
#include "controls/message_box/message_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/object.h"
#include "platform/message_box.h"
#include "platform/url.h"
#include "quillon/entrypoints/controls.h"
#include "startup/application/main_loop.h"
#include "support/assertion_recorder.h"
#include "ui/view_window.h"
#include "ui/window_layer.h"
#include "ui/window_messages.h"
#include "ui_world.h"
#if !defined(_WIN32)
#include "ui/posix/fake_windows.h"
#endif

namespace ql::ui {
namespace {

// Copies length() bytes from text(), so the copy covers exactly the string's length.
std::string Text(const String& s) { return std::string(s.text(), static_cast<size_t>(s.length())); }
String Make(const std::string& s) {
  // Builds test strings as UTF-8 bytes with an explicit length, so an empty std::string gives an
  // empty runtime String.
  return NewStringFromBytes(s.data(), static_cast<int32_t>(s.size()), QL_ENCODING_UTF8);
}

TEST(MessageDialog, TheTextSplitsAtItsFirstLineEndUnlessItStartsWithOne) {
  struct Case {
    std::string text, message, explanation;
  } const cases[] = {
      {"No line break", "No line break", ""},
      {"First\r\nSecond", "First", "Second"},
      {"First\r\nSecond\r\nThird", "First", "Second\r\nThird"},
      {"\r\nStarts with one", "\r\nStarts with one", ""},  // not split
      {"\r\nFirst\r\nSecond", "\r\nFirst\r\nSecond", ""},  // only the first line end counts
      {"Lone\nfeed", "Lone\nfeed", ""},
      {"Lone\rreturn", "Lone\rreturn", ""},
      {"Ends\r\n", "Ends", ""},
      {"", "", ""},
  };
  // Each case splits into fresh outputs. The CR LF at the split point is dropped, so "Ends\r\n"
  // gives "Ends" and an empty explanation. A lone CR or LF never splits.
  for (const Case& c : cases) {
    String message, explanation;
    String text = Make(c.text);
    SplitMessageText(text.get(), &message, &explanation);
    EXPECT_EQ(Text(message), c.message) << c.text;
    EXPECT_EQ(Text(explanation), c.explanation) << c.text;
  }
}

TEST(MessageDialog, WideTextSplitsAtItsLineEndUnits) {
  const char16_t units[] = u"A\r\nB";
  // Four UTF-16 units, A, CR, LF and B; the halves are read back with WideUnitAt because their
  // text stays in wide units.
  String text = NewStringFromWide(units, 4);
  String message, explanation;
  SplitMessageText(text.get(), &message, &explanation);
  ASSERT_EQ(message.length(), 2);
  EXPECT_EQ(WideUnitAt(message.text(), 0), u'A');
  ASSERT_EQ(explanation.length(), 2);
  EXPECT_EQ(WideUnitAt(explanation.text(), 0), u'B');
}

TEST(MessageDialog, StyleBitsFollowIconButtonsAndDefault) {
  struct Case {
    int32_t icon;
    bool cancel, alternate;
    int8_t defaultButton;
    uint32_t style;
  } const cases[] = {
      {0, false, false, 1, 0x40},     // MsgBox: information, OK
      {1, false, false, 1, 0x30},
      {2, false, false, 1, 0x10},
      {3, false, false, 1, 0x20},
      {-1, false, false, 1, 0x0},
      {0, true, false, 1, 0x41},      // OK, Cancel
      {0, false, true, 1, 0x44},      // Yes, No
      {0, true, true, 1, 0x43},       // Yes, No, Cancel
      {0, true, false, 0, 0x141},     // Cancel answers Return
      {0, true, true, 3, 0x243},
      {0, false, false, 2, 0x40},
      {0, false, false, -1, 0x40},
  };
  // The expected styles add up three parts. Icons 0 to 3 give 0x40, 0x30, 0x10 and 0x20, and -1
  // gives no icon bits. Cancel alone adds 1, Alternate alone adds 4, and both add 3. Default
  // button 0 adds 0x100 and 3 adds 0x200, while 1, 2 and -1 add nothing: 0x41 with default 0
  // becomes 0x141.
  for (const Case& c : cases) {
    MessageDialog d;
    d.icon = c.icon;
    d.cancelVisible = c.cancel;
    d.alternateVisible = c.alternate;
    d.defaultButton = c.defaultButton;
    EXPECT_EQ(NativeDialogStyle(d), c.style) << c.icon << " " << c.cancel << c.alternate << " " << int(c.defaultButton);
  }
}

TEST(MessageDialog, InvalidIconAndDefaultButtonAreReported) {
  // The recorder collects the assertion reports raised while it lives, so each of the three
  // invalid settings below must add exactly one report.
  test::AssertionRecorder recorder;
  MessageDialog d;
  d.icon = 4;
  // Icon 4 is outside -1 to 3 and contributes no icon bits, leaving a style of 0.
  EXPECT_EQ(NativeDialogStyle(d), 0u);
  d.icon = 0;
  d.defaultButton = 4;
  // Default button 4 adds no default bit, leaving only the information icon's 0x40.
  EXPECT_EQ(NativeDialogStyle(d), 0x40u);
  d.defaultButton = -2;
  // This third report is counted, but only the first two reports' contents are checked below.
  NativeDialogStyle(d);
  ASSERT_EQ(recorder.count(), 3u);
  EXPECT_EQ(recorder.reports()[0].source, "MessageDialog");
  EXPECT_EQ(recorder.reports()[0].condition, "0");
  EXPECT_EQ(recorder.reports()[0].message, "The MessageDialog's Icon was invalid");
  EXPECT_EQ(recorder.reports()[1].message,
            "The MessageDialog's default button behavior was assigned to an invalid button index");
}

TEST(MessageDialog, AnswersMapToButtons) {
  EXPECT_EQ(ButtonOfAnswer(1), kActionButton);     // IDOK
  EXPECT_EQ(ButtonOfAnswer(6), kActionButton);     // IDYES
  EXPECT_EQ(ButtonOfAnswer(2), kCancelButton);     // IDCANCEL
  EXPECT_EQ(ButtonOfAnswer(7), kAlternateButton);  // IDNO
  // Installed only after the four known answers, so the unknown answer is the only report counted.
  test::AssertionRecorder recorder;
  EXPECT_EQ(ButtonOfAnswer(3), 255);               // IDABORT: never asked for
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, "Unknown button pressed: (3)");
}

// What the last native box call carried, filled in by RecordBox; calls counts the calls since the
// test last reset it with g_box = {}.
struct RecordedBox {
  void* owner = nullptr;
  std::string text, caption;
  uint32_t style = 0;
  int calls = 0;
};
RecordedBox g_box;

// Stands in for the native box: it copies the call's text and caption into g_box and answers 7,
// which ShowNativeDialog must map to kAlternateButton.
int32_t RecordBox(const NativeBoxCall& call) {
  g_box.owner = call.owner;
  g_box.text = Text(String::Retain(call.text));
  g_box.caption = Text(String::Retain(call.caption));
  g_box.style = call.style;
  ++g_box.calls;
  return 7;  // IDNO
}

TEST(MessageDialog, TheNativeFormJoinsMessageAndExplanationWithAnEmptyLine) {
  // Setting an observer returns the previous one, which is put back at the end so later tests see
  // the earlier behaviour.
  NativeBoxObserver previous = SetNativeBoxObserver(RecordBox);
  g_box = {};
  MessageDialog d;
  d.title = Make("Window1");
  d.message = Make("Infinity");
  d.explanation = Make("The stock is weaker than the final solution.");
  d.alternateVisible = true;
  int owner = 0;
  // Only alternateVisible is set, so the style is the Yes/No bits 0x04 plus the information icon's
  // 0x40, and RecordBox's answer 7 comes back as kAlternateButton.
  EXPECT_EQ(ShowNativeDialog(d, &owner), kAlternateButton);
  EXPECT_EQ(g_box.calls, 1);
  EXPECT_EQ(g_box.owner, &owner);
  EXPECT_EQ(g_box.text, "Infinity\r\n\r\nThe stock is weaker than the final solution.");
  EXPECT_EQ(g_box.caption, "Window1");
  EXPECT_EQ(g_box.style, 0x44u);
  // ShowNativeDialog also stores the style it used in the dialog's win32Flags.
  EXPECT_EQ(d.win32Flags, 0x44u);

  // With no explanation, the text shown is the message alone, with no empty line added.
  d.explanation = String();
  ShowNativeDialog(d, nullptr);
  EXPECT_EQ(g_box.text, "Infinity");
  SetNativeBoxObserver(previous);
}

}  // namespace
}  // namespace ql::ui

namespace ql::ui {
namespace {

// Every URL passed to RecordURL, kept in call order.
std::vector<std::string> g_urls;
void RecordURL(const char* url) { g_urls.push_back(url); }

TEST(MessageBoxEntries, MsgBoxShowsTheSplitTextWithAnInformationIcon) {
  NativeBoxObserver previous = SetNativeBoxObserver(RecordBox);
  struct Case {
    std::string text, shown;
  } const cases[] = {
      {"Molecular weight: 180.16", "Molecular weight: 180.16"},
      {"Infinity\r\nThe stock is weaker.", "Infinity\r\n\r\nThe stock is weaker."},
      {"\r\nStarts with one", "\r\nStarts with one"},
      {"Lone\nfeed", "Lone\nfeed"},
      {"", ""},
  };
  // Each case resets g_box and shows one string. A CR LF split is shown as the message, an empty
  // line, then the explanation. Text that starts with a line end or has only a lone feed is shown
  // unchanged.
  for (const Case& c : cases) {
    g_box = {};
    String text = Make(c.text);
    RuntimeMsgBox(text.get());
    EXPECT_EQ(g_box.calls, 1);
    EXPECT_EQ(g_box.text, c.shown);
    EXPECT_EQ(g_box.style, 0x40u) << "information, OK";
    EXPECT_EQ(g_box.owner, nullptr) << "no window open: no owner";
    EXPECT_EQ(g_box.caption, "") << "and an empty caption";
  }
  // A null string still shows a box, with empty text.
  RuntimeMsgBox(nullptr);
  EXPECT_EQ(g_box.text, "") << "nil: an empty box";
  SetNativeBoxObserver(previous);
}

TEST(MessageBoxEntries, TheRuntimesOwnMessagesTakeTheSameBox) {
  NativeBoxObserver previous = SetNativeBoxObserver(RecordBox);
  // The current presenter is saved and cleared before InstallRuntimeMessageBox sets the one under
  // test, and it is restored at the end.
  platform::MessagePresenter before = platform::SetMessagePresenter(nullptr);
  InstallRuntimeMessageBox();
  g_box = {};
  // A runtime message with a CR LF is split and rejoined exactly as RuntimeMsgBox text is.
  platform::ShowMessageBox("An exception of class X was not handled.\r\nThe application must shut down.");
  EXPECT_EQ(g_box.text, "An exception of class X was not handled.\r\n\r\nThe application must shut down.");
  EXPECT_EQ(g_box.style, 0x40u);
  platform::SetMessagePresenter(before);
  SetNativeBoxObserver(previous);
}

TEST(MessageBoxEntries, ShowURLHandsTheBytesOverAsTheyAre) {
  platform::URLObserver previous = platform::SetURLObserver(RecordURL);
  g_urls.clear();
  // The URLs include a space and an empty string, and each must reach the observer byte for byte.
  for (const char* url : {"mailto:help@example.org", "http://example.org/a b", ""}) {
    String s = Make(url);
    GlobalShowURL(s.get());
  }
  // The first argument of RuntimeShowURL is null here, and the URL still arrives.
  RuntimeShowURL(nullptr, Make("http://x").get());
  EXPECT_EQ(g_urls, (std::vector<std::string>{"mailto:help@example.org", "http://example.org/a b", "", "http://x"}));
  platform::SetURLObserver(previous);
}


#if !defined(_WIN32)
// The stand-in holds the buttons as the test sets them; under Win32 the real
// buttons are up, so a press there ends its tracking at once.
using test::UiTest;
using MessageBoxTracking = UiTest;

// Set when any open window was tracking the mouse while the box was up.
bool g_trackingDuringBox = false;
// Instead of showing a box, scans every open window for mouse tracking, then answers 1.
int32_t NoteTrackingDuringBox(const NativeBoxCall&) {
  for (RuntimeViewWindow* v = FirstOpenWindow(); v; v = v->NextOpen()) g_trackingDuringBox |= v->Tracking();
  return 1;  // IDOK
}

// A press the window tracks, then a message box: the click that dismisses
// the box must not reach the window as the end of its drag.
TEST_F(MessageBoxTracking, TheBoxEndsTheTrackingBeforeItShowsAndNoMouseUpFollows) {
  NativeBoxObserver previous = SetNativeBoxObserver(NoteTrackingDuringBox);
  ObjectRef w = ObjectRef::Adopt(test::OpenWindow(test::WindowDesign{.className = "BoxWindow", .handlesMouseDown = true}));
  RuntimeViewWindow* view = AsWindow(w.get())->view;
  InstallWindowLayer();
  MouseEvent press;
  press.x = press.y = 20;
  fake::SetMouseButtons(true, false);
  OnMouseDown(view, press);
  ASSERT_TRUE(view->Tracking());
  // Clears what the window recorded so far, so only events after the box are compared below.
  trace().clear();
  g_trackingDuringBox = false;
  RuntimeMsgBox(Make("Busy").get());
  EXPECT_FALSE(g_trackingDuringBox);
  // Releasing the button and letting the layer track the mouse is where a leftover drag would
  // deliver its end, and the trace must stay empty.
  fake::SetMouseButtons(false, false);
  CurrentWindowLayerHooks().trackMouse();
  OnMouseUp(view, press);
  EXPECT_EQ(trace(), std::vector<std::string>{}) << "no MouseUp after the box";
  // The box also released the mouse capture.
  EXPECT_FALSE(CurrentWindowLayerHooks().mouseCaptured());
  SetNativeBoxObserver(previous);
}
#endif

}  // namespace
}  // namespace ql::ui
