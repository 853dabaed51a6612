// What the drawing of a parent's background under its panes keeps between
// paints (controls/common/native_controls.h has the drawing itself).
#pragma once

#include <stddef.h>

namespace ql::ui::native {

// Pieces of a parent's drawing kept for panes that still wait for their paint.
size_t ParentBackgroundPiecesKept();

}  // namespace ql::ui::native
