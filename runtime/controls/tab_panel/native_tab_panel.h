// The native side of tab panels: the tab control.
#pragma once

#include <stdint.h>

#include "controls/common/native_controls.h"

namespace ql::ui::native {

// --- Tab controls ---
int32_t TabCount(Handle tabs);
void AppendTab(Handle tabs, RuntimeString* caption);
String TabCaption(Handle tabs, int32_t tab);
void SetTabCaption(Handle tabs, int32_t tab, RuntimeString* caption);
int32_t TabSelection(Handle tabs);
void SelectTab(Handle tabs, int32_t tab);

}  // namespace ql::ui::native
