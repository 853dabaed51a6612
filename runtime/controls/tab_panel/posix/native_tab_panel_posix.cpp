// The POSIX stand-in for tab panels: the tab control's captions and selection;
// picking a tab notifies TCN_SELCHANGE.
#include <map>

#include "controls/common/posix/fake_notices.h"
#include "controls/tab_panel/posix/fake_tab_panel.h"
#include "ui/pane.h"
#include "ui/posix/fake_windows.h"

namespace ql::ui::native {
namespace {

// One record per tab-control handle. operator[] makes an empty record for a handle seen for the
// first time, with no captions and selection -1.
std::map<Handle, fake::FakeTabs>& TabRecords() {
  // The map is allocated and never deleted, so it outlives static destructors and stays usable
  // while the process exits.
  static std::map<Handle, fake::FakeTabs>& records = *new std::map<Handle, fake::FakeTabs>;
  return records;
}

}  // namespace

// --- Tab controls ---

int32_t TabCount(Handle tabs) { return static_cast<int32_t>(TabRecords()[tabs].captions.size()); }

void AppendTab(Handle tabs, RuntimeString* caption) {
  fake::FakeTabs& t = TabRecords()[tabs];
  t.captions.push_back(Bytes(caption));
  if (t.selection < 0) t.selection = 0;  // the first tab of a tab control is selected
}

String TabCaption(Handle tabs, int32_t tab) {
  fake::FakeTabs& t = TabRecords()[tabs];
  // An index outside 0 to count - 1 yields an empty String instead of failing.
  return tab >= 0 && tab < static_cast<int32_t>(t.captions.size()) ? StringOf(t.captions[static_cast<size_t>(tab)])
                                                                   : String();
}

void SetTabCaption(Handle tabs, int32_t tab, RuntimeString* caption) {
  fake::FakeTabs& t = TabRecords()[tabs];
  if (tab >= 0 && tab < static_cast<int32_t>(t.captions.size())) t.captions[static_cast<size_t>(tab)] = Bytes(caption);
}

int32_t TabSelection(Handle tabs) { return TabRecords()[tabs].selection; }

void SelectTab(Handle tabs, int32_t tab) {
  fake::FakeTabs& t = TabRecords()[tabs];
  // An out-of-range tab clears the selection: with 3 captions, selecting tab 5 stores -1.
  t.selection = tab >= 0 && tab < static_cast<int32_t>(t.captions.size()) ? tab : -1;
}

}  // namespace ql::ui::native

namespace ql::ui::fake {

// Gives direct access to a handle's record, making an empty record for an unknown handle.
FakeTabs& TabsOf(native::Handle tabs) { return native::TabRecords()[tabs]; }

void PickTab(native::Handle tabs, int32_t tab) {
  native::SelectTab(tabs, tab);
  // The notice is sent after the selection is stored, so a handler that reads TabSelection sees
  // the new tab.
  native::Tell(tabs, NoticeKind::SelectionChanged);
}

}  // namespace ql::ui::fake
