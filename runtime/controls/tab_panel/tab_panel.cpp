// Classes PagePanel and TabPanel: their tables and accessors.
#include "controls/tab_panel/tab_record.h"

#include <iterator>

#include "controls/common/control_class_table.h"
#include "controls/common/control_fields.h"
#include "controls/tab_panel/tab_pane.h"
#include "core/object.h"
#include "quillon/entrypoints/controls.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/windows.h"
#include "quillon/intrinsic_tables.h"
#include "ui/ui_class_table.h"

namespace ql::ui {
namespace {

// True for TabPanel and its subclasses; PagePanel's Value accessors use it to forward a tab panel
// to TabPanel's own accessors.
bool IsTabPanel(RuntimeObject* o) { return ClassDescendsFrom(o->cls, ClassOf(intrinsic::TabPanel)); }

TabPanelObject* Tabs(RuntimeObject* o) { return FieldsOf<TabPanelObject>(o); }
TabPane* TabPaneOf(RuntimeObject* o) {
  TabPanelObject* t = Tabs(o);
  // The cast holds because a TabPanel's pane is always made by TabPane::Create (see
  // CreatePagePane). The result is null until the pane exists.
  return t ? static_cast<TabPane*>(t->page.control.pane) : nullptr;
}
PagePane* PagePaneOf(RuntimeObject* o) {
  PagePanelObject* p = FieldsOf<PagePanelObject>(o);
  return p ? static_cast<PagePane*>(p->control.pane) : nullptr;
}

void DestroyTabPanel(RuntimeObject* o) {
  // The record holds one reference to each of these strings, so each is released once here and
  // then cleared.
  TabPanelObject* t = AsTabPanel(o);
  ReleaseString(t->tabDefinition);
  ReleaseString(t->font.textFont);
  t->tabDefinition = t->font.textFont = nullptr;
}

// Implemented by PagePanel for both classes.
void CreatePagePane(RuntimeObject* o) {
  // The pane's kind is chosen by class when the pane is created, so a TabPanel gets a tab control
  // while a plain PagePanel gets a pane with no window.
  if (IsTabPanel(o))
    TabPane::Create(AsTabPanel(o));
  else
    PagePane::Create(AsPagePanel(o));
}

void RebuildFont(TabPanelObject* t) {
  // The whole font is applied again after any one font property changes. Without a pane, only the
  // stored field changes, and Create later applies it through UseFont.
  if (TabPane* pane = static_cast<TabPane*>(t->page.control.pane)) pane->UseFont(ChoiceOf(t->font));
}

// The order of these entries sets the property numbers that the static_asserts below check against
// compiled images.
const PropertyEntry kPagePanelProperties[] = {
    Property("Enabled", types::Boolean, QL_LINK(controlEnabledGetter), QL_LINK(controlEnabledSetter)),
    Property("Value", types::Integer, QL_LINK(PagePanelValueGetter), QL_LINK(PagePanelValueSetter)),
    Property("PanelCount", types::Integer, QL_LINK(intGetter), QL_LINK(intSetter),
             offsetof(PagePanelObject, panelCount)),
};

const EventDeclarationEntry kPagePanelEvents[] = {Event("Change")};

const EventImplementation kPagePanelHandlers[] = {Handles("CreatePane", CreatePagePane)};

const PropertyEntry kTabPanelProperties[] = {
    Property("Enabled", types::Boolean, QL_LINK(controlEnabledGetter), QL_LINK(controlEnabledSetter)),
    WriteOnlyProperty("TabDefinition", types::String, QL_LINK(stringSetter), offsetof(TabPanelObject, tabDefinition)),
    Property("Value", types::Integer, QL_LINK(tabPanelValueGetter), QL_LINK(tabPanelValueSetter)),
    Property("Facing", types::Integer, QL_LINK(intGetter), QL_LINK(intSetter), offsetof(TabPanelObject, facing)),
    Property("SmallTabs", types::Boolean, QL_LINK(boolGetter), QL_LINK(boolSetter),
             offsetof(TabPanelObject, smallTabs)),
    Property("TextFont", types::String, QL_LINK(stringGetter), QL_LINK(tabPanelTextFontSetter),
             offsetof(TabPanelObject, font.textFont)),
    Property("TextSize", types::Integer, QL_LINK(shortGetter), QL_LINK(tabPanelTextSizeSetter),
             offsetof(TabPanelObject, font.textSize)),
    Property("Bold", types::Boolean, QL_LINK(boolGetter), QL_LINK(tabPanelBoldSetter),
             offsetof(TabPanelObject, font.bold)),
    Property("Italic", types::Boolean, QL_LINK(boolGetter), QL_LINK(tabPanelItalicSetter),
             offsetof(TabPanelObject, font.italic)),
    Property("Underline", types::Boolean, QL_LINK(boolGetter), QL_LINK(tabPanelUnderlineSetter),
             offsetof(TabPanelObject, font.underline)),
};

// Declared in the order of TabPanelEvent, Change through MouseUp (8 to 13), which the asserts
// below check.
const EventDeclarationEntry kTabPanelEvents[] = {
    Event("Change"),
    Event("GotFocus"),
    Event("LostFocus"),
    Event("MouseDown", "X As Integer, Y As Integer", "Boolean"),
    Event("MouseDrag", "X As Integer, Y As Integer"),
    Event("MouseUp", "X As Integer, Y As Integer"),
};

// The property numbers and event slots compiled images copy (quillon/intrinsic_tables.h).
static_assert(quillon::ControlProperty::Count + std::size(kPagePanelProperties) == quillon::TabPanelProperty::Enabled);
// Adding, removing or reordering an entry in either table breaks these asserts, because the
// numbers are fixed in quillon/intrinsic_tables.h.
static_assert(quillon::TabPanelProperty::Enabled + std::size(kTabPanelProperties) == quillon::TabPanelProperty::Count);
static_assert(quillon::ControlEvent::Count + std::size(kPagePanelEvents) + std::size(kTabPanelEvents) ==
              quillon::TabPanelEvent::Count);
// Each event's slot must equal the number compiled images use for it.
static_assert(static_cast<int32_t>(PagePanelEvent::Change) == quillon::TabPanelEvent::PagePanelChange &&
              static_cast<int32_t>(TabPanelEvent::Change) == quillon::TabPanelEvent::Change &&
              static_cast<int32_t>(TabPanelEvent::GotFocus) == quillon::TabPanelEvent::GotFocus &&
              static_cast<int32_t>(TabPanelEvent::LostFocus) == quillon::TabPanelEvent::LostFocus &&
              static_cast<int32_t>(TabPanelEvent::MouseDown) == quillon::TabPanelEvent::MouseDown &&
              static_cast<int32_t>(TabPanelEvent::MouseDrag) == quillon::TabPanelEvent::MouseDrag &&
              static_cast<int32_t>(TabPanelEvent::MouseUp) == quillon::TabPanelEvent::MouseUp);

const ParameterEntry kIndexParameter[] = {Parameter("Index", types::Integer)};

// Caption is an indexed property that takes the single Index parameter above.
const MethodEntry kTabPanelMethods[] = {
    IndexedProperty("Caption", types::String, kIndexParameter, QL_LINK(tabPanelCaptionGetter),
                    QL_LINK(tabPanelCaptionSetter)),
};

}  // namespace

}  // namespace ql::ui

namespace ql::intrinsic {
// PagePanel extends RectControl, and its CreatePane handler makes the pane for both classes.
const ClassDescription PagePanelDescription{
    .name = "PagePanel",
    .super = &RectControl,
    .instanceSize = sizeof(ui::PagePanelObject),
    .events = ui::kPagePanelEvents,
    .properties = ui::kPagePanelProperties,
    .eventHandlers = ui::kPagePanelHandlers,
};
ObjectDefinition PagePanel(PagePanelDescription);

// TabPanel extends PagePanel, so it also inherits Value and PanelCount. Only TabPanel holds
// strings, so only it has a destroy hook.
const ClassDescription TabPanelDescription{
    .name = "TabPanel",
    .super = &PagePanel,
    .instanceSize = sizeof(ui::TabPanelObject),
    .destroyHook = ui::DestroyTabPanel,
    .events = ui::kTabPanelEvents,
    .properties = ui::kTabPanelProperties,
    .methods = ui::kTabPanelMethods,
};
ObjectDefinition TabPanel(TabPanelDescription);
}  // namespace ql::intrinsic

using namespace ql;
using namespace ql::ui;

// --- PagePanel ---

// A tab panel reached through PagePanel's Value is a tab panel still.
QL_ENTRY int32_t PagePanelValueGetter(RuntimeObject* o, uint32_t) {
  // A tab panel reached through PagePanel's Value is sent on to tabPanelValueGetter, so it reports
  // its selected tab and not page_.
  if (o && IsTabPanel(o)) return tabPanelValueGetter(o, 0);
  PagePane* pane = PagePaneOf(o);
  return pane ? pane->Page() : 0;
}

QL_ENTRY void PagePanelValueSetter(RuntimeObject* o, uint32_t, int32_t page) {
  if (o && IsTabPanel(o)) return tabPanelValueSetter(o, 0, page);
  PagePane* pane = PagePaneOf(o);
  if (!pane) return;  // not kept: the panel opens on its first page
  // With PanelCount 3, a Value of 5 gives 2, a Value of -1 (unsigned, very large) also gives 2,
  // and a Value of 1 stays 1. With PanelCount 0, any Value gives -1.
  pane->SelectPage(ClampedPage(page, AsPagePanel(o)->panelCount));
}

// --- TabPanel ---

QL_ENTRY int32_t tabPanelValueGetter(RuntimeObject* o, uint32_t) {
  TabPane* pane = TabPaneOf(o);
  // With no pane, the getter reads 0.
  return pane ? pane->Selected() : 0;
}

QL_ENTRY void tabPanelValueSetter(RuntimeObject* o, uint32_t, int32_t tab) {
  TabPane* pane = TabPaneOf(o);
  if (!pane) return;  // not kept: the panel opens on its first tab
  // There is no range check here; the native layer decides what an out-of-range tab does. Change
  // fires even for the tab already selected.
  pane->SelectTab(tab);
}

QL_ENTRY void tabPanelTextFontSetter(RuntimeObject* o, uint32_t, RuntimeString* font) {
  // The font is rebuilt only when the helper returns the record; the same pattern applies to the
  // four setters below.
  if (TabPanelObject* t = SetFontFace<TabPanelObject>(o, font)) RebuildFont(t);
}
QL_ENTRY void tabPanelTextSizeSetter(RuntimeObject* o, uint32_t, int32_t size) {
  if (TabPanelObject* t = SetFontSize<TabPanelObject>(o, size)) RebuildFont(t);
}
QL_ENTRY void tabPanelBoldSetter(RuntimeObject* o, uint32_t, bool v) {
  if (TabPanelObject* t = SetFontFlag<TabPanelObject>(o, FontFlag::Bold, v)) RebuildFont(t);
}
QL_ENTRY void tabPanelItalicSetter(RuntimeObject* o, uint32_t, bool v) {
  if (TabPanelObject* t = SetFontFlag<TabPanelObject>(o, FontFlag::Italic, v)) RebuildFont(t);
}
QL_ENTRY void tabPanelUnderlineSetter(RuntimeObject* o, uint32_t, bool v) {
  if (TabPanelObject* t = SetFontFlag<TabPanelObject>(o, FontFlag::Underline, v)) RebuildFont(t);
}

QL_ENTRY RuntimeString* tabPanelCaptionGetter(RuntimeObject* o, int32_t index) {
  TabPane* pane = TabPaneOf(o);
  // A closing panel yields null without raising, while an index outside 0 to TabCount - 1 raises
  // OutOfBounds.
  if (!pane || pane->Closing()) return nullptr;
  if (index < 0 || index >= pane->TabCount()) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  // release() hands the caption's reference to the caller.
  return pane->Caption(index).release();
}

QL_ENTRY void tabPanelCaptionSetter(RuntimeObject* o, int32_t index, RuntimeString* caption) {
  TabPane* pane = TabPaneOf(o);
  if (!pane || pane->Closing()) return;
  if (index < 0 || index >= pane->TabCount()) {
    RaiseOutOfBoundsException();
    return;
  }
  // SetCaption also registers the tab's shortcut again from the new caption.
  pane->SetCaption(index, caption);
}
