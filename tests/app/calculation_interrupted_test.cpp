// Quitting, closing and pressing again while a calculation runs: what
// arrives during it is served by RuntimeBackgroundTask, as messages posted
// before the press are. A formula of 300 single H atoms keeps the
// calculation busy; a clock that moves one tick per reading lets every
// background task serve.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/posix/message_queue_posix.h"
#include "startup/application/periodic_tasks.h"
#include "titrix_world.h"
#include "ui/menu_hooks.h"
#include "ui/native.h"
#include "ui/view_window.h"
#include "ui/window_messages.h"

namespace titrix::test {
namespace {

using ::testing::HasSubstr;
using ql::platform::LoopMessage;

enum : uint32_t {
  kClose = 0x0010,            // WM_CLOSE
  kNcLeftButtonDown = 0x00A1,
  kKeyDown = 0x0100,
  kKeyUp = 0x0101,
  kSysKeyDown = 0x0104,
  kSysKeyUp = 0x0105,
  kSysCommand = 0x0112,
  kGrowUntilResultMoves = 0x0401,  // this test's own: see WindowProcedures
};
constexpr uintptr_t kReturn = 0x0D, kControl = 0x11, kAlt = 0x12, kF4 = 0x73, kSystemClose = 0xF060, kCloseBox = 20;
constexpr intptr_t kAltHeld = intptr_t{1} << 29;

const std::string kFormula(300, 'H');
const char kBefore[] = "7";  // the mass field before the press

// prefs.txt remembering the fields: 1 mM, 1 mL, the mass field at kBefore,
// the long formula, mode 0 (mass).
std::string Preferences(bool showMw) {
  const std::vector<std::string> lines = {
      "True", " ", "1", "1", kBefore, " ", "1", "2", "1", " ", "0", kFormula, " ", "", "", "", "", " ",
      "0",    "0", "0", "0", " ", showMw ? "True" : "False", " ", "0"};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) lines.push_back(text.substr(at, end - at));
  return lines;
}

// --- The system's side, as the window procedures and the user would play it ---

Titrix* g_titrix = nullptr;

uint32_t OneTickPerReading() {
  static uint32_t milliseconds = 0;
  return milliseconds += 17;
}

void* Window1Handle(Titrix& t) {
  ql::ui::RuntimeViewWindow* view = ql::ui::ViewOfWindow(t.Window());
  return view ? view->NativeHandle() : nullptr;
}

void Post(void* window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
  ql::platform::PostToQueue(LoopMessage{window, message, wParam, lParam, 0, 0, 0});
}

// The parts of Window1's procedure and the default procedure that close it
// (the default procedure turns the close box and Alt+F4 into SC_CLOSE, and
// SC_CLOSE into WM_CLOSE). The test's own message waits until the result
// field has moved from its first value, then closes the window.
void WindowProcedures(const LoopMessage& m) {
  ql::ui::RuntimeViewWindow* view = ql::ui::native::ViewContaining(m.window);
  if (!view) return;
  const bool closes = m.message == kClose || (m.message == kSysCommand && (m.wParam & 0xFFF0) == kSystemClose) ||
                      (m.message == kNcLeftButtonDown && m.wParam == kCloseBox) ||
                      (m.message == kSysKeyDown && m.wParam == kF4 && (m.lParam & kAltHeld));
  if (closes) return ql::ui::OnClose(view);
  if (m.message == kKeyDown && m.wParam == 'Z') ADD_FAILURE() << "a key typed after Ctrl+Q was handled: the quit was lost";
  if (m.message == kGrowUntilResultMoves)
    Post(m.window, g_titrix->Text("result_1") == kBefore ? kGrowUntilResultMoves : kClose);
}

void PostKey(void* window, uintptr_t key, uint32_t down = kKeyDown, intptr_t lParam = 0) {
  Post(window, down, key, lParam);
  Post(window, down + 1, key, lParam);
}

void PostCtrlQ(void* window) {
  Post(window, kKeyDown, kControl);
  PostKey(window, 'Q');
  Post(window, kKeyUp, kControl);
}

// The test plays the system from the script on: the window procedures, the
// clock, and a wait that a closed window would leave waiting for ever.
void TakeTheSystemsPart(Titrix& t) {
  g_titrix = &t;
  ql::platform::SetDispatchObserver(WindowProcedures);
  ql::SetMillisecondClock(OneTickPerReading);
  ql::platform::SetBlockedWaitObserver(
      [] { ADD_FAILURE() << "the loop waits with its window closed: the process would never end"; });
}

// --- A quit or a close during the calculation ---

enum class Start { ProgramsClick, Return };  // a BM_CLICK handled in the loop's wait, or the loop's own Return
enum class Request { WmClose, SystemClose, CloseBox, AltF4, CtrlQ };

const char* NameOf(Request r) {
  switch (r) {
    case Request::WmClose: return "WmClose";
    case Request::SystemClose: return "ScClose";
    case Request::CloseBox: return "CloseBox";
    case Request::AltF4: return "AltF4";
    case Request::CtrlQ: return "CtrlQ";
  }
  return "?";
}

void PostRequest(void* window, Request request) {
  switch (request) {
    case Request::WmClose:
      return Post(window, kClose);
    case Request::SystemClose:
      return Post(window, kSysCommand, kSystemClose);
    case Request::CloseBox:
      return Post(window, kNcLeftButtonDown, kCloseBox);
    case Request::AltF4:
      Post(window, kSysKeyDown, kAlt, kAltHeld);
      PostKey(window, kF4, kSysKeyDown, kAltHeld);
      return Post(window, kKeyUp, kAlt);
    case Request::CtrlQ:
      return PostCtrlQ(window);
  }
}

class QuitOrCloseDuringACalculation : public ::testing::TestWithParam<std::tuple<Start, Request>> {};

TEST_P(QuitOrCloseDuringACalculation, EndsItClosesWritesTheFieldsAsBeforeThePressAndExits) {
  const auto [start, request] = GetParam();
  ProgramFolder folder;
  folder.Write("elements.txt", ShippedElements());
  folder.Write("prefs.txt", Preferences(false));
  const RunRecord run = RunTitrix(folder, [start, request](Titrix& t) {
    ASSERT_EQ(t.Text("result_1"), kBefore);
    TakeTheSystemsPart(t);
    void* window = Window1Handle(t);
    if (start == Start::Return) PostKey(window, kReturn);
    PostRequest(window, request);
    if (start == Start::ProgramsClick) {
      t.Click("PushButton1");
      EXPECT_EQ(t.OpenWindows("Window1"), 0) << "the calculation ran on after the request";
    }
  });
  EXPECT_TRUE(run.scriptRan);
  EXPECT_TRUE(run.messages.empty());
  const std::vector<std::string> lines = Lines(folder.Read("prefs.txt"));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[4], kBefore) << "the mass field must not keep a sum the calculation had not finished";
  EXPECT_EQ(lines[11], kFormula);
}

INSTANTIATE_TEST_SUITE_P(Requests, QuitOrCloseDuringACalculation,
                         ::testing::Combine(::testing::Values(Start::ProgramsClick, Start::Return),
                                            ::testing::Values(Request::WmClose, Request::SystemClose,
                                                              Request::CloseBox, Request::AltF4, Request::CtrlQ)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Start::Return ? "Return" : "Click") +
                                  NameOf(std::get<1>(info.param));
                         });

TEST(CalculationInterrupted, AClosedWindowKeepsTheResultFromBeforeThePressNotThePartialSum) {
  ProgramFolder folder;
  folder.Write("elements.txt", ShippedElements());
  folder.Write("prefs.txt", Preferences(false));
  const RunRecord run = RunTitrix(folder, [](Titrix& t) {
    TakeTheSystemsPart(t);
    Post(Window1Handle(t), kGrowUntilResultMoves);
    t.Click("PushButton1");
    EXPECT_EQ(t.OpenWindows("Window1"), 0);
  });
  EXPECT_TRUE(run.scriptRan);
  const std::vector<std::string> lines = Lines(folder.Read("prefs.txt"));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[4], kBefore);
}

// --- Input that is no quit: kept for after the calculation, or refused ---

TEST(CalculationInterrupted, KeysTypedMeanwhileWaitForItAndACtrlQBehindThemStillQuits) {
  ProgramFolder folder;
  folder.Write("elements.txt", ShippedElements());
  folder.Write("prefs.txt", Preferences(false));
  const RunRecord run = RunTitrix(folder, [](Titrix& t) {
    TakeTheSystemsPart(t);
    void* window = Window1Handle(t);
    PostKey(window, 'A');
    PostCtrlQ(window);
    PostKey(window, 'Z');
    t.Click("PushButton1");
    EXPECT_EQ(t.OpenWindows("Window1"), 1) << "the quit behind a waiting key came before the calculation ended";
    EXPECT_NE(t.Text("result_1"), kBefore);
  });
  EXPECT_TRUE(run.scriptRan);
  const std::vector<std::string> lines = Lines(folder.Read("prefs.txt"));
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_NE(lines[4], kBefore) << "a quit after the calculation keeps its finished result";
}

TEST(CalculationInterrupted, ASecondPressOfCalculateMeanwhileIsRefusedAndTheMwBoxStays) {
  ProgramFolder folder;
  folder.Write("elements.txt", ShippedElements());
  folder.Write("prefs.txt", Preferences(true));
  const RunRecord run = RunTitrix(folder, [](Titrix& t) {
    TakeTheSystemsPart(t);
    ql::platform::SetBlockedWaitObserver(nullptr);  // the window stays open: the run ends with an empty wait
    PostKey(Window1Handle(t), kReturn);
    t.Click("PushButton1");
    EXPECT_EQ(t.Messages().size(), 1u);
  });
  EXPECT_TRUE(run.scriptRan);
  ASSERT_EQ(run.messages.size(), 1u) << "one press, one calculation, one M.W. box";
  EXPECT_THAT(run.messages[0].text, HasSubstr("M.W. is"));
}

// --- prefs.txt that cannot be written ---

TEST(PreferencesNotWritten, AReadOnlyFileIsReportedByNameAndReasonAndLeftAsItWas) {
  ProgramFolder folder;
  folder.Write("elements.txt", ShippedElements());
  folder.Write("prefs.txt", Preferences(false));
  ASSERT_EQ(chmod((folder.path() + "/prefs.txt").c_str(), 0444), 0);
  const RunRecord run = RunTitrix(folder, [](Titrix& t) {
    t.Type("conc", "2");
    t.Choose("FileQuit");
  });
  EXPECT_TRUE(run.finished);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_THAT(run.messages[0].text, HasSubstr("prefs.txt"));
  EXPECT_THAT(run.messages[0].text, HasSubstr("cannot be written: access is denied"));
  EXPECT_EQ(folder.Read("prefs.txt"), Preferences(false));
}

TEST(PreferencesNotWritten, AFolderNamedPrefsTxtIsReportedWhenReadAndWhenWritten) {
  ProgramFolder folder;
  folder.Write("elements.txt", ShippedElements());
  ASSERT_EQ(mkdir((folder.path() + "/prefs.txt").c_str(), 0755), 0);
  const RunRecord run = RunTitrix(folder, [](Titrix& t) { t.Choose("FileQuit"); });
  EXPECT_TRUE(run.finished);
  ASSERT_EQ(run.messages.size(), 2u);
  EXPECT_THAT(run.messages[0].text, HasSubstr("prefs.txt in Titrix's folder cannot be read: access is denied"));
  EXPECT_THAT(run.messages[1].text, HasSubstr("prefs.txt in Titrix's folder cannot be written: access is denied"));
  struct stat st;
  ASSERT_EQ(stat((folder.path() + "/prefs.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(PreferencesNotWritten, AFullDiskIsReportedOnceTheWritesFail) {
  ProgramFolder folder;
  folder.Write("elements.txt", ShippedElements());
  folder.Write("prefs.txt", Preferences(false));
  const RunRecord run = RunTitrix(folder, [](Titrix& t) {
    // No more than 16 bytes a file from here on, as a disk that fills up.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    t.Choose("FileQuit");
  });
  EXPECT_TRUE(run.finished);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_THAT(run.messages[0].text, HasSubstr("prefs.txt in Titrix's folder cannot be written: the disk is full"));
}

}  // namespace
}  // namespace titrix::test
