/*
 * Registers the three window classes of views and drawn panes once and records their atoms, so a
 * window's kind can be told by comparing its class atom. It also keeps a process-wide map from
 * each standard control made for a pane to that pane and the control's previous procedure.
 * RegisterWindowClasses must run before IsViewWindow or IsDrawnPaneWindow can answer true, since
 * the atoms start at 0.
 */
#include "ui/win32/window_classes.h"

#include <unordered_map>

#include "platform/module.h"
#include "platform/version.h"
#include "ui/win32/window_dpi.h"

namespace ql::ui::win32 {
namespace {

constexpr WORD kIconResource = 102;

// Zero until registration succeeds; a failed RegisterClass also leaves zero.
ATOM g_viewClass = 0;
ATOM g_paneClass = 0;
ATOM g_canvasClass = 0;

// GCW_ATOM gives the atom the class was registered under, so no class-name string is compared.
ATOM ClassAtom(HWND window) { return static_cast<ATOM>(GetClassWord(window, GCW_ATOM)); }

std::unordered_map<HWND, SubclassedControl>& Subclassed() {
  // Made on the first call and never deleted, so no destructor runs at exit while controls may
  // still receive messages.
  static auto& controls = *new std::unordered_map<HWND, SubclassedControl>;
  return controls;
}

ATOM Register(const wchar_t* wideName, const char* name, UINT style, WNDPROC procedure, bool icon) {
  HINSTANCE instance = static_cast<HINSTANCE>(platform::ModuleInstance());
  if (platform::IsNTPlatform()) {
    WNDCLASSW c{};
    c.style = style;
    c.lpfnWndProc = procedure;
    // Room for one pointer: the view or pane the window belongs to.
    c.cbWndExtra = sizeof(void*);
    c.hInstance = instance;
    c.hIcon = icon ? LoadIconW(instance, MAKEINTRESOURCEW(kIconResource)) : nullptr;
    c.lpszClassName = wideName;
    return RegisterClassW(&c);
  }
  WNDCLASSA c{};
  c.style = style;
  c.lpfnWndProc = procedure;
  c.cbWndExtra = sizeof(void*);
  c.hInstance = instance;
  c.hIcon = icon ? LoadIconA(instance, MAKEINTRESOURCEA(kIconResource)) : nullptr;
  c.lpszClassName = name;
  return RegisterClassA(&c);
}

}  // namespace

void RegisterWindowClasses() {
  // A second call does nothing, but if the view class failed to register, a later call tries all
  // three again.
  if (g_viewClass) return;
  // Before the first window: a program without the manifest's awareness
  // (a test, a host) still lays its windows out at the display's DPI.
  BecomeDpiAware();
  g_viewClass = Register(L"QLWindow", "QLWindow", CS_OWNDC, ViewWindowProcedure, true);
  g_paneClass = Register(L"QL_Pane", "QL_Pane", CS_HREDRAW | CS_VREDRAW, PaneProcedure, false);
  g_canvasClass = Register(L"QL_CanvasPane", "QL_CanvasPane", CS_HREDRAW | CS_VREDRAW, PaneProcedure, false);
}

bool IsViewWindow(HWND window) {
  if (!window) return false;
  const ATOM atom = ClassAtom(window);
  // The nonzero test matters: with no class registered and no MDI mode, both g_viewClass and
  // MdiChildClassAtom are 0.
  return atom && (atom == g_viewClass || atom == MdiChildClassAtom());
}

bool IsDrawnPaneWindow(HWND window) {
  if (!window) return false;
  const ATOM atom = ClassAtom(window);
  return atom && (atom == g_paneClass || atom == g_canvasClass);
}

// Overwrites any earlier entry for the same handle.
void RememberSubclassed(HWND window, const SubclassedControl& control) { Subclassed()[window] = control; }

const SubclassedControl* SubclassedOf(HWND window) {
  const auto found = Subclassed().find(window);
  return found == Subclassed().end() ? nullptr : &found->second;
}

// Erasing a handle that is not in the map does nothing.
void ForgetSubclassed(HWND window) { Subclassed().erase(window); }

}  // namespace ql::ui::win32
