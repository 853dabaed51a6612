// Finding a provider's method by name: in the class's method table and in
// its interface tables, ASCII case ignored, and only with the result and
// parameters the caller will pass.
#include <gtest/gtest.h>

#include "controls/common/provider_methods.h"
#include "core/class_lookup.h"
#include "core/compiled_code.h"
#include "core/entrypoint_table.h"

namespace ql::test {
namespace {

int32_t Count(RuntimeObject*) { return 1; }
RuntimeString* Text(RuntimeObject*, int32_t) { return nullptr; }
RuntimeObject* Row(RuntimeObject*, int32_t) { return nullptr; }
void Open(RuntimeObject*) {}
void ByRef(RuntimeObject*, int32_t*) {}

RuntimeString* S(const char* t) { return NewStringFromCText(t).release(); }

// Count, Text and the event implementation in the method table; Row and a
// by-reference method in an interface table; one entry without a function.
RuntimeClass* ShapesClass() {
  static RuntimeClass* cls = [] {
    RuntimeClass* object = LookupClass("Object");
    RuntimeClass* c = NewTestClass(object, 4, object->interfaceCount + 1, 0, 0, 0);
    c->name = S("Shapes");
    c->instanceSize = sizeof(RuntimeObject);
    c->methods[0] = {EntryAddress(Count), S("GetCount%i%o<Shapes>")};
    c->methods[1] = {EntryAddress(Text), S("getIndString%s%o<Shapes>i")};
    c->methods[2] = {EntryAddress(Open), S("#Open%%o<Shapes>")};
    c->methods[3] = {nullptr, S("Missing%i%o<Shapes>")};
    RuntimeInterfaceEntry& e = c->Interfaces()[object->interfaceCount];
    e.iface = LookupClass("listDataProvider");
    e.methodCount = 3;
    e.methods = NewTestVtable(3);
    e.methods[0] = {EntryAddress(Row), S("GetRow%o<ShapeRow>%o<Shapes>i")};
    e.methods[1] = {EntryAddress(ByRef), S("Take%%o<Shapes>&i")};
    e.methods[2] = {EntryAddress(Count), nullptr};
    return c;
  }();
  return cls;
}

TEST(ProviderMethods, AMethodIsFoundByNameAndShapeInEitherTable) {
  ObjectRef o = ObjectRef::Adopt(RuntimeNewObject(ShapesClass()));
  struct Case {
    const char* name;
    ui::MethodShape shape;
    void* found;
  } const cases[] = {
      {"GetCount", {'i', ""}, EntryAddress(Count)},
      {"gETcOUNT", {'i', ""}, EntryAddress(Count)},
      {"GetCount", {'s', ""}, nullptr},   // another result
      {"GetCount", {'i', "i"}, nullptr},  // another parameter list
      {"GetCoun", {'i', ""}, nullptr},
      {"getIndString", {'s', "i"}, EntryAddress(Text)},
      {"GetRow", {'o', "i"}, EntryAddress(Row)},  // from the interface table
      {"GetRow", {'o', ""}, nullptr},
      {"Open", {0, ""}, nullptr},    // an event implementation is no method
      {"Missing", {'i', ""}, nullptr},
      {"Take", {0, "i"}, nullptr},   // by reference: not what the caller passes
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::FindMethodNamed(o.get(), c.name, c.shape), c.found) << c.name << " " << c.shape.parameters;
  EXPECT_EQ(ui::FindMethodNamed(nullptr, "GetCount", {'i', ""}), nullptr);
}

}  // namespace
}  // namespace ql::test
