/*
 * Implements the Windows side of the child-process test helpers with Win32 calls. TemporaryFolder
 * makes a uniquely named folder under the temp path, fills it, reads and writes files in it, and
 * deletes its plain files and the folder itself on destruction. RunningChild starts an executable
 * with that folder as its working directory, then polls: each AnswerDialogsFor waits briefly for
 * the child to exit and otherwise records and answers, once each, the child's visible dialogs.
 * Wait and WaitForFile repeat that poll until the child ends, a file appears or the deadline
 * passes; RunChild is construction followed by Wait.
 */
#if defined(_WIN32)

#include "startup/process/child_runtime.h"

#include <windows.h>

#include <string.h>

#include <algorithm>

namespace ql::test {
namespace {

// Wine's drive Z: is the root of the host's file system.
std::string WindowsPath(const std::string& path) { return path.size() && path[0] == '/' ? "Z:" + path : path; }

// The in and out of one EnumWindows pass: the child's process id, and the dialog windows of that
// process found so far.
struct DialogSearch {
  DWORD processId;
  std::vector<HWND> found;
};

// Keeps visible top-level windows of the child whose class is "#32770", the standard dialog class;
// returning TRUE continues the enumeration over every window.
BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<DialogSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (owner == search->processId && IsWindowVisible(window) && strcmp(className, "#32770") == 0)
    search->found.push_back(window);
  return TRUE;
}

// The title is read first; the buffer is reset before the body is read, so a failed second read
// leaves an empty text rather than a copy of the title.
ChildDialog ReadDialog(HWND dialog) {
  ChildDialog d;
  char text[4096] = {};
  GetWindowTextA(dialog, text, sizeof text);
  d.title = text;
  text[0] = 0;
  GetDlgItemTextA(dialog, 0xFFFF, text, sizeof text);  // a message box's text
  d.text = text;
  return d;
}

// Posting returns at once instead of waiting on the child's message loop; the command looks like a
// click on OK or Cancel.
void Answer(HWND dialog, DialogAnswer answer) {
  const int id = answer == DialogAnswer::Ok ? IDOK : IDCANCEL;
  HWND button = GetDlgItem(dialog, id);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

TemporaryFolder::TemporaryFolder(const std::map<std::string, std::vector<uint8_t>>& files) {
  char base[MAX_PATH];
  GetTempPathA(sizeof base, base);
  // The process id keeps parallel test processes apart, and the counter keeps folders made within
  // one process apart.
  static unsigned counter = 0;
  path_ = std::string(base) + "quillon-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  CreateDirectoryA(path_.c_str(), nullptr);
  for (const auto& [name, bytes] : files) {
    // CREATE_ALWAYS replaces any file of the same name, and an empty vector leaves an empty file
    // because nothing is written.
    HANDLE file = CreateFileA((path_ + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    names_.push_back(name);
  }
}

TemporaryFolder::~TemporaryFolder() {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((path_ + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      // Only plain files are deleted; a subfolder would make RemoveDirectoryA fail and leave the
      // folder behind.
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((path_ + "\\" + entry.cFileName).c_str());
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryA(path_.c_str());
}

std::string TemporaryFolder::Read(const std::string& name) const {
  // Shared write access lets a file the child still holds open for writing be read; a file that
  // cannot be opened reads as "".
  HANDLE file = CreateFileA((path_ + "\\" + name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string text;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) text.append(chunk, read);
  CloseHandle(file);
  return text;
}

void TemporaryFolder::Write(const std::string& name, const std::string& text) const {
  HANDLE file = CreateFileA((path_ + "\\" + name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (!text.empty()) WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

RunningChild::RunningChild(const std::string& executable, const std::string& folder, const std::string& arguments) {
  const std::string path = WindowsPath(executable);
  std::string commandLine = "\"" + path + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // The folder becomes the child's working directory; on failure the error code is stored as a
  // dialog, so the test's check of dialogs reports it, and process_ stays null.
  if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process)) {
    run_.dialogs.push_back({"CreateProcess failed", std::to_string(GetLastError())});
    return;
  }
  // Only the process handle is kept, for waiting, exit codes and termination; the thread handle is
  // closed at once.
  CloseHandle(process.hThread);
  process_ = process.hProcess;
  processId_ = process.dwProcessId;
}

RunningChild::~RunningChild() {
  if (!process_) return;
  // A child that has not been seen to end is killed and given up to 5 seconds before its handle is
  // closed.
  if (!run_.exited) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

bool RunningChild::AnswerDialogsFor(unsigned milliseconds, DialogAnswer answer) {
  // A child that never started, or has already ended, is reported as ended on every later poll.
  if (!process_ || run_.exited) return true;
  // Exit within the wait ends the poll with the child's exit code; otherwise its dialogs are
  // scanned.
  if (WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0) {
    run_.exited = true;
    GetExitCodeProcess(process_, &run_.exitCode);
    return true;
  }
  DialogSearch search{processId_, {}};
  EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
  for (HWND dialog : search.found) {
    // A dialog answered in an earlier poll may still be open, so it is skipped; each one is
    // recorded and answered once.
    if (std::find(answered_.begin(), answered_.end(), dialog) != answered_.end()) continue;
    run_.dialogs.push_back(ReadDialog(dialog));
    answered_.push_back(dialog);
    Answer(dialog, answer);
  }
  return false;
}

bool RunningChild::WaitForFile(const std::string& file, unsigned timeoutMs, DialogAnswer answer) {
  const DWORD start = GetTickCount();
  while (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // Each round waits 20 ms; the child ending first counts as failure, as does passing the
    // timeout, and the unsigned tick difference stays right across the counter's wrap.
    if (AnswerDialogsFor(20, answer) || GetTickCount() - start > timeoutMs) return false;
  }
  return true;
}

ChildRun RunningChild::Wait(unsigned timeoutMs, DialogAnswer answer) {
  const DWORD start = GetTickCount();
  while (!AnswerDialogsFor(20, answer)) {
    // Past the deadline the child is killed, and run_.exited stays false to mark a run that did
    // not end by itself.
    if (GetTickCount() - start > timeoutMs) {
      TerminateProcess(process_, 1);
      WaitForSingleObject(process_, 5000);
      GetExitCodeProcess(process_, &run_.exitCode);
      break;
    }
  }
  return run_;
}

ChildRun RunChild(const std::string& executable, const std::string& folder, unsigned timeoutMs, DialogAnswer answer,
                  const std::string& arguments) {
  // Wait returns the record by value, so the result outlives the child object, whose destructor
  // then closes the process handle.
  RunningChild child(executable, folder, arguments);
  return child.Wait(timeoutMs, answer);
}

std::vector<uint8_t> ReadHostFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  // The host path is first turned into a drive path; a file that cannot be opened gives empty
  // bytes.
  HANDLE file = CreateFileA(WindowsPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  uint8_t chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.insert(bytes.end(), chunk, chunk + read);
  CloseHandle(file);
  return bytes;
}

std::string BareRuntimePath() { return QL_RUNTIME_EXE; }

}  // namespace ql::test

#endif
