/*
 * Tests the EndOfLine class. Each RuntimeGetEndOfLineObject call returns a new instance. The
 * conversion and concatenation operators add a carriage return and line feed to a string without
 * reading the object. The three read-only properties return shared ASCII strings for the three
 * line-end conventions. The tests also check the static-method table that ties the operators to
 * their signatures. Every returned string carries a reference, and the Take helper adopts and
 * releases it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/class_lookup.h"
#include "core/entrypoint_table.h"
#include "core/string.h"
#include "quillon/entrypoints/objects.h"

namespace ql {
namespace {

// Take adopts the reference the runtime handed out and copies the text. The reference is dropped
// when `owned` goes out of scope.
std::string Take(RuntimeString* s) {
  String owned = String::Adopt(s);
  return std::string(owned.text(), static_cast<size_t>(owned.length()));
}

TEST(EndOfLine, TheObjectIsANewInstanceOfItsClass) {
  RuntimeObject* eol = RuntimeGetEndOfLineObject();
  ASSERT_NE(eol, nullptr);
  EXPECT_EQ(eol->cls, LookupClass("EndOfLine"));
  // The caller receives the only reference to the new object.
  EXPECT_EQ(eol->refCount, 1);
  RuntimeObject* other = RuntimeGetEndOfLineObject();
  // A second call builds another instance rather than returning a shared one.
  EXPECT_NE(other, eol);
  RuntimeUnlockObject(other);
  RuntimeUnlockObject(eol);
}

TEST(EndOfLine, JoinsCarriageReturnLineFeedToATextWithoutReadingTheObject) {
  String text = NewStringFromCText("Stock solution concentration must be greater than");
  // The object argument is never read, so nullptr stands in for it.
  EXPECT_EQ(Take(RuntimeEndOfLineAddRight(nullptr, text.get())),
            "Stock solution concentration must be greater than\r\n");
  EXPECT_EQ(text.get()->refCount, 1) << "the argument is borrowed";
  // A nil text is treated as empty, so the result is just the line end.
  EXPECT_EQ(Take(RuntimeEndOfLineAddRight(nullptr, nullptr)), "\r\n");
  // Add puts the line end before the text, while AddRight puts it after.
  EXPECT_EQ(Take(RuntimeEndOfLineAdd(nullptr, text.get())),
            "\r\nStock solution concentration must be greater than");
  EXPECT_EQ(Take(RuntimeEndOfLine(nullptr)), "\r\n");
}

TEST(EndOfLine, PropertiesGiveTheThreeLineEndsSharedOnce) {
  RuntimeClass* cls = LookupClass("EndOfLine");
  ASSERT_EQ(cls->propertyCount, 3);
  struct Case {
    const char* signature;
    const char* text;
  };
  const Case cases[] = {{"Macintosh%s", "\r"}, {"Windows%s", "\r\n"}, {"UNIX%s", "\n"}};
  RuntimeObject* eol = RuntimeGetEndOfLineObject();
  for (int i = 0; i < 3; ++i) {
    const RuntimePropertyEntry& p = cls->properties[i];
    EXPECT_STREQ(StringText(p.signature), cases[i].signature);
    EXPECT_EQ(p.setter, nullptr) << "read-only";
    auto getter = reinterpret_cast<RuntimeStringGetter>(p.getter);
    // The getter reads the entry's own param. Each call returns a reference to the same shared
    // string, so both references must be released.
    RuntimeString* first = getter(eol, p.param);
    RuntimeString* second = getter(eol, p.param);
    EXPECT_EQ(first, second) << "one shared string";
    EXPECT_EQ(StringEncoding(first), QL_ENCODING_ASCII);
    // One reference is released here and the other inside Take.
    ReleaseString(second);
    EXPECT_EQ(Take(first), cases[i].text);
  }
  RuntimeUnlockObject(eol);
}

TEST(EndOfLine, OperatorsAreStaticMethodsWithTheirSignatures) {
  RuntimeClass* cls = LookupClass("EndOfLine");
  ASSERT_EQ(cls->staticMethodCount, 3);
  struct Case {
    const char* signature;
    void* function;
  };
  // The static methods come in the order conversion, Add, AddRight. Each signature takes the
  // EndOfLine object first.
  const Case cases[] = {
      {"Operator_Convert%s%o<EndOfLine>", EntryAddress(RuntimeEndOfLine)},
      {"Operator_Add%s%o<EndOfLine>s", EntryAddress(RuntimeEndOfLineAdd)},
      {"Operator_AddRight%s%o<EndOfLine>s", EntryAddress(RuntimeEndOfLineAddRight)},
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(StringText(cls->staticMethods[i].signature), cases[i].signature);
    EXPECT_EQ(cls->staticMethods[i].function, cases[i].function);
  }
}

}  // namespace
}  // namespace ql
