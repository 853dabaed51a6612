// Panes on a tab page or in a group box show what their parent draws under
// them: the parent draws once for every pane of a kind that waits for its
// paint, and a piece drawn before a message besides paints, or for another
// place, is never shown.
#if defined(_WIN32)

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/common/native_controls.h"
#include "controls/common/win32/parent_background_win32.h"
#include "startup/application/main_loop.h"

namespace ql::test {
namespace {

constexpr int kHalf = 100;  // the parent draws its left half and its right half in two colours
COLORREF g_left = RGB(200, 0, 0);
COLORREF g_right = RGB(0, 0, 200);
int g_prints = 0;
std::vector<std::pair<HWND, COLORREF>> g_painted;  // each pane's paint: the colour at its (5, 5)

LRESULT CALLBACK ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PRINTCLIENT: {
      ++g_prints;
      HDC dc = reinterpret_cast<HDC>(wParam);
      const RECT left{0, 0, kHalf, 200}, right{kHalf, 0, 2 * kHalf, 200};
      HBRUSH l = CreateSolidBrush(g_left), r = CreateSolidBrush(g_right);
      FillRect(dc, &left, l);
      FillRect(dc, &right, r);
      DeleteObject(l);
      DeleteObject(r);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK PaneProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  ui::native::FillWithParentBackground(window, dc);
  g_painted.emplace_back(window, GetPixel(dc, 5, 5));
  EndPaint(window, &ps);
  return 0;
}

class ParentBackground : public testing::Test {
 protected:
  void SetUp() override {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW parentClass{};
    parentClass.lpfnWndProc = ParentProcedure;
    parentClass.hInstance = instance;
    parentClass.lpszClassName = L"ParentBackgroundParent";
    RegisterClassW(&parentClass);
    WNDCLASSW paneClass{};
    paneClass.lpfnWndProc = PaneProcedure;
    paneClass.hInstance = instance;
    paneClass.lpszClassName = L"ParentBackgroundPane";
    RegisterClassW(&paneClass);
    parent_ = CreateWindowExW(0, L"ParentBackgroundParent", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                              2 * kHalf, 100, nullptr, nullptr, instance, nullptr);
    // Two panes in the left half, one in the right; a button of another kind beside them.
    const POINT places[] = {{10, 10}, {kHalf + 10, 10}, {10, 50}};
    for (const POINT& at : places)
      panes_.push_back(CreateWindowExW(0, L"ParentBackgroundPane", L"", WS_CHILD | WS_VISIBLE, at.x, at.y, 40, 20,
                                       parent_, nullptr, instance, nullptr));
    other_ = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 60, 60, 30, 20, parent_, nullptr, instance,
                             nullptr);
    PaintEverything();
    g_prints = 0;
    g_painted.clear();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    NoteMessageOutsideAnyOther(WM_CLOSE);  // no piece of these windows outlives them
    g_left = RGB(200, 0, 0);
    g_right = RGB(0, 0, 200);
  }

  void PaintEverything() {
    UpdateWindow(parent_);
    for (HWND pane : panes_) UpdateWindow(pane);
    UpdateWindow(other_);
  }
  void InvalidateAll() {
    for (HWND pane : panes_) InvalidateRect(pane, nullptr, FALSE);
    InvalidateRect(other_, nullptr, FALSE);
  }
  COLORREF Painted(HWND pane) const {
    for (const auto& [window, colour] : g_painted)
      if (window == pane) return colour;
    ADD_FAILURE() << "not painted";
    return CLR_INVALID;
  }

  HWND parent_ = nullptr;
  std::vector<HWND> panes_;
  HWND other_ = nullptr;
};

TEST_F(ParentBackground, OneDrawingServesEveryWaitingPaneOfTheKindEachWithItsOwnPlace) {
  InvalidateAll();
  UpdateWindow(panes_[0]);
  EXPECT_EQ(g_prints, 1);
  // The two panes still waiting get a piece each; the button is not of the kind.
  EXPECT_EQ(ui::native::ParentBackgroundPiecesKept(), 2u);
  UpdateWindow(panes_[1]);
  UpdateWindow(panes_[2]);
  EXPECT_EQ(g_prints, 1);
  EXPECT_EQ(Painted(panes_[0]), g_left);
  EXPECT_EQ(Painted(panes_[1]), g_right);
  EXPECT_EQ(Painted(panes_[2]), g_left);
  EXPECT_EQ(ui::native::ParentBackgroundPiecesKept(), 0u);
}

TEST_F(ParentBackground, APaneAloneIsDrawnUnderStraightAway) {
  InvalidateRect(panes_[1], nullptr, FALSE);
  UpdateWindow(panes_[1]);
  EXPECT_EQ(g_prints, 1);
  EXPECT_EQ(Painted(panes_[1]), g_right);
  EXPECT_EQ(ui::native::ParentBackgroundPiecesKept(), 0u);
}

TEST_F(ParentBackground, APieceFromBeforeAMessageBesidesPaintsIsDrawnAgain) {
  InvalidateAll();
  UpdateWindow(panes_[0]);
  // Any message may change how the parent looks.
  NoteMessageOutsideAnyOther(WM_MOUSEMOVE);
  g_right = RGB(0, 160, 0);
  g_left = RGB(160, 160, 0);
  UpdateWindow(panes_[1]);
  EXPECT_EQ(g_prints, 2);
  EXPECT_EQ(Painted(panes_[1]), RGB(0, 160, 0));
  // The drawing for the second pane served the third as well.
  UpdateWindow(panes_[2]);
  EXPECT_EQ(g_prints, 2);
  EXPECT_EQ(Painted(panes_[2]), RGB(160, 160, 0));
}

TEST_F(ParentBackground, APaneMovedSinceItsPieceWasCutIsDrawnAtItsNewPlace) {
  InvalidateAll();
  UpdateWindow(panes_[0]);
  // From the right half to the left; the parent has not drawn again.
  SetWindowPos(panes_[1], nullptr, 50, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  InvalidateRect(panes_[1], nullptr, FALSE);
  UpdateWindow(panes_[1]);
  EXPECT_EQ(g_prints, 2);
  EXPECT_EQ(Painted(panes_[1]), g_left);
}

TEST_F(ParentBackground, APaintWithoutTheMessagesBetweenKeepsThePiece) {
  // A paint is not a message besides paints: the piece stands.
  InvalidateAll();
  UpdateWindow(panes_[0]);
  NoteMessageOutsideAnyOther(WM_PAINT);
  UpdateWindow(panes_[1]);
  EXPECT_EQ(g_prints, 1);
  EXPECT_EQ(Painted(panes_[1]), g_right);
}

}  // namespace
}  // namespace ql::test

#endif  // _WIN32
