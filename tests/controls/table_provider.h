// A list data provider as an image compiles one: class TableProvider keeps
// GetCount and GetRow in its listDataProvider interface table and the
// receiver registration in its method table; its row objects (TableRow)
// answer FieldCount and getIndString from the shared table below, and a
// row marked bare is a BareRow, which has neither. Every call is written
// to the table's log; a call can be made to raise.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "quillon/abi.h"

namespace ql::test {

struct ProviderTable {
  int32_t count = 0;                           // what GetCount answers
  std::vector<std::vector<std::string>> rows;  // row k is rows[k - 1]; beyond them GetRow gives nil
  std::vector<bool> bare;                      // rows whose object has no getIndString
  std::vector<int32_t> fieldCounts;            // where given, FieldCount answers this instead of the row's size
  std::string raiseIn;                         // "GetCount", "GetRow", "getIndString": raises there
  int32_t raiseAt = 0;                         // ... at this argument (0: any)
  std::function<void(int32_t k)> onGetRow;     // runs inside GetRow(k), before it answers
  std::vector<std::string> log;                // "GetCount", "GetRow 2", "FieldCount 2", ...
  std::vector<RuntimeObject*> receivers;       // registered list data notification receivers (not held)
};

// The table every provider object reads; reset by NewTableProvider.
ProviderTable& ProviderState();
// A new provider (the caller's reference) over a fresh table.
RuntimeObject* NewTableProvider(const ProviderTable& table);
// The class of the exception the provider raises.
inline constexpr const char* kProviderException = "KeyNotFoundException";

}  // namespace ql::test
