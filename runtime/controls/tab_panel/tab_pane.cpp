/*
 * Builds the panes behind PagePanel and TabPanel. TabPane opens a SysTabControl32 window, appends
 * one tab per TabDefinition caption and keeps one TabShortcut per tab in shortcuts_, so a
 * caption's shortcut key can select its tab. Each tab change, whether from Value, a shortcut or
 * the native SelectionChanged notice, goes through DeliverTabChange: the page pass first, then
 * Change. The page pass (PassPage) turns the selected index, from 0, into a page number, from 1,
 * and shows only the children on that page. PagePane has no tab control; it keeps page_ itself and
 * runs the same pass.
 */
#include "controls/tab_panel/tab_pane.h"

#include "controls/common/caption_shortcut.h"
#include "controls/common/text_rows.h"
#include "controls/tab_panel/native_tab_panel.h"
#include "controls/tab_panel/tab_record.h"
#include "ui/control_panes.h"
#include "ui/events.h"
#include "ui/view_window.h"

namespace ql::ui {
namespace {

// Maps the common mouse and focus slots to TabPanel's event numbers (8 to 13); PagePane installs
// no slots, so a plain page panel fires none of these.
const ControlEventSlots kTabSlots{
    .mouseDown = static_cast<int32_t>(TabPanelEvent::MouseDown),
    .mouseDrag = static_cast<int32_t>(TabPanelEvent::MouseDrag),
    .mouseUp = static_cast<int32_t>(TabPanelEvent::MouseUp),
    .gotFocus = static_cast<int32_t>(TabPanelEvent::GotFocus),
    .lostFocus = static_cast<int32_t>(TabPanelEvent::LostFocus),
};

// True when b lies wholly within r, edges included: b {10,10,50,50} is inside r {0,0,100,100}, but
// a right edge of 101 is not.
bool Inside(const Rect16& b, const Rect16& r) {
  return b.left >= r.left && b.top >= r.top && b.right <= r.right && b.bottom <= r.bottom;
}

}  // namespace

// A child drawn in the panel's own window has no page of its own; every
// other child shows only on its page (page 0, on no page, never shows).
void PassPage(Pane* panel, int32_t page, bool shown) {
  for (size_t i = 0; i < panel->ChildCount(); ++i) {
    Pane* child = panel->Child(i);
    // A child with no native window, or one that draws in the panel's own window, takes shown as
    // is. For page 2 and shown set, a child on page 2 shows, while children on page 1 or page 0
    // hide.
    const bool sharesPanelWindow = !child->NativeHandle() || child->NativeHandle() == panel->NativeHandle();
    child->SetPageShown(sharesPanelWindow ? shown : shown && child->TabPage() == page);
  }
}

// --- PagePane ---

void PagePane::Create(PagePanelObject* panel) {
  RuntimeObject* control = &panel->control.header;
  auto* pane = new PagePane;
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), panel->control.bounds, PaneWindowSpec{});
  // Passing no event slots means the page panel fires no mouse or focus events.
  InstallControlPane(control, pane, nullptr);
}

void PagePane::SelectPage(int32_t page) {
  // page_ is stored before the pass, because PassPageShown reads page_ + 1.
  page_ = page;
  PassPageShown(PageShown());
  PaneLock lock(this);
  // Change fires last, so its handlers see the children already shown or hidden for the new page.
  FireEvent(Control(), static_cast<int32_t>(PagePanelEvent::Change));
}

// Claims a child only when the child's bounds lie wholly inside the panel's; the style is ignored.
bool PagePane::ClaimsChild(const Rect16& bounds, uint32_t) const { return Inside(bounds, Bounds()); }

// --- TabPane ---

class TabPane::TabShortcut : public ShortcutTarget {
 public:
  TabShortcut(TabPane* pane, int32_t tab) : pane_(pane), tab_(tab) {}
  // Removing its registrations here means a destroyed TabShortcut is never called again.
  ~TabShortcut() { RemoveShortcutsOf(this); }
  // Each shortcut keeps its tab index, fixed when the shortcut is made in RegisterShortcut.
  bool ShortcutAction() override { return pane_->SelectByShortcut(tab_); }

 private:
  TabPane* pane_;
  int32_t tab_;
};

void TabPane::Create(TabPanelObject* panel) {
  RuntimeObject* control = &panel->page.control.header;
  auto* pane = new TabPane;
  pane->CreatePaneWindow(ControlView(control), ContainerPane(control), panel->page.control.bounds,
                         PaneWindowSpec{.className = "SysTabControl32", .style = TabStyleOfFacing(panel->facing)});
  pane->UseFont(ChoiceOf(panel->font));
  InstallControlPane(control, pane, &kTabSlots);
  // Tabs are added only after the pane is installed and its native window exists, because AddTabs
  // does nothing without a handle.
  pane->AddTabs(panel->tabDefinition);
}

TabPane::~TabPane() = default;

void TabPane::AddTabs(RuntimeString* definition) {
  if (!NativeHandle()) return;
  for (const String& caption : SplitRows(definition, NulSeparates::Yes)) {
    native::AppendTab(NativeHandle(), caption.get());
    // A caption's tab is the last one appended, so the third caption gets tab 2.
    RegisterShortcut(native::TabCount(NativeHandle()) - 1, caption.get());
  }
  // native::SelectTab is called directly, not TabPane::SelectTab, so opening the panel runs no
  // page pass and fires no Change.
  native::SelectTab(NativeHandle(), 0);  // the panel opens on its first tab
}

void TabPane::RegisterShortcut(int32_t tab, RuntimeString* caption) {
  // Grows the list until index tab exists, and each new shortcut takes its own index. With 2
  // entries and tab 4, it adds shortcuts for tabs 2, 3 and 4.
  while (shortcuts_.size() <= static_cast<size_t>(tab))
    shortcuts_.push_back(std::make_unique<TabShortcut>(this, static_cast<int32_t>(shortcuts_.size())));
  TabShortcut* target = shortcuts_[static_cast<size_t>(tab)].get();
  String name = CaptionShortcutName(caption);
  // A caption without a shortcut name drops any key the tab had before, so renaming a tab cannot
  // leave its old key active.
  if (name.empty())
    RemoveShortcut(target, ShortcutKind::TabPanel);
  else
    EnterControlShortcut(target, ShortcutKind::TabPanel, name.get());
}

// Reads 0 once the native window is gone.
int32_t TabPane::TabCount() { return NativeHandle() ? native::TabCount(NativeHandle()) : 0; }

int32_t TabPane::Selected() { return NativeHandle() ? native::TabSelection(NativeHandle()) : 0; }

void TabPane::SelectTab(int32_t tab) {
  if (!NativeHandle()) return;
  native::SelectTab(NativeHandle(), tab);
  // Setting the selection directly sends no selection notice (TCM_SETCURSEL does not notify), so
  // the change is delivered here.
  DeliverTabChange();
}

String TabPane::Caption(int32_t tab) { return NativeHandle() ? native::TabCaption(NativeHandle(), tab) : String(); }

void TabPane::SetCaption(int32_t tab, RuntimeString* caption) {
  if (!NativeHandle()) return;
  native::SetTabCaption(NativeHandle(), tab, caption);
  // The shortcut is registered again from the new caption, so its key follows the renamed tab.
  RegisterShortcut(tab, caption);
}

// Tab 0 is page 1. A selection of -1 gives page 0, so only the children drawn in the panel's
// window show.
void TabPane::PassPageShown(bool shown) { PassPage(this, Selected() + 1, shown); }

void TabPane::DeliverTabChange() {
  // The pass runs before Change fires, for the same reason as in PagePane::SelectPage.
  RunPagePass();
  PaneLock lock(this);
  FireEvent(Control(), static_cast<int32_t>(TabPanelEvent::Change));
}

bool TabPane::Notice(ControlNotice& notice) {
  // Only the selection notice is taken here; every other notice goes to StandardPane.
  if (notice.kind != NoticeKind::SelectionChanged) return StandardPane::Notice(notice);
  DeliverTabChange();
  return true;
}

bool TabPane::SelectByShortcut(int32_t tab) {
  // A closed, disabled or hidden panel refuses the shortcut; otherwise focus moves to the panel
  // before its tab changes.
  if (!NativeHandle() || !Enabled() || !Showing()) return false;
  if (Root()) Root()->SetFocusPane(this);
  native::SelectTab(NativeHandle(), tab);
  DeliverTabChange();
  return true;
}

// Claims children exactly as PagePane does: by their bounds only.
bool TabPane::ClaimsChild(const Rect16& bounds, uint32_t) const { return Inside(bounds, Bounds()); }

}  // namespace ql::ui
