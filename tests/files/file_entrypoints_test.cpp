/*
 * Tests the file entry points a compiled program calls. RuntimeGetFolderItem turns a path string
 * into a FolderItem object, whose Exists, Locked and LastErrorCode properties are read through
 * getter entry points. FolderItemOpenTextFile and FolderItemCreateTextFile hand out
 * TextInputStream and TextOutputStream objects, whose lines are read and written through further
 * entry points. Object results come back locked and are released with RuntimeUnlockObject, which
 * Owned does at scope end; releasing a stream's last reference closes its file. Later tests cover
 * nil receivers raising NilObjectException, the classes' sizes and property tables, and the
 * registry resolving each link name.
 */
#include "quillon/entrypoints/files.h"

#include <gtest/gtest.h>

#include <stddef.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/class_lookup.h"
#include "core/compiled_code.h"
#include "core/entrypoint_registry.h"
#include "core/entrypoint_table.h"
#include "core/intrinsic_classes.h"
#include "core/textencoding_object.h"
#include "files/file_classes.h"
#include "files/fixture_files.h"
#include "files/folder_item.h"
#include "files/text_input_stream.h"
#include "files/text_output_stream.h"
#include "quillon/entrypoints/objects.h"
#include "support/assertion_recorder.h"

namespace ql {
namespace {
namespace fs = std::filesystem;

// An entry point's object result, unlocked at the end of the scope.
struct Owned {
  // Owned takes over the reference the entry point returned, without adding one.
  explicit Owned(RuntimeObject* o) : object(o) {}
  ~Owned() { RuntimeUnlockObject(object); }
  // Copying is deleted, so each reference is unlocked exactly once.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  RuntimeObject* object;
};

std::string Line(RuntimeString* owned) {
  // Adopting the returned string drops its reference when s goes out of scope, after the bytes are
  // copied.
  const String s = String::Adopt(owned);
  return test::Bytes(s);
}

// The path becomes a temporary runtime string, and the item comes back locked for the caller to
// release.
RuntimeObject* FolderItemFor(const std::string& path) { return RuntimeGetFolderItem(test::Text(path).get()); }

// The calculator's reading loop: While Not t.EOF ... t.ReadLine ... Wend.
std::vector<std::string> ReadAllLines(RuntimeObject* stream) {
  std::vector<std::string> lines;
  while (!TextInputStreamEOF(stream, 0) && lines.size() < 1000) lines.push_back(Line(TextInputStreamReadLine(stream, nullptr)));
  return lines;
}

TEST(FileEntryPoints, ReadTheElementTableBesideTheProgram) {
  const std::string path = test::ExecutableFolderText() + test::Separator() + "elements.txt";
  // CRLF endings are stripped by ReadLine, as the expected lines show.
  test::WriteFixture(path, "H\tHydrogen\t1.008\r\nHe\tHelium\t4.0026\r\n");
  {
    // A bare file name resolves to the executable's folder, where the fixture was written.
    Owned item(FolderItemFor("elements.txt"));
    ASSERT_NE(item.object, nullptr);
    EXPECT_TRUE(fileExistsGetter(item.object, 0));
    EXPECT_FALSE(fileLockedGetter(item.object, 0));
    Owned stream(FolderItemOpenTextFile(item.object));
    ASSERT_NE(stream.object, nullptr);
    EXPECT_EQ(ReadAllLines(stream.object), (std::vector<std::string>{"H\tHydrogen\t1.008", "He\tHelium\t4.0026"}));
    TextInputStreamClose(stream.object);
    // After Close, EOF reports true.
    EXPECT_TRUE(TextInputStreamEOF(stream.object, 0));
  }
  // The fixture is removed only after the inner scope has released the stream and the item.
  fs::remove(path);
}

TEST(FileEntryPoints, WriteAndReadBackThePreferences) {
  test::ScratchFolder scratch;
  const std::string path = scratch / "prefs.txt";
  Owned item(FolderItemFor(path));
  EXPECT_FALSE(fileExistsGetter(item.object, 0));
  // A missing file cannot be opened for reading and gives nil.
  EXPECT_EQ(FolderItemOpenTextFile(item.object), nullptr);
  {
    Owned out(FolderItemCreateTextFile(item.object));
    ASSERT_NE(out.object, nullptr);
    TextOutputStreamWriteLine(out.object, test::Text("1.5").get());
    // A nil WriteLine writes only the line ending, and Write adds none. The file reads back as
    // "1.5\r\n\r\nno ending".
    TextOutputStreamWriteLine(out.object, nullptr);
    TextOutputStreamWrite(out.object, test::Text("no ending").get());
  }  // the last reference closes the file
  EXPECT_TRUE(fileExistsGetter(item.object, 0));
  EXPECT_EQ(test::ReadFixture(path), "1.5\r\n\r\nno ending");

  Owned in(FolderItemOpenTextFile(item.object));
  EXPECT_EQ(ReadAllLines(in.object), (std::vector<std::string>{"1.5", "", "no ending"}));
}

TEST(FileEntryPoints, DelimiterPropertyEndsEachLine) {
  test::ScratchFolder scratch;
  const std::string path = scratch / "unix.txt";
  Owned item(FolderItemFor(path));
  {
    Owned out(FolderItemCreateTextFile(item.object));
    // Delimiter reads nil while unset, yet WriteLine then ends lines with CRLF, as the previous
    // test shows. Once "\n" is set it is used instead.
    EXPECT_EQ(stringGetter(out.object, offsetof(TextOutputStreamObject, delimiter)), nullptr);
    stringSetter(out.object, offsetof(TextOutputStreamObject, delimiter), test::Text("\n").get());
    TextOutputStreamWriteLine(out.object, test::Text("a").get());
    TextOutputStreamWriteLine(out.object, nullptr);
    TextOutputStreamClose(out.object);
    // Writes after Close are dropped, so the file holds only "a\n\n".
    TextOutputStreamWriteLine(out.object, test::Text("after close").get());
  }
  EXPECT_EQ(test::ReadFixture(path), "a\n\n");
}

TEST(FileEntryPoints, FailedCreateIsNilWithItsErrorCode) {
  test::ScratchFolder scratch;
  const std::string readOnly = scratch / "locked.txt";
  test::WriteFixture(readOnly, "keep");
  // A read-only file makes Locked true. CreateTextFile then fails with code 102 and leaves the
  // content alone.
  test::SetReadOnly(readOnly, true);

  Owned locked(FolderItemFor(readOnly));
  EXPECT_TRUE(fileLockedGetter(locked.object, 0));
  EXPECT_EQ(FolderItemCreateTextFile(locked.object), nullptr);
  EXPECT_EQ(fileLastErrorCodeGetter(locked.object, 0), 102);
  EXPECT_EQ(test::ReadFixture(readOnly), "keep");

  Owned missing(FolderItemFor(scratch / "none" + test::Separator() + "prefs.txt"));
  EXPECT_EQ(fileLastErrorCodeGetter(missing.object, 0), 0);
  EXPECT_EQ(FolderItemCreateTextFile(missing.object), nullptr);
  // A missing folder fails with code 101. The code starts at 0 and the setter can reset it.
  EXPECT_EQ(fileLastErrorCodeGetter(missing.object, 0), 101);
  fileLastErrorCodeSetter(missing.object, 0, 0);
  EXPECT_EQ(fileLastErrorCodeGetter(missing.object, 0), 0);
}

TEST(FileEntryPoints, PathsThatNameNoFileGiveNil) {
  // A path with an embedded NUL gives no item, and neither does one led by these bytes.
  EXPECT_EQ(RuntimeGetFolderItem(test::Text(std::string("prefs\0.txt", 10)).get()), nullptr);
  EXPECT_EQ(RuntimeGetFolderItem(test::Text(std::string("\x00\xF1\xD1\x73" "a", 5)).get()), nullptr);
}

TEST(FileEntryPoints, StreamEncodingTagsTheLines) {
  test::ScratchFolder scratch;
  const std::string path = scratch / "tags.txt";
  test::WriteFixture(path, "one\ntwo\nthree\nfour\n");
  Owned item(FolderItemFor(path));
  Owned stream(FolderItemOpenTextFile(item.object));
  // The field offset is the param that objGetter and objSetter receive, the same value the class
  // table stores for Encoding.
  constexpr uint32_t kEncoding = offsetof(TextInputStreamObject, encoding);

  // With nothing set, the getter makes a UTF-8 TextEncoding object and returns it locked, hence
  // the unlock.
  RuntimeObject* made = objGetter(stream.object, kEncoding);
  EXPECT_EQ(TextEncodingValue(made, 0), QL_ENCODING_UTF8);
  RuntimeUnlockObject(made);
  EXPECT_EQ(String::Adopt(TextInputStreamReadLine(stream.object, nullptr)).encoding(), QL_ENCODING_UTF8);

  const ObjectRef latin1 = NewTextEncodingObject(QL_ENCODING_WINLATIN1);
  // An explicit encoding argument tags only that one line.
  EXPECT_EQ(String::Adopt(TextInputStreamReadLine(stream.object, latin1.get())).encoding(), QL_ENCODING_WINLATIN1);

  objSetter(stream.object, kEncoding, latin1.get());
  // Setting the property makes it the encoding for reads without an argument.
  EXPECT_EQ(String::Adopt(TextInputStreamReadLine(stream.object, nullptr)).encoding(), QL_ENCODING_WINLATIN1);

  objSetter(stream.object, kEncoding, nullptr);
  // Setting nil brings back UTF-8. The file's four lines cover the four reads.
  EXPECT_EQ(String::Adopt(TextInputStreamReadLine(stream.object, nullptr)).encoding(), QL_ENCODING_UTF8);
}

#if defined(_WIN32)
bool CanOpenForWriting(const std::string& path) {
  int32_t error = 0;
  // A non-null result means the file could be opened with CreateEmpty at that moment.
  return OpenSystemFile(path.c_str(), platform::OpenDisposition::CreateEmpty, &error) != nullptr;
}
#endif

TEST(FileEntryPoints, ReleasingAStreamClosesItsFile) {
  test::ScratchFolder scratch;
  const std::string path = scratch / "held.txt";
  Owned item(FolderItemFor(path));
  RuntimeObject* out = FolderItemCreateTextFile(item.object);
  ASSERT_NE(out, nullptr);
#if defined(_WIN32)
  EXPECT_FALSE(CanOpenForWriting(path));  // the stream's handle shares reading only
  RuntimeUnlockObject(out);
  EXPECT_TRUE(CanOpenForWriting(path));
#else
  // Counts this process's descriptors, so one fewer after the release shows the stream's file was
  // closed.
  const auto openFiles = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()); };
  const auto before = openFiles();
  RuntimeUnlockObject(out);
  EXPECT_EQ(openFiles(), before - 1);
#endif
}

TEST(FileEntryPoints, NilReceiverRaisesNilObjectExceptionAndGivesTheFailureValue) {
  const struct {
    const char* name;
    // Each call passes a nil receiver and returns true when the failure value came back.
    bool (*call)();  // true when the failure value came back
  } calls[] = {
      {"Exists", [] { return !fileExistsGetter(nullptr, 0); }},
      {"Locked", [] { return !fileLockedGetter(nullptr, 0); }},
      {"LastErrorCode", [] { return fileLastErrorCodeGetter(nullptr, 0) == 0; }},
      {"LastErrorCode =", [] { fileLastErrorCodeSetter(nullptr, 0, 5); return true; }},
      {"OpenAsTextFile", [] { return FolderItemOpenTextFile(nullptr) == nullptr; }},
      {"CreateTextFile", [] { return FolderItemCreateTextFile(nullptr) == nullptr; }},
      {"ReadLine", [] { return TextInputStreamReadLine(nullptr, nullptr) == nullptr; }},
      {"EOF", [] { return !TextInputStreamEOF(nullptr, 0); }},
      {"input Close", [] { TextInputStreamClose(nullptr); return true; }},
      {"WriteLine", [] { TextOutputStreamWriteLine(nullptr, nullptr); return true; }},
      {"Write", [] { TextOutputStreamWrite(nullptr, nullptr); return true; }},
      {"output Close", [] { TextOutputStreamClose(nullptr); return true; }},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.name);
    // The scope takes the exception each call raises. Its class must be NilObjectException.
    test::CatchScope scope;
    EXPECT_TRUE(c.call());
    EXPECT_TRUE(scope.Close());
    EXPECT_STREQ(scope.CaughtClassName(), "NilObjectException");
  }
}

TEST(FileEntryPoints, FolderItemWithoutImplementationIsReported) {
  // RuntimeNewObject makes a FolderItem with no implementation behind it.
  Owned bare(RuntimeNewObject(LookupClass("FolderItem")));
  ASSERT_NE(bare.object, nullptr);
  test::AssertionRecorder recorder;
  EXPECT_FALSE(fileExistsGetter(bare.object, 0));
  EXPECT_EQ(FolderItemCreateTextFile(bare.object), nullptr);
  // Each call reports once, with source "runFolderItem" and condition "entry->mImp", and still
  // returns its failure value.
  ASSERT_EQ(recorder.count(), 2u);
  EXPECT_EQ(recorder.reports()[0].source, "runFolderItem");
  EXPECT_EQ(recorder.reports()[0].condition, "entry->mImp");
}

TEST(FileEntryPoints, SpecialFoldersAreExistingFolderItems) {
  // Both special folders must exist and be writable.
  for (platform::SpecialFolder folder : {platform::SpecialFolder::Preferences, platform::SpecialFolder::Temporary}) {
    const ObjectRef item = NewSpecialFolderItemObject(folder);
    ASSERT_TRUE(item);
    EXPECT_TRUE(fileExistsGetter(item.get(), 0));
    EXPECT_FALSE(fileLockedGetter(item.get(), 0));
  }
}

TEST(FileClasses, HaveTheirInstanceSizesAndTables) {
  const struct {
    const char* name;
    uint32_t instanceSize;
    std::vector<std::string> properties;
  } classes[] = {
      {"FolderItem", sizeof(FolderItemObject), {"Exists%b", "Locked%b", "LastErrorCode%i"}},
      {"TextInputStream", sizeof(TextInputStreamObject), {"EOF%b", "Encoding%o<TextEncoding>"}},
      {"TextOutputStream", sizeof(TextOutputStreamObject), {"Delimiter%s", "LastErrorCode%i"}},
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(c.name);
    RuntimeClass* cls = LookupClass(c.name);
    ASSERT_NE(cls, nullptr);
    // None of the three classes has a superclass.
    EXPECT_EQ(cls->super, nullptr);
    EXPECT_EQ(cls->instanceSize, c.instanceSize);
    std::vector<std::string> properties;
    for (int32_t i = 0; i < cls->propertyCount; ++i)
      properties.push_back(test::Bytes(String::Retain(cls->properties[i].signature)));
    EXPECT_EQ(properties, c.properties);
  }
  RuntimeClass* input = LookupClass("TextInputStream");
  // The Encoding property stores the field offset as its param and objGetter's entry address as
  // its getter.
  EXPECT_EQ(input->properties[1].param, offsetof(TextInputStreamObject, encoding));
  EXPECT_EQ(input->properties[1].getter, EntryAddress(objGetter));
  EXPECT_EQ(LookupClass("TextOutputStream")->properties[0].param, offsetof(TextOutputStreamObject, delimiter));
}

TEST(FileClasses, ImageLinksResolveToTheFileEntryPoints) {
  const struct {
    const char* link;
    void* function;
  } links[] = {
      {"RuntimeGetFolderItem", EntryAddress(RuntimeGetFolderItem)},
      {"fileExistsGetter", EntryAddress(fileExistsGetter)},
      {"fileLockedGetter", EntryAddress(fileLockedGetter)},
      {"fileLastErrorCodeGetter", EntryAddress(fileLastErrorCodeGetter)},
      {"fileLastErrorCodeSetter", EntryAddress(fileLastErrorCodeSetter)},
      {"FolderItemOpenTextFile", EntryAddress(FolderItemOpenTextFile)},
      {"FolderItemCreateTextFile", EntryAddress(FolderItemCreateTextFile)},
      {"TextInputStreamReadLine", EntryAddress(TextInputStreamReadLine)},
      {"TextInputStreamEOF", EntryAddress(TextInputStreamEOF)},
      {"TextInputStreamClose", EntryAddress(TextInputStreamClose)},
      {"TextOutputStreamWriteLine", EntryAddress(TextOutputStreamWriteLine)},
      {"TextOutputStreamClose", EntryAddress(TextOutputStreamClose)},
      {"TextOutputStreamLastErrorCodeGetter", EntryAddress(TextOutputStreamLastErrorCodeGetter)},
  };
  // The intrinsic classes are registered before the link names are looked up.
  RegisterIntrinsicClasses();
  // Each link name must resolve to the address EntryAddress gives for that function.
  for (const auto& l : links) EXPECT_EQ(LookupEntryPoint(l.link), l.function) << l.link;
}

}  // namespace
}  // namespace ql
