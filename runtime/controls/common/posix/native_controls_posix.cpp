// The POSIX stand-in's shared side of controls (fake_controls.h, fake_notices.h).
#include <string>
#include <vector>

#include "controls/common/posix/fake_controls.h"
#include "controls/common/posix/fake_notices.h"
#include "ui/pane.h"
#include "ui/posix/fake_windows.h"

namespace ql::ui::native {
namespace {

// Allocated with new and never destroyed, so the record stays usable even from static destructors
// at exit.
std::vector<fake::DrawnLabel>& Labels() {
  static std::vector<fake::DrawnLabel>& labels = *new std::vector<fake::DrawnLabel>;
  return labels;
}

}  // namespace

// ConvertToUTF16's length counts bytes, two per unit, each read with WideUnitAt. Example: "ab"
// gives 4 bytes, so 2 units.
std::u16string Units(RuntimeString* s) {
  String wide = ConvertToUTF16(s);
  std::u16string units(static_cast<size_t>(wide.length() / 2), u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = WideUnitAt(wide.text(), static_cast<int32_t>(i));
  return units;
}

// The units are wrapped in a runtime wide string first, then converted.
String Utf8Of(const std::u16string& units) {
  String wide = NewStringFromWide(units.data(), static_cast<int32_t>(units.size()));
  return ConvertToUTF8(wide.get());
}

// Copied by length, so embedded NUL bytes are kept.
std::string Bytes(RuntimeString* s) {
  String u = ConvertToUTF8(s);
  return std::string(u.text(), static_cast<size_t>(u.length()));
}

String StringOf(const std::string& utf8) {
  return NewStringFromBytes(utf8.data(), static_cast<int32_t>(utf8.size()), QL_ENCODING_UTF8);
}

// False both when the window has no pane and when the pane did not handle the notice.
bool Tell(Handle window, ControlNotice& notice) {
  Pane* pane = PaneOf(window);
  return pane && pane->Notice(notice);
}

bool Tell(Handle window, NoticeKind kind) {
  ControlNotice notice;
  notice.kind = kind;
  return Tell(window, notice);
}

int32_t HorizontalScrollPosition(Handle) { return 0; }
void ScrollHorizontallyTo(Handle, int32_t) {}

// --- Drawing ---

void DrawLabelText(void*, const LabelText& label) {
  // Only labels are recorded; fills, frames, lines and Graphics text below leave no trace.
  Labels().push_back(
      fake::DrawnLabel{Bytes(label.text), label.colourRef, label.box, label.align, label.multiLine});
}

void FillBox(void*, const Rect16&, uint32_t) {}
void FillBoxWithButtonFace(void*, const Rect16&) {}
void FillWithParentBackground(Handle, void*) {}
// Design units and pixels are the same here.
Rect16 DeviceBoxOf(void*, const Rect16& box) { return box; }
void SetDrawingOrigin(void*, int32_t, int32_t) {}
void DrawLine(void*, uint32_t, int32_t, int32_t, int32_t, int32_t) {}
void FrameBox(void*, const Rect16&, uint32_t) {}
void DrawTextAt(void*, uint32_t, int32_t, int32_t, RuntimeString*) {}

}  // namespace ql::ui::native

namespace ql::ui::fake {

// The swap empties the record, so each call returns only what was drawn since the previous one.
std::vector<DrawnLabel> TakeDrawnLabels() {
  std::vector<DrawnLabel> labels;
  labels.swap(native::Labels());
  return labels;
}

// The native focus moves first, then the pane hears FocusTaken, as with a real click, and can make
// itself the window's focus pane.
void FocusByUser(native::Handle window) {
  native::Focus(window);
  native::Tell(window, NoticeKind::FocusTaken);
}

}  // namespace ql::ui::fake
