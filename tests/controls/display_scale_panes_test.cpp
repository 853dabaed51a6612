// Control panes at a display's DPI over the POSIX stand-in: fonts are made
// for the DPI of the window they show in, and a window moved to a screen of
// another DPI makes every pane's font again and keeps every design bound.
#if !defined(_WIN32)

#include <gtest/gtest.h>

#include "control_world.h"
#include "controls/common/control_layer.h"
#include "core/object.h"
#include "ui/control_object.h"
#include "ui/fonts.h"
#include "ui/posix/fake_windows.h"
#include "ui/view_window.h"
#include "ui/window.h"
#include "ui/window_messages.h"

namespace ql::test {
namespace {

namespace fake = ui::fake;

class PanesAtDpi : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::InstallControlLayer();
  }
  void TearDown() override {
    fake::SetSystemDpi(96);
    UiTest::TearDown();
  }
  RuntimeObject* OpenCalculator() {
    KindWindow w;
    w.className = "W_Scaled";
    w.controls = {
        KindDesign{.kind = "StaticText", .className = "caption", .bounds = {10, 10, 30, 110},
                   .values = {{"Text", std::string("Formula")}, {"TextSize", int32_t{11}}}},
        KindDesign{.kind = "PushButton", .className = "calculate", .bounds = {40, 10, 62, 90},
                   .values = {{"Caption", std::string("Calculate")}, {"TextSize", int32_t{11}}}},
    };
    window_ = ObjectRef::Adopt(OpenKindWindow(w));
    return window_.get();
  }
  ui::Pane* PaneOf(const char* key) { return ui::AsControl(Kind(window_.get(), key))->pane; }
  ObjectRef window_;
};

TEST_F(PanesAtDpi, FontsAreMadeForTheWindowsDpiAndFollowItToAnother) {
  fake::SetSystemDpi(144);
  OpenCalculator();
  ui::RuntimeViewWindow* view = ui::AsWindow(window_.get())->view;
  ASSERT_NE(view, nullptr);
  for (const char* key : {"caption", "calculate"}) {
    const fake::FakeFont* font = fake::FontOf(PaneOf(key)->Font());
    ASSERT_NE(font, nullptr) << key;
    EXPECT_EQ(font->plan.dpi, 144) << key;
    EXPECT_EQ(font->plan.height, -11) << key;
  }
  void* before = PaneOf("calculate")->Font();
  ASSERT_EQ(PaneOf("caption")->Font(), before) << "equal requests share one font";
  ASSERT_EQ(ui::FontUseCount(before), 2);

  // The window went to a 192-DPI screen.
  fake::WindowOf(view->NativeHandle())->dpi = 192;
  ui::OnDpiChanged(view);
  for (const char* key : {"caption", "calculate"}) {
    const fake::FakeFont* font = fake::FontOf(PaneOf(key)->Font());
    ASSERT_NE(font, nullptr) << key;
    EXPECT_EQ(font->plan.dpi, 192) << key;
    EXPECT_EQ(font->plan.height, -11) << key;
    if (fake::WindowOf(PaneOf(key)->NativeHandle())->className == "BUTTON") {
      EXPECT_EQ(fake::WindowOf(PaneOf(key)->NativeHandle())->font, PaneOf(key)->Font()) << "the control was told";
    }
  }
  EXPECT_EQ(ui::FontUseCount(before), 0) << "both panes gave their use of the old font back";
  // The design bounds are what application code still reads.
  EXPECT_EQ(GetInt(Kind(window_.get(), "calculate"), "Left"), 10);
  EXPECT_EQ(GetInt(Kind(window_.get(), "calculate"), "Width"), 80);
  const fake::FakeWindow* button = fake::WindowOf(PaneOf("calculate")->NativeHandle());
  EXPECT_EQ(button->position.x, 10);
  EXPECT_EQ(button->width, 80);
}

}  // namespace
}  // namespace ql::test

#endif
