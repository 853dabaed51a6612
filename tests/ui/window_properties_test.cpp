// Showing and hiding an open window over the POSIX stand-in: Show and Hide
// act at once, the Visible setter's True waits for the idle pass, and
// ShowModal runs the loop until its window is hidden or closed.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include <vector>

#include "platform/posix/message_queue_posix.h"
#include "core/object.h"
#include "quillon/entrypoints/windows.h"
#include "startup/application/main_loop.h"
#include "ui/posix/fake_windows.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui/window_geometry.h"
#include "ui/window_layer.h"
#include "ui_world.h"

namespace ql::test {
namespace {

namespace fake = ui::fake;

bool NativeShown(RuntimeObject* w) { return fake::WindowOf(ui::AsWindow(w)->view->NativeHandle())->visible; }

using OpenWindowVisibility = UiTest;

enum class Act { Show, Hide, VisibleTrue, VisibleFalse, IdlePass };

TEST_F(OpenWindowVisibility, ShowAndHideActAtOnceVisibleTrueAtTheIdlePass) {
  struct Step {
    Act act;
    bool shown;    // the native window afterwards
    bool visible;  // the Visible property afterwards
  };
  struct Case {
    const char* name;
    bool designVisible;
    std::vector<Step> steps;
  } const cases[] = {
      {"a visible design shows at the first idle pass", true, {{Act::IdlePass, true, true}}},
      {"an invisible design stays hidden", false, {{Act::IdlePass, false, false}}},
      {"Show shows at once", false, {{Act::Show, true, true}, {Act::IdlePass, true, true}}},
      {"Hide hides at once, and the idle pass leaves it hidden", true,
       {{Act::IdlePass, true, true}, {Act::Hide, false, false}, {Act::IdlePass, false, false}}},
      {"Visible True waits for the idle pass", false, {{Act::VisibleTrue, false, true}, {Act::IdlePass, true, true}}},
      {"Visible False hides at once", true,
       {{Act::IdlePass, true, true}, {Act::VisibleFalse, false, false}, {Act::IdlePass, false, false}}},
      {"Hide before the first idle pass", true, {{Act::Hide, false, false}, {Act::IdlePass, false, false}}},
  };
  for (const Case& c : cases) {
    ObjectRef w = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "ShowWindow", .visible = c.designVisible}));
    EXPECT_FALSE(NativeShown(w.get())) << c.name << ": made hidden";
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      switch (s.act) {
        case Act::Show: RuntimeShowWindow(w.get()); break;
        case Act::Hide: RuntimeHideWindow(w.get()); break;
        case Act::VisibleTrue: WindowVisibleSetter(w.get(), 0, true); break;
        case Act::VisibleFalse: WindowVisibleSetter(w.get(), 0, false); break;
        case Act::IdlePass: ui::RunIdlePass(); break;
      }
      EXPECT_EQ(NativeShown(w.get()), s.shown) << c.name << ", step " << i;
      EXPECT_EQ(WindowVisibleGetter(w.get(), 0), s.visible) << c.name << ", step " << i;
    }
    RuntimeCloseWindow(w.get());
  }
}

TEST_F(OpenWindowVisibility, ShowBringsTheWindowToTheFront) {
  ObjectRef first = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "FrontA"}));
  ObjectRef second = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "FrontB"}));
  ui::RunIdlePass();
  RuntimeShowWindow(first.get());
  EXPECT_EQ(ui::native::ForegroundWindow(), ui::AsWindow(first.get())->view->NativeHandle());
}

TEST_F(OpenWindowVisibility, ShowOnAClosedWindowOnlySetsVisible) {
  ObjectRef w = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "ShutWindow", .visible = false}));
  RuntimeCloseWindow(w.get());
  const size_t live = fake::LiveWindowCount();
  RuntimeShowWindow(w.get());
  EXPECT_TRUE(WindowVisibleGetter(w.get(), 0));
  EXPECT_EQ(ui::AsWindow(w.get())->view, nullptr) << "a closed window is not opened again";
  EXPECT_EQ(fake::LiveWindowCount(), live);
}

// ShowModal: the loop runs (each wait for a message is a moment the user
// could act) until the window is hidden or closed.
RuntimeObject* g_modal = nullptr;
void (*g_endModal)(RuntimeObject*) = nullptr;
int g_waits = 0;
bool g_shownWhileWaiting = false;

void UserEndsTheModalWindow() {
  ++g_waits;
  g_shownWhileWaiting = NativeShown(g_modal);
  g_endModal(g_modal);
  platform::PostWakeToLoop();  // the wait returns a message, as the user's action would bring one
}

TEST_F(OpenWindowVisibility, ShowModalShowsAtOnceAndReturnsWhenTheWindowIsHiddenOrClosed) {
  struct Case {
    const char* name;
    void (*end)(RuntimeObject*);
    bool openAfter;
  } const cases[] = {
      {"hidden", RuntimeHideWindow, true},
      {"closed", RuntimeCloseWindow, false},
  };
  ui::InstallWindowLayer();  // the loop asks whether a window is open
  // Another window stays open: closing the last one would end the loop.
  ObjectRef document = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "BehindModal"}));
  for (const Case& c : cases) {
    ObjectRef w = ObjectRef::Adopt(OpenWindow(WindowDesign{.className = "ModalWindow", .visible = false, .frame = 1}));
    g_modal = w.get();
    g_endModal = c.end;
    g_waits = 0;
    g_shownWhileWaiting = false;
    platform::WaitObserver before = platform::SetWaitObserver(UserEndsTheModalWindow);
    RuntimeShowModal(w.get());
    platform::SetWaitObserver(before);
    EXPECT_EQ(g_waits, 1) << c.name;
    EXPECT_TRUE(g_shownWhileWaiting) << c.name << ": shown at once, before the loop ran";
    EXPECT_FALSE(QuitRequested()) << c.name << ": ended by the window, not by a quit";
    EXPECT_EQ(ui::AsWindow(w.get())->view != nullptr, c.openAfter) << c.name;
    if (c.openAfter) {
      EXPECT_FALSE(NativeShown(w.get())) << c.name;
    }
    RuntimeCloseWindow(w.get());
    platform::ClearMessageQueue();
  }
}

}  // namespace
}  // namespace ql::test

#endif
