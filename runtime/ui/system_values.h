// The window system's numbers that portable code hands to it or reads back
// (window and control styles, system colour indices, the mouse messages the
// main loop looks at) and the one conversion between the object model's
// colours and the system's. Declared here once; the Win32 side checks each
// against its own headers (ui/win32/system_values_win32.cpp).
#pragma once

#include <stdint.h>

namespace ql::ui {

// Colours: the object model's 0x00RRGGBB and the system's 0x00BBGGRR differ
// in the places of red and blue, so one swap converts either way.
constexpr uint32_t ColourRefOf(uint32_t rgb) { return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }
constexpr uint32_t RgbOf(uint32_t colourRef) { return ColourRefOf(colourRef); }

// Window styles.
constexpr uint32_t kStylePopup = 0x80000000u;  // WS_POPUP
constexpr uint32_t kStyleChild = 0x40000000u;  // WS_CHILD
constexpr uint32_t kStyleVisible = 0x10000000u;  // WS_VISIBLE
constexpr uint32_t kStyleCaption = 0x00C00000u;  // WS_CAPTION
constexpr uint32_t kStyleBorder = 0x00800000u;  // WS_BORDER
constexpr uint32_t kStyleDialogFrame = 0x00400000u;  // WS_DLGFRAME
constexpr uint32_t kStyleVerticalScroll = 0x00200000u;  // WS_VSCROLL
constexpr uint32_t kStyleHorizontalScroll = 0x00100000u;  // WS_HSCROLL
constexpr uint32_t kStyleSystemMenu = 0x00080000u;  // WS_SYSMENU
constexpr uint32_t kStyleThickFrame = 0x00040000u;  // WS_THICKFRAME
constexpr uint32_t kStyleMinimizeBox = 0x00020000u;  // WS_MINIMIZEBOX
constexpr uint32_t kStyleMaximizeBox = 0x00010000u;  // WS_MAXIMIZEBOX

// Extended window styles.
constexpr uint32_t kExDialogModalFrame = 0x1;  // WS_EX_DLGMODALFRAME
constexpr uint32_t kExTopmost = 0x8;  // WS_EX_TOPMOST
constexpr uint32_t kExTransparent = 0x20;  // WS_EX_TRANSPARENT
constexpr uint32_t kExToolWindow = 0x80;  // WS_EX_TOOLWINDOW
constexpr uint32_t kExWindowEdge = 0x100;  // WS_EX_WINDOWEDGE
constexpr uint32_t kExClientEdge = 0x200;  // WS_EX_CLIENTEDGE

// Styles of the standard controls.
constexpr uint32_t kButtonGroupBox = 0x7;  // BS_GROUPBOX
constexpr uint32_t kComboDropDownList = 0x3;  // CBS_DROPDOWNLIST
constexpr uint32_t kEditMultiLine = 0x4;  // ES_MULTILINE
constexpr uint32_t kEditAutoVerticalScroll = 0x40;  // ES_AUTOVSCROLL
constexpr uint32_t kEditAutoHorizontalScroll = 0x80;  // ES_AUTOHSCROLL
constexpr uint32_t kEditNoHideSelection = 0x100;  // ES_NOHIDESEL
constexpr uint32_t kTabsBottom = 0x2;  // TCS_BOTTOM
constexpr uint32_t kTabsRight = 0x2;  // TCS_RIGHT (with kTabsVertical)
constexpr uint32_t kTabsVertical = 0x80;  // TCS_VERTICAL

// System colour indices (native::SystemColour).
constexpr int32_t kColourWindow = 5;  // COLOR_WINDOW
constexpr int32_t kColourWindowText = 8;  // COLOR_WINDOWTEXT
constexpr int32_t kColourButtonFace = 15;  // COLOR_BTNFACE
constexpr int32_t kColourButtonShadow = 16;  // COLOR_BTNSHADOW
constexpr int32_t kColourButtonHighlight = 20;  // COLOR_BTNHIGHLIGHT

// Left-button messages, press to double click (the release lies between).
constexpr uint32_t kMessageLeftButtonDown = 0x0201;  // WM_LBUTTONDOWN
constexpr uint32_t kMessageLeftButtonDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK

}  // namespace ql::ui
