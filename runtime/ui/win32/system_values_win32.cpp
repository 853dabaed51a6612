// The portable declarations of the window system's values (ui/system_values.h)
// are the system's own.
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include "ui/system_values.h"

namespace ql::ui {

// ColourRefOf turns 0x00RRGGBB into a COLORREF, whose byte order is 0x00BBGGRR: 0x00123456 gives
// RGB(0x12, 0x34, 0x56), which is 0x00563412.
static_assert(ColourRefOf(0x00123456) == RGB(0x12, 0x34, 0x56));
// The reverse conversion, so a colour survives the round trip unchanged.
static_assert(RgbOf(RGB(0x12, 0x34, 0x56)) == 0x00123456);

// Portable style bits must equal the system's, so OR-ed styles pass to CreateWindowEx with no
// translation; a mismatch stops the build.
static_assert(kStylePopup == WS_POPUP);
static_assert(kStyleChild == WS_CHILD);
static_assert(kStyleVisible == WS_VISIBLE);
static_assert(kStyleCaption == WS_CAPTION);
static_assert(kStyleBorder == WS_BORDER);
static_assert(kStyleDialogFrame == WS_DLGFRAME);
static_assert(kStyleVerticalScroll == WS_VSCROLL);
static_assert(kStyleHorizontalScroll == WS_HSCROLL);
static_assert(kStyleSystemMenu == WS_SYSMENU);
static_assert(kStyleThickFrame == WS_THICKFRAME);
static_assert(kStyleMinimizeBox == WS_MINIMIZEBOX);
static_assert(kStyleMaximizeBox == WS_MAXIMIZEBOX);

// Extended styles go in their own CreateWindowEx argument and are checked apart from the plain
// styles.
static_assert(kExDialogModalFrame == WS_EX_DLGMODALFRAME);
static_assert(kExTopmost == WS_EX_TOPMOST);
static_assert(kExTransparent == WS_EX_TRANSPARENT);
static_assert(kExToolWindow == WS_EX_TOOLWINDOW);
static_assert(kExWindowEdge == WS_EX_WINDOWEDGE);
static_assert(kExClientEdge == WS_EX_CLIENTEDGE);

// Control styles are checked one by one because each control class gives its own meaning to the
// same low bits.
static_assert(kButtonGroupBox == BS_GROUPBOX);
static_assert(kComboDropDownList == CBS_DROPDOWNLIST);
static_assert(kEditMultiLine == ES_MULTILINE);
static_assert(kEditAutoVerticalScroll == ES_AUTOVSCROLL);
static_assert(kEditAutoHorizontalScroll == ES_AUTOHSCROLL);
static_assert(kEditNoHideSelection == ES_NOHIDESEL);
static_assert(kTabsBottom == TCS_BOTTOM);
static_assert(kTabsRight == TCS_RIGHT);
static_assert(kTabsVertical == TCS_VERTICAL);

// These are system colour indices for GetSysColor and its brushes, not colours.
static_assert(kColourWindow == COLOR_WINDOW);
static_assert(kColourWindowText == COLOR_WINDOWTEXT);
static_assert(kColourButtonFace == COLOR_BTNFACE);
static_assert(kColourButtonShadow == COLOR_BTNSHADOW);
static_assert(kColourButtonHighlight == COLOR_BTNHIGHLIGHT);

// Message numbers compared directly against the message a procedure receives.
static_assert(kMessageLeftButtonDown == WM_LBUTTONDOWN);
static_assert(kMessageLeftButtonDoubleClick == WM_LBUTTONDBLCLK);


}  // namespace ql::ui
