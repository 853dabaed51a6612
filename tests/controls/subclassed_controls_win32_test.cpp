// Standard controls made for panes on Win32: each finds its pane and its
// own procedure while it lives, and nothing is left of it once it is gone.
#if defined(_WIN32)

#include <windows.h>

#include <gtest/gtest.h>

#include "control_world.h"
#include "controls/common/control_layer.h"
#include "core/object.h"
#include "platform/common_controls.h"
#include "quillon/entrypoints/windows.h"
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
    window_ = ObjectRef::Adopt(OpenKindWindow(design));
    ui::RunIdlePass();
  }
  void TearDown() override {
    window_ = ObjectRef();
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

}  // namespace
}  // namespace ql::test

#endif
