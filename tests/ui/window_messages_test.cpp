// What an open window's messages do, over the POSIX stand-in, as the typed
// handlers of ui/window_messages.h receive them: activation and its events,
// clicks refused while a dialog shows, and a window closed by a posted
// WM_CLOSE while one of its handlers waits in RuntimeBackgroundTask.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/posix/message_queue_posix.h"
#include "quillon/entrypoints/application.h"
#include "quillon/entrypoints/objects.h"
#include "core/object.h"
#include "quillon/entrypoints/windows.h"
#include "startup/application/main_loop.h"
#include "ui/control_panes.h"
#include "ui/keys.h"
#include "ui/menu_hooks.h"
#include "ui/posix/fake_windows.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui/window_geometry.h"
#include "ui/window_messages.h"
#include "ui_world.h"

namespace ql::test {
namespace {

namespace fake = ui::fake;
using ui::RuntimeViewWindow;
using Strings = std::vector<std::string>;

RuntimeViewWindow* ViewOf(RuntimeObject* w) { return ui::AsWindow(w)->view; }

// --- Activation ---

void TraceMenusUpdate(bool modalFront) { UiTrace().push_back(modalFront ? "menus (modal front)" : "menus"); }

using Activation = UiTest;

// Activate and Deactivate, the menus' update after each, and the window's
// focus pane becoming the application's (except for tool windows).
TEST_F(Activation, ActivationFiresTheEventsUpdatesTheMenusAndHandsOverTheFocus) {
  struct Case {
    const char* name;
    int32_t frame;
    bool focusHandedOver;
    const char* menus;
  } const cases[] = {
      {"document window", 0, true, "menus"},
      {"modal dialog (frame 1)", 1, true, "menus (modal front)"},
      {"tool window (frame 3)", 3, false, "menus"},
  };
  const ui::MenuHooks before = ui::CurrentMenuHooks();
  ui::MenuHooks hooks = before;
  hooks.updateMenus = TraceMenusUpdate;
  ui::InstallMenuHooks(hooks);
  for (const Case& c : cases) {
    WindowDesign d{.className = "ActiveWindow", .frame = c.frame, .controls = {ControlDesign{.className = "Field"}}};
    ObjectRef w = ObjectRef::Adopt(OpenWindow(d));
    RuntimeViewWindow* view = ViewOf(w.get());
    view->SetFocusPane(PaneOf(w.get(), "Field"));
    trace().clear();
    ui::OnActivate(view, true);
    EXPECT_EQ(trace(), (Strings{"ActiveWindow Activate", c.menus})) << c.name;
    EXPECT_EQ(ui::ApplicationFocusPane() == PaneOf(w.get(), "Field"), c.focusHandedOver) << c.name;
    trace().clear();
    ui::OnActivate(view, false);
    EXPECT_EQ(trace(), (Strings{"ActiveWindow Deactivate", c.menus})) << c.name;
    EXPECT_EQ(ui::ApplicationFocusPane(), nullptr) << c.name << ": the focus leaves with the window";
    RuntimeCloseWindow(w.get());
  }
  ui::InstallMenuHooks(before);
}

// --- Modality ---

using Modality = UiTest;

// While a window of the dialog list shows, a click that would activate any
// other window is refused; the newest showing dialog itself may be clicked.
TEST_F(Modality, AClickOnAWindowBlockedByADialogIsRefused) {
  ObjectRef document = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "DocWindow"}));
  ObjectRef older = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "OlderDialog", .visible = false, .frame = 1}));
  ObjectRef newer = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "NewerDialog", .visible = false, .frame = 2}));
  ui::RunIdlePass();
  struct Step {
    const char* name;
    std::function<void()> act;
    bool document, older, newer;  // may each be activated by a click
  } const steps[] = {
      {"no dialog showing", [] {}, true, true, true},
      {"the older dialog shows", [&] { RuntimeShowWindow(older.get()); }, false, true, false},
      {"both show: the newer one is first", [&] { RuntimeShowWindow(newer.get()); }, false, false, true},
      {"the newer one hidden", [&] { RuntimeHideWindow(newer.get()); }, false, true, false},
      {"the older one closed", [&] { RuntimeCloseWindow(older.get()); }, true, false, true},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(ui::MayActivateByMouse(ViewOf(document.get())), s.document) << s.name;
    if (ViewOf(older.get())) {
      EXPECT_EQ(ui::MayActivateByMouse(ViewOf(older.get())), s.older) << s.name;
    }
    EXPECT_EQ(ui::MayActivateByMouse(ViewOf(newer.get())), s.newer) << s.name;
  }
}

// --- Closing while a handler runs ---

constexpr uint32_t kMessageClose = 0x0010;  // WM_CLOSE

// The window procedure's part: WM_CLOSE to the view's typed handler.
void DispatchToViews(const platform::LoopMessage& m) {
  if (m.message != kMessageClose) return;
  if (RuntimeViewWindow* view = ui::native::ViewOf(m.window)) ui::OnClose(view);
}

// A handler that posts WM_CLOSE to its own window and lets the loop serve
// it, as a calculation calling RuntimeBackgroundTask does, then goes on and
// reads its window again if it still has one.
void CloseAndWait(RuntimeObject* self) {
  RuntimeObject* window = ui::IsControl(self) ? ui::AsControl(self)->window : self;
  platform::PostToQueue(platform::LoopMessage{ViewOf(window)->NativeHandle(), kMessageClose, 0, 0, 0, 0, 0});
  RuntimeBackgroundTask();
  window = ui::IsControl(self) ? ui::AsControl(self)->window : self;
  const bool open = window && ViewOf(window);
  UiTrace().push_back(std::string("handler goes on, window ") + (open ? "open" : "closed"));
  if (window) windowPosGetter(window, 2);
}

using ClosingInsideAHandler = UiTest;

// Nobody but the window's view holds the window: the close sequence lets go
// of it while the handler still runs, and nothing is used after it is freed
// (the linux-asan preset checks this test).
TEST_F(ClosingInsideAHandler, APostedCloseServedByTheBackgroundTaskEndsTheHandlerCleanly) {
  enum class Where { WindowMouseDown, ControlMouseDown, ControlKeyDown };
  struct Case {
    const char* name;
    Where where;
    Strings expected;
  } const cases[] = {
      {"the window's MouseDown", Where::WindowMouseDown,
       {"CloseWindow MouseDown 150,150", "CloseWindow CancelClose", "Knob Close", "CloseWindow Close",
        "handler goes on, window closed"}},
      {"a control's MouseDown", Where::ControlMouseDown,
       {"Knob MouseDown 10,10", "CloseWindow CancelClose", "Knob Close", "CloseWindow Close",
        "handler goes on, window closed"}},
      {"a control's KeyDown", Where::ControlKeyDown,
       {"Knob KeyDown 97", "CloseWindow CancelClose", "Knob LostFocus", "Knob Close", "CloseWindow Close",
        "handler goes on, window closed"}},
  };
  platform::DispatchObserver before = platform::SetDispatchObserver(DispatchToViews);
  for (const Case& c : cases) {
    ResetMainLoopState();  // a fresh tick for the background task
    ControlDesign knob{.className = "Knob", .bounds = {10, 10, 30, 90}, .handlesMouseDown = true};
    WindowDesign d{.className = "CloseWindow"};
    if (c.where == Where::WindowMouseDown) d.inMouseDown = CloseAndWait;
    if (c.where == Where::ControlMouseDown) knob.inMouseDown = CloseAndWait;
    if (c.where == Where::ControlKeyDown) knob.inKeyDown = CloseAndWait;
    d.controls = {knob};
    const size_t liveBefore = fake::LiveWindowCount();
    RuntimeObject* w = OpenWindow(d);
    RuntimeViewWindow* view = ViewOf(w);
    ui::Pane* knobPane = PaneOf(w, "Knob");
    RuntimeUnlockObject(w);  // only the view holds the window now
    trace().clear();
    fake::SetMouseButtons(true, false);
    ui::MouseEvent press;
    switch (c.where) {
      case Where::WindowMouseDown:
        press.x = press.y = 150;
        ui::OnMouseDown(view, press);
        break;
      case Where::ControlMouseDown:
        press.x = press.y = 20;
        ui::OnMouseDown(view, press);
        break;
      case Where::ControlKeyDown:
        view->SetFocusPane(knobPane);
        trace().clear();
        EXPECT_TRUE(ui::PreTranslateKeyDown(view, 'A', false, 0)) << c.name << ": the key went to the closed window";
        break;
    }
    fake::SetMouseButtons(false, false);
    EXPECT_EQ(trace(), c.expected) << c.name;
    EXPECT_EQ(ui::OpenWindowCount(), 0u) << c.name;
    EXPECT_EQ(fake::LiveWindowCount(), liveBefore) << c.name << ": the window and its panes are gone";
    EXPECT_EQ(platform::QueuedMessageCount(), 0u) << c.name;
  }
  platform::SetDispatchObserver(before);
}
}  // namespace
}  // namespace ql::test

#endif
