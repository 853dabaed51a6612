/*
 * Tests how static class descriptions become runtime classes. A ClassDescription lists events,
 * properties, methods, event handlers and interfaces, and an ObjectDefinition wraps it.
 * Registering a definition enters every linked function into the entry-point registry. Converting
 * it builds the class after its superclass, placing inherited entries first and implementations in
 * the inherited slots. Lookup by name ignores case and skips auxiliary classes, while plugin
 * definitions are found only after they are registered. Inconsistent descriptions are reported but
 * still yield a usable class. Interface implementation arrays are rebuilt only when the definition
 * generation advances.
 */
#include "core/object_definition.h"

#include <gtest/gtest.h>
#include <stddef.h>

#include <string>

#include "core/class_lookup.h"
#include "core/entrypoint_registry.h"
#include "core/object.h"
#include "core/signature.h"
#include "core/string.h"
#include "quillon/entrypoints/objects.h"
#include "support/assertion_recorder.h"

// Functions the test tables name; their link names are their own names.
extern "C" {
// The functions have C linkage, so each link name the tables give through QL_LINK is the
// function's own identifier.
int32_t testShapeAreaGetter(RuntimeObject*, uint32_t) { return 1; }
void testShapeAreaSetter(RuntimeObject*, uint32_t, int32_t) {}
void TestShapeDraw(RuntimeObject*) {}
RuntimeString* TestShapeCell(RuntimeObject*, int32_t, int32_t) { return nullptr; }
void TestShapeSetCell(RuntimeObject*, int32_t, int32_t, RuntimeString*) {}
void TestCircleOpen(RuntimeObject*) {}
void TestCircleRotate(RuntimeObject*, int32_t) {}
void TestGlobalHelper() {}
}

namespace ql {
namespace {

// The header comes first and the fields follow. The property offsets are measured in this layout.
struct ShapeObject {
  RuntimeObject header;
  int32_t sides;
  RuntimeString* label;
};

// The whole Shape layout is embedded first, so Shape's offsets stay valid in a Circle.
struct CircleObject {
  ShapeObject shape;
  double radius;
};

// --- An interface, a root class and a subclass, as a subsystem writes them ---

const ParameterEntry kRotateParameters[] = {Parameter("degrees", types::Integer)};
// The interface's methods have no link. Implementations are found by name along each implementing
// class's chain.
const MethodEntry kRotatableMethods[] = {
    Method("Draw", kNoLink),
    Method("Rotate", kNoLink, nullptr, kRotateParameters),
};
const ClassDescription kRotatableDescription{
    .name = "TestRotatable", .methods = kRotatableMethods, .role = ClassRole::Interface};
ObjectDefinition TestRotatable(kRotatableDescription);

const EventDeclarationEntry kShapeEvents[] = {
    Event("Open"),
    Event("Resize", "Width As Integer, Height As Integer", "Boolean"),
};
// Area gives no offset, so its param is 0, and its own getter and setter do the work.
const PropertyEntry kShapeProperties[] = {
    Property("Sides", types::Integer, QL_LINK(intGetter), QL_LINK(intSetter), offsetof(ShapeObject, sides)),
    Property("Label", types::String, QL_LINK(stringGetter), QL_LINK(stringSetter), offsetof(ShapeObject, label)),
    Property("Area", types::Integer, QL_LINK(testShapeAreaGetter), QL_LINK(testShapeAreaSetter)),
};
const ParameterEntry kCellParameters[] = {Parameter("row", types::Integer), Parameter("column", types::Integer)};
// An indexed property turns into two static methods: the getter with its signature, and the setter
// for the assignment form with no signature.
const MethodEntry kShapeMethods[] = {
    Method("Draw", QL_LINK(TestShapeDraw)),
    IndexedProperty("Cell", types::String, kCellParameters, QL_LINK(TestShapeCell), QL_LINK(TestShapeSetCell)),
};
const ClassDescription kShapeDescription{
    .name = "TestShape",
    .instanceSize = sizeof(ShapeObject),
    .events = kShapeEvents,
    .properties = kShapeProperties,
    .methods = kShapeMethods,
};
ObjectDefinition TestShape(kShapeDescription);

const EventDeclarationEntry kCircleEvents[] = {Event("Roll")};
// Window is named but never linked, so only the name enters the Owner signature.
constexpr NamedClassType kWindowType = NamedClass("Window");  // ui's class, named only
const PropertyEntry kCircleProperties[] = {
    Property("Radius", types::Double, QL_LINK(doubleGetter), QL_LINK(doubleSetter), offsetof(CircleObject, radius)),
    ReadOnlyProperty("Owner", TypeOf(kWindowType), QL_LINK(objGetter), offsetof(ShapeObject, label)),
};
const MethodEntry kCircleMethods[] = {Method("Rotate", QL_LINK(TestCircleRotate), nullptr, kRotateParameters)};
// "open" matches the inherited Open, because event names are matched without regard to case.
const EventImplementation kCircleHandlers[] = {Handles("open", TestCircleOpen)};
ObjectDefinition* const kCircleInterfaces[] = {&TestRotatable};
const ClassDescription kCircleDescription{
    .name = "TestCircle",
    .super = &TestShape,
    .instanceSize = sizeof(CircleObject),
    .events = kCircleEvents,
    .properties = kCircleProperties,
    .methods = kCircleMethods,
    .eventHandlers = kCircleHandlers,
    .interfaces = kCircleInterfaces,
};
ObjectDefinition TestCircle(kCircleDescription);

// The definition is registered, then looked up by its name, which converts it.
RuntimeClass* Converted(ObjectDefinition& d) {
  RegisterDefinition(d);
  return LookupClass(TextOf(d.name));
}

std::string Text(RuntimeString* s) { return StringText(s); }

TEST(ObjectDefinition, RegistrationEntersEveryNamedFunction) {
  // Circle is registered before its superclass. Shape's functions enter the registry only when
  // Shape itself is registered.
  RegisterDefinition(TestCircle);  // its superclass is reached later, as a superclass
  RegisterDefinition(TestShape);
  struct Case {
    const char* link;
    void* function;
  };
  const Case cases[] = {
      {"testShapeAreaGetter", EntryAddress(testShapeAreaGetter)},
      {"testShapeAreaSetter", EntryAddress(testShapeAreaSetter)},
      {"TestShapeDraw", EntryAddress(TestShapeDraw)},
      {"TestShapeCell", EntryAddress(TestShapeCell)},
      {"TestShapeSetCell", EntryAddress(TestShapeSetCell)},
      {"TestCircleRotate", EntryAddress(TestCircleRotate)},
  };
  for (const Case& c : cases) EXPECT_EQ(LookupEntryPoint(c.link), c.function) << c.link;
  // Handles entries give a function directly, so TestCircleOpen has no registry name.
  EXPECT_EQ(LookupEntryPoint("TestCircleOpen"), nullptr) << "event handlers carry no link name";
}

TEST(ObjectDefinition, ConvertsEventsPropertiesAndStaticMethodsAfterTheSuperclass) {
  RuntimeClass* shape = Converted(TestShape);
  RuntimeClass* circle = Converted(TestCircle);
  ASSERT_NE(shape, nullptr);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->super, shape);
  EXPECT_EQ(Text(circle->name), "TestCircle");
  EXPECT_EQ(shape->instanceSize, sizeof(ShapeObject));
  EXPECT_EQ(circle->instanceSize, sizeof(CircleObject));
  // Circle declares only static methods, so its virtual method table is empty.
  EXPECT_EQ(circle->methodCount, 0);

  // Events: the subclass's Roll follows Open and Resize; Open is implemented at its slot.
  EXPECT_EQ(shape->eventCount, 2);
  ASSERT_EQ(circle->eventCount, 3);
  EXPECT_EQ(circle->events[0].handler, EntryAddress(TestCircleOpen));
  EXPECT_EQ(Text(circle->events[0].name), "Open");
  EXPECT_EQ(circle->events[1].handler, nullptr);
  EXPECT_EQ(circle->events[2].handler, nullptr);
  // Circle's Roll takes slot 2, after Shape's Open at 0 and Resize at 1. Roll's declaration
  // records that slot.
  EXPECT_EQ(TestCircle.eventDeclarations.items[0].slot, 2);
  EXPECT_EQ(shape->events[0].handler, nullptr) << "the superclass's own slot stays empty";

  // Properties in table order along the chain.
  struct Prop {
    const char* signature;
    uint32_t param;
  };
  // Properties follow table order along the chain, Shape's three first. Area's param is 0 because
  // no offset was given.
  const Prop props[] = {{"Sides%i", offsetof(ShapeObject, sides)},
                        {"Label%s", offsetof(ShapeObject, label)},
                        {"Area%i", 0},
                        {"Radius%d", offsetof(CircleObject, radius)},
                        {"Owner%o<Window>", offsetof(ShapeObject, label)}};
  ASSERT_EQ(circle->propertyCount, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Text(circle->properties[i].signature), props[i].signature);
    EXPECT_EQ(circle->properties[i].param, props[i].param);
  }
  EXPECT_EQ(circle->properties[2].getter, EntryAddress(testShapeAreaGetter));
  EXPECT_EQ(circle->properties[4].setter, nullptr) << "read-only";
  // Owner is the second of Circle's own properties. With Shape's three ahead of it, it sits at
  // index 4.
  EXPECT_EQ(TestCircle.properties.items[1].tableIndex, 4);
  EXPECT_EQ(TestCircle.propertyTableSize, 5);

  // Static methods: a function, then a setter entry for the assignment form.
  ASSERT_EQ(shape->staticMethodCount, 3);
  // Every static method's signature takes the receiver as o<Class> first. Draw has no result,
  // hence the empty return type.
  EXPECT_EQ(Text(shape->staticMethods[0].signature), "Draw%%o<TestShape>");
  EXPECT_EQ(Text(shape->staticMethods[1].signature), "Cell%s%o<TestShape>ii");
  EXPECT_EQ(shape->staticMethods[1].function, EntryAddress(TestShapeCell));
  EXPECT_EQ(shape->staticMethods[2].function, EntryAddress(TestShapeSetCell));
  // The setter half of the indexed property has no signature. It is reached only through the entry
  // before it.
  EXPECT_EQ(shape->staticMethods[2].signature, nullptr);
  ASSERT_EQ(circle->staticMethodCount, 4);
  // Shape's three static methods come first, so Circle's Rotate is the fourth.
  EXPECT_EQ(Text(circle->staticMethods[3].signature), "Rotate%%o<TestCircle>i");
}

// Implements the inherited Open and declares an Open of its own, which its
// subclasses implement: the implementation goes to the inherited slot.
const EventDeclarationEntry kTileEvents[] = {Event("Open", "", "Boolean")};
const EventImplementation kTileHandlers[] = {Handles("Open", TestCircleOpen)};
const ClassDescription kTileDescription{
    .name = "TestTile", .super = &TestShape, .events = kTileEvents, .eventHandlers = kTileHandlers};
ObjectDefinition TestTile(kTileDescription);

TEST(ObjectDefinition, AnImplementationNamesTheInheritedEventBeforeTheClassOwn) {
  RuntimeClass* tile = Converted(TestTile);
  ASSERT_NE(tile, nullptr);
  // Shape's two events plus Tile's own Open make three.
  ASSERT_EQ(tile->eventCount, 3);
  // The handler named Open binds to the inherited slot 0, not to the Open Tile declares itself at
  // slot 2.
  EXPECT_EQ(tile->events[0].handler, EntryAddress(TestCircleOpen)) << "the inherited Open";
  EXPECT_EQ(tile->events[2].handler, nullptr) << "its own Open stays for subclasses";
}

TEST(ObjectDefinition, InterfaceTablesComeFromTheChainInTheInterfacesOrder) {
  RuntimeClass* circle = Converted(TestCircle);
  RuntimeClass* rotatable = ClassOf(TestRotatable);
  ASSERT_NE(rotatable, nullptr);
  EXPECT_NE(rotatable->isAnInterface, 0);
  // The interface's methods have no functions, so they add no static methods.
  EXPECT_EQ(rotatable->staticMethodCount, 0) << "interface methods without functions";
  ASSERT_EQ(circle->interfaceCount, 1);
  const RuntimeInterfaceEntry& entry = circle->Interfaces()[0];
  EXPECT_EQ(entry.iface, rotatable);
  ASSERT_EQ(entry.methodCount, 2);
  // Draw is not in Circle's own methods, so the search goes to the superclass and finds Shape's
  // Draw.
  EXPECT_EQ(entry.methods[0].function, EntryAddress(TestShapeDraw)) << "found in the superclass";
  EXPECT_EQ(Text(entry.methods[0].signature), "Draw%%o<TestShape>");
  EXPECT_EQ(entry.methods[1].function, EntryAddress(TestCircleRotate));
  EXPECT_EQ(Text(entry.methods[1].signature), "Rotate%%o<TestCircle>i");

  RuntimeObject* o = RuntimeNewObject(circle);
  EXPECT_TRUE(RuntimeObjectIsa(o, rotatable));
  // The runtime's interface lookup returns the same method table the class entry holds.
  EXPECT_EQ(RuntimeLookupInterfaceVtable(o, rotatable), entry.methods);
  RuntimeUnlockObject(o);
}

// A class that claims an interface it does not implement.
const ClassDescription kSquareDescription{.name = "TestSquare", .super = &TestShape, .interfaces = kCircleInterfaces};
ObjectDefinition TestSquare(kSquareDescription);

TEST(ObjectDefinition, AnInterfaceMethodNobodyImplementsIsReportedAndLeftEmpty) {
  test::AssertionRecorder recorder;
  RuntimeClass* square = Converted(TestSquare);
  // Exactly one report is made, for the one missing method.
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_EQ(recorder.reports()[0].source, "ObjectDefinition");
  EXPECT_EQ(recorder.reports()[0].condition, "interfaceMethod");
  EXPECT_EQ(recorder.reports()[0].message, "TestSquare does not implement TestRotatable.Rotate");
  ASSERT_NE(square, nullptr);
  const RuntimeInterfaceEntry& entry = square->Interfaces()[0];
  ASSERT_EQ(entry.methodCount, 2);
  EXPECT_EQ(entry.methods[0].function, EntryAddress(TestShapeDraw));
  // The missing method's slot stays null, while Draw is still filled from Shape.
  EXPECT_EQ(entry.methods[1].function, nullptr);
  // Without an instanceSize of its own, Square takes the superclass's size.
  EXPECT_EQ(square->instanceSize, sizeof(ShapeObject)) << "no size of its own: the superclass's";
}

// Descriptions that break the rules.
const EventImplementation kUnknownHandler[] = {Handles("Explode", TestCircleOpen)};
const ClassDescription kBadEventDescription{.name = "TestBadEvent", .eventHandlers = kUnknownHandler};
ObjectDefinition TestBadEvent(kBadEventDescription);

// 30 is below Shape's size, so conversion reports it.
const ClassDescription kSmallDescription{.name = "TestTooSmall", .super = &TestShape, .instanceSize = 30};
ObjectDefinition TestTooSmall(kSmallDescription);

extern ObjectDefinition TestLoop;
// The class names itself as its superclass. The converting flag catches the loop.
const ClassDescription kLoopDescription{.name = "TestLoop", .super = &TestLoop};
ObjectDefinition TestLoop(kLoopDescription);

// This name differs from TestShape only in case, so it counts as a duplicate.
const ClassDescription kDuplicateDescription{.name = "testshape"};
ObjectDefinition TestDuplicate(kDuplicateDescription);

TEST(ObjectDefinition, InconsistentDescriptionsAreReported) {
  struct Case {
    ObjectDefinition* definition;
    const char* condition;
  };
  const Case cases[] = {
      {&TestBadEvent, "eventDecl"},
      {&TestTooSmall, "defn->instanceSize >= super->instanceSize"},
      {&TestLoop, "!defn->converting"},
  };
  for (const Case& c : cases) {
    test::AssertionRecorder recorder;
    // ClassOf converts the definition, which triggers the report under test.
    ClassOf(*c.definition);
    EXPECT_TRUE(recorder.Saw(c.condition)) << c.condition;
  }
  {
    test::AssertionRecorder recorder;
    // The looping definition never finishes converting, so no class is produced.
    EXPECT_EQ(ClassOf(TestLoop), nullptr);
  }
  // The too-small size is raised to the superclass's size, and the class is still built.
  EXPECT_EQ(ClassOf(TestTooSmall)->instanceSize, sizeof(ShapeObject)) << "raised to the superclass's";
  // The unknown handler is dropped, leaving a class with no events.
  EXPECT_EQ(ClassOf(TestBadEvent)->eventCount, 0);

  test::AssertionRecorder recorder;
  RegisterDefinition(TestShape);
  RegisterDefinition(TestDuplicate);
  // The second name is already in the definition map, regardless of case. It is reported and the
  // first definition stays.
  EXPECT_TRUE(recorder.Saw("!gDefinitionMap->Contains(defn->name)"));
  EXPECT_EQ(LookupClass("TESTSHAPE"), ClassOf(TestShape)) << "the first definition stays";
}

const ClassDescription kHiddenDescription{.name = "TestHidden", .visibility = Visibility::Auxiliary};
ObjectDefinition TestHidden(kHiddenDescription);
const ClassDescription kVisibleDescription{.name = "TestVisible", .super = &TestHidden};
ObjectDefinition TestVisible(kVisibleDescription);

TEST(ObjectDefinition, AnAuxiliarySuperclassIsConvertedButNeverFoundByName) {
  RuntimeClass* visible = Converted(TestVisible);
  ASSERT_NE(visible, nullptr);
  // The auxiliary superclass is still converted and linked in as the superclass.
  ASSERT_NE(visible->super, nullptr);
  EXPECT_EQ(Text(visible->super->name), "TestHidden");
  // An auxiliary class is never returned by name lookup.
  EXPECT_EQ(LookupClass("TestHidden"), nullptr);
}

const ClassDescription kPluginDescription{.name = "TestSeparator", .super = &TestShape};
ObjectDefinition TestSeparator(kPluginDescription);

TEST(ObjectDefinition, PluginClassesAreFoundAfterTheIntrinsicOnes) {
  // A plugin class is unknown until its definition is registered.
  EXPECT_EQ(LookupClass("TestSeparator"), nullptr);
  RegisterPluginDefinition(TestSeparator);
  // The plugin class is found regardless of case, and its inherited properties come first.
  RuntimeClass* separator = LookupClass("testseparator");
  ASSERT_NE(separator, nullptr);
  EXPECT_EQ(separator->propertyCount, 3) << "the superclass's properties come first";
  EXPECT_EQ(LookupClass("TestSeparator"), separator);
}

const MethodEntry kGlobals[] = {Method("_TestHelper", QL_LINK(TestGlobalHelper))};

TEST(ObjectDefinition, GlobalFunctionsEnterTheRegistry) {
  // A global function table enters the registry through its link names, just like class tables.
  RegisterGlobalFunctions(kGlobals);
  EXPECT_EQ(LookupEntryPoint("TestGlobalHelper"), EntryAddress(TestGlobalHelper));
}

TEST(ObjectDefinition, InterfaceArraysAreRebuiltOnlyWhenTheGenerationMovesOn) {
  Converted(TestCircle);
  InterfaceRecord& record = TestCircle.interfaces.items[0];
  BuildInterfaceImplementations(TestCircle);
  void** built = record.implementation;
  // At the same generation the second build keeps the array already built.
  BuildInterfaceImplementations(TestCircle);
  EXPECT_EQ(record.implementation, built);
  // Advancing the generation marks every definition's arrays as stale.
  AdvanceDefinitionGeneration();
  EXPECT_NE(TestCircle.generation, DefinitionGeneration());
  BuildInterfaceImplementations(TestCircle);
  EXPECT_EQ(TestCircle.generation, DefinitionGeneration());
  // Length 3 is the unused element 0 plus the interface's two methods.
  ASSERT_EQ(record.length, 3u);
  EXPECT_EQ(record.implementation[0], nullptr) << "element 0 is not used";
  // Element 2 is the interface's second method, Rotate, which Circle implements itself.
  EXPECT_EQ(record.implementation[2], EntryAddress(TestCircleRotate));
}

}  // namespace
}  // namespace ql
