// Class GroupBox: its tables and accessors.
#include "controls/group_box/group_record.h"

#include <iterator>

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/group_box/group_pane.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/intrinsic_tables.h"
#include "ui/ui_class_table.h"

namespace ql::ui {
namespace {

// FieldsOf may return null, which is why the entry points below check g. PaneOf is null until the
// pane exists and assumes the pane was made by GroupPane::Create.
GroupBoxObject* Group(RuntimeObject* o) { return FieldsOf<GroupBoxObject>(o); }
GroupPane* PaneOf(GroupBoxObject* g) { return static_cast<GroupPane*>(g->control.pane); }

// Both strings are released and their fields cleared, so the record holds no reference afterwards.
void DestroyGroupBox(RuntimeObject* o) {
  GroupBoxObject* g = AsGroupBox(o);
  ReleaseString(g->font.textFont);
  ReleaseString(g->caption);
  g->font.textFont = g->caption = nullptr;
}

void CreateGroupPane(RuntimeObject* o) { GroupPane::Create(AsGroupBox(o)); }

// Without a pane nothing is sent; GroupPane::Create later applies the stored font when the pane is
// made.
void RebuildFont(GroupBoxObject* g) {
  if (GroupPane* pane = PaneOf(g)) pane->UseFont(ChoiceOf(g->font));
}

// Each entry's position after the inherited control properties gives its property number, so
// reordering or inserting entries changes the numbers that the static asserts below tie to
// quillon's tables.
const PropertyEntry kProperties[] = {
    Property("Caption", types::String, QL_LINK(groupCaptionGetter), QL_LINK(groupCaptionSetter)),
    Property("TextFont", types::String, QL_LINK(groupTextFontGetter), QL_LINK(groupTextFontSetter)),
    Property("TextSize", types::Integer, QL_LINK(groupTextSizeGetter), QL_LINK(groupTextSizeSetter)),
    Property("Bold", types::Boolean, QL_LINK(groupBoldGetter), QL_LINK(groupBoldSetter)),
    Property("Italic", types::Boolean, QL_LINK(groupItalicGetter), QL_LINK(groupItalicSetter)),
    Property("Underline", types::Boolean, QL_LINK(groupUnderlineGetter), QL_LINK(groupUnderlineSetter)),
};

const EventDeclarationEntry kEvents[] = {
    Event("MouseDown", "X As Integer, Y As Integer", "Boolean"),
    Event("MouseDrag", "X As Integer, Y As Integer"),
    Event("MouseUp", "X As Integer, Y As Integer"),
};

// The property numbers and event slots compiled images copy (quillon/intrinsic_tables.h).
static_assert(quillon::ControlProperty::Count + std::size(kProperties) == quillon::GroupBoxProperty::Count);
// The event count and the MouseDown, MouseDrag and MouseUp slots (7, 8, 9) must agree with the
// numbers compiled images use.
static_assert(quillon::ControlEvent::Count + std::size(kEvents) == quillon::GroupBoxEvent::Count);
static_assert(static_cast<int32_t>(GroupBoxEvent::MouseDown) == quillon::GroupBoxEvent::MouseDown &&
              static_cast<int32_t>(GroupBoxEvent::MouseDrag) == quillon::GroupBoxEvent::MouseDrag &&
              static_cast<int32_t>(GroupBoxEvent::MouseUp) == quillon::GroupBoxEvent::MouseUp);

// The pane is made when the CreatePane event reaches the object.
const EventImplementation kHandlers[] = {Handles("CreatePane", CreateGroupPane)};

}  // namespace
}  // namespace ql::ui

namespace ql::intrinsic {
// GroupBox derives from RectControl, and its instances are sized to hold the whole GroupBoxObject
// record.
const ClassDescription GroupBoxDescription{
    .name = "GroupBox",
    .super = &RectControl,
    .instanceSize = sizeof(ui::GroupBoxObject),
    .destroyHook = ui::DestroyGroupBox,
    .events = ui::kEvents,
    .properties = ui::kProperties,
    .eventHandlers = ui::kHandlers,
};
ObjectDefinition GroupBox(GroupBoxDescription);
}  // namespace ql::intrinsic

using namespace ql;
using namespace ql::ui;

// Returns a retained reference that the caller owns, or null when o has no GroupBox record.
QL_ENTRY RuntimeString* groupCaptionGetter(RuntimeObject* o, uint32_t) {
  GroupBoxObject* g = Group(o);
  return g ? Retained(g->caption) : nullptr;
}
// The caption is stored first, so a pane made later starts with it; an existing pane is updated at
// once.
QL_ENTRY void groupCaptionSetter(RuntimeObject* o, uint32_t, RuntimeString* caption) {
  GroupBoxObject* g = Group(o);
  if (!g) return;
  AssignString(&g->caption, caption);
  if (GroupPane* pane = PaneOf(g)) pane->SetCaption(caption);
}

QL_ENTRY RuntimeString* groupTextFontGetter(RuntimeObject* o, uint32_t) { return FontFaceOf<GroupBoxObject>(o); }
// Each font setter rebuilds the pane's font only when the helper returns the record it changed.
QL_ENTRY void groupTextFontSetter(RuntimeObject* o, uint32_t, RuntimeString* font) {
  if (GroupBoxObject* t = SetFontFace<GroupBoxObject>(o, font)) RebuildFont(t);
}
QL_ENTRY int32_t groupTextSizeGetter(RuntimeObject* o, uint32_t) { return FontSizeOf<GroupBoxObject>(o); }
QL_ENTRY void groupTextSizeSetter(RuntimeObject* o, uint32_t, int32_t size) {
  if (GroupBoxObject* t = SetFontSize<GroupBoxObject>(o, size)) RebuildFont(t);
}
QL_ENTRY bool groupBoldGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<GroupBoxObject>(o, FontFlag::Bold); }
QL_ENTRY void groupBoldSetter(RuntimeObject* o, uint32_t, bool v) {
  if (GroupBoxObject* t = SetFontFlag<GroupBoxObject>(o, FontFlag::Bold, v)) RebuildFont(t);
}
QL_ENTRY bool groupItalicGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<GroupBoxObject>(o, FontFlag::Italic); }
QL_ENTRY void groupItalicSetter(RuntimeObject* o, uint32_t, bool v) {
  if (GroupBoxObject* t = SetFontFlag<GroupBoxObject>(o, FontFlag::Italic, v)) RebuildFont(t);
}
QL_ENTRY bool groupUnderlineGetter(RuntimeObject* o, uint32_t) { return FontFlagOf<GroupBoxObject>(o, FontFlag::Underline); }
QL_ENTRY void groupUnderlineSetter(RuntimeObject* o, uint32_t, bool v) {
  if (GroupBoxObject* t = SetFontFlag<GroupBoxObject>(o, FontFlag::Underline, v)) RebuildFont(t);
}
