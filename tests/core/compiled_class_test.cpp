// A test playing the application image: it builds its own classes on an
// intrinsic superclass exactly as compiled class getters do, then creates,
// casts, dispatches and applies design-time property values.
#include <gtest/gtest.h>
#include <stddef.h>
#include <string.h>

#include <string>
#include <vector>

#include "compiled_code.h"
#include "core/object.h"
#include "core/string.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/strings.h"
#include "core/entrypoint_table.h"

namespace ql {
namespace {

// A string record of the image's data section: the text follows the record.
struct ImageString {
  // The runtime string record comes first, so a pointer to the whole struct can be used as a
  // RuntimeString.
  RuntimeString record;
  // text holds a length byte, then the characters, then zeros from value-initialisation. That
  // leaves room for up to 46 characters.
  char text[48];
};

ImageString MakeImageString(const char* text) {
  ImageString s{};
  const size_t n = strlen(text);
  // The first byte is the length. For "NaCl" it is 4, followed by the four characters.
  s.text[0] = static_cast<char>(n);
  memcpy(s.text + 1, text, n);
  // The text pointer is left null here because the struct is returned by value and copied, so a
  // pointer into this local would dangle.
  s.record = RuntimeString{1, nullptr, static_cast<uint32_t>(n + 2), static_cast<int32_t>(n), QL_ENCODING_ASCII};
  return s;
}

// The image links its strings in place; these stay where they are.
ImageString* Data(const char* text) {
  // The record is pointed at its own text only after the heap copy exists. From then on, the
  // pointer stays valid for as long as the object is kept.
  ImageString* s = new ImageString(MakeImageString(text));
  s->record.text = s->text;
  test::KeepForProcess(s);
  return s;
}
// Runtime calls take the record itself, which is the first member.
RuntimeString* S(ImageString* s) { return &s->record; }

// AppError: a compiled subclass of RuntimeException with six fields of its own.
struct AppErrorObject {
  // The intrinsic exception's layout comes first, so the runtime can treat the object as a
  // RuntimeException. The fields after it are the ones whose offsets the property entries record.
  RuntimeExceptionObject base;
  uint8_t flag;
  int32_t tint;
  int32_t count;
  float ratio;
  double amount;
  RuntimeString* label;
  RuntimeObject* owner;
};

// Hooks and the count setter append to this, so tests can check which ran and in what order.
std::vector<std::string> g_trace;

RuntimeString* AppErrorDescribe(RuntimeObject*) { return RuntimeLockString(nullptr); }
int32_t AppErrorSeverity(RuntimeObject*) { return 1; }
int32_t AppErrorDetailSeverity(RuntimeObject*) { return 3; }
void AppErrorLayout(RuntimeObject*) { g_trace.push_back("_Layout"); }
void AppErrorSetWindow(RuntimeObject*, RuntimeObject*) { g_trace.push_back("_SetWindow"); }
int32_t AppErrorIndex(RuntimeObject*) { return 5; }
bool AppErrorDetailReported(RuntimeObject*, int32_t code) { return code == 42; }
// The setter traces the value and then hands the same offset parameter to intSetter, so the field
// is still stored.
void AppErrorCountSetter(RuntimeObject* o, uint32_t param, int32_t v) {
  g_trace.push_back("count " + std::to_string(v));
  intSetter(o, param, v);
}

AppErrorObject& Fields(RuntimeObject* o) { return *reinterpret_cast<AppErrorObject*>(o); }
// AppError's init sets 7. The subclass's init doubles it, so 14 is seen only if AppError's runs
// first.
void AppErrorInit(RuntimeObject* o) { Fields(o).count = 7; }
void AppErrorDetailInit(RuntimeObject* o) { Fields(o).count *= 2; }  // runs after AppError's
// The object owns references to its label and owner, so AppError's destroy hook releases both.
void AppErrorDestroy(RuntimeObject* o) {
  g_trace.push_back("destroy AppError");
  RuntimeUnlockString(Fields(o).label);
  RuntimeUnlockObject(Fields(o).owner);
}
void AppErrorDetailDestroy(RuntimeObject*) { g_trace.push_back("destroy AppErrorDetail"); }

// The class entry keeps a reference to its signature string, which is why the signature is locked
// after storing.
void StoreMethod(RuntimeMethodEntry& entry, void* function, RuntimeString* signature) {
  entry = {function, signature};
  RuntimeLockString(signature);
}

// The param is the field offset the standard accessors read and write. The setter is either
// QL_STANDARD_ACCESSOR or the class's own function. The third member is QL_STANDARD_ACCESSOR for
// every property this helper stores.
void StoreProperty(RuntimeClass* c, int i, const char* signature, uint32_t param, void* setter) {
  c->properties[i] = {S(Data(signature)), param, QL_STANDARD_ACCESSOR, setter};
  RuntimeLockString(c->properties[i].signature);
}

RuntimeClass* g_appErrorClass = nullptr;

// The class getter of AppError, step by step.
RuntimeClass* AppErrorClass() {
  // The cached class is returned, so the body builds the class only once.
  if (g_appErrorClass) return g_appErrorClass;                                   // 1
  // The intrinsic superclass is found by name. Image classes like AppError are not, as the test
  // shows.
  RuntimeClass* super = RuntimeLookupClass(S(Data("RuntimeException")));          // 2
  // The counts are totals that include the superclass's entries. AppError adds one interface, two
  // events and six properties and has two methods. The cache word is set before the entries are
  // filled.
  RuntimeClass* c = g_appErrorClass =
      RuntimeNewClass(super, 2, super->interfaceCount + 1, super->eventCount + 2, super->staticMethodCount,
                      super->propertyCount + 6);                                   // 3
  // The class holds a reference to its name.
  c->name = RuntimeLockString(S(Data("AppError")));                               // 4
  c->isAnInterface = 0;
  c->instanceSize = sizeof(AppErrorObject);
  c->initHook = AppErrorInit;
  c->destroyHook = AppErrorDestroy;
  // Signatures read name, then the return type between percent signs, then the parameters starting
  // with the receiver. An empty return, as in "_Layout%%", marks a function without a result.
  StoreMethod(c->methods[0], EntryAddress(AppErrorDescribe), S(Data("Describe%s%o<AppError>")));  // 5
  StoreMethod(c->methods[1], EntryAddress(AppErrorSeverity), S(Data("Severity%i%o<AppError>")));
  // The new interface entry goes after the inherited ones. Its method table is filled in the
  // interface's method order.
  RuntimeInterfaceEntry& paneChild = c->Interfaces()[super->interfaceCount];                       // 6
  paneChild.iface = RuntimeLookupClass(S(Data("_PaneChild")));
  paneChild.methodCount = 3;
  paneChild.methods = RuntimeNewVtable(3);
  StoreMethod(paneChild.methods[0], EntryAddress(AppErrorLayout), S(Data("_Layout%%o<AppError>")));
  StoreMethod(paneChild.methods[1], EntryAddress(AppErrorSetWindow), S(Data("_SetWindow%%o<AppError>o<Window>")));
  StoreMethod(paneChild.methods[2], EntryAddress(AppErrorIndex), S(Data("_Index%i%o<AppError>")));
  // AppError's own properties follow the inherited ones. So in the design-time blob, index p + 0
  // (flag) comes right after the superclass's properties.
  const int p = super->propertyCount;                                                              // 7
  StoreProperty(c, p + 0, "flag%b%", offsetof(AppErrorObject, flag), QL_STANDARD_ACCESSOR);
  StoreProperty(c, p + 1, "tint%c%", offsetof(AppErrorObject, tint), QL_STANDARD_ACCESSOR);
  // count is the only property with a setter of its own. The rest use the standard accessor for
  // their type letter.
  StoreProperty(c, p + 2, "count%i%", offsetof(AppErrorObject, count), EntryAddress(AppErrorCountSetter));
  StoreProperty(c, p + 3, "ratio%f%", offsetof(AppErrorObject, ratio), QL_STANDARD_ACCESSOR);
  StoreProperty(c, p + 4, "amount%d%", offsetof(AppErrorObject, amount), QL_STANDARD_ACCESSOR);
  StoreProperty(c, p + 5, "label%s%", offsetof(AppErrorObject, label), QL_STANDARD_ACCESSOR);
  return c;                                                                                         // 8
}

RuntimeClass* g_detailClass = nullptr;

// A compiled subclass of AppError: the same counts, one method overridden,
// one of AppError's events implemented.
RuntimeClass* AppErrorDetailClass() {
  if (g_detailClass) return g_detailClass;
  // A name lookup would not find AppError, because image classes never enter the class cache.
  RuntimeClass* super = AppErrorClass();  // its own class getter, not a lookup
  // The counts are the same as AppError's, so every entry arrives inherited. Only slot 1 and one
  // event are then replaced.
  RuntimeClass* c = g_detailClass = RuntimeNewClass(super, super->methodCount, super->interfaceCount,
                                                    super->eventCount, super->staticMethodCount, super->propertyCount);
  c->name = RuntimeLockString(S(Data("AppErrorDetail")));
  c->instanceSize = sizeof(AppErrorObject);
  c->initHook = AppErrorDetailInit;
  c->destroyHook = AppErrorDetailDestroy;
  // This replaces Severity in slot 1, so virtual calls through the object's method table return 3
  // instead of 1.
  StoreMethod(c->methods[1], EntryAddress(AppErrorDetailSeverity), S(Data("Severity%i%o<AppErrorDetail>")));
  // The event slot gets a handler that returns true only for code 42.
  c->events[1] = {EntryAddress(AppErrorDetailReported), S(Data("Reported"))};
  return c;
}

// The mass-property blob of a design-time AppErrorDetail: every encoding.
std::string DesignTimeValues() {
  std::string b;
  // A property index is written as two bytes, high first. Index 4 becomes 0x00 0x04.
  auto index = [&](int i) {
    b.push_back(static_cast<char>(i >> 8));
    b.push_back(static_cast<char>(i));
  };
  // A 32-bit value is written big-endian. 404 becomes 00 00 01 94.
  auto word = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>(v >> shift));
  };
  // A string value is its 4-byte length followed by its bytes, with no terminator.
  auto text = [&](const std::string& t) {
    word(static_cast<uint32_t>(t.size()));
    b += t;
  };
  // Indices follow the class's property table, inherited entries first. So 0 and 1 are
  // RuntimeException's, and 2 to 7 are AppError's six.
  index(0), text("Element table missing");  // Message, through stringSetter
  index(1), word(404);                      // ErrorNumber, through intSetter
  index(2), b.push_back(1);                 // flag: b
  // The c type takes three bytes, which land as 0x102030 in the int field.
  index(3), b += "\x10\x20\x30";            // tint: c
  // All ones arrive as -1 through the class's own count setter, which records "count -1".
  index(4), word(0xFFFFFFFF);               // count: i, the class's own setter
  float ratio = 0.5f;
  uint32_t ratioBits;
  // The float's bit pattern is copied, not converted, so the value is transmitted exactly.
  memcpy(&ratioBits, &ratio, 4);
  index(5), word(ratioBits);  // ratio: f
  double amount = 58.44;
  uint64_t amountBits;
  memcpy(&amountBits, &amount, 8);
  // A double is sent as two words, high half first.
  index(6), word(static_cast<uint32_t>(amountBits >> 32)), word(static_cast<uint32_t>(amountBits));  // d
  index(7), text("NaCl");                                                                              // s
  return b;
}

TEST(CompiledClasses, BuildInstantiateCastDispatchAndApplyDesignTimeValues) {
  RuntimeClass* detail = AppErrorDetailClass();
  RuntimeClass* appError = AppErrorClass();
  // The lowercase name still finds the class, so class lookup by name ignores case.
  RuntimeClass* exception = RuntimeLookupClass(S(Data("runtimeexception")));
  ASSERT_NE(exception, nullptr);
  EXPECT_EQ(AppErrorDetailClass(), detail) << "the cached class word";
  EXPECT_EQ(RuntimeLookupClass(S(Data("AppError"))), nullptr) << "image classes never enter the class cache";

  // Inherited entries arrived filled.
  EXPECT_EQ(detail->properties[0].setter, exception->properties[0].setter);
  // Slot 0 was not overridden in the subclass, so it still holds AppError's Describe.
  EXPECT_EQ(detail->methods[0].function, EntryAddress(AppErrorDescribe));
  EXPECT_EQ(detail->Interfaces()[0].iface, appError->Interfaces()[0].iface);

  g_trace.clear();
  RuntimeObject* o = RuntimeNewObject(detail);
  ASSERT_NE(o, nullptr);
  // 7 from AppError's init, doubled by the subclass's init, gives 14.
  EXPECT_EQ(Fields(o).count, 14) << "init hooks ran root first";

  // Casts.
  for (RuntimeClass* target : {detail, appError, exception, detail->Interfaces()[0].iface}) {
    // The object is an instance of its class, both ancestors and the interface, so every cast
    // returns the object itself. Each successful cast hands back a reference, which is then
    // released.
    RuntimeObject* cast = RuntimeCheckCast(o, target);
    EXPECT_EQ(cast, o);
    RuntimeUnlockObject(cast);
  }
  {
    test::CatchScope scope;
    // The cast fails, so it returns nil and raises IllegalCastException, which the scope catches.
    EXPECT_EQ(RuntimeCheckCast(o, RuntimeLookupClass(S(Data("Dictionary")))), nullptr);
    EXPECT_TRUE(scope.Close());
    EXPECT_STREQ(scope.CaughtClassName(), "IllegalCastException");
  }

  // Virtual calls through the object's method table, interface calls, events.
  using IntMethod = int32_t (*)(RuntimeObject*);
  // Slot 1 of the object's method table is the subclass's Severity, which returns 3.
  EXPECT_EQ(reinterpret_cast<IntMethod>(o->methodTable[1].function)(o), 3) << "overridden";
  EXPECT_STREQ(StringText(o->methodTable[1].signature), "Severity%i%o<AppErrorDetail>");
  // The interface lookup returns the method table built in AppError's class getter. Index 2 there
  // is _Index, which returns 5.
  RuntimeMethodEntry* paneChild = RuntimeLookupInterfaceVtable(o, detail->Interfaces()[0].iface);
  ASSERT_NE(paneChild, nullptr);
  EXPECT_EQ(reinterpret_cast<IntMethod>(paneChild[2].function)(o), 5);
  using Event = bool (*)(RuntimeObject*, int32_t);
  ASSERT_NE(EventHandlerAt(o, 1), nullptr);
  EXPECT_TRUE(reinterpret_cast<Event>(EventHandlerAt(o, 1))(o, 42));
  // Slot 0 was never given a handler, so it stays null.
  EXPECT_EQ(EventHandlerAt(o, 0), nullptr);

  // Design-time values.
  String blob = NewStringFromBytes(DesignTimeValues().data(), static_cast<int32_t>(DesignTimeValues().size()),
                                   QL_ENCODING_UNDEFINED);
  // The blob's entries are applied in order, each through its property's setter.
  RuntimeMassPropertySetter(o, blob.get());
  AppErrorObject& f = Fields(o);
  EXPECT_STREQ(StringText(f.base.message), "Element table missing");
  EXPECT_EQ(f.base.errorNumber, 404);
  EXPECT_EQ(f.flag, 1);
  EXPECT_EQ(f.tint, 0x102030);
  // Only count's own setter adds to the trace. The standard setters record nothing.
  EXPECT_EQ(f.count, -1);
  EXPECT_EQ(f.ratio, 0.5f);
  EXPECT_EQ(f.amount, 58.44);
  EXPECT_STREQ(StringText(f.label), "NaCl");
  EXPECT_EQ(g_trace, (std::vector<std::string>{"count -1"}));

  // Destruction: most derived first; RuntimeException releases Message.
  RuntimeString* message = RuntimeLockString(f.base.message);
  g_trace.clear();
  RuntimeUnlockObject(o);
  // The subclass's destroy hook runs before AppError's, the reverse of the init order.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"destroy AppErrorDetail", "destroy AppError"}));
  EXPECT_EQ(message->refCount, 1);
  RuntimeUnlockString(message);
}

TEST(CompiledClasses, ACompiledExceptionIsRaisedAndCaughtLikeAnIntrinsicOne) {
  test::CatchScope scope;
  RuntimeObject* e = RuntimeNewObject(AppErrorDetailClass());
  // The exception is raised while the creator still holds its reference. After that reference is
  // dropped, the caught object's count of 1 shows the scope holds the only one.
  RuntimeRaiseException(e);
  RuntimeUnlockObject(e);
  ASSERT_TRUE(scope.Close());
  EXPECT_STREQ(scope.CaughtClassName(), "AppErrorDetail");
  EXPECT_EQ(scope.caught()->refCount, 1);
}

}  // namespace
}  // namespace ql
