// The native side of windows and panes on Win32.
#include <windows.h>

#include "core/string.h"
#include "platform/module.h"
#include "platform/version.h"
#include "ui/display_scale.h"
#include "ui/native.h"
#include "ui/win32/window_classes.h"
#include "ui/win32/window_dpi.h"

namespace ql::ui::native {
namespace {

// DestroyTopLevel sends this to non-MDI windows in place of calling DestroyWindow directly.
constexpr UINT kDestroyMessage = 0x862;  // wParam 1, lParam 2: the last step of closing

HWND H(Handle h) { return static_cast<HWND>(h); }
HINSTANCE Instance() { return static_cast<HINSTANCE>(platform::ModuleInstance()); }

// Text handed to the system: UTF-16 on NT, the system encoding otherwise.
struct SystemText {
  // Only one of the two strings is filled, so callers must use the accessor that matches the
  // platform.
  explicit SystemText(RuntimeString* s) {
    if (platform::IsNTPlatform()) wide = ConvertToUTF16(s);
    else ansi = ConvertToSystem(s);
  }
  const wchar_t* W() const {
    // An empty conversion gives L"" rather than a null pointer.
    return wide.empty() ? L"" : reinterpret_cast<const wchar_t*>(WideStringText(wide.get()));
  }
  const char* A() const { return StringText(ansi.get()); }
  String wide, ansi;
};

// Class names are ASCII literals.
struct WideName {
  // Each byte is widened to one wide character; at most 63 are copied, and the result is always
  // terminated.
  explicit WideName(const char* s) {
    int i = 0;
    for (; s[i] && i < 63; ++i) text[i] = static_cast<wchar_t>(static_cast<unsigned char>(s[i]));
    text[i] = 0;
  }
  wchar_t text[64];
};

RECT RectOf(const Box& b) { return RECT{b.left, b.top, b.right, b.bottom}; }
Box BoxOf(const RECT& r) { return Box{r.left, r.top, r.right, r.bottom}; }

// Everything this file hands the system is in device pixels; everything it
// hands back to the portable side is in design units (ui/display_scale.h).
int32_t DpiOf(Handle window) { return win32::WindowDpi(H(window)); }

// A design rectangle's device edges at the position and size CreateWindowEx
// and MoveWindow take.
struct DevicePlace {
  int32_t x, y, width, height;
};
// The two corners are scaled, not the size, and the device width and height are the differences of
// the scaled edges, so panes that share an edge in design units share it in device pixels.
DevicePlace PlaceOf(Point position, int32_t width, int32_t height, int32_t dpi) {
  const Box device = ToDevice(Box{position.x, position.y, position.x + width, position.y + height}, dpi);
  return DevicePlace{device.left, device.top, device.Width(), device.Height()};
}

// The whole window rectangle, device pixels, around a client area given in
// design units.
RECT FrameOfContent(HWND window, const Box& content) {
  const int32_t dpi = win32::WindowDpi(window);
  RECT r = RectOf(ToDevice(content, dpi));
  const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  // A child window's menu handle is its identifier.
  const bool menu = !(style & WS_CHILD) && GetMenu(window) != nullptr;
  // Grows r from the client rectangle to the whole window at the window's own DPI.
  win32::AdjustFrameForDpi(&r, style, menu, exStyle, dpi);
  return r;
}

}  // namespace

Handle CreateChild(const ChildSpec& plan) {
  HWND window;
  // Positions are scaled at the parent's DPI, since the child is placed in its parent's client
  // area.
  const DevicePlace at = PlaceOf(plan.position, plan.width, plan.height, DpiOf(plan.parent));
  if (platform::IsNTPlatform()) {
    SystemText text(plan.text);
    WideName className(plan.className);
    window = CreateWindowExW(plan.exStyle, className.text, text.W(), plan.style, at.x, at.y, at.width,
                             at.height, H(plan.parent), nullptr, Instance(), nullptr);
  } else {
    SystemText text(plan.text);
    window = CreateWindowExA(plan.exStyle, plan.className, text.A(), plan.style, at.x, at.y, at.width,
                             at.height, H(plan.parent), nullptr, Instance(), nullptr);
  }
  if (!window) return nullptr;
  if (win32::IsDrawnPaneWindow(window)) {
    // Windows of the runtime's own drawn-pane class keep their pane in extra window slot 0.
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(plan.pane));
  } else {
    // The pane is recorded before the procedure is swapped, so StandardControlProcedure finds an
    // entry from the first message; the previous procedure is filled in once SetWindowLongPtrW
    // returns it.
    win32::RememberSubclassed(window, {plan.pane, nullptr});
    const LONG_PTR previous = SetWindowLongPtrW(window, GWLP_WNDPROC,
                                                reinterpret_cast<LONG_PTR>(&win32::StandardControlProcedure));
    win32::RememberSubclassed(window, {plan.pane, reinterpret_cast<WNDPROC>(previous)});
  }
  if (plan.order == ChildSpec::Order::AboveSiblings)
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return window;
}

// Reads the pane from whichever of the two places CreateChild stored it; other windows give nil.
Pane* PaneOf(Handle window) {
  if (!window) return nullptr;
  if (win32::IsDrawnPaneWindow(H(window))) return reinterpret_cast<Pane*>(GetWindowLongPtrW(H(window), 0));
  const win32::SubclassedControl* control = win32::SubclassedOf(H(window));
  return control ? control->pane : nullptr;
}

Handle CreateTopLevel(const TopLevelSpec& plan) {
  // Not made yet: the DPI of its owner or the system's; a window that opens
  // on a screen of another DPI is placed again below.
  const int32_t dpi = plan.owner ? DpiOf(plan.owner) : win32::SystemDpi();
  RECT r = RectOf(ToDevice(plan.content, dpi));
  // No menu is counted, since none is attached yet.
  win32::AdjustFrameForDpi(&r, plan.style, false, plan.exStyle, dpi);
  HWND window;
  SystemText title(plan.title);
  // A window becomes an MDI child only when the client exists; otherwise it is a QLWindow owned by
  // plan.owner.
  if (plan.mdiChild && win32::MdiClientWindow())
    window = CreateMDIWindowW(L"QL_MDICHILD", title.W(), plan.style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, win32::MdiClientWindow(), Instance(), 0);
  else if (platform::IsNTPlatform())
    window = CreateWindowExW(plan.exStyle, L"QLWindow", title.W(), plan.style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, H(plan.owner), nullptr, Instance(), nullptr);
  else
    window = CreateWindowExA(plan.exStyle, "QLWindow", title.A(), plan.style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, H(plan.owner), nullptr, Instance(), nullptr);
  if (!window) return nullptr;
  // The MDI client adds its own frame styles: size again with the styles the
  // child has, before the view is attached and would see the change.
  if ((plan.mdiChild && win32::MdiClientWindow()) || win32::WindowDpi(window) != dpi)
    PlaceClientArea(window, plan.content);
  // ViewOf reads this slot, so until here no message of the new window reaches a view.
  SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(plan.view));
  return window;
}

RuntimeViewWindow* ViewOf(Handle window) {
  // Only windows of the view classes are read; any other window gives nil even though it may have
  // a slot 0.
  if (!window || !win32::IsViewWindow(H(window))) return nullptr;
  return reinterpret_cast<RuntimeViewWindow*>(GetWindowLongPtrW(H(window), 0));
}

void DestroyTopLevel(Handle window, bool mdiChild) {
  if (!window) return;
  // Cleared first, so every message sent during the teardown below finds no view.
  SetWindowLongPtrW(H(window), 0, 0);
  // The menus layer owns the menu. Taken off only now: SetMenu's frame
  // change sends messages, which must not reach the view being destroyed.
  DetachMenu(window);
  win32::ForgetWindowDpi(H(window));
  // MDI children must be destroyed by their client with WM_MDIDESTROY.
  if (mdiChild && MdiClient()) SendMessageW(H(MdiClient()), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
  else SendMessageW(H(window), kDestroyMessage, 1, 2);
}

// The client area's screen position and size, converted to design units at the window's DPI.
Box ClientBoxOnScreen(Handle window) {
  RECT r{};
  GetClientRect(H(window), &r);
  POINT topLeft{0, 0};
  ClientToScreen(H(window), &topLeft);
  return ToDesign(Box{topLeft.x, topLeft.y, topLeft.x + r.right, topLeft.y + r.bottom}, DpiOf(window));
}

Box ClientBox(Handle window) {
  RECT r{};
  GetClientRect(H(window), &r);
  POINT topLeft{0, 0};
  ClientToScreen(H(window), &topLeft);
  // A child window's box is made relative to its parent's client area; a top-level window's stays
  // in screen coordinates.
  if (GetWindowLongW(H(window), GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(H(window)), &topLeft);
  return ToDesign(Box{topLeft.x, topLeft.y, topLeft.x + r.right, topLeft.y + r.bottom}, DpiOf(window));
}

// `content` is where the bounds are kept (ClientBox); MoveWindow takes the
// same coordinates.
void PlaceClientArea(Handle window, const Box& content) {
  const RECT r = FrameOfContent(H(window), content);
  MoveWindow(H(window), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// `frame` is the whole window rectangle: scaled but not grown by any frame.
void MoveWindowTo(Handle window, const Box& frame) {
  const Box device = ToDevice(frame, DpiOf(window));
  MoveWindow(H(window), device.left, device.top, device.Width(), device.Height(), TRUE);
}

void SetTitle(Handle window, RuntimeString* title) { SetText(window, title); }

uint32_t StyleOf(Handle window) { return static_cast<uint32_t>(GetWindowLongW(H(window), GWL_STYLE)); }

void SetStyle(Handle window, uint32_t style) {
  SetWindowLongW(H(window), GWL_STYLE, static_cast<LONG>(style));
  // SWP_FRAMECHANGED makes the system recompute the frame for the new style; without it the old
  // frame stays until the next resize.
  SetWindowPos(H(window), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool HasMenu(Handle window) { return GetMenu(H(window)) != nullptr; }
void DetachMenu(Handle window) {
  // SetMenu runs only when a menu is attached; the menu is detached, not destroyed.
  if (GetMenu(H(window))) SetMenu(H(window), nullptr);
}
void BringToTop(Handle window) { BringWindowToTop(H(window)); }
bool IsMaximized(Handle window) { return IsZoomed(H(window)) != FALSE; }
Handle ForegroundWindow() { return GetForegroundWindow(); }
Handle ActiveWindow() { return GetActiveWindow(); }

bool CreateMdiFrame(RuntimeString* title) { return win32::CreateMdiFrame(title); }
bool TranslateMdiAccelerator(Handle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  HWND client = win32::MdiClientWindow();
  if (!client) return false;
  // The message time and point are left zero.
  MSG m{H(window), message, wParam, lParam, 0, POINT{0, 0}};
  return TranslateMDISysAccel(client, &m) != FALSE;
}
void ShowPendingMdiFrame() { win32::ShowPendingMdiFrame(); }
Handle MdiFrame() { return win32::MdiFrameWindow(); }
Handle MdiClient() { return win32::MdiClientWindow(); }

// Walks the MDI children with WM_MDINEXT until one is visible, which changes the active child
// along the way. It gives nil when there is no client or no active child, or when the walk comes
// back to the first child.
Handle ActiveVisibleMdiChild() {
  HWND client = H(MdiClient());
  if (!client) return nullptr;
  HWND first = reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
  HWND child = first;
  while (child && !IsWindowVisible(child)) {
    SendMessageW(client, WM_MDINEXT, reinterpret_cast<WPARAM>(child), 0);
    child = reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
    if (child == first) return nullptr;
  }
  return child;
}

Handle NextWindowBelow(Handle window) { return GetWindow(H(window), GW_HWNDNEXT); }

RuntimeViewWindow* ViewContaining(Handle window) {
  // Climbs parent links from the window itself until one is a view window.
  for (HWND h = H(window); h; h = GetParent(h))
    if (RuntimeViewWindow* view = ViewOf(h)) return view;
  return nullptr;
}

namespace {
struct TopLevelWalk {
  void (*f)(Handle, void*);
  void* context;
  DWORD process;
};
BOOL CALLBACK VisitTopLevel(HWND window, LPARAM argument) {
  const TopLevelWalk* walk = reinterpret_cast<const TopLevelWalk*>(argument);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Only this process's windows are passed on; returning TRUE keeps the enumeration going.
  if (process == walk->process) walk->f(window, walk->context);
  return TRUE;
}
}  // namespace

void ForEachTopLevel(void (*f)(Handle window, void* context), void* context) {
  TopLevelWalk walk{f, context, GetCurrentProcessId()};
  EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&walk));
  // MDI children are not top-level windows, so the client's descendants are visited too, including
  // every window inside an MDI child.
  if (HWND client = H(MdiClient())) EnumChildWindows(client, VisitTopLevel, reinterpret_cast<LPARAM>(&walk));
}

void RegisterWindowClasses() { win32::RegisterWindowClasses(); }

uint32_t SystemColour(int32_t index) { return GetSysColor(index); }

void Destroy(Handle window) {
  if (!window) return;
  // Drawn panes lose their pane pointer; subclassed controls keep their previous procedure but
  // lose the pane.
  if (win32::IsDrawnPaneWindow(H(window))) SetWindowLongPtrW(H(window), 0, 0);
  // Still forwarded to its own procedure while destroyed, no longer to the pane.
  else if (const win32::SubclassedControl* control = win32::SubclassedOf(H(window)))
    win32::RememberSubclassed(H(window), {nullptr, control->previous});
  DestroyWindow(H(window));
}

void Show(Handle window, ShowCommand command) {
  // A child already in the asked state is left alone: the call is not free
  // under wine, and a design shows or hides every control as it is made.
  const LONG_PTR style = GetWindowLongPtrW(H(window), GWL_STYLE);
  const bool visible = (style & WS_VISIBLE) != 0;
  // Only child windows are skipped: a visible child asked to Show, or a hidden one asked to Hide.
  // ShowNormal and top-level windows always go to ShowWindow.
  if ((style & WS_CHILD) && command != ShowCommand::ShowNormal && visible == (command == ShowCommand::Show)) return;
  ShowWindow(H(window), command == ShowCommand::Hide ? SW_HIDE : command == ShowCommand::Show ? SW_SHOW : SW_SHOWNORMAL);
}

bool IsShown(Handle window) { return window && IsWindowVisible(H(window)); }
void Enable(Handle window, bool enabled) { EnableWindow(H(window), enabled); }

void Move(Handle window, Point position, int32_t width, int32_t height) {
  const DevicePlace at = PlaceOf(position, width, height, DpiOf(window));
  MoveWindow(H(window), at.x, at.y, at.width, at.height, TRUE);
}

void Reparent(Handle window, Handle parent) { SetParent(H(window), H(parent)); }

Handle ParentOf(Handle window) {
  // Gives nil for any window without WS_CHILD, so an owned top-level window reports no parent.
  return window && (GetWindowLongPtrW(H(window), GWL_STYLE) & WS_CHILD) ? GetParent(H(window)) : nullptr;
}

// Screen points scale at the DPI of the window they are mapped from or to.
Point MapPoint(Handle from, Handle to, Point point) {
  // A nil `from` means `point` is on the screen, scaled at the target's DPI; a nil `to` returns a
  // screen point, scaled at the source's DPI.
  const Point device = ToDevice(point, DpiOf(from ? from : to));
  POINT p{device.x, device.y};
  if (from) ClientToScreen(H(from), &p);
  if (to) ScreenToClient(H(to), &p);
  return ToDesign(Point{p.x, p.y}, DpiOf(to ? to : from));
}

void Invalidate(Handle window, const Box* box, bool erase) {
  if (!window) return;
  // A nil box invalidates the whole client area; a given box is scaled at the window's DPI.
  if (box) {
    RECT r = RectOf(ToDevice(*box, DpiOf(window)));
    InvalidateRect(H(window), &r, erase);
  } else {
    InvalidateRect(H(window), nullptr, erase);
  }
}

void RedrawNow(Handle window) {
  // Invalidates, erases and paints the whole window before returning.
  if (window) RedrawWindow(H(window), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void UpdateNow(Handle window) {
  // Paints only what is already invalid, at once; nothing when the update region is empty.
  if (window) UpdateWindow(H(window));
}

void SetText(Handle window, RuntimeString* text) {
  if (!window) return;
  SystemText t(text);
  if (platform::IsNTPlatform()) SetWindowTextW(H(window), t.W());
  else SetWindowTextA(H(window), t.A());
}

void SetFontOf(Handle window, void* font) {
  // Redrawn at once only when it shows; a hidden control paints with it once shown.
  if (window) SendMessageW(H(window), WM_SETFONT, reinterpret_cast<WPARAM>(font), IsWindowVisible(H(window)));
}

void Focus(Handle window) { SetFocus(H(window)); }
Handle FocusedWindow() { return GetFocus(); }

bool ClassNameIs(Handle window, const char* className) {
  char name[64];
  // Class names longer than the buffer are cut by GetClassNameA; the comparison ignores case.
  if (!window || !GetClassNameA(H(window), name, sizeof name)) return false;
  return lstrcmpiA(name, className) == 0;
}

void CaptureMouse(Handle window) { SetCapture(H(window)); }
void ReleaseMouse() { ReleaseCapture(); }

void WatchMouseLeave(Handle window) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = H(window);
  // Asks for one WM_MOUSELEAVE; the watch has to be set again after each leave.
  TrackMouseEvent(&track);
}

void DrawBitmap(void* deviceContext, void* bitmap, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!deviceContext || !bitmap) return;
  HDC source = CreateCompatibleDC(static_cast<HDC>(deviceContext));
  HGDIOBJ previous = SelectObject(source, static_cast<HBITMAP>(bitmap));
  // The picture's pixels are design units: stretched whole-pixel copies.
  HDC dc = static_cast<HDC>(deviceContext);
  const Box to = ToDevice(Box{x, y, x + width, y + height}, win32::WindowDpi(WindowFromDC(dc)));
  // Equal sizes (a display at 96 DPI) copy pixel for pixel; otherwise, e.g. at 144 DPI a 20×10
  // picture covers 30×15 device pixels, drawn with StretchBlt. COLORONCOLOR drops pixels rather
  // than blending them, and the old stretch mode is restored afterwards.
  if (to.Width() == width && to.Height() == height) {
    BitBlt(dc, to.left, to.top, width, height, source, 0, 0, SRCCOPY);
  } else {
    const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, to.left, to.top, to.Width(), to.Height(), source, 0, 0, width, height, SRCCOPY);
    SetStretchBltMode(dc, previousMode);
  }
  // The old bitmap is selected back before the memory DC is deleted.
  SelectObject(source, previous);
  DeleteDC(source);
}

void* NewFont(const FontSpec& plan) {
  // The height is in design units at 96 DPI: the same text is as many
  // device pixels taller as the display is scaled.
  return CreateFontA(ToDevice(plan.height, plan.dpi), 0, 0, 0, plan.weight, plan.italic, plan.underline, FALSE, plan.charset,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, plan.face);
}

void FreeFont(void* font) {
  if (font) DeleteObject(static_cast<HFONT>(font));
}

// The screen and the frames at the system's DPI, in design units.
const Metrics& SystemMetrics() {
  // One static instance is refilled on every call, so a held reference sees the newest values.
  static Metrics m;
  const int32_t dpi = win32::SystemDpi();
  auto metric = [dpi](int index) { return ToDesign(GetSystemMetrics(index), dpi); };
  m.screenWidth = metric(SM_CXSCREEN);
  m.screenHeight = metric(SM_CYSCREEN);
  m.frameX = metric(SM_CXFRAME);
  m.frameY = metric(SM_CYFRAME);
  m.dialogFrameX = metric(SM_CXDLGFRAME);
  m.dialogFrameY = metric(SM_CYDLGFRAME);
  m.caption = metric(SM_CYCAPTION);
  m.smallCaption = metric(SM_CYSMCAPTION);
  m.menu = metric(SM_CYMENU);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // The primary monitor's whole rectangle, taskbar included; when that query fails, the screen
  // size from the system metrics is used.
  if (GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info))
    m.mainScreen = ToDesign(BoxOf(info.rcMonitor), dpi);
  else
    m.mainScreen = Box{0, 0, m.screenWidth, m.screenHeight};
  return m;
}

int32_t WindowDpi(Handle window) { return win32::WindowDpi(H(window)); }
int32_t SystemDpi() { return win32::SystemDpi(); }

Point CursorPosition() {
  POINT p{};
  GetCursorPos(&p);
  // Screen coordinates, scaled at the system DPI.
  return ToDesign(Point{p.x, p.y}, win32::SystemDpi());
}

// The state of the button at the moment of the call, not at the time of the current message.
bool MouseButtonDown(bool right) { return (GetAsyncKeyState(right ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0; }

void Beep() { MessageBeep(0); }

uint32_t ModifiersOfMessage() {
  uint32_t m = 0;
  // GetKeyState gives the state when the current message was posted. Control, Shift, Alt and
  // either Windows key each set their own bit.
  if (GetKeyState(VK_CONTROL) & 0x8000) m |= 0x1000;
  if (GetKeyState(VK_SHIFT) & 0x8000) m |= 0x200;
  if (GetKeyState(VK_MENU) & 0x8000) m |= 0x800;
  if ((GetKeyState(VK_LWIN) | GetKeyState(VK_RWIN)) & 0x8000) m |= 0x100;
  return m;
}

// The virtual key is in the low byte and the shift state in the high byte; -1 when no key types
// the character.
int16_t ScanCharacter(uint8_t character) { return VkKeyScanA(static_cast<CHAR>(character)); }

void ShowKeyboardCues(Handle window) {
  // Clears the hide-accelerators state so keyboard underlines are drawn.
  if (window) SendMessageW(H(window), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
}

}  // namespace ql::ui::native
