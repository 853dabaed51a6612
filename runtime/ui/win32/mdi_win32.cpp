// MDI mode: the frame window "QL_MDIFRAME" with its MDI client, and the
// class "QL_MDICHILD" of the windows created as its children.
#include <windows.h>

#include "core/string.h"
#include "platform/module.h"
#include "startup/application/application.h"
#include "startup/application/main_loop.h"
#include "ui/menu_hooks.h"
#include "ui/win32/window_classes.h"

namespace ql::ui::win32 {
namespace {

// Icon resource loaded for both MDI window classes.
constexpr WORD kIconResource = 102;
constexpr UINT kFrameClassStyle = 0xC0;
// Passed as idFirstChild to the MDI client; with no Window menu given, no window-list menu is
// kept.
constexpr UINT kFirstChildId = 0xFF00;

// Set together: g_client is created inside the frame's WM_CREATE, and both are cleared on
// WM_DESTROY.
HWND g_frame = nullptr;
HWND g_client = nullptr;
ATOM g_childClass = 0;
// Set when the frame is created; ShowPendingMdiFrame shows the frame once and then clears it.
bool g_framePending = false;  // marked visible, not shown yet

LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      CLIENTCREATESTRUCT client{nullptr, kFirstChildId};
      g_client = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0,
                                 window, nullptr, static_cast<HINSTANCE>(platform::ModuleInstance()), &client);
      return 0;
    }
    case WM_CLOSE:
      // Closing the frame is quitting.
      if (TryQuit()) RequestQuit();
      return 0;
    case WM_COMMAND:
      // lParam 0 means a menu or accelerator command; it goes to the menu hook first, and
      // unhandled commands fall through to DefFrameProcW.
      if (!lParam)
        if (auto command = CurrentMenuHooks().menuCommand; command && command(ModalFrontOfTopmostWindow(), LOWORD(wParam)))
          return 0;
      break;
    case WM_INITMENU:
      if (auto update = CurrentMenuHooks().updateMenus) update(ModalFrontOfTopmostWindow());
      return 0;
    case WM_QUERYENDSESSION:
      // Returning 1 lets the session end; 0 refuses.
      return TryQuit() ? 1 : 0;
    case WM_DESTROY:
      g_frame = g_client = nullptr;
      return 0;
    default:
      break;
  }
  // DefFrameProcW needs the client handle; messages before WM_CREATE pass a nil client.
  return DefFrameProcW(window, g_client, message, wParam, lParam);
}

ATOM RegisterMdiClass(const wchar_t* name, WNDPROC procedure, int extraBytes) {
  HINSTANCE instance = static_cast<HINSTANCE>(platform::ModuleInstance());
  WNDCLASSW c{};
  c.style = kFrameClassStyle;
  c.lpfnWndProc = procedure;
  // The child class reserves one pointer of extra window memory, the slot where CreateTopLevel
  // stores the view.
  c.cbWndExtra = extraBytes;
  c.hInstance = instance;
  c.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // System colour index plus one, the Win32 form for a class background colour.
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  c.lpszClassName = name;
  return RegisterClassW(&c);
}

}  // namespace

bool CreateMdiFrame(RuntimeString* title) {
  // Idempotent: once a frame exists, nothing is registered or created again.
  if (g_frame) return true;
  RegisterMdiClass(L"QL_MDIFRAME", FrameProcedure, 0);
  g_childClass = RegisterMdiClass(L"QL_MDICHILD", MdiChildProcedure, sizeof(void*));
  String wide = ConvertToUTF16(title);
  // An empty conversion gives an empty title rather than a null pointer.
  const wchar_t* text = wide.empty() ? L"" : reinterpret_cast<const wchar_t*>(WideStringText(wide.get()));
  g_frame = CreateWindowExW(WS_EX_LEFT, L"QL_MDIFRAME", text, WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, 640, 480, nullptr, nullptr,
                            static_cast<HINSTANCE>(platform::ModuleInstance()), nullptr);
  g_framePending = g_frame != nullptr;
  // Succeeds only when both the frame and its MDI client exist; g_client was set during
  // CreateWindowExW.
  return g_frame != nullptr && g_client != nullptr;
}

HWND MdiFrameWindow() { return g_frame; }
HWND MdiClientWindow() { return g_client; }
ATOM MdiChildClassAtom() { return g_childClass; }

void ShowPendingMdiFrame() {
  // Does nothing without a frame, when nothing is pending, or when the frame is already visible;
  // in the last case the pending flag stays set.
  if (!g_frame || !g_framePending || IsWindowVisible(g_frame)) return;
  g_framePending = false;
  ShowWindow(g_frame, SW_SHOW);
}

}  // namespace ql::ui::win32
