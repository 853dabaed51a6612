/*
 * Implements the portable side of panes: tree links, propagation of the visible and page-shown
 * flags, lock-counted lifetime, and default virtual operations that turn mouse, key and focus
 * input into the control's events through its event sink. Each notification runs with the pane
 * locked, so a handler that closes the pane cannot free it underneath. DestroyWithParent and
 * Destroy both run Teardown before deleting. Paint events get a Graphics object only after
 * SetGraphicsMaker has installed a maker.
 */
#include "ui/pane.h"

#include "core/assertion.h"
#include "ui/control_object.h"
#include "ui/events.h"
#include "ui/fonts.h"
#include "ui/view_window.h"

namespace ql::ui {
namespace {

GraphicsMaker g_graphicsMaker = nullptr;

}  // namespace

void SetGraphicsMaker(GraphicsMaker maker) { g_graphicsMaker = maker; }

RuntimeObject* MakeGraphics(void* deviceContext, const Rect16& clip) {
  return g_graphicsMaker ? g_graphicsMaker(deviceContext, clip) : nullptr;
}

// --- Event sink ---

EventSink::EventSink(RuntimeObject* control, const ControlEventSlots* slots) : control_(control), slots_(slots) {
  // All slots of kNone are -1, so a sink made without slots reads every event as absent, and
  // Slots() always has a table to return.
  static const ControlEventSlots kNone{};
  if (!slots_) slots_ = &kNone;
}

Rect16 EventSink::Bounds() const { return control_ ? AsControl(control_)->bounds : Rect16{}; }

// --- Pane ---

Pane::Pane() = default;

Pane::~Pane() = default;

bool Pane::Contains(const Pane* other) const {
  // The walk starts at other's parent, so a pane does not contain itself, and nil gives false.
  for (const Pane* p = other ? other->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void Pane::AddChild(Pane* child) {
  child->parent_ = this;
  children_.Append(child);
}

// Only the first matching entry is removed, and parent_ is cleared even when the child was not
// found.
void Pane::RemoveChild(Pane* child) {
  for (size_t i = 0; i < children_.Count(); ++i)
    if (children_[i] == child) {
      children_.RemoveAt(i);
      break;
    }
  child->parent_ = nullptr;
}

bool Pane::ContainsPoint(int32_t x, int32_t y) const {
  return x >= bounds_.left && x < bounds_.right && y >= bounds_.top && y < bounds_.bottom;
}

// --- State ---

void Pane::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Only the flag is recorded here; the children and the native window are left as they are.
  if (tabPage_ != 0 && !pageShown_) {
    visible_ = visible;  // stays hidden until its page is shown
    return;
  }
  // Outside a tab page, page-shown follows visibility.
  if (tabPage_ == 0) pageShown_ = visible;
  visible_ = visible;
  for (size_t i = 0; i < children_.Count(); ++i) children_[i]->SetVisible(visible);
  ApplyNativeShowState();
}

void Pane::PassPageShown(bool shown) {
  for (size_t i = 0; i < children_.Count(); ++i) children_[i]->SetPageShown(shown);
}

void Pane::SetPageShown(bool shown) {
  // The pass reaches the children before the equality check, so descendants are updated even when
  // this pane's own flag does not change.
  PassPageShown(shown);
  if (shown == pageShown_) return;
  pageShown_ = shown;
  if (visible_) ApplyNativeShowState();
}

void Pane::SetTabPage(int32_t page) { tabPage_ = page; }

// --- Lifetime ---

void Pane::Unlock() {
  // The count starts at 0, so a balanced Lock and Unlock leaves the pane alive; only a release
  // past zero, such as the owner's, destroys it.
  if (--lockCount_ < 0) Destroy();
}

void Pane::DestroyChildren() {
  while (children_.Count()) children_[children_.Count() - 1]->DestroyWithParent();
}

void Pane::DestroyWithParent() {
  Teardown();
  if (!closing_) {
    closing_ = true;
    // Example: a running notification holds the lock, so the count is 1; here it drops to 0 and
    // the pane survives until that lock's Unlock takes it to -1.
    --lockCount_;  // the owner's share
  }
  if (lockCount_ < 0) delete this;
}

void Pane::Destroy() {
  Teardown();
  delete this;
}

// --- Sink, help, font ---

void Pane::AttachSink(EventSink* sink) {
  // A second sink is freed, and the first one stays attached.
  if (!QL_CHECK(sink_ == nullptr, "pane", 432, "mEventSink == NULL")) {
    delete sink;
    return;
  }
  sink_ = sink;
}

RuntimeObject* Pane::Control() const { return sink_ ? sink_->Control() : nullptr; }

void Pane::SetHelpTag(RuntimeString* text) {
  helpTag_ = String::Retain(text);
  if (root_ && root_ != this) root_->ShowHelpTag(native_, text);
}

void Pane::SetToolTips(RuntimeString* enabled, RuntimeString* disabled) {
  toolTip_ = String::Retain(enabled);
  disabledToolTip_ = String::Retain(disabled);
}

void Pane::SetFont(void* font) {
  void* previous = font_;
  font_ = font;
  if (native_ && standardControl_) native::SetFontOf(native_, font);
  // The new font is applied before the previous one's use is given back.
  ReleaseControlFont(previous);
}

// --- Default behaviour of the virtual operations ---

void Pane::Paint(const PaintContext&) {}

bool Pane::FireMouseEvent(int32_t slot, bool booleanResult, const MouseEvent& event) {
  RuntimeObject* control = Control();
  if (!control || slot < 0) return false;
  const Rect16 at = sink_->Bounds();
  // Example: a control at left 10, top 20 gets a click at (15, 25) as (5, 5).
  const int32_t x = event.x - at.left;
  const int32_t y = event.y - at.top;
  PaneLock lock(this);
  // Only MouseDown asks for the Boolean result; the results of drag and up are dropped.
  if (booleanResult) return FireBooleanEvent(control, slot, x, y);
  FireEvent(control, slot, x, y);
  return false;
}

bool Pane::MouseDown(const MouseEvent& event) {
  return sink_ && FireMouseEvent(sink_->Slots().mouseDown, true, event);
}

void Pane::MouseDrag(const MouseEvent& event) {
  if (sink_) FireMouseEvent(sink_->Slots().mouseDrag, false, event);
}

void Pane::MouseUp(const MouseEvent& event) {
  if (sink_) FireMouseEvent(sink_->Slots().mouseUp, false, event);
}

void Pane::MouseMove(const MouseEvent& event) { FireMouseEvent(Slot(ControlEvent::MouseMove), false, event); }

void Pane::MouseEnter() {
  PaneLock lock(this);
  FireEvent(Control(), ControlEvent::MouseEnter);
}

void Pane::MouseExit() {
  PaneLock lock(this);
  FireEvent(Control(), ControlEvent::MouseExit);
}

bool Pane::KeyDown(const KeyEvent& event) {
  RuntimeObject* control = Control();
  // A control exists only through a sink, so sink_ is set when the slots are read.
  if (!control || sink_->Slots().keyDown < 0) return false;
  String key = KeyString(event);
  PaneLock lock(this);
  return FireBooleanEvent(control, sink_->Slots().keyDown, key.get());
}

void Pane::GotFocus() {
  if (!sink_ || sink_->Slots().gotFocus < 0) return;
  PaneLock lock(this);
  FireEvent(Control(), sink_->Slots().gotFocus);
}

void Pane::LostFocus() {
  if (!sink_ || sink_->Slots().lostFocus < 0) return;
  PaneLock lock(this);
  FireEvent(Control(), sink_->Slots().lostFocus);
}

bool Pane::IsTextField() const { return NamesEqual(nativeClass_, "RICHEDIT") || NamesEqual(nativeClass_, "RICHEDIT20W"); }

bool Pane::Notice(ControlNotice&) { return false; }
bool Pane::MenuCommand(RuntimeString*) { return false; }
void Pane::EnableMenuItems(MenuItemEnabler&) {}
bool Pane::ClaimsChild(const Rect16&, uint32_t) const { return false; }

}  // namespace ql::ui
