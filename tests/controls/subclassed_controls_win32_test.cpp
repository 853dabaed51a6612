// Standard controls made for panes on Win32: each finds its pane and its
// own procedure while it lives, and nothing is left of it once it is gone;
// a press another program sends counts as the tick's serving of the queue.
#if defined(_WIN32)

#include <windows.h>

#include <gtest/gtest.h>

#include "control_world.h"
#include "controls/common/control_layer.h"
#include "core/object.h"
#include "platform/common_controls.h"
#include "quillon/entrypoints/application.h"
#include "quillon/entrypoints/windows.h"
#include "startup/application/periodic_tasks.h"
#include "ui/control_object.h"
#include "ui/native.h"
#include "ui/window.h"
#include "ui/win32/window_classes.h"

namespace ql::test {
namespace {

class SubclassedControls : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::InitialiseCommonControls();
    ui::InstallControlLayer();
    KindWindow design;
    design.className = "Subclassed";
    for (const char* kind : {"PushButton", "EditField", "PopupMenu"})
      design.controls.push_back(KindDesign{.kind = kind, .className = kind});
    design.controls[0].events = {"Action"};
    window_ = ObjectRef::Adopt(OpenKindWindow(design));
    ui::RunIdlePass();
  }
  void TearDown() override {
    window_ = ObjectRef();
    ClearEventActions();
    SetMillisecondClock(nullptr);
    UiTest::TearDown();
  }
  ObjectRef window_;
};

TEST_F(SubclassedControls, EachFindsItsPaneAndItsOwnProcedureUntilItCloses) {
  for (const char* kind : {"PushButton", "EditField", "PopupMenu"}) {
    RuntimeObject* control = Kind(window_.get(), kind);
    ui::Pane* pane = ui::AsControl(control)->pane;
    ASSERT_NE(pane, nullptr) << kind;
    HWND handle = static_cast<HWND>(pane->NativeHandle());
    EXPECT_EQ(ui::native::PaneOf(handle), pane) << kind;
    // Messages the pane leaves alone still reach the control's own procedure.
    SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"given"));
    wchar_t text[16] = {};
    if (std::string(kind) != "PopupMenu") {
      GetWindowTextW(handle, text, 16);
      EXPECT_STREQ(text, L"given") << kind;
    }
    ControlClose(control);
    EXPECT_FALSE(IsWindow(handle)) << kind;
    EXPECT_EQ(ui::win32::SubclassedOf(handle), nullptr) << kind << ": a later window may take its handle";
    EXPECT_EQ(ui::native::PaneOf(handle), nullptr) << kind;
  }
}

uint32_t g_milliseconds = 1000;
uint32_t TestClock() { return g_milliseconds; }

// A press that another program sends (BM_CLICK, inside the loop's wait)
// whose work calls the background task: the queue was just served, so it is
// served again only once the tick has changed.
TEST_F(SubclassedControls, APressSentFromOutsideServesTheQueueFromTheNextTickOn) {
  SetMillisecondClock(TestClock);
  HWND view = static_cast<HWND>(ui::AsWindow(window_.get())->view->NativeHandle());
  HWND button = static_cast<HWND>(ui::AsControl(Kind(window_.get(), "PushButton"))->pane->NativeHandle());
  MSG drained;
  while (PeekMessageW(&drained, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&drained);
  struct Press {
    uint32_t advance;  // ms the clock moves inside the press, before the task
    bool served;
  } const presses[] = {{0, false}, {17, true}};
  for (const Press& p : presses) {
    PostMessageW(view, WM_APP, 0, 0);
    bool queued = false;
    OnEvent("PushButton", "Action", [&](RuntimeObject*) {
      g_milliseconds += p.advance;
      RuntimeBackgroundTask();
      MSG m;
      queued = PeekMessageW(&m, view, WM_APP, WM_APP, PM_NOREMOVE) != 0;
      return false;
    });
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(queued, !p.served) << "the clock moved " << p.advance << " ms";
    while (PeekMessageW(&drained, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&drained);
    g_milliseconds += 100;
  }
}

}  // namespace
}  // namespace ql::test

#endif
