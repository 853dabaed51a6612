/*
 * Builds runtime window and control classes at test time from KindWindow and KindDesign
 * descriptions, so tests can open windows and drive controls built from plain data. Each design is
 * stored by class name in static maps, and the layout callbacks read it back to encode names,
 * bounds and design values as one property blob for RuntimeMassPropertySetter. The event slots a
 * design names are bound to templated handlers that append a line to UiTrace and then run any
 * action registered with OnEvent for that class and event. Property helpers find entries by the
 * name part of their signature and call the getter or setter, using the generic accessor when the
 * entry holds the marker value 1.
 */
#include "control_world.h"

#include <array>
#include <map>
#include <utility>

#include "core/compiled_code.h"
#include "core/entrypoint_table.h"
#include "core/object_definition.h"
#include "core/string.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/windows.h"
#include "ui/control_object.h"
#if defined(_WIN32)
#include <windows.h>

#include "core/entrypoint_registry.h"
#include "platform/library.h"
#include "startup/plugins/plugin_classes.h"
#endif

namespace ql::test {
namespace {

// Upper bound on event slots that can get a handler: each handler table has one instantiation per
// slot 0 to 39, and ControlClassOf skips any slot at or above it.
constexpr int32_t kMaxSlots = 40;

std::map<std::string, KindDesign>& Designs() {
  // Allocated and never freed, so the map outlives static destruction; keyed by class name, so a
  // later design with the same name replaces the earlier one.
  static auto& designs = *new std::map<std::string, KindDesign>;
  return designs;
}
std::map<std::string, KindWindow>& Windows() {
  static auto& windows = *new std::map<std::string, KindWindow>;
  return windows;
}
// Keys are "kind/className" for control classes and the bare class name for window classes.
std::map<std::string, RuntimeClass*>& Classes() {
  static auto& classes = *new std::map<std::string, RuntimeClass*>;
  return classes;
}
// Keyed by (class name, event name); OnEvent overwrites an existing entry for the same pair.
std::map<std::pair<std::string, std::string>, EventAction>& Actions() {
  static auto& actions = *new std::map<std::pair<std::string, std::string>, EventAction>;
  return actions;
}
// Graphics argument of the Paint event in progress; set only while OnPaint runs, so
// PaintingGraphics returns null outside a paint.
RuntimeObject* g_painting = nullptr;

std::string ClassName(const RuntimeObject* o) { return Utf8(o->cls->name); }
// Releases ownership and returns the raw string; it is stored as a class name and not released
// here.
RuntimeString* S(const std::string& text) { return Make(text).release(); }

std::string EventName(const RuntimeObject* o, int32_t slot);

// Traces "<class> <event><suffix>" before looking up the action, so an event is recorded even when
// no action is registered; returns false without an action, otherwise the action's result.
bool Fire(RuntimeObject* o, int32_t slot, const std::string& suffix = "") {
  const std::string event = EventName(o, slot);
  UiTrace().push_back(ClassName(o) + " " + event + suffix);
  auto it = Actions().find({ClassName(o), event});
  return it != Actions().end() && it->second(o);
}

// One handler per slot: it names the event from the class's table. Extra
// arguments of an event are ignored (the C calling convention allows it).
template <int32_t N>
bool OnSlot(RuntimeObject* o) {
  return Fire(o, N);
}
template <int32_t... N>
std::array<void*, sizeof...(N)> MakeHandlers(std::integer_sequence<int32_t, N...>) {
  // The pack expands to OnSlot<0> through OnSlot<N-1>, so array index i holds the handler for
  // event slot i.
  return {EntryAddress(&OnSlot<N>)...};
}
const std::array<void*, kMaxSlots> kHandlers = MakeHandlers(std::make_integer_sequence<int32_t, kMaxSlots>());

template <int32_t N>
bool OnKey(RuntimeObject* o, RuntimeString* key) {
  // The suffix is a space and the key's first byte as an unsigned number, e.g. key "A" gives "
  // 65"; a null key gives " 0".
  return Fire(o, N, " " + std::to_string(key ? static_cast<uint8_t>(StringText(key)[0]) : 0));
}
template <int32_t N>
void OnPaint(RuntimeObject* o, RuntimeObject* g) {
  // Fire's result is dropped because a Paint handler returns nothing.
  g_painting = g;
  Fire(o, N);
  g_painting = nullptr;
}
template <int32_t... N>
std::array<void*, sizeof...(N)> MakeKeyHandlers(std::integer_sequence<int32_t, N...>) {
  return {EntryAddress(&OnKey<N>)...};
}
template <int32_t... N>
std::array<void*, sizeof...(N)> MakePaintHandlers(std::integer_sequence<int32_t, N...>) {
  return {EntryAddress(&OnPaint<N>)...};
}
const std::array<void*, kMaxSlots> kKeyHandlers = MakeKeyHandlers(std::make_integer_sequence<int32_t, kMaxSlots>());
const std::array<void*, kMaxSlots> kPaintHandlers =
    MakePaintHandlers(std::make_integer_sequence<int32_t, kMaxSlots>());

}  // namespace

// Event names live in the intrinsic definitions' declarations (a class's
// event table names only the events it implements).
int32_t EventSlotOf(const RuntimeClass* cls, const std::string& name) {
  // Walks the runtime class chain from the given class toward its bases; each name is looked up as
  // a registered definition, then as a plugin definition, and that definition's own super chain is
  // searched. Returns the first matching slot, or -1.
  for (const RuntimeClass* c = cls; c; c = c->super) {
    const std::string className = Utf8(c->name);
    ObjectDefinition* d = FindRegisteredDefinition(className.data(), className.size());
    if (!d) d = FindPluginDefinition(className.data(), className.size());
    for (; d; d = d->super)
      for (const EventDeclarationRecord& e : d->eventDeclarations)
        if (NamesEqual(StringText(e.name), name.c_str())) return e.slot;
  }
  return -1;
}

namespace {

const RuntimePropertyEntry* FindProperty(RuntimeClass* cls, const std::string& name, int32_t* index) {
  // Scanning from the end makes a later entry win over an earlier one with the same name.
  for (int32_t i = cls->propertyCount; i-- > 0;) {  // the most derived of equal names
    const std::string sig = Utf8(cls->properties[i].signature);
    // Only the text before the first '%' is compared; a signature without '%' is compared whole.
    if (NamesEqual(sig.substr(0, sig.find('%')).c_str(), name.c_str())) {
      if (index) *index = i;
      return &cls->properties[i];
    }
  }
  return nullptr;
}

// Accumulates a blob of property assignments: a two-byte big-endian property index, then the value
// with no type byte. A bool is one byte, an int four big-endian bytes, a string a four-byte
// big-endian length plus its bytes, an Rgb the low three bytes. Example: index 5 with int 300
// gives 00 05 00 00 01 2C.
class Values {
 public:
  void Add(RuntimeClass* cls, const std::string& name, const DesignValue& v) {
    const int32_t index = PropertyIndex(cls, name);
    EXPECT_GE(index, 0) << ClassName(cls) << "." << name;
    // An unknown property is reported as a test failure and left out, so the entries already
    // written stay intact.
    if (index < 0) return;
    bytes_ += char(index >> 8);
    bytes_ += char(index & 0xFF);
    if (const bool* b = std::get_if<bool>(&v)) {
      bytes_ += char(*b ? 1 : 0);
    } else if (const int32_t* i = std::get_if<int32_t>(&v)) {
      for (int shift = 24; shift >= 0; shift -= 8) bytes_ += char(uint32_t(*i) >> shift);
    } else if (const std::string* s = std::get_if<std::string>(&v)) {
      for (int shift = 24; shift >= 0; shift -= 8) bytes_ += char(uint32_t(s->size()) >> shift);
      bytes_ += *s;
    } else if (const Rgb* c = std::get_if<Rgb>(&v)) {
      for (int shift = 16; shift >= 0; shift -= 8) bytes_ += char(c->value >> shift);
    }
  }
  // Built as raw bytes with no text encoding.
  String Blob() const { return NewStringFromBytes(bytes_.data(), int32_t(bytes_.size()), QL_ENCODING_UNDEFINED); }

 private:
  static std::string ClassName(RuntimeClass* cls) { return Utf8(cls->name); }
  std::string bytes_;
};

bool Has(const PropertyValues& values, const char* name) {
  for (const auto& v : values)
    if (NamesEqual(v.first.c_str(), name)) return true;
  return false;
}

// Writes Name, a nonzero TabPanelIndex, Visible true unless the design sets it, the bounds,
// InitialParent if given, the design's own values, then Enabled true unless set. Width and Height
// come from the rectangle, e.g. left 10 and right 110 give Width 100.
void ControlLayout(RuntimeObject* c) {
  // operator[] inserts an empty design if the class name was never registered.
  const KindDesign& d = Designs()[ClassName(c)];
  Values v;
  v.Add(c->cls, "Name", d.className);
  if (d.tabPage) v.Add(c->cls, "TabPanelIndex", d.tabPage);
  if (!Has(d.values, "Visible")) v.Add(c->cls, "Visible", true);
  v.Add(c->cls, "Left", int32_t{d.bounds.left});
  v.Add(c->cls, "Top", int32_t{d.bounds.top});
  v.Add(c->cls, "Width", int32_t{d.bounds.right - d.bounds.left});
  v.Add(c->cls, "Height", int32_t{d.bounds.bottom - d.bounds.top});
  if (!d.initialParent.empty()) v.Add(c->cls, "InitialParent", d.initialParent);
  for (const auto& [name, value] : d.values) v.Add(c->cls, name, value);
  if (!Has(d.values, "Enabled")) v.Add(c->cls, "Enabled", true);
  String blob = v.Blob();
  RuntimeMassPropertySetter(c, blob.get());
}
void ControlSetWindow(RuntimeObject*, RuntimeObject*) {}
int32_t ControlIndex(RuntimeObject* c) { return ui::AsControl(c)->index; }

// Always stores the design so layout sees the latest one, but builds the class only once per kind
// and name. The superclass is the runtime class named by the kind; if it is missing, a test
// failure is recorded and null is returned.
RuntimeClass* ControlClassOf(const KindDesign& d) {
  Designs()[d.className] = d;
  RuntimeClass*& cls = Classes()[d.kind + "/" + d.className];  // a name may come back on another kind
  if (cls) return cls;
  String superName = Make(d.kind);
  RuntimeClass* super = RuntimeLookupClass(superName.get());
  EXPECT_NE(super, nullptr) << d.kind;
  if (!super) return nullptr;
  // One interface beyond the superclass's, for the pane-child interface given below.
  cls = NewTestClass(super, super->methodCount, super->interfaceCount + 1, super->eventCount,
                     super->staticMethodCount, super->propertyCount);
  cls->name = S(d.className);
  // The class adds no fields, so instances have the superclass's size.
  cls->instanceSize = super->instanceSize;
  for (const std::string& event : d.events) {
    const int32_t slot = EventSlotOf(cls, event);
    EXPECT_GE(slot, 0) << d.kind << "." << event;
    // Unknown events fail the test; known slots past the handler tables are skipped silently.
    if (slot < 0 || slot >= kMaxSlots) continue;
    // KeyDown and Paint need handlers that read their extra argument; every other event uses the
    // plain slot handler.
    void* handler = event == "KeyDown" ? kKeyHandlers[slot] : event == "Paint" ? kPaintHandlers[slot] : kHandlers[slot];
    cls->events[slot].handler = handler;
  }
  // Entries in order: layout, set window (a no-op), index.
  GivePaneChildInterface(cls, d.className,
                         {EntryAddress(ControlLayout), EntryAddress(ControlSetWindow), EntryAddress(ControlIndex)});
  return cls;
}

void WindowLayout(RuntimeObject* w) {
  const KindWindow& d = Windows()[ClassName(w)];
  Values v;
  // Frame 0 and Placement 1 are fixed for every test window; only bounds and title come from the
  // design.
  v.Add(w->cls, "Frame", int32_t{0});
  v.Add(w->cls, "Placement", int32_t{1});
  v.Add(w->cls, "Left", int32_t{d.bounds.left});
  v.Add(w->cls, "Top", int32_t{d.bounds.top});
  v.Add(w->cls, "Width", int32_t{d.bounds.right - d.bounds.left});
  v.Add(w->cls, "Height", int32_t{d.bounds.bottom - d.bounds.top});
  v.Add(w->cls, "Title", d.title);
  v.Add(w->cls, "Visible", true);
  String blob = v.Blob();
  RuntimeMassPropertySetter(w, blob.get());
}

// For each control design of this window: allocate, mark the index -1 before construction,
// construct, attach, then unlock. A null allocation, e.g. from a failed class lookup, is skipped.
void WindowCreateControls(RuntimeObject* w) {
  for (const KindDesign& d : Windows()[ClassName(w)].controls) {
    RuntimeObject* c = WindowAllocateObject(w, ControlClassOf(d));
    if (!c) continue;
    ui::AsControl(c)->index = -1;
    RectControlDefaultConstructor(c);
    WindowAddControl(w, c);
    RuntimeUnlockObject(c);
  }
}

// Control classes are registered before the cache check, so reopening a cached window still
// refreshes its controls' designs. Event slot 0 gets the layout callback and slot 1 the
// control-creation callback.
RuntimeClass* WindowClassOf(const KindWindow& d) {
  Windows()[d.className] = d;
  for (const KindDesign& c : d.controls) ControlClassOf(c);
  RuntimeClass*& cls = Classes()[d.className];
  if (cls) return cls;
  String superName = Make("Window");
  RuntimeClass* super = RuntimeLookupClass(superName.get());
  cls = NewTestClass(super, super->methodCount, super->interfaceCount, super->eventCount, super->staticMethodCount,
                     super->propertyCount);
  cls->name = S(d.className);
  cls->instanceSize = super->instanceSize;
  cls->events[0].handler = EntryAddress(WindowLayout);
  cls->events[1].handler = EntryAddress(WindowCreateControls);
  return cls;
}

// Inverse of EventSlotOf using the same search order; "?" when no definition declares the slot.
std::string EventName(const RuntimeObject* o, int32_t slot) {
  for (const RuntimeClass* c = o->cls; c; c = c->super) {
    const std::string className = Utf8(c->name);
    ObjectDefinition* d = FindRegisteredDefinition(className.data(), className.size());
    if (!d) d = FindPluginDefinition(className.data(), className.size());
    for (; d; d = d->super)
      for (const EventDeclarationRecord& e : d->eventDeclarations)
        if (e.slot == slot) return Utf8(e.name);
  }
  return "?";
}

}  // namespace

RuntimeObject* OpenKindWindow(const KindWindow& design) {
  RuntimeObject* w = RuntimeNewObject(WindowClassOf(design));
  WindowDefaultConstructor(w);
  return w;
}

// Same steps as WindowCreateControls, but the result is fetched back from the window by class name
// rather than returned directly; null when allocation fails.
RuntimeObject* AddKindControl(RuntimeObject* window, const KindDesign& design) {
  RuntimeObject* c = WindowAllocateObject(window, ControlClassOf(design));
  if (!c) return nullptr;
  ui::AsControl(c)->index = -1;
  RectControlDefaultConstructor(c);
  WindowAddControl(window, c);
  RuntimeUnlockObject(c);
  return Kind(window, design.className);
}

RuntimeObject* Kind(RuntimeObject* window, const std::string& className) {
  String key = Make(className);
  return RuntimeControlFetch(window, key.get());
}

void OnEvent(const std::string& className, const std::string& event, EventAction action) {
  Actions()[{className, event}] = std::move(action);
}
void ClearEventActions() { Actions().clear(); }
RuntimeObject* PaintingGraphics() { return g_painting; }

// -1 when the class has no property of that name.
int32_t PropertyIndex(RuntimeClass* cls, const std::string& name) {
  int32_t index = -1;
  FindProperty(cls, name, &index);
  return index;
}

void SetProperty(RuntimeObject* o, const std::string& name, DesignValue value) {
  const RuntimePropertyEntry* p = FindProperty(o->cls, name, nullptr);
  // ASSERT_ returns from this void function, so a missing property or setter stops before any
  // call.
  ASSERT_NE(p, nullptr) << name;
  ASSERT_NE(p->setter, nullptr) << name;
  // A setter value of 1 selects the generic setter for the value's type, which receives the
  // entry's param.
  if (const bool* b = std::get_if<bool>(&value)) {
    reinterpret_cast<void (*)(RuntimeObject*, uint32_t, bool)>(
        reinterpret_cast<uintptr_t>(p->setter) == 1 ? EntryAddress(boolSetter) : p->setter)(o, p->param, *b);
  } else if (const int32_t* i = std::get_if<int32_t>(&value)) {
    reinterpret_cast<void (*)(RuntimeObject*, uint32_t, int32_t)>(
        reinterpret_cast<uintptr_t>(p->setter) == 1 ? EntryAddress(intSetter) : p->setter)(o, p->param, *i);
  } else if (const Rgb* c = std::get_if<Rgb>(&value)) {
    reinterpret_cast<void (*)(RuntimeObject*, uint32_t, int32_t)>(
        reinterpret_cast<uintptr_t>(p->setter) == 1 ? EntryAddress(intSetter) : p->setter)(o, p->param,
                                                                                            int32_t(c->value));
  } else {
    // The string stays alive until the setter returns.
    String s = Make(std::get<std::string>(value));
    reinterpret_cast<void (*)(RuntimeObject*, uint32_t, RuntimeString*)>(
        reinterpret_cast<uintptr_t>(p->setter) == 1 ? EntryAddress(stringSetter) : p->setter)(o, p->param, s.get());
  }
}

// Each getter records a failure and returns false, 0 or "" when the property or its getter is
// missing.
bool GetBool(RuntimeObject* o, const std::string& name) {
  const RuntimePropertyEntry* p = FindProperty(o->cls, name, nullptr);
  EXPECT_TRUE(p && p->getter) << name;
  if (!p || !p->getter) return false;
  void* f = reinterpret_cast<uintptr_t>(p->getter) == 1 ? EntryAddress(boolGetter) : p->getter;
  return reinterpret_cast<bool (*)(RuntimeObject*, uint32_t)>(f)(o, p->param);
}

int32_t GetInt(RuntimeObject* o, const std::string& name) {
  const RuntimePropertyEntry* p = FindProperty(o->cls, name, nullptr);
  EXPECT_TRUE(p && p->getter) << name;
  if (!p || !p->getter) return 0;
  void* f = reinterpret_cast<uintptr_t>(p->getter) == 1 ? EntryAddress(intGetter) : p->getter;
  return reinterpret_cast<int32_t (*)(RuntimeObject*, uint32_t)>(f)(o, p->param);
}

std::string GetString(RuntimeObject* o, const std::string& name) {
  const RuntimePropertyEntry* p = FindProperty(o->cls, name, nullptr);
  EXPECT_TRUE(p && p->getter) << name;
  if (!p || !p->getter) return "";
  void* f = reinterpret_cast<uintptr_t>(p->getter) == 1 ? EntryAddress(stringGetter) : p->getter;
  // Adopting takes over the returned reference, so it is released when s leaves scope.
  String s = String::Adopt(reinterpret_cast<RuntimeString* (*)(RuntimeObject*, uint32_t)>(f)(o, p->param));
  return Utf8(s.get());
}

std::string Utf8(RuntimeString* s) {
  String u = ConvertToUTF8(s);
  return std::string(u.text(), static_cast<size_t>(u.length()));
}

String Make(const std::string& utf8) {
  return NewStringFromBytes(utf8.data(), static_cast<int32_t>(utf8.size()), QL_ENCODING_UTF8);
}

#if defined(_WIN32)
// Dispatches messages for up to 50 rounds with 5 ms sleeps. Rounds 0 to 3 always sleep, so it
// waits at least about 20 ms; from round 4 on it stops at the first round that finds no message.
void Pump() {
  MSG m;
  for (int round = 0; round < 50; ++round) {
    bool any = false;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
      any = true;
    }
    if (!any && round > 3) break;
    Sleep(5);
  }
}

bool LoadAppearancePlugin() {
  // The lambda runs once; its result is cached, so a failed load is never retried.
  static const bool loaded = [] {
    // The plugin path is prefixed with drive Z: and its forward slashes become backslashes.
    std::string path = std::string("Z:") + QL_APPEARANCE_PLUGIN;
    for (char& c : path)
      if (c == '/') c = '\\';
    void* library = platform::LoadLibraryNamed(path.c_str());
    if (!library) return false;
    void* main = platform::FindLibraryRoutine(library, "QUILPluginMain");
    if (!main) return false;
    // The plugin's main receives a callback that resolves entry points by name; plugin classes are
    // completed only after it returns.
    reinterpret_cast<void (*)(QuillonLookupEntryPoint)>(main)(
        [](const char* name) { return LookupEntryPoint(name); });
    CompletePluginClasses();
    return true;
  }();
  return loaded;
}
#endif

}  // namespace ql::test
