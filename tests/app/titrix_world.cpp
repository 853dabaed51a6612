/*
 * Runs the Titrix program in a forked child and brings back what it did through a pipe. RunTitrix
 * forks; the child installs observers for message boxes, URL opens and waits, installs the file,
 * window, control and menu layers, and runs QuillonMain, and the first call of the wait observer
 * plays the script once through a Titrix object. The Titrix methods drive fake native controls and
 * read them back; each input ends with the panes' deferred updates. The child writes tagged
 * records, which the parent parses into a RunRecord after end of file or the deadline, replaying
 * the child's failed expectations as its own.
 */
#include "titrix_world.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "controls/common/control_layer.h"
#include "controls/edit_field/posix/fake_edit_field.h"
#include "controls/message_box/message_dialog.h"
#include "controls/popup_menu/posix/fake_popup_menu.h"
#include "controls/push_button/posix/fake_push_button.h"
#include "controls/static_text/label_record.h"
#include "controls/tab_panel/posix/fake_tab_panel.h"
#include "core/string.h"
#include "files/files_layer.h"
#include "menus/menu_dispatch.h"
#include "menus/menus_layer.h"
#include "platform/paths.h"
#include "platform/posix/message_queue_posix.h"
#include "platform/url.h"
#include "quillon/entrypoints.h"
#include "startup/application/main_loop.h"
#include "startup/process/runtime_main.h"
#include "ui/control_object.h"
#include "ui/menu_hooks.h"
#include "ui/pane.h"
#include "ui/posix/fake_windows.h"
#include "ui/view_window.h"
#include "ui/window_layer.h"
#include "ui/window_messages.h"

// The program's entry; RunChild calls it after StartProcess, and its return counts as a normal
// end.
extern "C" void QuillonMain(void);

namespace titrix::test {
namespace {

namespace fake = ql::ui::fake;

// A run's seconds at most, under sanitizers and qemu-i386 too; then it is
// taken for hung and stopped.
constexpr int kRunDeadlineSeconds = 120;

// An empty string skips conversion; the copy takes the length, so embedded nul characters are
// kept.
std::string Utf8(const ql::String& s) {
  if (s.empty()) return "";
  ql::String utf8 = ql::ConvertToUTF8(s.get());
  return std::string(utf8.text(), static_cast<size_t>(utf8.length()));
}

// Adopts s, so the caller hands its reference over; getter results come through here, while
// borrowed strings go through String::Retain.
std::string Utf8(RuntimeString* s) {
  ql::String held = ql::String::Adopt(s);
  return Utf8(held);
}

// The caller owns the returned string and must unlock it with RuntimeUnlockString, as Window,
// Control and Item do.
RuntimeString* Ascii(const char* text) { return ql::NewStringFromCText(text).release(); }

// --- The child's report: tagged records of length-prefixed fields ---

void WriteAll(int fd, const std::string& bytes) {
  // Loops because write may take only part of the bytes; on an error or a zero-byte write it
  // stops, leaving a cut record that ParseReport drops.
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// For tag 'K' with fields {"conc", "2"} the record is "K2\n4\nconc1\n2": the tag, the field count
// and a newline, then each field's length, a newline and its bytes.
void Report(int fd, char tag, const std::vector<std::string>& fields) {
  std::string record(1, tag);
  record += std::to_string(fields.size()) + "\n";
  for (const std::string& f : fields) record += std::to_string(f.size()) + "\n" + f;
  WriteAll(fd, record);
}

struct Record {
  char tag;
  std::vector<std::string> fields;
};

// Reads records back to back; a count with no newline after it, or a field running past the end,
// ends the parse and keeps only the whole records before it.
std::vector<Record> ParseReport(const std::string& bytes) {
  std::vector<Record> records;
  size_t at = 0;
  const auto number = [&](size_t& value) {
    const size_t end = bytes.find('\n', at);
    if (end == std::string::npos) return false;
    value = std::stoul(bytes.substr(at, end - at));
    at = end + 1;
    return true;
  };
  while (at < bytes.size()) {
    // The tag is a single byte with no separator before the count.
    Record r{bytes[at++], {}};
    size_t count = 0;
    if (!number(count)) break;
    for (size_t i = 0; i < count; ++i) {
      size_t length = 0;
      if (!number(length) || at + length > bytes.size()) return records;
      r.fields.push_back(bytes.substr(at, length));
      at += length;
    }
    records.push_back(std::move(r));
  }
  return records;
}

// --- The child's side ---

int g_report = -1;
// These globals are set by RunChild after the fork, so they live only in the child.
const Script* g_script = nullptr;
// Keeps the script from playing again on later waits.
bool g_scriptRan = false;
std::vector<Message>* g_messages = nullptr;

// Failed expectations inside the child go to the parent, which fails the
// test with them.
class FailureForwarder : public ::testing::EmptyTestEventListener {
  // Only failed parts are sent, as 'F' with file, line and message; RunTitrix replays them with
  // ADD_FAILURE_AT at the same place.
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed()) return;
    Report(g_report, 'F', {result.file_name() ? result.file_name() : "", std::to_string(result.line_number()),
                           result.message()});
  }
};

// Stores the box in g_messages, which Messages returns, and reports it as 'M'; returning at once
// means no box waits for a user.
int32_t RecordBox(const ql::ui::NativeBoxCall& call) {
  Message m{Utf8(ql::String::Retain(call.caption)), Utf8(ql::String::Retain(call.text))};
  g_messages->push_back(m);
  Report(g_report, 'M', {m.caption, m.text});
  return 1;  // IDOK: the user answers OK
}

void RecordURL(const char* url) { Report(g_report, 'U', {url}); }

// Reports 'S' before the script starts, so the parent can tell that it played even when the
// script's end never comes; an empty script still reports 'S'.
void PlayScriptOnce() {
  if (g_scriptRan) return;
  g_scriptRan = true;
  Report(g_report, 'S', {});
  Titrix titrix;
  if (*g_script) (*g_script)(titrix);
}

// Never returns: _exit(0) ends the child without running the parent's exit handlers or gtest's
// teardown.
[[noreturn]] void RunChild(const ProgramFolder& folder, const Script& script, int report) {
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  // Drops the default printer, so the child prints no results and its failures show only through
  // the parent.
  delete listeners.Release(listeners.default_result_printer());
  listeners.Append(new FailureForwarder);
  g_report = report;
  g_script = &script;
  g_messages = new std::vector<Message>;

  // The program takes the test's folder as its executable folder, so files written there, such as
  // elements.txt, are the ones it reads.
  ql::platform::SetExecutableFolderStandIn(folder.path().c_str());
  ql::ui::SetNativeBoxObserver(RecordBox);
  ql::platform::SetURLObserver(RecordURL);
  // The script runs from inside the running program, at the first call of the wait observer.
  ql::platform::SetWaitObserver(PlayScriptOnce);
  // As the runtime executable's WinMain does.
  ql::files::InstallFileLayer();
  ql::ui::InstallWindowLayer();
  ql::ui::InstallControlLayer();
  ql::menus::InstallMenuLayer();
  ql::StartProcess(nullptr, "");
  QuillonMain();
  // Reached only when QuillonMain returns; closing the pipe lets the parent's read see end of
  // file.
  Report(report, 'E', {});
  close(report);
  _exit(0);
}

// Each input is a message the loop dispatches in a pass of its own, and the
// pass ends with the panes' deferred updates (a result field's text).
struct InputPass {
  // Declared first in each input method, so its destructor runs the deferred updates after the
  // input has been handled, as a loop pass would; a press therefore writes a result field's text
  // once.
  ~InputPass() { ql::CallHook(ql::CurrentWindowLayerHooks().runDeferredUpdates); }
};

// A null control or a control with no pane gives nullptr, which the callers turn into a failure.
void* HandleOf(RuntimeObject* control) {
  ql::ui::Pane* pane = control ? ql::ui::AsControl(control)->pane : nullptr;
  return pane ? pane->NativeHandle() : nullptr;
}

}  // namespace

// Lets gtest print a Message in failed comparisons.
void PrintTo(const Message& m, std::ostream* os) {
  *os << "{caption \"" << m.caption << "\", text " << ::testing::PrintToString(m.text) << "}";
}

// --- ProgramFolder ---

ProgramFolder::ProgramFolder() {
  // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the XXXXXX in place.
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/titrix-XXXXXX";
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
  path_ = pattern;
}

ProgramFolder::~ProgramFolder() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

void ProgramFolder::Write(const std::string& name, const std::string& bytes) const {
  // The temporary stream is flushed and closed at the end of the statement, so the file is whole
  // before a later fork.
  std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
}

std::string ProgramFolder::Read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ProgramFolder::Has(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }

void ProgramFolder::Remove(const std::string& name) const {
  std::error_code ignored;
  std::filesystem::remove(path_ + "/" + name, ignored);
}

std::string ShippedElements() {
  // A file that cannot be read gives an empty string.
  std::ifstream in(QL_ELEMENTS_FILE, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// --- Titrix ---

RuntimeObject* Titrix::Window(const char* windowClass) {
  RuntimeString* name = Ascii(windowClass);
  RuntimeObject* window = RuntimeGetImplicitWindow(name);
  RuntimeUnlockString(name);
  // The returned window is borrowed, not owned.
  RuntimeUnlockObject(window);  // the window list keeps it
  return window;
}

RuntimeObject* Titrix::Control(const char* name, const char* windowClass) {
  RuntimeObject* window = Window(windowClass);
  if (!window) {
    ADD_FAILURE() << "no " << windowClass << " is open";
    return nullptr;
  }
  RuntimeString* key = Ascii(name);
  RuntimeObject* control = RuntimeControlReference(window, key);
  RuntimeUnlockString(key);
  RuntimeUnlockObject(control);  // the window keeps its controls
  // A missing window or control fails the test and returns nullptr.
  if (!control) ADD_FAILURE() << "no control " << name;
  return control;
}

void Titrix::Type(const char* field, const std::string& text) {
  const InputPass pass;
  void* handle = HandleOf(Control(field));
  if (!handle) return ADD_FAILURE() << field << " has no native field";
  fake::FakeEdit& edit = fake::EditOf(handle);
  // Selects all the old text first, so the typed text replaces it rather than being inserted.
  edit.selection = {0, static_cast<int32_t>(edit.text.size())};
  fake::TypeInto(handle, text);
}

void Titrix::Pick(const char* popup, int32_t row) {
  const InputPass pass;
  void* handle = HandleOf(Control(popup));
  if (!handle) return ADD_FAILURE() << popup << " has no native pop-up";
  fake::PickRow(handle, row);
}

void Titrix::Click(const char* button) {
  const InputPass pass;
  void* handle = HandleOf(Control(button));
  if (!handle) return ADD_FAILURE() << button << " has no native button";
  fake::Click(handle);
}

void Titrix::ChooseTab(int32_t page) {
  const InputPass pass;
  void* handle = HandleOf(Control("TabPanel1"));
  if (!handle) return ADD_FAILURE() << "TabPanel1 has no native tabs";
  fake::PickTab(handle, page);
}

void Titrix::Choose(const char* item) {
  const InputPass pass;
  RuntimeObject* found = Item(item);
  if (!found) return;
  // Updated first, so the enabled state matches what opening the menu would show; a greyed item
  // fails the test instead of being chosen.
  ql::menus::UpdateMenus(false);
  if (RuntimeMenuItemEnabledGetter(found, 0))
    ql::menus::ChooseItem(found);
  else
    ADD_FAILURE() << item << " is greyed";
  // Releases the reference Item handed over.
  RuntimeUnlockObject(found);
}

void Titrix::Activate(const char* windowClass) {
  const InputPass pass;
  RuntimeObject* window = Window(windowClass);
  if (!window) return ADD_FAILURE() << "no " << windowClass << " to activate";
  fake::SetForeground(ql::ui::ViewOfWindow(window)->NativeHandle());
}

void Titrix::CloseBox(const char* windowClass) {
  const InputPass pass;
  RuntimeObject* window = Window(windowClass);
  if (!window) return ADD_FAILURE() << "no " << windowClass << " to close";
  ql::ui::OnClose(ql::ui::ViewOfWindow(window));
}

void Titrix::ClickContactAddress() {
  const InputPass pass;
  RuntimeObject* address = Control("StaticText4", "Window3");
  ql::ui::Pane* pane = address ? ql::ui::AsControl(address)->pane : nullptr;
  if (!pane) return ADD_FAILURE() << "the help window's address has no pane";
  const ql::ui::Rect16 bounds = ql::ui::AsControl(address)->bounds;
  ql::ui::MouseEvent press;
  // Five pixels inside the label's top-left corner, sent straight to the pane's MouseDown.
  press.x = bounds.left + 5;  // window coordinates
  press.y = bounds.top + 5;
  pane->MouseDown(press);
}

std::string Titrix::Text(const char* control) {
  void* handle = HandleOf(Control(control));
  if (!handle) return "<no native field>";
  // Reads the fake field's own text, not the program's idea of it.
  ql::String text = ql::NewStringFromWide(fake::EditOf(handle).text.data(),
                                          static_cast<int32_t>(fake::EditOf(handle).text.size()));
  return Utf8(text);
}

int32_t Titrix::TextWrites(const char* control) {
  void* handle = HandleOf(Control(control));
  // Counts the program's writes of the field's text; -1 when there is no native field.
  return handle ? fake::EditOf(handle).setTextCalls : -1;
}

std::vector<std::string> Titrix::Rows(const char* popup) {
  void* handle = HandleOf(Control(popup));
  if (!handle) return {"<no native pop-up>"};
  return fake::ComboOf(handle).rows;
}

int32_t Titrix::Selected(const char* popup) {
  void* handle = HandleOf(Control(popup));
  return handle ? fake::ComboOf(handle).selection : -2;
}

int32_t Titrix::Top(const char* control) {
  RuntimeObject* c = Control(control);
  return c ? ql::ui::AsControl(c)->bounds.top : -1;
}

int32_t Titrix::SelectedTab() {
  void* handle = HandleOf(Control("TabPanel1"));
  return handle ? fake::TabsOf(handle).selection : -2;
}

bool Titrix::Visible(const char* control) {
  RuntimeObject* c = Control(control);
  return c && ql::ui::AsControl(c)->visible;
}

bool Titrix::Bold(const char* label) {
  RuntimeObject* c = Control(label);
  // Takes the control to be a static text; only labels should be passed.
  return c && reinterpret_cast<ql::ui::StaticTextObject*>(c)->font.bold;
}

// The item of the main window's menu bar by name; one reference, or nil.
RuntimeObject* Titrix::Item(const char* item) {
  // Window with no argument names the main window; the bar's reference is dropped after the
  // lookup, and the found item keeps one reference for the caller.
  RuntimeObject* bar = WindowMenuBarGetter(Window(), 0);
  RuntimeString* name = Ascii(item);
  RuntimeObject* found = bar ? RuntimeMenuItemLookup(bar, name) : nullptr;
  RuntimeUnlockString(name);
  RuntimeUnlockObject(bar);
  if (!found) ADD_FAILURE() << "no menu item " << item;
  return found;
}

bool Titrix::Checked(const char* item) {
  RuntimeObject* found = Item(item);
  const bool checked = found && RuntimeMenuItemCheckedGetter(found, 0);
  RuntimeUnlockObject(found);
  return checked;
}

bool Titrix::Enabled(const char* item) {
  RuntimeObject* found = Item(item);
  ql::menus::UpdateMenus(false);  // as opening the menu does
  const bool enabled = found && RuntimeMenuItemEnabledGetter(found, 0);
  RuntimeUnlockObject(found);
  return enabled;
}

std::string Titrix::ItemText(const char* item) {
  RuntimeObject* found = Item(item);
  std::string text = found ? Utf8(RuntimeMenuItemTextGetter(found, 0)) : "<no item>";
  RuntimeUnlockObject(found);
  return text;
}

std::string Titrix::ItemKey(const char* item) {
  RuntimeObject* found = Item(item);
  std::string key = found ? Utf8(RuntimeMenuItemCommandKeyGetter(found, 0)) : "<no item>";
  RuntimeUnlockObject(found);
  return key;
}

int32_t Titrix::ListCount(const char* list) {
  RuntimeObject* c = Control(list);
  return c ? listCountGetter(c, 0) : -1;
}

int32_t Titrix::ColumnCount(const char* list) {
  RuntimeObject* c = Control(list);
  return c ? listColumnCountGetter(c, 0) : -1;
}

std::string Titrix::Cell(const char* list, int32_t row, int32_t column) {
  RuntimeObject* c = Control(list);
  return c ? Utf8(listGetCell(c, row, column)) : "<no list>";
}

int32_t Titrix::OpenWindows(const char* windowClass) {
  int32_t count = 0;
  // Walks every open window and counts those whose class name matches.
  for (ql::ui::RuntimeViewWindow* view = ql::ui::FirstOpenWindow(); view; view = view->NextOpen()) {
    RuntimeObject* w = view->WindowRef();
    if (w && w->cls && Utf8(ql::String::Retain(w->cls->name)) == windowClass) ++count;
  }
  return count;
}

std::string Titrix::WindowTitle(const char* windowClass) {
  RuntimeObject* window = Window(windowClass);
  return window ? Utf8(windowTitleGetter(window, 0)) : "<not open>";
}

// Only valid in the child, where RunChild set g_messages.
const std::vector<Message>& Titrix::Messages() { return *g_messages; }

// A later Keep with the same name overwrites the earlier value in run.kept.
void Titrix::Keep(const std::string& name, const std::string& value) { Report(g_report, 'K', {name, value}); }

// --- Running ---

RunRecord RunTitrix(const ProgramFolder& folder, const Script& script) {
  RunRecord run;
  int channel[2];
  if (pipe(channel) != 0) {
    ADD_FAILURE() << "no pipe";
    return run;
  }
  // Flushed before the fork, so buffered output is not written by both processes.
  fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    RunChild(folder, script, channel[1]);
  }
  // The parent closes its write end so that the read returns end of file once the child has closed
  // or exited.
  close(channel[1]);
  std::string report;
  const time_t deadline = time(nullptr) + kRunDeadlineSeconds;
  bool hung = false;
  for (;;) {
    pollfd p{channel[0], POLLIN, 0};
    // The one-second timeout lets the deadline be checked while the child writes nothing.
    const int ready = poll(&p, 1, 1000);
    if (ready > 0) {
      char buffer[4096];
      const ssize_t n = read(channel[0], buffer, sizeof buffer);
      if (n <= 0) break;
      report.append(buffer, static_cast<size_t>(n));
    }
    if (time(nullptr) > deadline) {
      hung = true;
      // A hung child is killed, and the records read so far are still parsed.
      kill(child, SIGKILL);
      break;
    }
  }
  close(channel[0]);
  int status = 0;
  // Reaps the child; its status goes into the abnormal-end message.
  waitpid(child, &status, 0);
  // Records are applied in the order sent; tags outside these six are ignored.
  for (const Record& r : ParseReport(report)) {
    switch (r.tag) {
      case 'M':
        run.messages.push_back({r.fields[0], r.fields[1]});
        break;
      case 'U':
        run.urls.push_back(r.fields[0]);
        break;
      case 'K':
        run.kept[r.fields[0]] = r.fields[1];
        break;
      case 'S':
        run.scriptRan = true;
        break;
      case 'E':
        run.finished = true;
        break;
      case 'F':
        ADD_FAILURE_AT(r.fields[0].c_str(), std::stoi(r.fields[1])) << r.fields[2];
        break;
    }
  }
  // Expectations in a script that never played would pass unseen.
  if (script && run.finished && !run.scriptRan) ADD_FAILURE() << "the program ended before the script could play";
  if (hung) ADD_FAILURE() << "the program did not end within " << kRunDeadlineSeconds << " s";
  else if (!run.finished) ADD_FAILURE() << "the program ended abnormally (wait status " << status << ")";
  return run;
}

}  // namespace titrix::test
