/*
 * Finds the DPI a window is converted at. A DPI recorded from WM_DPICHANGED for its top-level
 * window comes first, then GetDpiForWindow, then the system-wide DPI, each clamped. Newer user32
 * entry points are looked up by name, so the code still runs where they are absent.
 * ForgetWindowDpi must follow RecordWindowDpi before the window goes, since a later window may
 * reuse the handle.
 */
#include "ui/win32/window_dpi.h"

#include <vector>

#include "ui/display_scale.h"

namespace ql::ui::win32 {
namespace {

// The DPIs WM_DPICHANGED gave, by top-level window; kept in the process, as
// every conversion asks (a window property is a round trip to wine's server).
struct RecordedDpi {
  HWND window;
  int32_t dpi;
};
std::vector<RecordedDpi>& Recorded() {
  static auto& recorded = *new std::vector<RecordedDpi>;
  return recorded;
}
// Linear scan returning the first match; RecordWindowDpi keeps at most one entry per window.
RecordedDpi* RecordOf(HWND window) {
  for (RecordedDpi& r : Recorded())
    if (r.window == window) return &r;
  return nullptr;
}

// Newer user32 entry points, looked up once: older systems (and older wine)
// lack them, and the runtime must still start there.
using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using GetDpiForSystemCall = UINT(WINAPI*)();
using AdjustForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SetContextCall = BOOL(WINAPI*)(HANDLE);
using SetAwareCall = BOOL(WINAPI*)();

// A nil module or a missing name both yield nil, which Lookup passes on as a null call.
FARPROC User32(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? GetProcAddress(user32, name) : nullptr;
}

template <typename Call>
Call Lookup(const char* name) {
  // Goes through void* to convert between unrelated function pointer types.
  return reinterpret_cast<Call>(reinterpret_cast<void*>(User32(name)));
}

}  // namespace

void BecomeDpiAware() {
  // A false result from either call moves on to the next, weaker awareness level.
  if (auto setContext = Lookup<SetContextCall>("SetProcessDpiAwarenessContext")) {
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 (-4), then _PER_MONITOR_AWARE (-3).
    if (setContext(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4))) ||
        setContext(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-3))))
      return;
  }
  // Reached when the context call is absent or refused both levels.
  if (auto setAware = Lookup<SetAwareCall>("SetProcessDPIAware")) setAware();
}

int32_t SystemDpi() {
  // Looked up once, on the first call.
  static const auto getForSystem = Lookup<GetDpiForSystemCall>("GetDpiForSystem");
  if (getForSystem) return ClampDpi(static_cast<int32_t>(getForSystem()));
  HDC screen = GetDC(nullptr);
  // With no screen DC, kDesignDpi is used, still passed through ClampDpi.
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : kDesignDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return ClampDpi(dpi);
}

int32_t WindowDpi(HWND window) {
  // GA_ROOT gives the top-level window, so every pane shares the DPI recorded for its window; a
  // nil window or failed lookup gives the system's DPI.
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  if (!root) return SystemDpi();
  if (const RecordedDpi* recorded = RecordOf(root)) return recorded->dpi;
  static const auto getForWindow = Lookup<GetDpiForWindowCall>("GetDpiForWindow");
  // A 0 result from GetDpiForWindow falls through to the system's DPI.
  if (getForWindow)
    if (const UINT dpi = getForWindow(root)) return ClampDpi(static_cast<int32_t>(dpi));
  return SystemDpi();
}

void RecordWindowDpi(HWND window, int32_t dpi) {
  // Stored already clamped, so WindowDpi can return a recorded value as it is.
  if (RecordedDpi* recorded = RecordOf(window)) recorded->dpi = ClampDpi(dpi);
  else Recorded().push_back(RecordedDpi{window, ClampDpi(dpi)});
}

void ForgetWindowDpi(HWND window) {
  std::vector<RecordedDpi>& recorded = Recorded();
  for (size_t i = 0; i < recorded.size(); ++i)
    if (recorded[i].window == window) {
      // Only one entry per window exists, so the loop stops at the first match.
      recorded.erase(recorded.begin() + static_cast<ptrdiff_t>(i));
      return;
    }
}

void AdjustFrameForDpi(RECT* rect, DWORD style, bool menu, DWORD exStyle, int32_t dpi) {
  static const auto adjustForDpi = Lookup<AdjustForDpiCall>("AdjustWindowRectExForDpi");
  // When the DPI-aware call is missing or fails, the plain call adjusts with no DPI argument.
  if (adjustForDpi && adjustForDpi(rect, style, menu, exStyle, static_cast<UINT>(dpi))) return;
  AdjustWindowRectEx(rect, style, menu, exStyle);
}

}  // namespace ql::ui::win32
