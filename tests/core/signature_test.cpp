/*
 * Tests for the signature text format `name%result%receiver` followed by parameter codes, where a
 * leading `#` marks an event implementation. `SplitSignature` splits and validates whole
 * signatures. `ReadTypeCode` consumes one type code from a view. `SignatureField` picks a
 * `%`-separated field by number. `PropertySignature` and `MethodSignature` build text from type
 * descriptors and parameter entries.
 */
#include "core/signature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_class_table.h"
#include "support/assertion_recorder.h"

namespace ql {
namespace {

// Missing trailing fields come back empty. For example, `"Text%s"` has result `s` and no receiver,
// and `"Reset"` has only a name. In `"owner%o<Window1>%"` the result is `o<Window1>` and the
// receiver is empty. The `#` is stripped from the name and sets `eventImplementation`.
TEST(Signature, SplitsTheFormsImagesAndIntrinsicTablesUse) {
  struct Case {
    const char* text;
    bool event;
    const char *name, *result, *receiver, *parameters;
  };
  const Case cases[] = {
      {"_Index%i%o<TabPanel1>", false, "_Index", "i", "o<TabPanel1>", ""},
      {"MouseDown%b%o<Canvas1>ii", false, "MouseDown", "b", "o<Canvas1>", "ii"},
      {"getBoundPart%o<Object>%o<Listbox>s", false, "getBoundPart", "o<Object>", "o<Listbox>", "s"},
      {"PushButton1_Action%%o<Window1>o<PushButton>", false, "PushButton1_Action", "", "o<Window1>", "o<PushButton>"},
      {"owner%o<Window1>%", false, "owner", "o<Window1>", "", ""},
      {"FileQuit%o<QuitMenuItem>%o<Window1>", false, "FileQuit", "o<QuitMenuItem>", "o<Window1>", ""},
      {"Text%s", false, "Text", "s", "", ""},
      {"#Open%%o<Window1>", true, "Open", "", "o<Window1>", ""},
      {"#Action%b%o<Window1_show_mw>i", true, "Action", "b", "o<Window1_show_mw>", "i"},
      {"Sort%%o<A>&ai&o<B>aas", false, "Sort", "", "o<A>", "&ai&o<B>aas"},
      {"Reset", false, "Reset", "", "", ""},
  };
  for (const Case& c : cases) {
    SignatureParts parts;
    ASSERT_TRUE(SplitSignature(c.text, &parts)) << c.text;
    EXPECT_EQ(parts.eventImplementation, c.event) << c.text;
    EXPECT_EQ(parts.name, c.name) << c.text;
    EXPECT_EQ(parts.result, c.result) << c.text;
    EXPECT_EQ(parts.receiver, c.receiver) << c.text;
    EXPECT_EQ(parts.parameters, c.parameters) << c.text;
  }
}

// Each text must be rejected; passing nullptr for the parts here checks only the verdict.
TEST(Signature, RefusesMalformedText) {
  for (const char* text : {"", "#", "%s", "x%q", "x%ss", "x%o<Win", "x%o<>", "x%%o<A>%", "x%&i", "x%%o<A>a",
                           "x%%o<A>&", "x%%o<A>ix", "x%a", "x%%o"})
    EXPECT_FALSE(SplitSignature(text, nullptr)) << text;
}

// Each call consumes one code and advances `rest`. A leading `&` sets `byReference` and is left
// out of `text`. An array code takes its element code with it, so `"aas"` is one code. `o<Window>`
// yields the class name `Window`.
TEST(Signature, ReadsParameterCodesOneAtATime) {
  std::string_view rest = "&ai&o<Window>daas";
  struct Expected {
    const char* text;
    bool byRef;
    char kind;
    const char* className;
  };
  const Expected expected[] = {
      {"ai", true, 'a', ""}, {"o<Window>", true, 'o', "Window"}, {"d", false, 'd', ""}, {"aas", false, 'a', ""}};
  for (const Expected& e : expected) {
    TypeCode code;
    ASSERT_TRUE(ReadTypeCode(&rest, &code, ByReference::Allowed));
    EXPECT_EQ(code.text, e.text);
    EXPECT_EQ(code.byReference, e.byRef);
    EXPECT_EQ(code.kind, e.kind);
    EXPECT_EQ(code.className, e.className);
  }
  EXPECT_TRUE(rest.empty());
  std::string_view byRef = "&i";
  TypeCode code;
  // Without `ByReference::Allowed` a leading `&` is refused, and the view is left as it was.
  EXPECT_FALSE(ReadTypeCode(&byRef, &code)) << "'&' only where allowed";
  EXPECT_EQ(byRef, "&i") << "unchanged on failure";
}

// Fields are numbered from 1, and a number past the last field yields an empty field.
TEST(Signature, FieldsByNumber) {
  EXPECT_EQ(SignatureField("Text%s", 1), "Text");
  EXPECT_EQ(SignatureField("Text%s", 2), "s");
  EXPECT_EQ(SignatureField("Text%s", 3), "");
  EXPECT_EQ(SignatureField("owner%o<Window1>%", 2), "o<Window1>");
  EXPECT_EQ(SignatureField("NoType", 2), "");
}

// Each array dimension adds an `a` before the element code, and classes are written `o<Name>` even
// when only named. Method signatures put the receiver class after the result, prefix by-reference
// parameters with `&`, and leave the result field empty for a nil result type. The last check
// confirms the built text passes `SplitSignature`.
TEST(Signature, BuildsPropertyAndMethodSignaturesFromTableTypes) {
  const ArrayType integers{{TypeKind::Array}, types::Integer};
  const ArrayType matrix{{TypeKind::Array}, &integers.type};
  const NamedClassType window = NamedClass("Window");  // a class of a layer above, named only
  struct Case {
    const TypeReference* type;
    const char* expected;
  };
  const Case properties[] = {
      {types::String, "P%s"}, {types::Integer, "P%i"}, {types::Boolean, "P%b"}, {types::Single, "P%f"},
      {types::Double, "P%d"}, {types::Color, "P%c"},   {&matrix.type, "P%aai"},
      {TypeOf(intrinsic::Dictionary), "P%o<Dictionary>"}, {TypeOf(window), "P%o<Window>"},
  };
  for (const Case& c : properties) EXPECT_STREQ(PropertySignature("P", c.type).text(), c.expected);

  const ParameterEntry parameters[] = {
      Parameter("row", types::Integer),
      Parameter("result", types::Integer, PassBy::Reference),
      Parameter("owner", TypeOf(window)),
  };
  EXPECT_STREQ(MethodSignature("CompareRows", types::Boolean, "Listbox", parameters, 3).text(),
               "CompareRows%b%o<Listbox>i&io<Window>");
  EXPECT_STREQ(MethodSignature("Close", nullptr, "TextOutputStream", nullptr, 0).text(),
               "Close%%o<TextOutputStream>");
  SignatureParts parts;
  EXPECT_TRUE(SplitSignature(MethodSignature("CompareRows", types::Boolean, "Listbox", parameters, 3).text(), &parts));
}

// A scalar type with no code, or a nil type, leaves the type field empty and adds one assertion
// report each.
TEST(Signature, AScalarWithoutCodeIsReported) {
  const TypeDescriptor currency{{TypeKind::Scalar}, "Currency", nullptr, nullptr, nullptr, nullptr};
  test::AssertionRecorder recorder;
  EXPECT_STREQ(PropertySignature("Price", &currency.type).text(), "Price%");
  EXPECT_EQ(recorder.count(), 1u);
  EXPECT_STREQ(PropertySignature("Nothing", nullptr).text(), "Nothing%");
  EXPECT_EQ(recorder.count(), 2u);
}

}  // namespace
}  // namespace ql
