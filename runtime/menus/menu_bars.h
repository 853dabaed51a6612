// The menu bars of the application and of windows, and which one is in
// force: the front document window's (the foreground runtime window), or
// the application's.
#pragma once

#include "core/object.h"
#include "quillon/abi.h"

namespace ql::menus {

// The front document window, without a new reference, or nil.
RuntimeObject* FrontDocumentWindow();

// The menu bar in force for commands: the front document window's, else
// the application's (also when the front window has none).
ObjectRef CommandMenuBar();
// The menu bar an update of the menus works on: the front document
// window's, which may be nil, else the application's.
ObjectRef EnablingMenuBar();

// Puts a window's menu bar on its native window (hook of the window layer:
// the view was created or the MenuBar changed while open). In MDI mode an
// MDI child's menu bar goes on the frame and becomes the application's.
// Once the window has been activated, a window whose MenuBarVisible is
// false shows no bar.
void AttachMenuBar(RuntimeObject* window);
// Activation (hook of the window layer): the bar shows when MenuBarVisible
// is set and is taken off when not, the content keeping its height either
// way. An MDI child's bar is the frame's and is left alone.
void ApplyMenuBarVisibility(RuntimeObject* window);

// The MenuBar properties of the application and of windows (the hooks the
// menus layer installs for AppMenuBarGetter/Setter, WindowMenuBarGetter/
// Setter): the bar with a new reference, or nil; a new bar stored and, in
// force, put on the native window.
RuntimeObject* ApplicationMenuBar(RuntimeObject* app);
void PutApplicationMenuBar(RuntimeObject* app, RuntimeObject* menuBar);
RuntimeObject* WindowMenuBar(RuntimeObject* window);
void PutWindowMenuBar(RuntimeObject* window, RuntimeObject* menuBar);

}  // namespace ql::menus
