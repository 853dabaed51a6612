/*
 * Reads a list box's rows from its provider object by calling the provider's methods by name:
 * GetCount for the row count, GetRow for a row, and FieldCount and getIndString for cells. It also
 * adds or removes the list as a data-notification receiver. Rows and columns are 0-based here and
 * 1-based for the provider, and the provider is retained for each call.
 */
#include "controls/list_box/list_binding.h"

#include "controls/common/provider_methods.h"
#include "controls/list_box/list_record.h"
#include "core/exception.h"

namespace ql::ui {

String BoundCellText(ListboxObject* list, int32_t row, int32_t column) {
  ObjectRef provider = ObjectRef::Retain(list->provider);
  if (!provider) return String();
  ProviderCalls calls;
  ObjectRef rowObject = calls.Object(provider.get(), "GetRow", row + 1);
  if (!rowObject) return String();
  const int32_t fields = calls.Integer(rowObject.get(), "FieldCount", 1);
  // A column at or past the row's field count gives nil; with 3 fields, column 3 does.
  if (column >= fields) return String();
  return calls.Text(rowObject.get(), "getIndString", column + 1);
}

int32_t BoundRowCount(ListboxObject* list) {
  ObjectRef provider = ObjectRef::Retain(list->provider);
  if (!provider) return 0;
  int32_t count = 0;
  {
    ProviderCalls calls;
    count = calls.Integer(provider.get(), "GetCount", 0);
    // An exception raised by GetCount gives -1.
    if (calls.Raised()) return -1;
  }
  // A negative count or one above kMaxBoundListRows raises out-of-bounds and also returns -1.
  if (count < 0 || count > kMaxBoundListRows) {
    RaiseOutOfBoundsException();
    return -1;
  }
  return count;
}

void RegisterWithProvider(RuntimeObject* provider, ListboxObject* list, Registration registration) {
  ProviderCalls calls;
  // The list's own object header is what gets registered as the receiver.
  calls.Tell(provider,
             registration == Registration::Add ? "addListDataNotificationReceiver"
                                               : "removeListDataNotificationReceiver",
             &list->control.header);
}

}  // namespace ql::ui
