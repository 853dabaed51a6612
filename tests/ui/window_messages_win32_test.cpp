// The window procedure and the key pre-translation driven by real messages:
// sent and posted to real windows, taken by the real main loop.
#if defined(_WIN32)

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "core/exception.h"
#include "core/object.h"
#include "platform/common_controls.h"
#include "platform/message_box.h"
#include "quillon/entrypoints/application.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/windows.h"
#include "startup/application/application.h"
#include "startup/application/main_loop.h"
#include "startup/process/startup_class_table.h"
#include "startup/resources/resource_classes.h"
#include "ui/control_panes.h"
#include "ui/fonts.h"
#include "ui/native.h"
#include "ui/view_window.h"
#include "ui/window_layer.h"
#include "ui_world.h"

namespace ql::test {
namespace {

using ui::AsControl;
using ui::AsWindow;
using ui::Pane;
using Strings = std::vector<std::string>;

// Holds the texts of the message boxes reported during a test, in the order they came. SetUp
// clears it so each test sees only its own.
std::vector<std::string> g_messageBoxes;
void RecordMessageBox(const char* text) { g_messageBoxes.push_back(text); }

// Returns the native handles behind a window's view and behind a pane as HWNDs, ready for the
// Win32 calls below.
HWND Hwnd(RuntimeObject* w) { return static_cast<HWND>(AsWindow(w)->view->NativeHandle()); }
HWND Hwnd(Pane* p) { return static_cast<HWND>(p->NativeHandle()); }

// Fixture for tests driven by real messages. It installs the window layer, routes escaped
// exceptions to the runtime's handler and records message boxes in g_messageBoxes. TearDown puts
// both hooks back and resets application and main-loop state, so a quit requested in one test does
// not end the next test's loop.
class WindowMessages : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Loading this library registers the RichEdit20W class, which PaneKind::TextField panes such
    // as Buttons' "Field" are made of.
    LoadLibraryA("RICHED20.DLL");  // the text fields' class
    ui::InstallWindowLayer();
    // The hook and the escaped-exception handler both lead to HandleUnhandledException, so an
    // exception escaping an event ends in the message box the exception test checks. Only the
    // hook's previous value is kept for TearDown.
    previousHook_ = SetUnhandledExceptionHook(HandleUnhandledException);
    InstallEscapedExceptionHandler(HandleUnhandledException);
    previousBox_ = platform::SetMessageBoxObserver(RecordMessageBox);
    g_messageBoxes.clear();
  }
  void TearDown() override {
    UiTest::TearDown();
    SetUnhandledExceptionHook(previousHook_);
    platform::SetMessageBoxObserver(previousBox_);
    ResetApplicationState();
    ResetMainLoopState();
  }
  // Passes of the main loop while messages wait.
  static void Pump() {
    // Runs a pass only while a message waits. The peek does not remove it, so the pass itself
    // takes it. The loop stops after 500 passes or once a quit is requested, so no pass is entered
    // on an empty queue.
    for (int i = 0; i < 500 && !QuitRequested(); ++i) {
      MSG m;
      if (!PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) break;
      RunProtected(RunMainLoopPass);
    }
  }
  // Shown and active, as the idle pass and the system make it.
  static RuntimeObject* Open(const WindowDesign& d) {
    RuntimeObject* w = OpenWindow(d);
    RuntimeShowWindow(w);
    Pump();
    // Activation is sent directly instead of waited for. The window has then had its first
    // activation, and later moves and sizes fire their events, as the geometry tests show they do
    // only after it.
    SendMessageW(Hwnd(w), WM_ACTIVATE, WA_ACTIVE, 0);
    return w;
  }
  ExceptionHook previousHook_ = nullptr;
  platform::MessageBoxObserver previousBox_ = nullptr;
};

// Builds a window with one control per focus rule. Field can take the focus, Hidden is invisible,
// Off is disabled, Label never takes it, Ok is the default button and Cancel the cancel button.
// The tab, return, mouse, cursor and help-tag tests depend on this order and these bounds.
WindowDesign Buttons(const char* name) {
  WindowDesign d;
  d.className = name;
  d.controls = {
      ControlDesign{.className = "Field", .bounds = {10, 10, 30, 150}, .kind = PaneKind::TextField},
      ControlDesign{.className = "Hidden", .bounds = {40, 10, 60, 150}, .visible = false},
      ControlDesign{.className = "Off", .bounds = {70, 10, 90, 150}, .enabled = false},
      ControlDesign{.className = "Label", .bounds = {100, 10, 120, 150}, .kind = PaneKind::Label},
      ControlDesign{.className = "Ok", .bounds = {130, 10, 150, 90}, .isDefault = true},
      ControlDesign{.className = "Cancel", .bounds = {130, 100, 150, 190}, .isCancel = true},
  };
  return d;
}

TEST_F(WindowMessages, CloseHonoursCancelCloseAndTheLastWindowEndsTheLoop) {
  WindowDesign d = Buttons("CloseMessageWindow");
  d.cancelClose = true;
  ObjectRef w = ObjectRef::Adopt(Open(d));
  HWND hwnd = Hwnd(w.get());
  // This close is sent while CancelClose answers True, so the window and its view must survive and
  // no Close event may be traced.
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_NE(AsWindow(w.get())->view, nullptr);
  EXPECT_EQ(TraceOf("CloseMessageWindow Close"), Strings{});
  WindowDesign willing = d;
  willing.cancelClose = false;
  WindowClassOf(willing);  // the same class now says False
  // Posted after the class's design was replaced, so this time the close goes through when Pump
  // serves it.
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(AsWindow(w.get())->view, nullptr);
  EXPECT_EQ(TraceOf("CloseMessageWindow Close"), Strings{"CloseMessageWindow Close"});
  // With no window left open, one more pass requests the quit.
  RunProtected(RunMainLoopPass);
  EXPECT_TRUE(QuitRequested()) << "no window is left";
}

TEST_F(WindowMessages, TheDestroyMessageDestroysTheWindow) {
  // Makes a bare window of the layer's class with no runtime object behind it.
  HWND hwnd = CreateWindowExW(0, L"QLWindow", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(hwnd);
  // The test's name calls this message the destroy message. The window must answer 1 and be gone
  // afterwards.
  EXPECT_EQ(SendMessageW(hwnd, 0x862, 1, 2), 1);
  EXPECT_FALSE(IsWindow(hwnd));
}

// The window grows 50 wider and 30 taller. Free keeps 10,10 and 80 by 20. Stretch (left 10, width
// 280, locked left and right) widens to 330. Corner (left 220, top 170, locked right and bottom)
// moves to 270,200 and keeps its size.
TEST_F(WindowMessages, SizeMovesLockedControlsByExactlyTheChange) {
  WindowDesign d;
  d.className = "SizeMessageWindow";
  d.controls = {
      ControlDesign{.className = "Free", .bounds = {10, 10, 30, 90}},
      ControlDesign{.className = "Stretch", .bounds = {40, 10, 60, 290}, .lockLeft = true, .lockRight = true},
      ControlDesign{.className = "Corner", .bounds = {170, 220, 190, 290}, .lockRight = true, .lockBottom = true},
  };
  ObjectRef w = ObjectRef::Adopt(Open(d));
  HWND hwnd = Hwnd(w.get());
  RECT client;
  GetClientRect(hwnd, &client);
  // Asks for a client area 50 wider and 30 taller, turned into the outer size SetWindowPos takes,
  // so the client grows by exactly that.
  RECT frame{0, 0, client.right + 50, client.bottom + 30};
  AdjustWindowRectEx(&frame, GetWindowLongW(hwnd, GWL_STYLE), FALSE, GetWindowLongW(hwnd, GWL_EXSTYLE));
  trace().clear();
  SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
  // SetWindowPos sends its WM_SIZE synchronously, so exactly one Resized must already be traced.
  EXPECT_EQ(TraceOf("SizeMessageWindow Resized").size(), 1u);
  struct Case {
    const char* key;
    int32_t left, top, width, height;
  };
  for (const Case& c : {Case{"Free", 10, 10, 80, 20}, Case{"Stretch", 10, 40, 330, 20}, Case{"Corner", 270, 200, 70, 20}}) {
    RuntimeObject* control = ControlOf(w.get(), c.key);
    EXPECT_EQ(ctlPosGetter(control, 0), c.left) << c.key;
    EXPECT_EQ(ctlPosGetter(control, 1), c.top) << c.key;
    EXPECT_EQ(ctlPosGetter(control, 2), c.width) << c.key;
    EXPECT_EQ(ctlPosGetter(control, 3), c.height) << c.key;
    RECT r;
    // The native pane must agree with what the program reads. Its screen rectangle is mapped into
    // the window's client coordinates before comparing.
    GetWindowRect(Hwnd(PaneOf(w.get(), c.key)), &r);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, c.left) << c.key;
    EXPECT_EQ(r.top, c.top) << c.key;
    EXPECT_EQ(r.right - r.left, c.width) << c.key;
  }
}

TEST_F(WindowMessages, MinMaxInfoComesFromTheSizeLimits) {
  WindowDesign d = Buttons("LimitWindow");
  d.minWidth = 200;
  d.minHeight = 150;
  d.maxWidth = 600;
  d.maxHeight = 500;
  ObjectRef w = ObjectRef::Adopt(Open(d));
  HWND hwnd = Hwnd(w.get());
  MINMAXINFO info{};
  // The tracking sizes are the content limits plus two dialog borders across, and two borders plus
  // a caption down. For example, a minimum width of 200 becomes 200 + 2 * SM_CXDLGFRAME.
  SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const int32_t fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
  const int32_t caption = GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(info.ptMinTrackSize.x, 200 + 2 * fx);
  EXPECT_EQ(info.ptMinTrackSize.y, 150 + 2 * fy + caption);
  EXPECT_EQ(info.ptMaxTrackSize.x, 600 + 2 * fx);
  EXPECT_EQ(info.ptMaxTrackSize.y, 500 + 2 * fy + caption);
}

// MDI mode for one test: the frame made as RuntimeInit makes it, destroyed
// at the end so that the other tests see top-level windows again.
struct MdiFrame {
  // Records whether the frame was made, so the test can stop at once if it was not.
  MdiFrame() { made = ui::native::CreateMdiFrame(nullptr); }
  ~MdiFrame() {
    // Destroying the frame ends MDI mode for the later tests. Nothing is done when no frame
    // exists.
    if (HWND frame = static_cast<HWND>(ui::native::MdiFrame())) DestroyWindow(frame);
  }
  bool made = false;
};

TEST_F(WindowMessages, InMdiModeWindowsAreChildrenOfTheFrameWithBoundsInItsClient) {
  MdiFrame mdi;
  ASSERT_TRUE(mdi.made);
  HWND client = static_cast<HWND>(ui::native::MdiClient());
  WindowDesign d;
  d.className = "MdiMessageWindow";
  d.controls = {ControlDesign{.className = "Corner", .bounds = {170, 220, 190, 290}, .lockRight = true, .lockBottom = true}};
  ObjectRef w = ObjectRef::Adopt(Open(d));
  HWND hwnd = Hwnd(w.get());
  ASSERT_TRUE(hwnd);
  // In MDI mode the window's parent is the MDI client, not the desktop.
  EXPECT_EQ(GetParent(hwnd), client);
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  EXPECT_STREQ(name, L"QL_MDICHILD");

  // Left and Top are the client area's place inside the MDI client.
  auto expectBoundsOfClientArea = [&](const char* when) {
    RECT r;
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, client, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(windowPosGetter(w.get(), 0), r.left) << when;
    EXPECT_EQ(windowPosGetter(w.get(), 1), r.top) << when;
    EXPECT_EQ(windowPosGetter(w.get(), 2), r.right - r.left) << when;
    EXPECT_EQ(windowPosGetter(w.get(), 3), r.bottom - r.top) << when;
  };
  expectBoundsOfClientArea("opened");
  // The default design is 300 wide and 200 tall, and in MDI mode that is still the client area's
  // size.
  EXPECT_EQ(windowPosGetter(w.get(), 2), 300);
  EXPECT_EQ(windowPosGetter(w.get(), 3), 200);

  // Setting Left moves the child inside the MDI client, not on the screen.
  windowPosSetter(w.get(), 0, 40);
  Pump();
  expectBoundsOfClientArea("moved");
  EXPECT_EQ(windowPosGetter(w.get(), 0), 40);

  RECT outer;
  GetWindowRect(hwnd, &outer);
  // Growing the outer frame by 20 and 10 grows the client by the same amount. Corner (left 220,
  // top 170, locked right and bottom) therefore moves to 240,180.
  SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left + 20, outer.bottom - outer.top + 10,
               SWP_NOMOVE | SWP_NOZORDER);
  expectBoundsOfClientArea("resized");
  RuntimeObject* corner = ControlOf(w.get(), "Corner");
  EXPECT_EQ(ctlPosGetter(corner, 0), 240);
  EXPECT_EQ(ctlPosGetter(corner, 1), 180);

  // The last child closing leaves the application running (the window image
  // test closes its frame to quit).
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(AsWindow(w.get())->view, nullptr);
  HWND frame = static_cast<HWND>(ui::native::MdiFrame());
  PostMessageW(frame, WM_NULL, 0, 0);  // in MDI mode the pass waits for a message
  // One pass after the last child closed must leave the application running.
  RunProtected(RunMainLoopPass);
  EXPECT_FALSE(QuitRequested());
}

HWND Focused() { return GetFocus(); }

// Posts both the down and the up message, so the real loop and its key pre-translation see a whole
// press.
void PressKey(HWND target, WPARAM vk) {
  PostMessageA(target, WM_KEYDOWN, vk, 1);
  PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
}

// The Shift key held down, as the thread's key state shows it once the
// Shift press has been taken from the queue (posted keys carry none).
struct ShiftDown {
  // The key state before the change, which the destructor restores when the scope ends.
  BYTE before[256] = {};
  ShiftDown() {
    GetKeyboardState(before);
    BYTE held[256];
    memcpy(held, before, sizeof held);
    // A set high bit marks a key as down, so both the generic and the left Shift entries read as
    // held.
    held[VK_SHIFT] = held[VK_LSHIFT] = 0x80;
    SetKeyboardState(held);
  }
  ~ShiftDown() { SetKeyboardState(before); }
};

// Tab goes Field, Ok, Cancel and wraps to Field, skipping Hidden (invisible), Off (disabled) and
// Label (never focusable). Shift+Tab walks the same list backwards.
TEST_F(WindowMessages, TabAndShiftTabFollowCreationOrderSkippingWhatCannotTakeTheFocus) {
  ObjectRef w = ObjectRef::Adopt(Open(Buttons("TabMessageWindow")));
  struct Step {
    bool shift;
    const char* expected;
  };
  const Step steps[] = {{false, "Field"}, {false, "Ok"}, {false, "Cancel"}, {false, "Field"},
                        {true, "Cancel"}, {true, "Ok"},  {true, "Field"}};
  for (const Step& s : steps) {
    // Before the first Tab nothing in the window may hold the focus, so the key goes to the window
    // itself.
    HWND target = Focused() ? Focused() : Hwnd(w.get());
    if (s.shift) {
      // The held Shift must last while Pump takes the Tab, so the pump runs inside the ShiftDown
      // scope.
      ShiftDown shift;
      PressKey(target, VK_TAB);
      Pump();
    } else {
      PressKey(target, VK_TAB);
      Pump();
    }
    EXPECT_EQ(Focused(), Hwnd(PaneOf(w.get(), s.expected))) << s.expected << (s.shift ? " (Shift+Tab)" : "");
  }
}

TEST_F(WindowMessages, ReturnPushesTheDefaultButtonAndEscapeTheCancelButton) {
  ObjectRef w = ObjectRef::Adopt(Open(Buttons("ReturnMessageWindow")));
  // The focus starts in the text field, so Return and Escape arrive at a control that is not a
  // button itself.
  ui::ControlView(ControlOf(w.get(), "Field"))->SetFocusPane(PaneOf(w.get(), "Field"));
  PressKey(Focused(), VK_RETURN);
  Pump();
  // Return pushes only the default button. The later Escape pushes only Cancel and leaves Ok's
  // count at 1.
  EXPECT_EQ(PushCount(ControlOf(w.get(), "Ok")), 1);
  EXPECT_EQ(PushCount(ControlOf(w.get(), "Cancel")), 0);
  PressKey(Focused(), VK_ESCAPE);
  Pump();
  EXPECT_EQ(PushCount(ControlOf(w.get(), "Cancel")), 1);
  EXPECT_EQ(PushCount(ControlOf(w.get(), "Ok")), 1);
}

// The thread's key state as of the message being handled (SetKeyboardState
// stands in for a Ctrl+Q taken from the queue after Ctrl was released).
TEST_F(WindowMessages, ModifiersAreThoseOfTheMessageNotOfTheKeyboardNow) {
  BYTE before[256] = {};
  ASSERT_TRUE(GetKeyboardState(before));
  BYTE held[256];
  memcpy(held, before, sizeof held);
  // Holds only Ctrl. Shift and Alt are cleared in case the real keyboard holds them.
  held[VK_CONTROL] = held[VK_LCONTROL] = 0x80;
  held[VK_SHIFT] = held[VK_LSHIFT] = held[VK_MENU] = held[VK_LMENU] = 0;
  ASSERT_TRUE(SetKeyboardState(held));
  const uint32_t modifiers = ui::native::ModifiersOfMessage();
  // The state is restored before asserting, so a failed expectation leaves no key held for later
  // tests.
  SetKeyboardState(before);
  EXPECT_EQ(modifiers & (ui::kModifierControl | ui::kModifierShift | ui::kModifierAlt), ui::kModifierControl);
}

TEST_F(WindowMessages, MouseDownGoesToTheControlUnderThePointerThenToTheWindow) {
  ObjectRef w = ObjectRef::Adopt(Open(Buttons("MouseMessageWindow")));
  trace().clear();
  // The label lies at left 10, top 100, so the point 5,6 inside it is 15,106 in the window. The
  // label's MouseDown comes first and does not return True (handlesMouseDown is false), and the
  // window's follows.
  SendMessageW(Hwnd(PaneOf(w.get(), "Label")), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  SendMessageW(Hwnd(PaneOf(w.get(), "Label")), WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  EXPECT_EQ(trace(), (Strings{"Label MouseDown 5,6", "MouseMessageWindow MouseDown 15,106"}));
  trace().clear();
  // The point 250,20 lies right of every control (the rightmost ends at 190), so only the window's
  // MouseDown runs.
  SendMessageW(Hwnd(w.get()), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, 20));
  EXPECT_EQ(trace(), Strings{"MouseMessageWindow MouseDown 250,20"});
}

TEST_F(WindowMessages, MouseMovesEnterAndLeaveControls) {
  ObjectRef w = ObjectRef::Adopt(Open(Buttons("MoveMessageWindow")));
  trace().clear();
  // The point 20,105 is inside the label, at 10,5 in its coordinates, so the window is entered and
  // then the label. Moving to 250,20 leaves the label while the pointer stays in the window.
  SendMessageW(Hwnd(w.get()), WM_MOUSEMOVE, 0, MAKELPARAM(20, 105));
  SendMessageW(Hwnd(w.get()), WM_MOUSEMOVE, 0, MAKELPARAM(250, 20));
  EXPECT_EQ(trace(), (Strings{"MoveMessageWindow MouseEnter", "Label MouseEnter", "Label MouseMove 10,5",
                              "MoveMessageWindow MouseMove 20,105", "Label MouseExit",
                              "MoveMessageWindow MouseMove 250,20"}));
}

TEST_F(WindowMessages, AnExceptionEscapingAnEventIsReportedAndTheApplicationQuits) {
  WindowDesign d = Buttons("RaisingWindow");
  d.raisesOnKeyDown = true;
  ObjectRef w = ObjectRef::Adopt(Open(d));
  // The key posted to the window itself reaches its KeyDown, which lets a NilObjectException
  // escape.
  PressKey(Hwnd(w.get()), 'A');
  Pump();
  ASSERT_EQ(g_messageBoxes.size(), 1u);
  EXPECT_EQ(g_messageBoxes[0],
            "An exception of class NilObjectException was not handled.\r\nThe application must shut down.");
  // Reporting the escaped exception also requests the quit.
  EXPECT_TRUE(QuitRequested());
}

// --- What open windows do with the system's requests ---

// WM_ERASEBKGND fills the client area with the back colour while
// HasBackColor is set, else with the button face, and reports it erased.
TEST_F(WindowMessages, ErasingTheBackgroundFillsWithTheBackColourOnlyWhileHasBackColorIsSet) {
  ObjectRef w = ObjectRef::Adopt(Open(Buttons("EraseWindow")));
  HWND hwnd = Hwnd(w.get());
  // A 40 by 40 memory bitmap serves as the device context the message names, so the fill can be
  // read back from memory.
  HDC screen = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  struct Case {
    const char* what;
    bool hasBackColor;
    // Back colours are 0x00RRGGBB, while RGB builds a COLORREF with blue highest. So 0x336699 must
    // read back as RGB(0x33, 0x66, 0x99).
    int32_t backColor;  // 0x00RRGGBB
    COLORREF filled;
  } const cases[] = {
      {"a back colour without HasBackColor", false, 0x336699, GetSysColor(COLOR_BTNFACE)},
      {"HasBackColor", true, 0x336699, RGB(0x33, 0x66, 0x99)},
      {"another back colour", true, 0xC00010, RGB(0xC0, 0x00, 0x10)},
      {"HasBackColor cleared", false, 0xC00010, GetSysColor(COLOR_BTNFACE)},
  };
  for (const Case& c : cases) {
    windowBackColorSetter(w.get(), 0, c.backColor);
    windowHasBackColorSetter(w.get(), 0, c.hasBackColor);
    // Pre-painted with a colour no case expects, so a fill that did not happen shows up.
    SetPixel(memory, 5, 5, RGB(1, 2, 3));
    EXPECT_EQ(SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 1) << c.what;
    EXPECT_EQ(GetPixel(memory, 5, 5), c.filled) << c.what;
  }
  // Our bitmap is deselected by putting the old one back before it is deleted.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(hwnd, screen);
}

// A cursor of its own (so that each case shows which one was set).
ObjectRef NewCursor(BYTE pattern) {
  // A 32 by 32 one-bit cursor takes 32 * 32 / 8 = 128 bytes per mask. The pattern varies per call,
  // so each cursor is its own handle.
  BYTE andMask[128], xorMask[128];
  memset(andMask, 0, sizeof andMask);
  memset(xorMask, pattern, sizeof xorMask);
  HCURSOR cursor = CreateCursor(GetModuleHandleW(nullptr), 0, 0, 32, 32, andMask, xorMask);
  return NewMouseCursorObject(cursor, 0, 0);
}
HCURSOR CursorHandle(const ObjectRef& cursor) {
  // Reaches the native handle inside the cursor object, for comparing with GetCursor.
  return static_cast<HCURSOR>(reinterpret_cast<MouseCursorObject*>(cursor.get())->cursor);
}

// WM_SETCURSOR over the client area sets the MouseCursor of the control
// under the pointer, else the window's, else the arrow; over the frame it is
// the system's.
TEST_F(WindowMessages, SetCursorTakesTheCursorOfTheControlUnderThePointerElseTheWindows) {
  ObjectRef w = ObjectRef::Adopt(Open(Buttons("CursorWindow")));
  HWND hwnd = Hwnd(w.get());
  ObjectRef labelCursor = NewCursor(0x0F), windowCursor = NewCursor(0xF0);
  controlMouseCursorSetter(ControlOf(w.get(), "Label"), 0, labelCursor.get());
  formMouseCursorSetter(w.get(), 0, windowCursor.get());
  HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  struct Case {
    const char* what;
    POINT at;  // client coordinates
    bool windowHasCursor;
    HCURSOR expected;
  } const cases[] = {
      {"the label with a cursor of its own", {20, 105}, true, CursorHandle(labelCursor)},
      {"a button without one: the window's", {20, 135}, true, CursorHandle(windowCursor)},
      {"no control: the window's", {250, 20}, true, CursorHandle(windowCursor)},
      {"no control and no window cursor: the arrow", {250, 20}, false, arrow},
      {"the label still", {20, 105}, false, CursorHandle(labelCursor)},
  };
  for (const Case& c : cases) {
    // Each case sets or clears the window's cursor, while the label's own cursor stays set
    // throughout.
    formMouseCursorSetter(w.get(), 0, c.windowHasCursor ? windowCursor.get() : nullptr);
    POINT screen = c.at;
    ClientToScreen(hwnd, &screen);
    // The real pointer is placed on the case's point, since the message carries only a hit-test
    // code and no position.
    SetCursorPos(screen.x, screen.y);
    // Cleared, so GetCursor afterwards shows only what the handler set.
    SetCursor(nullptr);
    EXPECT_EQ(SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE)
        << c.what;
    EXPECT_EQ(GetCursor(), c.expected) << c.what;
  }
  SetCursor(nullptr);
  // Over the caption the handler must pick neither runtime cursor.
  SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_NE(GetCursor(), CursorHandle(labelCursor)) << "the frame keeps the system's cursor";
  EXPECT_NE(GetCursor(), CursorHandle(windowCursor)) << "the frame keeps the system's cursor";
  // Both cursors are cleared before labelCursor and windowCursor go out of scope.
  formMouseCursorSetter(w.get(), 0, nullptr);
  controlMouseCursorSetter(ControlOf(w.get(), "Label"), 0, nullptr);
}

// WM_QUERYENDSESSION is try-quit: a window whose CancelClose says True keeps
// the session from ending and stays open; otherwise the windows close and
// the answer is yes.
TEST_F(WindowMessages, QueryEndSessionAgreesOnlyWhenNoWindowCancelsItsClose) {
  ObjectRef app = ObjectRef::Adopt(RuntimeNewObject(ClassOf(intrinsic::Application)));
  // The try-quit runs with an application object registered.
  RuntimeRegisterAppObject(app.get());
  struct Case {
    bool cancelClose;
    LRESULT answer;
    Strings trace;
    bool open;
  } const cases[] = {
      {true, 0, {"EndSessionWindow CancelClose"}, true},
      {false, 1, {"EndSessionWindow CancelClose", "EndSessionWindow Close"}, false},
  };
  for (const Case& c : cases) {
    WindowDesign d = Buttons("EndSessionWindow");
    d.cancelClose = c.cancelClose;
    ObjectRef w = ObjectRef::Adopt(Open(d));
    trace().clear();
    // Answer 0 keeps the session going and 1 agrees to end it.
    EXPECT_EQ(SendMessageW(Hwnd(w.get()), WM_QUERYENDSESSION, 0, 0), c.answer) << c.cancelClose;
    EXPECT_EQ(TraceOf("EndSessionWindow"), c.trace) << c.cancelClose;
    EXPECT_EQ(AsWindow(w.get())->view != nullptr, c.open) << c.cancelClose;
    if (c.open) {
      // The window that stayed open is closed under a class that no longer cancels, or this close
      // would be refused as well.
      WindowDesign willing = d;
      willing.cancelClose = false;
      WindowClassOf(willing);
      RuntimeCloseWindow(w.get());
    }
  }
}

// While a window of the dialog list shows, a click on another window is
// refused (WM_MOUSEACTIVATE: no activation, the click eaten); the dialog
// itself, and every window once it is hidden, activate as usual.
TEST_F(WindowMessages, WhileAModalWindowShowsAClickOnAnotherWindowIsRefused) {
  ObjectRef document = ObjectRef::Adopt(Open(Buttons("DocumentWindow")));
  WindowDesign modal = Buttons("ModalWindow");
  modal.frame = 1;  // a movable modal dialog
  ObjectRef dialog = ObjectRef::Adopt(Open(modal));
  // Sends the question the system asks before a left press in a window's client area activates it.
  auto click = [](const ObjectRef& w) {
    return SendMessageW(Hwnd(w.get()), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Hwnd(w.get())),
                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  };
  struct Case {
    const char* what;
    const ObjectRef* clicked;
    LRESULT answer;
  };
  // MA_NOACTIVATEANDEAT both refuses the activation and discards the click.
  for (const Case& c : {Case{"the document behind the dialog", &document, MA_NOACTIVATEANDEAT},
                        Case{"the dialog", &dialog, MA_ACTIVATE}})
    EXPECT_EQ(click(*c.clicked), c.answer) << c.what;
  RuntimeHideWindow(dialog.get());
  // Once the dialog is hidden, the document activates normally again.
  EXPECT_EQ(click(document), MA_ACTIVATE) << "the dialog hidden";
}

// --- Help tags ---

// The tools of a tool-tip window: the window each stands for and its text.
std::map<HWND, std::wstring> ToolsOf(HWND tips) {
  std::map<HWND, std::wstring> tools;
  const LRESULT count = SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t text[1024] = {};
    TTTOOLINFOW tool{};
    // The size field must be set before the tip window will fill in the structure.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.lpszText = text;
    // A tool that cannot be enumerated is skipped rather than ending the walk.
    if (!SendMessageW(tips, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool))) continue;
    tool.lpszText = text;
    // The text is read in a second request, into the 1024-character buffer.
    SendMessageW(tips, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
    // Keyed by uId read as a window handle, which the test then compares with the control panes'
    // handles.
    tools[reinterpret_cast<HWND>(tool.uId)] = text;
  }
  return tools;
}

// Passes of the loop until the tool-tip window shows (its delay runs on
// timers), at most `seconds`.
bool WaitUntilShown(HWND tips, int seconds) {
  // Each round dispatches whatever is queued, then sleeps 20 ms. So 50 rounds make about a second,
  // and a `seconds` of 5 waits at most about 5 s.
  for (int i = 0; i < seconds * 50 && !IsWindowVisible(tips); ++i) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    Sleep(20);
  }
  return IsWindowVisible(tips) != FALSE;
}

// A control's help tag is a tool of the window's tool-tip window with the
// tag's text, follows HelpTag and goes with the control; resting the pointer
// on the control shows it.
TEST_F(WindowMessages, AHelpTagShowsAsAToolTipWhileThePointerRestsOnItsControl) {
  // The tool-tip window class comes from the common controls, which this call registers.
  platform::InitialiseCommonControls();
  const std::string massTag =
      "If the mass is being calculated, this value displays the mass that must be added to a solution to produce a "
      "given concentration";
  WindowDesign d = Buttons("HelpTagMessageWindow");
  // In Buttons' order, controls[0] is Field and controls[3] is Label.
  d.controls[0].helpTag = "Grams";
  d.controls[3].helpTag = massTag;
  ObjectRef w = ObjectRef::Adopt(Open(d));
  HWND tips = static_cast<HWND>(AsWindow(w.get())->view->ToolTips());
  ASSERT_TRUE(tips);
  wchar_t className[64] = {};
  GetClassNameW(tips, className, 64);
  EXPECT_EQ(std::wstring(className), std::wstring(TOOLTIPS_CLASSW));
  HWND label = Hwnd(PaneOf(w.get(), "Label"));
  HWND field = Hwnd(PaneOf(w.get(), "Field"));
  // Widened character by character, which gives the same text here because the tag is plain ASCII.
  const std::wstring massText(massTag.begin(), massTag.end());
  EXPECT_EQ(ToolsOf(tips), (std::map<HWND, std::wstring>{{label, massText}, {field, L"Grams"}}));

  RECT r;
  GetWindowRect(label, &r);
  SetCursorPos(r.left + 5, r.top + 5);
  // The pointer is placed on the label and a move is sent to it, so that the tip can begin its
  // delay.
  SendMessageW(label, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ASSERT_TRUE(WaitUntilShown(tips, 5)) << "the tip shows while the pointer rests on the label";
  wchar_t shown[1024] = {};
  TTTOOLINFOW current{};
  current.cbSize = TTTOOLINFOW_V2_SIZE;
  current.lpszText = shown;
  ASSERT_TRUE(SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
  EXPECT_EQ(reinterpret_cast<HWND>(current.uId), label);
  EXPECT_EQ(std::wstring(shown), massText);
  wchar_t windowText[1024] = {};
  GetWindowTextW(tips, windowText, 1024);
  // The tip's own window text also holds the shown text.
  EXPECT_EQ(std::wstring(windowText), massText) << "what another program reads of the tip";

  String grams = NewStringFromCText("Grams of solute");
  // Setting HelpTag rewrites the existing tool's text instead of adding a second tool.
  controlHelpTagSetter(ControlOf(w.get(), "Field"), 0, grams.get());
  EXPECT_EQ(ToolsOf(tips)[field], L"Grams of solute");
  ControlClose(ControlOf(w.get(), "Field"));
  EXPECT_EQ(ToolsOf(tips), (std::map<HWND, std::wstring>{{label, massText}})) << "the closed control's tool went";
  PostMessageW(Hwnd(w.get()), WM_CLOSE, 0, 0);
  Pump();
  // Closing the window also destroys its tool-tip window.
  EXPECT_FALSE(IsWindow(tips));
}

// Returns the process's count of GDI or USER objects, as GetGuiResources reports it for `kind`.
int64_t GuiObjects(DWORD kind) { return GetGuiResources(GetCurrentProcess(), kind); }

// The windows of this process, children included: counted by walking them,
// since wine answers GetGuiResources with 0.
BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Windows of other processes are neither counted nor walked. Returning TRUE keeps the
  // enumeration going.
  if (process != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<int64_t*>(count);
  EnumChildWindows(window, CountWindow, count);
  return TRUE;
}
int64_t WindowsOfProcess() {
  int64_t count = 0;
  EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(WindowMessages, OpeningAndClosingAWindowAgainAndAgainLeaksNothing) {
  // scripts/soak-windows.sh runs this test with many more cycles.
  const char* soak = getenv("QL_WINDOW_CYCLES");
  // Runs 25 cycles unless QL_WINDOW_CYCLES gives a count.
  const int cycles = soak ? atoi(soak) : 25;
  const WindowDesign d = Buttons("CycleWindow");
  auto cycle = [&] {
    ObjectRef w = ObjectRef::Adopt(Open(d));
    PostMessageW(Hwnd(w.get()), WM_CLOSE, 0, 0);
    Pump();
    // The last window closing asked the loop to end: a fresh loop for the next cycle.
    ResetMainLoopState();
    // After the reset the layer is installed again, as SetUp first did.
    ui::InstallWindowLayer();
  };
  // The baseline is taken after one cycle, so whatever the first open makes once per process is
  // part of it rather than counted as a leak.
  cycle();
  const size_t objects = LiveObjectCount();
  const int64_t gdi = GuiObjects(GR_GDIOBJECTS), user = GuiObjects(GR_USEROBJECTS);
  const int64_t windows = WindowsOfProcess();
  const size_t fonts = ui::CachedFontCount();
  for (int i = 0; i < cycles; ++i) cycle();
  // The counts are printed only in soak runs.
  if (soak)
    printf("after the first cycle: %zu objects, %lld windows, %zu fonts, GDI %lld, USER %lld\n"
           "after %d more cycles: %zu objects, %lld windows, %zu fonts, GDI %lld, USER %lld\n",
           objects, static_cast<long long>(windows), fonts, static_cast<long long>(gdi), static_cast<long long>(user),
           cycles, LiveObjectCount(), static_cast<long long>(WindowsOfProcess()), ui::CachedFontCount(),
           static_cast<long long>(GuiObjects(GR_GDIOBJECTS)), static_cast<long long>(GuiObjects(GR_USEROBJECTS)));
  // After all the cycles, every count must be back at its baseline.
  EXPECT_EQ(LiveObjectCount(), objects);
  EXPECT_EQ(WindowsOfProcess(), windows);
  EXPECT_EQ(ui::CachedFontCount(), fonts);
  EXPECT_EQ(GuiObjects(GR_GDIOBJECTS), gdi);
  EXPECT_EQ(GuiObjects(GR_USEROBJECTS), user);
}

}  // namespace
}  // namespace ql::test

#endif
