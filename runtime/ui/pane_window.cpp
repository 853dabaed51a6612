// A pane in its window: its native window made under the nearest native
// ancestor, its bounds, and what showing, enabling, closing and tearing it
// down tell the window at its root (the focus pane, the list of all panes).
// Apart from pane.cpp because these reach into the view window, which is
// itself a pane.
#include "ui/control_object.h"
#include "ui/fonts.h"
#include "ui/pane.h"
#include "ui/view_window.h"

namespace ql::ui {
namespace {

constexpr int32_t kComboDropDownHeight = 200;

bool IsDrawnPaneClass(const char* className) {
  return NamesEqual(className, "QL_Pane") || NamesEqual(className, "QL_CanvasPane");
}

// The height a native window gets: a combo box also holds its drop-down list.
int32_t NativeHeight(const char* className, const Rect16& bounds) {
  const int32_t height = bounds.bottom - bounds.top;
  return NamesEqual(className, "COMBOBOX") ? height + kComboDropDownHeight : height;
}

native::Box BoxOf(const Rect16& r) { return native::Box{r.left, r.top, r.right, r.bottom}; }

// The nearest pane from `pane` upwards that has a native window.
const Pane* NativeAncestor(const Pane* pane) {
  while (pane && !pane->NativeHandle()) pane = pane->Parent();
  return pane;
}

}  // namespace

void Pane::MoveUnder(Pane* newParent) {
  if (!newParent || newParent == parent_ || newParent == this || Contains(newParent)) return;
  if (parent_) parent_->RemoveChild(this);
  newParent->AddChild(this);
  if (!native_) return;
  const Pane* host = NativeAncestor(newParent);
  native::Reparent(native_, host ? host->native_ : nullptr);
  SetBounds(bounds_);
}

bool Pane::CreatePaneWindow(RuntimeViewWindow* root, Pane* container, const Rect16& bounds, const PaneWindowSpec& plan) {
  root_ = root;
  bounds_ = bounds;
  nativeClass_ = plan.className ? plan.className : "";
  visible_ = pageShown_ = enabled_ = true;
  lockCount_ = 0;
  // Containment's choice, unless the control was placed in another container.
  Pane* logical = root ? root->LogicalParentFor(bounds, plan.style) : nullptr;
  Pane* placedIn = container && container != logical ? container : nullptr;
  bool created = true;
  if (nativeClass_[0] && root) {
    standardControl_ = !IsDrawnPaneClass(nativeClass_);
    const Pane* host = NativeAncestor(placedIn ? placedIn : root->NativeParentFor(bounds, plan.style));
    native::ChildSpec child;
    child.className = nativeClass_;
    child.text = plan.text;
    child.style = plan.style | kStyleChild | kStyleVisible;
    child.exStyle = plan.exStyle;
    child.parent = host ? host->native_ : nullptr;
    child.position = native::MapPoint(root->NativeHandle(), child.parent, {bounds.left, bounds.top});
    child.width = bounds.right - bounds.left;
    child.height = NativeHeight(nativeClass_, bounds);
    child.pane = this;
    // Where moving it into the container would have put it: above what the container holds.
    if (placedIn) child.order = native::ChildSpec::Order::AboveSiblings;
    native_ = native::CreateChild(child);
    created = native_ != nullptr;
  }
  if (root) {
    root->AddToAllPanes(this);
    (placedIn ? placedIn : logical)->AddChild(this);
  }
  return created;
}

void Pane::SetBounds(const Rect16& bounds) {
  bounds_ = bounds;
  if (!native_ || !root_) return;
  // The native parent need not be the logical parent's native window: a
  // pane made inside a container on a tab panel lives in the tab control.
  native::Handle parentHandle = native::ParentOf(native_);
  const native::Point at = native::MapPoint(root_->NativeHandle(), parentHandle, {bounds.left, bounds.top});
  native::Move(native_, at, bounds.right - bounds.left, NativeHeight(nativeClass_, bounds));
}

void Pane::ApplyNativeShowState() {
  if (root_ && root_ != this) {
    const native::Box box = BoxOf(bounds_);
    native::Invalidate(root_->NativeHandle(), &box, true);
    if (!Showing() && root_->FocusPane() == this) root_->SetFocusPane(nullptr);
  }
  // Under a hidden window nothing shows either way; ShowPanesNatively
  // catches up before the window shows (ShowWindow costs about 0.15 ms).
  if (native_ && root_ != this && native::IsShown(root_->NativeHandle()))
    native::Show(native_, Showing() ? native::ShowCommand::Show : native::ShowCommand::Hide);
}

void RuntimeViewWindow::ShowPanesNatively() {
  for (size_t i = 0; i < allPanes_.Count(); ++i) {
    Pane* pane = allPanes_[i];
    // Show leaves a child already in the asked state alone.
    if (pane->native_ && pane != this)
      native::Show(pane->native_, pane->Showing() ? native::ShowCommand::Show : native::ShowCommand::Hide);
  }
}

void Pane::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  if (enabled && parent_ && !parent_->enabled_) return;
  enabled_ = enabled;
  for (size_t i = 0; i < children_.Count(); ++i) children_[i]->SetEnabled(enabled);
  if (root_ && root_ != this) {
    const native::Box box = BoxOf(bounds_);
    native::Invalidate(root_->NativeHandle(), &box, true);
    if (!enabled && root_->FocusPane() == this) root_->SetFocusPane(nullptr);
  }
  if (native_ && standardControl_) native::Enable(native_, enabled);
}

void Pane::Close() {
  if (closing_) return;
  closing_ = true;
  if (root_ && root_ != this && root_->FocusPane() == this) root_->SetFocusPane(nullptr);
  Unlock();
}

void Pane::Teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  DestroyChildren();
  // Forgetting the pane gives up the focus and the mouse it held.
  if (root_) root_->ForgetPane(this);
  RemoveShortcutsOf(this);
  if (root_ && root_ != this && !helpTag_.empty()) root_->ShowHelpTag(native_, nullptr);
  if (native_) native::Destroy(native_);
  native_ = nullptr;
  if (parent_) parent_->RemoveChild(this);
  ReleaseControlFont(font_);
  font_ = nullptr;
  if (sink_ && sink_->Control() && AsControl(sink_->Control())->pane == this) AsControl(sink_->Control())->pane = nullptr;
  delete sink_;
  sink_ = nullptr;
  root_ = nullptr;
}

}  // namespace ql::ui
