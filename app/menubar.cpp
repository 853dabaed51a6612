// MenuBar1, the menu bar of the application and of Window1: its constructor
// builds the menus from their rows in menu_items.def.
#include "titrix.h"

namespace titrix {
namespace {

using quillon::IsNil;

// One item: its parent (an earlier row, or the bar), class, name, text and
// shortcut key. Every item is auto-enabled, plain and unchecked.
struct MenuRow {
  int32_t parent;  // row of the menu it sits in, kBar for a menu title
  RuntimeString* itemClass;
  RuntimeString* name;  // nil for the separator
  RuntimeString* text;
  RuntimeString* commandKey;  // nil: no shortcut
};

// The rows of menu_items.def by name, so that a parent is named, not counted.
#define TITRIX_SEPARATOR_ROW(line) TITRIX_SEPARATOR_ROW_(line)
#define TITRIX_SEPARATOR_ROW_(line) kSeparatorRow##line
enum MenuRowIndex : int32_t {
  kRow_Bar = -1,
#define TITRIX_MENU_ITEM(name, ...) kRow_##name,
#define TITRIX_MENU_SEPARATOR(parent) TITRIX_SEPARATOR_ROW(__LINE__),
#include "menu_items.def"
};
#undef TITRIX_SEPARATOR_ROW
#undef TITRIX_SEPARATOR_ROW_
constexpr int32_t kBar = kRow_Bar;

constexpr MenuRow kMenus[] = {
#define TITRIX_MENU_ITEM(name, Class, parent, text, shortcut, ...) \
  {kRow_##parent, QL_ASCII(#Class), QL_ASCII(#name), text, shortcut},
#define TITRIX_MENU_SEPARATOR(parent) {kRow_##parent, QL_ASCII("MenuItem"), nullptr, QL_STR("-"), nullptr},
#include "menu_items.def"
};
constexpr int32_t kRows = sizeof kMenus / sizeof kMenus[0];

// The constructor appends each item to its parent, which must exist by then.
consteval bool ParentsComeFirst() {
  for (int32_t i = 0; i < kRows; ++i)
    if (kMenus[i].parent >= i) return false;
  return true;
}
static_assert(ParentsComeFirst(), "a menu item's parent is an earlier row");

Object NewItem(const MenuRow& row) {
  Object item = Object::Adopt(RuntimeNewObject(RuntimeLookupClass(row.itemClass)));
  if (IsNil(item.get())) return item;
  RuntimeObject* o = item.get();
  RuntimeMenuItemDefaultConstructor(o);
  if (row.name) RuntimeMenuItemNameSetter(o, 0, row.name);
  RuntimeMenuItemTextSetter(o, 0, row.text);
  if (row.commandKey) RuntimeMenuItemCommandKeySetter(o, 0, row.commandKey);
  RuntimeMenuItemAutoEnableSetter(o, 0, true);
  RuntimeMenuItemBoldSetter(o, 0, false);
  RuntimeMenuItemItalicsSetter(o, 0, false);
  RuntimeMenuItemUnderlineSetter(o, 0, false);
  return item;
}

// The constructor MenuBar1().
void Construct(RuntimeObject* bar) {
  quillon::MethodScope scope;
  if (IsNil(bar)) return;
  RuntimeMenuItemDefaultConstructor(bar);
  Object items[kRows];
  for (int32_t i = 0; i < kRows && !scope.raised(); ++i) {
    items[i] = NewItem(kMenus[i]);
    RuntimeObject* parent = kMenus[i].parent == kBar ? bar : items[kMenus[i].parent].get();
    if (!IsNil(parent)) RuntimeMenuItemAppend(parent, items[i].get());
  }
}

constexpr quillon::MethodSpec kMethods[] = {{QL_CODE(Construct), QL_ASCII("MenuBar1%%o<MenuBar1>")}};

constexpr quillon::ClassSpec kMenuBar1{
    .name = QL_ASCII("MenuBar1"), .superclass = QL_ASCII("MenuBar"), .methods = kMethods};

constinit RuntimeClass* gMenuBar1 = nullptr;
constinit RuntimeObject* gMenuBar1Instance = nullptr;

}  // namespace

RuntimeClass* MenuBar1Class() { return quillon::ClassFor(gMenuBar1, kMenuBar1); }

RuntimeObject* MenuBar1Instance() {
  if (!gMenuBar1Instance) {
    gMenuBar1Instance = RuntimeNewObject(MenuBar1Class());
    Construct(gMenuBar1Instance);
  }
  return gMenuBar1Instance;
}

}  // namespace titrix
