// The calculator's classes and how its code reaches their objects: the
// class getters, the controls and menu items of the main window (Window1)
// through the window's properties, and the window's own state.
#pragma once

#include "language.h"
#include "quillon/compiled_class.h"
#include "units.h"

namespace titrix {

// The controls of Window1 (window1_controls.def), in the order CreateControls
// creates them, which is also the order of the window's control properties.
enum class W1 : int32_t {
#define TITRIX_WINDOW1_CONTROL(name, ...) name,
#include "window1_controls.def"
  Count
};

// The named items of MenuBar1 (menu_items.def), each also a property of
// Window1.
enum class Item : int32_t {
#define TITRIX_MENU_ITEM(name, ...) name,
#include "menu_items.def"
  Count
};

// --- Class getters ---
RuntimeClass* AppClass();
RuntimeClass* MenuBar1Class();
RuntimeClass* Window1Class();
RuntimeClass* Window3Class();
// The menu handlers of Window1, one per item it handles (menu_items.def), in
// the order CreateControls adds them.
enum class Handler : int32_t {
#define TITRIX_MENU_ITEM(name, Class, parent, text, shortcut, ...) __VA_OPT__(name, )
#include "menu_items.def"
  Count
};
RuntimeClass* MenuHandlerClass(Handler handler);
RuntimeString* MenuHandlerItemName(Handler handler);
void MenuHandlerConstructor(RuntimeObject* handler, RuntimeObject* owner);

// The one MenuBar1 of the run, created with its menus on first use (the
// application and Window1 share it). Borrowed: the image keeps it.
RuntimeObject* MenuBar1Instance();

// --- Window1's controls and menu items (its properties) ---
Object Control(RuntimeObject* window1, W1 control);
Object MenuItem(RuntimeObject* window1, Item item);
// The class getter of a Window1 control, nil when its class cannot exist
// (the Separator class of a missing plug-in).
RuntimeClass* Window1ControlClass(W1 control);

// A solution calculation while it runs: the field it writes the result
// into, and that field's text from before the press.
struct RunningCalculation {
  W1 resultField;
  String before;
};

// Window1's own fields.
struct Window1State {
  const RunningCalculation* calculation;  // the solution calculation running, nil when none
  uint8_t closed;                         // Close has run: a running calculation stops
  uint8_t preferencesRead;                // prefs.txt was read (or found missing or unreadable) by Open
};
Window1State& StateOf(RuntimeObject* window1);

// --- Files the calculator reads and writes ---
// The LastErrorCode of a folder item that has no file or folder to name.
constexpr int32_t kFileNotFound = 101;
// Why a file could not be read or written (a LastErrorCode), in words.
String FileErrorReason(int32_t errorCode);

// --- Window1's methods, by concern ---
// Element table (elements.cpp): false when the file is missing (the
// message was shown and quitting requested).
bool LoadElementTable(RuntimeObject* window1, const quillon::MethodScope& scope);
// Preferences (preferences.cpp).
void ReadPreferences(RuntimeObject* window1, const quillon::MethodScope& scope);
void WritePreferences(RuntimeObject* window1);
// The two pages (solution.cpp, dilution.cpp): the events of their controls,
// name_Event for each control's row in window1_controls.def that has one.
#define TITRIX_EVENT_METHOD(name, slot, Event) void name##_##Event(RuntimeObject* window1, RuntimeObject* control);
#define TITRIX_WINDOW1_CONTROL(name, Class, Helper, args, ...) __VA_OPT__(TITRIX_EVENT_METHOD(name, __VA_ARGS__))
#include "window1_controls.def"
#undef TITRIX_EVENT_METHOD
// Close during a solution calculation: its result field gets back its text
// from before the press, so that prefs.txt never keeps a partial sum.
void PutBackInterruptedResult(RuntimeObject* window1);
// The menu handler methods (window1.cpp), name_Action for each item Window1
// handles; each returns false.
#define TITRIX_HANDLER_METHOD(name, Event) bool name##_##Event(RuntimeObject* window1);
#define TITRIX_MENU_ITEM(name, Class, parent, text, shortcut, ...) __VA_OPT__(TITRIX_HANDLER_METHOD(name, __VA_ARGS__))
#include "menu_items.def"
#undef TITRIX_HANDLER_METHOD

// Fills a pop-up with its rows and selects `initial`.
void FillPopup(const Object& popup, RuntimeString* const* rows, int32_t count, int32_t initial);
template <size_t N>
void FillUnits(const Object& popup, const Unit (&units)[N], int32_t initial) {
  for (const Unit& unit : units) AddRow(popup, String::Borrow(unit.name));
  SetListIndex(popup, initial);
}

}  // namespace titrix
