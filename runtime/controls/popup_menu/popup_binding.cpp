#include "controls/popup_menu/popup_binding.h"

#include "controls/common/provider_methods.h"
#include "controls/common/text_variant.h"
#include "controls/popup_menu/popup_pane.h"
#include "controls/popup_menu/popup_record.h"
#include "core/exception.h"

namespace ql::ui {
namespace {

// The provider's code runs between the rows and may close the window: the
// rows go on only into the pane that was there when the reading began.
PopupPane* SamePane(PopupMenuObject* popup, PopupPane* pane) {
  return popup->control.pane == pane ? pane : nullptr;
}

// One row object's row (and tag); false to stop: the provider raised or
// the pane is gone.
bool AddBoundRow(ProviderCalls& calls, PopupMenuObject* popup, PopupPane* pane, RuntimeObject* row) {
  if (!row || !FindMethodNamed(row, "getIndString", MethodShape{'s', "i"})) return true;
  const int32_t fields = calls.Integer(row, "FieldCount", 1);
  if (fields < 1) return !calls.Raised();
  String text = calls.Text(row, "getIndString", 1);
  if (calls.Raised() || !SamePane(popup, pane)) return false;
  const int32_t at = pane->Count();
  pane->InsertRow(at, text.get());
  if (fields == 1) return true;
  String tag = calls.Text(row, "getIndString", 2);
  if (calls.Raised() || !SamePane(popup, pane)) return false;
  ObjectRef variant = NewTextVariant(tag.get());
  if (at < pane->Count()) pane->SetRowTag(at, variant.get());
  return true;
}

}  // namespace

void LoadBoundRows(PopupMenuObject* popup, PopupPane* pane) {
  if (!pane || !popup->provider) return;
  ObjectRef holdPopup = ObjectRef::Retain(&popup->control.header);
  ObjectRef provider = ObjectRef::Retain(popup->provider);
  ProviderCalls calls;
  const int32_t count = calls.Integer(provider.get(), "GetCount", 0);
  if (calls.Raised() || !SamePane(popup, pane)) return;
  if (count < 0 || count > kMaxBoundPopupRows) {
    RaiseOutOfBoundsException();
    return;
  }
  for (int32_t k = 1; k <= count; ++k) {
    ObjectRef row = calls.Object(provider.get(), "GetRow", k);
    if (calls.Raised() || !SamePane(popup, pane)) return;
    if (!AddBoundRow(calls, popup, pane, row.get())) return;
  }
}

}  // namespace ql::ui
