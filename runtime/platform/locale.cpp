#include "platform/locale.h"

#include "platform/codepage.h"

namespace ql::platform {

uint32_t SystemCodePage() {
  static const uint32_t codePage = [] {
    switch (UserDefaultLanguage()) {
      case 1028:
      case 2052:
      case 3076:
      case 4100:
        return 950u;  // Chinese
      case 1041:
        return kCodePageShiftJIS;
      default:
        return kCodePageWinLatin1;
    }
  }();
  return codePage;
}

}  // namespace ql::platform
