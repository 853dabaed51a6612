// observer: reads another program's windows as its user sees them, for the
// end-to-end tests (scripts/e2e/lib.sh), started under wine beside the
// program in the same prefix.
//
//   observer.exe list [FILTER]
//       every top-level window of the program, its controls and the rows of
//       its combo boxes, one line each, on standard output;
//   observer.exe wait [FILTER] [--timeout SECONDS] [--none | --count N] MATCH...
//       takes a listing every 50 ms until the lines that satisfy every MATCH
//       are at least one (default), none (--none) or exactly N (--count N);
//       prints that listing and exits 0. At the deadline (default 20 s) it
//       prints the last listing on standard error and exits 1.
//   observer.exe text --handle HANDLE
//       prints the one window's or control's text as a listing would: a
//       quick read while the program is busy, when a whole listing, a send
//       per control and row, takes seconds.
//   observer.exe post --handle HANDLE --message close|syscommand-close
//       posts WM_CLOSE, or WM_SYSCOMMAND SC_CLOSE, to the window, as another
//       program closing it does; exits at once.
//   observer.exe click --handle HANDLE
//       sends BM_CLICK to the button without waiting for it to be handled
//       (SendNotifyMessage): the press may start work that outlasts the
//       observer, and the window sees it as a program's sent click.
//   observer.exe middle --handle HANDLE
//       prints "X Y", the screen point at the middle of the window's or
//       control's client area (where a pointer rests on it).
//   observer.exe closebox --handle HANDLE
//       prints "X Y", the screen point at the middle of the window's close
//       box, as the window's own hit test (WM_NCHITTEST) places it; exits 1
//       when no point of the window's top right corner answers HTCLOSE.
//
// FILTER: --pid N (a Windows process id) or --exe NAME (every process whose
// executable is NAME, e.g. titrix.exe); without one, every window.
// MATCH, each against the fields of a line as printed:
//   --kind window|control|item   --class NAME (any letter case)
//   --text TEXT (escaped as printed)   --state WORD (one of the words)
//   --at X,Y   --handle HANDLE (the window, control or combo box)
//   --window HANDLE (the line's top-level window)
// Exit code 2: the command line is wrong.
//
// Lines (fields separated by one tab; handles in hex, "0x0" for none):
//   window  HANDLE PID OWNER STATE CLASS X Y W H XID TEXT
//   control HANDLE WINDOW PARENT STATE CLASS X Y W H ID TEXT
//   item    COMBO INDEX STATE TEXT
// - window: a top-level window; X Y W H its rectangle on the screen; XID the
//   X11 window wine shows it in (the id xdotool uses; 0 outside wine).
// - control: a descendant of WINDOW in depth-first order; X Y relative to
//   WINDOW's client area, W H its size; ID its control id.
// - item: row INDEX (from 0) of the combo box COMBO, right after its line.
// - STATE: comma-separated words: visible or hidden (with the ancestors),
//   disabled, foreground (the desktop's foreground window), active and
//   focus (the active window and the keyboard focus of its thread); for an
//   item "selected" or "-".
// - TEXT: WM_GETTEXT (CB_GETLBTEXT for an item) in UTF-8, with backslash,
//   tab, CR and LF written as \\ \t \r \n and other control characters as
//   \xHH. "\?" when the window did not answer within 300 ms: a busy window
//   never stalls the listing.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <tlhelp32.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr UINT kAnswerMs = 300;
constexpr const char* kNoAnswer = "\\?";

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string Escaped(const std::wstring& text) {
  std::string out;
  for (unsigned char c : Utf8(text)) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char hex[8];
          snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

std::string Hex(const void* handle) {
  char text[24];
  snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
  return text;
}

bool Send(HWND window, UINT message, WPARAM w, LPARAM l, DWORD_PTR* result) {
  return SendMessageTimeoutW(window, message, w, l, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerMs, result) != 0;
}

// A text of `length` units, as `fetch` copies it into a buffer; it may have
// grown since its length was asked, so a full buffer is asked again with more room.
template <typename Fetch>
bool FetchText(size_t length, Fetch fetch, std::wstring* text) {
  for (size_t room = length + 64;; room *= 2) {
    std::wstring buffer(room, L'\0');
    DWORD_PTR got = 0;
    if (!fetch(buffer.data(), room, &got)) return false;
    if (got + 1 < room) {
      buffer.resize(std::min<size_t>(got, wcsnlen(buffer.data(), room)));
      *text = buffer;
      return true;
    }
  }
}

std::string WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!Send(window, WM_GETTEXTLENGTH, 0, 0, &length)) return kNoAnswer;
  std::wstring text;
  const bool answered = FetchText(length, [&](wchar_t* buffer, size_t room, DWORD_PTR* got) {
    return Send(window, WM_GETTEXT, room, reinterpret_cast<LPARAM>(buffer), got);
  }, &text);
  return answered ? Escaped(text) : kNoAnswer;
}

std::string ItemText(HWND combo, int index) {
  DWORD_PTR length = 0;
  if (!Send(combo, CB_GETLBTEXTLEN, index, 0, &length) || static_cast<LRESULT>(length) == CB_ERR) return kNoAnswer;
  std::wstring text;
  const bool answered = FetchText(length, [&](wchar_t* buffer, size_t room, DWORD_PTR* got) {
    // CB_GETLBTEXT has no buffer size: the length asked just before, with room to spare.
    (void)room;
    return Send(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer), got) &&
           static_cast<LRESULT>(*got) != CB_ERR;
  }, &text);
  return answered ? Escaped(text) : kNoAnswer;
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return Escaped(name);
}

// One printed line, its fields kept for matching.
struct Line {
  std::string kind, handle, window, state, className, x, y, text;
  std::vector<std::string> fields;
};

struct Focus {
  HWND foreground;
  std::set<HWND> active, focus;
};

std::string StateOf(HWND window, const Focus& focus) {
  std::string state = IsWindowVisible(window) ? "visible" : "hidden";
  if (!IsWindowEnabled(window)) state += ",disabled";
  if (window == focus.foreground) state += ",foreground";
  if (focus.active.count(window)) state += ",active";
  if (focus.focus.count(window)) state += ",focus";
  return state;
}

// Enumeration callbacks are stdcall on i686, which a lambda cannot be.
BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

bool IsComboBox(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return _wcsicmp(name, L"ComboBox") == 0;
}

class Lister {
 public:
  Lister(const std::set<DWORD>* processes) : processes_(processes) {}

  std::vector<Line> Take() {
    lines_.clear();
    focus_ = Focus{GetForegroundWindow(), {}, {}};
    std::vector<HWND> tops;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&tops));
    std::vector<HWND> listed;
    std::set<DWORD> threads;
    for (HWND top : tops) {
      DWORD process = 0;
      const DWORD thread = GetWindowThreadProcessId(top, &process);
      if (processes_ && !processes_->count(process)) continue;
      listed.push_back(top);
      if (threads.insert(thread).second) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (GetGUIThreadInfo(thread, &info)) {
          focus_.active.insert(info.hwndActive);
          focus_.focus.insert(info.hwndFocus);
        }
      }
    }
    for (HWND top : listed) ListWindow(top);
    return lines_;
  }

 private:
  void ListWindow(HWND top) {
    DWORD process = 0;
    GetWindowThreadProcessId(top, &process);
    RECT r{};
    GetWindowRect(top, &r);
    const uintptr_t xid = reinterpret_cast<uintptr_t>(GetPropW(top, L"__wine_x11_whole_window"));
    Add({"window", Hex(top), std::to_string(process), Hex(GetWindow(top, GW_OWNER)), StateOf(top, focus_),
         ClassOf(top), std::to_string(r.left), std::to_string(r.top), std::to_string(r.right - r.left),
         std::to_string(r.bottom - r.top), std::to_string(xid), WindowText(top)},
        top);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    std::vector<HWND> children;
    EnumChildWindows(top, Collect, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
      RECT c{};
      GetWindowRect(child, &c);
      Add({"control", Hex(child), Hex(top), Hex(GetAncestor(child, GA_PARENT)), StateOf(child, focus_),
           ClassOf(child), std::to_string(c.left - origin.x), std::to_string(c.top - origin.y),
           std::to_string(c.right - c.left), std::to_string(c.bottom - c.top),
           std::to_string(GetDlgCtrlID(child)), WindowText(child)},
          top);
      if (IsComboBox(child)) ListItems(child, top);
    }
  }

  void ListItems(HWND combo, HWND top) {
    DWORD_PTR count = 0, selected = 0;
    if (!Send(combo, CB_GETCOUNT, 0, 0, &count) || static_cast<LRESULT>(count) == CB_ERR) return;
    if (!Send(combo, CB_GETCURSEL, 0, 0, &selected)) selected = static_cast<DWORD_PTR>(CB_ERR);
    for (int i = 0; i < static_cast<int>(count); ++i)
      Add({"item", Hex(combo), std::to_string(i), static_cast<LRESULT>(selected) == i ? "selected" : "-",
           ItemText(combo, i)},
          top);
  }

  void Add(std::vector<std::string> fields, HWND top) {
    Line line;
    line.kind = fields[0];
    line.handle = fields[1];
    line.window = Hex(top);
    if (line.kind == "item") {
      line.state = fields[3];
      line.text = fields[4];
    } else {
      line.state = fields[4];
      line.className = fields[5];
      line.x = fields[6];
      line.y = fields[7];
      line.text = fields[11];
    }
    line.fields = std::move(fields);
    lines_.push_back(std::move(line));
  }

  const std::set<DWORD>* processes_;
  Focus focus_;
  std::vector<Line> lines_;
};

std::string Printed(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) {
    for (size_t i = 0; i < line.fields.size(); ++i) {
      if (i) out += '\t';
      out += line.fields[i];
    }
    out += '\n';
  }
  return out;
}

void Write(FILE* stream, const std::string& text) {
  fwrite(text.data(), 1, text.size(), stream);
  fflush(stream);
}

std::set<DWORD> ProcessesNamed(const std::wstring& name) {
  std::set<DWORD> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (_wcsicmp(entry.szExeFile, name.c_str()) == 0) found.insert(entry.th32ProcessID);
  CloseHandle(snapshot);
  return found;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return tolower(static_cast<unsigned char>(x)) == tolower(static_cast<unsigned char>(y));
         });
}

struct Match {
  std::string kind, handle, className, text, state, x, y, window;
  bool hasText = false;

  bool operator()(const Line& line) const {
    if (!kind.empty() && line.kind != kind) return false;
    if (!handle.empty() && !EqualsIgnoringCase(line.handle, handle)) return false;
    if (!className.empty() && !EqualsIgnoringCase(line.className, className)) return false;
    if (hasText && line.text != text) return false;
    if (!x.empty() && (line.x != x || line.y != y)) return false;
    if (!window.empty() && !EqualsIgnoringCase(line.window, window)) return false;
    if (!state.empty() && ("," + line.state + ",").find("," + state + ",") == std::string::npos) return false;
    return true;
  }
};

int Usage(const char* problem) {
  fprintf(stderr,
          "observer: %s\n"
          "usage: observer.exe list [--pid N | --exe NAME]\n"
          "       observer.exe wait [--pid N | --exe NAME] [--timeout SECONDS] [--none | --count N]\n"
          "                         [--kind K] [--class C] [--text T] [--state W] [--at X,Y]\n"
          "                         [--handle H] [--window H]\n"
          "       observer.exe text --handle H\n"
          "       observer.exe post --handle H --message close|syscommand-close\n"
          "       observer.exe click --handle H\n"
          "       observer.exe middle --handle H\n"
          "       observer.exe closebox --handle H\n",
          problem);
  return 2;
}

HWND HandleOf(const std::string& text) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoull(text.c_str(), nullptr, 16)));
}

int Failed(const char* command, const char* what) {
  fprintf(stderr, "observer: %s: %s (error %lu)\n", command, what, GetLastError());
  return 1;
}

int Post(HWND window, const std::string& message) {
  BOOL posted;
  if (message == "close")
    posted = PostMessageW(window, WM_CLOSE, 0, 0);
  else if (message == "syscommand-close")
    posted = PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  else
    return Usage("post takes --message close or syscommand-close");
  return posted ? 0 : Failed("post", "not posted");
}

int Click(HWND button) {
  // A sent BM_CLICK returns only once the button's work is done; this one
  // is handled as sent but not waited for.
  return SendNotifyMessageW(button, BM_CLICK, 0, 0) ? 0 : Failed("click", "not sent");
}

int PrintCloseBox(HWND window) {
  RECT r{};
  if (!GetWindowRect(window, &r)) return Failed("closebox", "no window");
  const auto isCloseBox = [window](int x, int y) {
    DWORD_PTR hit = HTNOWHERE;
    return Send(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), &hit) && hit == HTCLOSE;
  };
  // The close box lies at the top right, within the caption's height.
  constexpr int kSearched = 64;
  for (int y = r.top; y < std::min<int>(r.bottom, r.top + kSearched); y += 2) {
    for (int x = r.right - 1; x >= std::max<int>(r.left, r.right - kSearched); x -= 2) {
      if (!isCloseBox(x, y)) continue;
      int left = x, right = x, top = y, bottom = y;
      while (left > r.left && isCloseBox(left - 1, y)) --left;
      while (right + 1 < r.right && isCloseBox(right + 1, y)) ++right;
      const int middle = (left + right) / 2;
      while (top > r.top && isCloseBox(middle, top - 1)) --top;
      while (bottom + 1 < r.bottom && isCloseBox(middle, bottom + 1)) ++bottom;
      printf("%d %d\n", middle, (top + bottom) / 2);
      return 0;
    }
  }
  return Failed("closebox", "no point answers HTCLOSE");
}

int PrintMiddle(HWND window) {
  RECT r{};
  if (!GetClientRect(window, &r)) return Failed("middle", "no window");
  POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(window, &middle);
  printf("%ld %ld\n", static_cast<long>(middle.x), static_cast<long>(middle.y));
  return 0;
}

// text, post, click, middle and closebox: one window, given by --handle.
int Act(const std::vector<std::string>& args) {
  std::string handle, message;
  for (size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return Usage(("no value after " + args[i]).c_str());
    if (args[i] == "--handle")
      handle = args[i + 1];
    else if (args[i] == "--message" && args[0] == "post")
      message = args[i + 1];
    else
      return Usage((args[0] + " takes no " + args[i]).c_str());
  }
  if (handle.empty()) return Usage((args[0] + " needs --handle").c_str());
  const HWND window = HandleOf(handle);
  if (!IsWindow(window)) return Failed(args[0].c_str(), "no such window");
  if (args[0] == "text") {
    Write(stdout, WindowText(window) + "\n");
    return 0;
  }
  if (args[0] == "post") return Post(window, message);
  if (args[0] == "click") return Click(window);
  if (args[0] == "middle") return PrintMiddle(window);
  return PrintCloseBox(window);
}

}  // namespace

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  int argc = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8(wide[i]));
  if (args.empty()) return Usage("no command");
  if (args[0] == "text" || args[0] == "post" || args[0] == "click" || args[0] == "middle" || args[0] == "closebox")
    return Act(args);
  if (args[0] != "list" && args[0] != "wait") return Usage("no command");
  const bool waiting = args[0] == "wait";

  std::wstring exe;
  std::set<DWORD> pids;
  bool filtered = false, none = false;
  long count = -1;
  double timeout = 20;
  Match match;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (i + 1 >= args.size() && option != "--none") return Usage(("no value after " + option).c_str());
    if (option == "--pid") {
      pids.insert(strtoul(args[++i].c_str(), nullptr, 10));
      filtered = true;
    } else if (option == "--exe") {
      ++i;
      exe = wide[i + 1];  // the wide form: the name is compared with the process list's
      filtered = true;
    } else if (!waiting) {
      return Usage(("list takes no " + option).c_str());
    } else if (option == "--timeout") {
      timeout = atof(args[++i].c_str());
    } else if (option == "--none") {
      none = true;
    } else if (option == "--count") {
      count = strtol(args[++i].c_str(), nullptr, 10);
    } else if (option == "--kind") {
      match.kind = args[++i];
    } else if (option == "--class") {
      match.className = args[++i];
    } else if (option == "--text") {
      match.text = args[++i];
      match.hasText = true;
    } else if (option == "--state") {
      match.state = args[++i];
    } else if (option == "--handle") {
      match.handle = args[++i];
    } else if (option == "--window") {
      match.window = args[++i];
    } else if (option == "--at") {
      const std::string& at = args[++i];
      const size_t comma = at.find(',');
      if (comma == std::string::npos) return Usage("--at takes X,Y");
      match.x = at.substr(0, comma);
      match.y = at.substr(comma + 1);
    } else {
      return Usage(("unknown option " + option).c_str());
    }
  }
  if (none && count >= 0) return Usage("--none and --count together");

  const DWORD deadline = GetTickCount() + static_cast<DWORD>(timeout * 1000);
  for (;;) {
    // The program may start after the observer: its processes are looked up again each time.
    std::set<DWORD> processes = pids;
    if (!exe.empty()) {
      const std::set<DWORD> named = ProcessesNamed(exe);
      processes.insert(named.begin(), named.end());
    }
    Lister lister(filtered ? &processes : nullptr);
    const std::vector<Line> lines = lister.Take();
    if (!waiting) {
      Write(stdout, Printed(lines));
      return 0;
    }
    const long matching = std::count_if(lines.begin(), lines.end(), match);
    if (none ? matching == 0 : count >= 0 ? matching == count : matching > 0) {
      Write(stdout, Printed(lines));
      return 0;
    }
    if (static_cast<LONG>(GetTickCount() - deadline) >= 0) {
      fprintf(stderr, "observer: wait: %ld matching lines after %g s; the last listing:\n", matching, timeout);
      Write(stderr, Printed(lines));
      return 1;
    }
    Sleep(50);
  }
}
