#include "controls/common/standard_pane.h"

#include "controls/common/native_controls.h"
#include "ui/fonts.h"
#include "ui/view_window.h"

namespace ql::ui {

// The control keeps its own focus handling: the notice is not consumed.
bool StandardPane::Notice(ControlNotice& notice) {
  if (notice.kind == NoticeKind::FocusTaken && Root() && Root()->FocusPane() != this) Root()->SetFocusPane(this);
  return false;
}

void UseControlFont(Pane* pane, const FontChoice& font) {
  // Made for the DPI of the window the pane shows in.
  const int32_t dpi = pane->Root() ? native::WindowDpi(pane->Root()->NativeHandle()) : 0;
  pane->SetFont(AcquireControlFont(FontRequest{font.face, font.size, font.bold, font.italic, font.underline, dpi}));
}

void FillPaneBackground(Pane* pane, void* deviceContext) {
  RuntimeViewWindow* view = pane->Root();
  const Rect16 b = pane->Bounds();
  const Rect16 box{0, 0, static_cast<int16_t>(b.bottom - b.top), static_cast<int16_t>(b.right - b.left)};
  const native::Handle parent = pane->NativeHandle() ? native::ParentOf(pane->NativeHandle()) : nullptr;
  // Inside a tab control or a group box the pane shows what they draw
  // there (a tab page is white under visual styles), else the window's.
  if (parent && view && parent != view->NativeHandle())
    native::FillWithParentBackground(pane->NativeHandle(), deviceContext);
  else if (view && view->HasBackgroundColour())
    native::FillBox(deviceContext, box, view->BackgroundColour());
  else
    native::FillBoxWithButtonFace(deviceContext, box);
}

}  // namespace ql::ui
