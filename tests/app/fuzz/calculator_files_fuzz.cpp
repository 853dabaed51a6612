// Fuzz entry: any bytes as the calculator's elements.txt and then as its
// prefs.txt, read by the calculator's own code (app/elements.cpp and
// app/preferences.cpp, compiled for the host) into a main window opened once
// from a folder that stands in for the program's. Besides never crashing or
// hanging: every line is a row of the element table whose cells are the
// line's tab-separated parts (the first 256), "Remember Input Fields" is
// checked exactly when the first line is "True" in any case, and then the
// concentration field holds the third line. The lines are read for the
// check by the runtime's own text stream. The first byte is not part of the
// files: the corpus was made when it chose the size of each read.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/common/control_layer.h"
#include "core/string.h"
#include "files/file_classes.h"
#include "files/files_layer.h"
#include "files/memory_file.h"
#include "menus/menus_layer.h"
#include "platform/paths.h"
#include "quillon/entrypoints.h"
#include "startup/process/runtime_main.h"
#include "support/fuzz_support.h"
#include "titrix.h"
#include "ui/window_layer.h"

namespace {

using ql::fuzz::Require;

// The calculator stores the fields of a line in columns 0 to 255 only; a
// list shows 64 columns at most (its cells beyond are kept all the same).
constexpr size_t kStoredFields = 256;
constexpr size_t kMostColumns = 64;

std::string g_folder;
RuntimeObject* g_window = nullptr;

void WriteFile(const char* name, const std::string& bytes) {
  std::ofstream(g_folder + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

// Made at the first input, not at static initialisation: the runtime's own
// globals in other files must exist first.
bool SetUp() {
  ql::fuzz::QuietReports();
  // Memory-backed when the machine has it: truncating a file on disk takes
  // milliseconds, on tmpfs microseconds.
  std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/titrix-fuzz-XXXXXX" : "/tmp/titrix-fuzz-XXXXXX";
  Require(mkdtemp(pattern.data()) != nullptr, "a folder for the files");
  g_folder = pattern;
  atexit([] {
    for (const char* name : {"/elements.txt", "/prefs.txt", ""}) remove((g_folder + name).c_str());
  });
  ql::platform::SetExecutableFolderStandIn(g_folder.c_str());
  WriteFile("elements.txt", "");
  ql::files::InstallFileLayer();
  ql::ui::InstallWindowLayer();
  ql::ui::InstallControlLayer();
  ql::menus::InstallMenuLayer();
  ql::StartProcess(nullptr, "");
  // As the program's entry does before the main window opens: the text
  // file type, and the application object with the menu bar.
  RuntimeRegisterFileType(QL_ASCII("text"), QL_ASCII("QLrt"), QL_ASCII("TEXT"), nullptr);
  RuntimeObject* app = RuntimeNewObject(titrix::AppClass());
  AppMenuBarSetter(app, 0, titrix::MenuBar1Instance());
  RuntimeRegisterAppObject(app);
  // Open reads the empty table; the window stays open for every input.
  g_window = quillon::ImplicitWindow(QL_ASCII("Window1"), titrix::Window1Class()).release();
  Require(g_window != nullptr, "the main window opens");
  return true;
}

std::string BytesOf(const ql::String& s) { return s.empty() ? std::string() : std::string(s.text(), s.length()); }
std::string BytesOf(RuntimeString* s) { return BytesOf(ql::String::Adopt(s)); }

// The lines as the runtime's text stream reads them: at least one.
std::vector<std::string> LinesOf(const std::string& contents) {
  const ql::ObjectRef stream = ql::NewTextInputStreamObject(std::make_unique<ql::test::MemoryFile>(contents));
  Require(static_cast<bool>(stream), "a stream is made");
  std::vector<std::string> lines;
  do lines.push_back(BytesOf(TextInputStreamReadLine(stream.get(), nullptr)));
  while (!TextInputStreamEOF(stream.get(), 0));
  TextInputStreamClose(stream.get());
  return lines;
}

std::vector<std::string> FieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  if (line.empty()) return fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// An edit field holds UTF-16: text that is not UTF-8 comes back as its
// conversion gives it.
std::string AsFieldHoldsIt(const std::string& line) {
  const ql::String text = ql::NewStringFromBytes(line.data(), static_cast<int32_t>(line.size()), QL_ENCODING_UTF8);
  return BytesOf(ql::ConvertToUTF8(ql::ConvertString(text.get(), QL_ENCODING_UTF16).get()));
}

bool IsTrue(const std::string& bytes) {
  if (bytes.size() != 4) return false;
  static const char kTrue[] = "true";
  for (size_t i = 0; i < 4; ++i)
    if ((bytes[i] | 0x20) != kTrue[i]) return false;
  return true;
}

// Between inputs: an empty table of two columns, both settings off.
void ForgetTheLastInput(const quillon::Object& data) {
  RuntimeListEmpty(data.get());
  listColumnCountSetter(data.get(), 0, 2);
  RuntimeBackgroundTask();  // the list empties itself there
  titrix::SetChecked(titrix::MenuItem(g_window, titrix::Item::save_fields), false);
  titrix::SetChecked(titrix::MenuItem(g_window, titrix::Item::show_mw), false);
}

void CheckTable(const quillon::Object& data, const std::vector<std::string>& lines) {
  Require(listCountGetter(data.get(), 0) == static_cast<int32_t>(lines.size()), "a row for every line");
  size_t widest = 2;  // the list's own column count
  for (size_t row = 0; row < lines.size(); ++row) {
    const std::vector<std::string> fields = FieldsOf(lines[row]);
    widest = std::max(widest, fields.size());
    const int32_t stored = static_cast<int32_t>(std::min<size_t>(fields.size(), kStoredFields));
    for (int32_t column = 0; column < stored; ++column)
      Require(BytesOf(listGetCell(data.get(), static_cast<int32_t>(row), column)) == fields[column],
              "each cell holds its field");
  }
  Require(listColumnCountGetter(data.get(), 0) == static_cast<int32_t>(std::min<size_t>(widest, kMostColumns)),
          "the table is as wide as the widest line, up to the list's limit");
}

void CheckPreferences(const std::vector<std::string>& lines) {
  const bool remembered = titrix::Checked(titrix::MenuItem(g_window, titrix::Item::save_fields));
  Require(remembered == IsTrue(lines[0]), "fields are remembered exactly when the first line is \"True\"");
  if (remembered && lines.size() >= 3)
    Require(BytesOf(titrix::FieldText(titrix::Control(g_window, titrix::W1::conc)).release()) == AsFieldHoldsIt(lines[2]),
            "the third line is the concentration");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0) return 0;
  static const bool ready = SetUp();
  (void)ready;
  const std::string contents(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  const std::vector<std::string> lines = LinesOf(contents);
  const quillon::Object data = titrix::Control(g_window, titrix::W1::data);
  ForgetTheLastInput(data);
  WriteFile("elements.txt", contents);
  WriteFile("prefs.txt", contents);
  quillon::MethodScope scope;
  Require(titrix::LoadElementTable(g_window, scope), "an existing table is read");
  CheckTable(data, lines);
  titrix::ReadPreferences(g_window, scope);
  CheckPreferences(lines);
  return 0;
}
