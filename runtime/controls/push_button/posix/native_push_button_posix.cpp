// The POSIX stand-in for push buttons: the default-button frame; a click
// notifies BN_CLICKED.
#include <map>

#include "controls/common/posix/fake_notices.h"
#include "controls/push_button/posix/fake_push_button.h"
#include "ui/pane.h"
#include "ui/posix/fake_windows.h"

namespace ql::ui::native {
namespace {

std::map<Handle, bool>& DefaultFrames() {
  static std::map<Handle, bool>& records = *new std::map<Handle, bool>;
  return records;
}

}  // namespace

// --- Push buttons ---

void SetDefaultButtonFrame(Handle button, bool frame) { DefaultFrames()[button] = frame; }
bool HasDefaultButtonFrame(Handle button) { return DefaultFrames()[button]; }

}  // namespace ql::ui::native

namespace ql::ui::fake {

bool DefaultFrameOf(native::Handle button) { return native::DefaultFrames()[button]; }

void Click(native::Handle button) { native::Tell(button, NoticeKind::Clicked); }

}  // namespace ql::ui::fake
