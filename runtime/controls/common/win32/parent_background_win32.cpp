// The parent's background under a label or separator on a tab page or in a
// group box (controls/common/native_controls.h). A parent draws its whole
// client area for every WM_PRINTCLIENT, however little of it is wanted: a
// themed tab control takes about 3 ms under wine, once for each pane on it.
// So one drawing serves the child being painted and every pane of its kind
// beside it that waits for its paint: each gets a piece, used once, and
// only while no message besides paints has come since it was drawn.
#include <windows.h>

#include <vector>

#include "controls/common/native_controls.h"
#include "controls/common/win32/native_helpers_win32.h"
#include "controls/common/win32/parent_background_win32.h"
#include "startup/application/main_loop.h"

namespace ql::ui::native {
namespace {

struct Piece {
  HWND parent;
  HWND child;
  RECT inParent;     // the child's client area, in the parent's client coordinates
  uint32_t drawnAt;  // MessagesBesidesPaint() when the parent drew it
  HBITMAP bitmap;
};

std::vector<Piece> g_pieces;

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

RECT ClientInParent(HWND child, HWND parent) {
  RECT r;
  GetClientRect(child, &r);
  MapWindowPoints(child, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The parent's background, then its client area, as it draws them.
void PrintParent(HWND parent, HDC dc) {
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

// The parent drawn straight into the child's device context, moved under it.
void PrintParentUnder(HWND parent, HDC dc, const RECT& inParent) {
  POINT previous{};
  OffsetWindowOrgEx(dc, inParent.left, inParent.top, &previous);
  PrintParent(parent, dc);
  SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
}

// Copies `from` (the parent's coordinates in `source`) to the child's origin.
void CopyInto(HDC dc, const RECT& from, HDC source) {
  BitBlt(dc, 0, 0, Width(from), Height(from), source, from.left, from.top, SRCCOPY);
}

// A piece drawn before the last message besides paints may show what has
// changed since; the handle of a window gone may come back for another.
void DropStalePieces() {
  const uint32_t now = MessagesBesidesPaint();
  std::erase_if(g_pieces, [now](const Piece& piece) {
    if (piece.drawnAt == now && IsWindow(piece.child)) return false;
    DeleteObject(piece.bitmap);
    return true;
  });
}

// Draws the child's piece and lets it go; false when it has none that fits.
bool TakePiece(HWND child, HWND parent, const RECT& inParent, HDC dc) {
  for (auto it = g_pieces.begin(); it != g_pieces.end(); ++it) {
    if (it->child != child) continue;
    const bool fits = it->parent == parent && EqualRect(&it->inParent, &inParent);
    if (fits) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ previous = SelectObject(source, it->bitmap);
      BitBlt(dc, 0, 0, Width(inParent), Height(inParent), source, 0, 0, SRCCOPY);
      SelectObject(source, previous);
      DeleteDC(source);
    }
    DeleteObject(it->bitmap);
    g_pieces.erase(it);
    return fits;
  }
  return false;
}

struct Siblings {
  HWND parent;
  HWND child;
  ATOM kind;
  std::vector<HWND> waiting;
};

BOOL CALLBACK NoteIfWaiting(HWND window, LPARAM context) {
  Siblings& s = *reinterpret_cast<Siblings*>(context);
  if (window != s.child && GetParent(window) == s.parent && GetClassLongPtrW(window, GCW_ATOM) == s.kind &&
      IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE))
    s.waiting.push_back(window);
  return TRUE;
}

// The parent's other children of the child's class, shown and waiting for their paint.
std::vector<HWND> WaitingSiblings(HWND child, HWND parent) {
  Siblings s{parent, child, static_cast<ATOM>(GetClassLongPtrW(child, GCW_ATOM)), {}};
  EnumChildWindows(parent, NoteIfWaiting, reinterpret_cast<LPARAM>(&s));
  return std::move(s.waiting);
}

HBITMAP CutPiece(HDC like, HDC whole, const RECT& from) {
  HBITMAP bitmap = CreateCompatibleBitmap(like, Width(from), Height(from));
  if (!bitmap) return nullptr;
  HDC piece = CreateCompatibleDC(like);
  HGDIOBJ previous = SelectObject(piece, bitmap);
  CopyInto(piece, from, whole);
  SelectObject(piece, previous);
  DeleteDC(piece);
  return bitmap;
}

// One drawing of the area the child and the waiting siblings cover: the
// child's part goes to its device context, the others' into their pieces.
bool PrintParentForAll(HWND parent, HDC dc, const RECT& inParent, const std::vector<HWND>& waiting) {
  std::vector<RECT> places;
  RECT area = inParent;
  for (HWND sibling : waiting) {
    places.push_back(ClientInParent(sibling, parent));
    UnionRect(&area, &area, &places.back());
  }
  HDC whole = CreateCompatibleDC(dc);
  HBITMAP bitmap = whole ? CreateCompatibleBitmap(dc, Width(area), Height(area)) : nullptr;
  if (!bitmap) {
    if (whole) DeleteDC(whole);
    return false;
  }
  HGDIOBJ previous = SelectObject(whole, bitmap);
  SetWindowOrgEx(whole, area.left, area.top, nullptr);
  PrintParent(parent, whole);
  CopyInto(dc, inParent, whole);
  const uint32_t now = MessagesBesidesPaint();
  for (size_t i = 0; i < waiting.size(); ++i)
    if (HBITMAP piece = CutPiece(dc, whole, places[i])) g_pieces.push_back(Piece{parent, waiting[i], places[i], now, piece});
  SelectObject(whole, previous);
  DeleteObject(bitmap);
  DeleteDC(whole);
  return true;
}

}  // namespace

void FillWithParentBackground(Handle childHandle, void* deviceContext) {
  HWND child = H(childHandle);
  HWND parent = GetParent(child);
  if (!parent) return;
  HDC dc = DC(deviceContext);
  const RECT inParent = ClientInParent(child, parent);
  DropStalePieces();
  if (TakePiece(child, parent, inParent, dc)) return;
  const std::vector<HWND> waiting = WaitingSiblings(child, parent);
  if (waiting.empty() || !PrintParentForAll(parent, dc, inParent, waiting)) PrintParentUnder(parent, dc, inParent);
}

size_t ParentBackgroundPiecesKept() { return g_pieces.size(); }

}  // namespace ql::ui::native
