// The Titrix benchmark, all figures in one run, each the median of RUNS:
//   titrix_bench TITRIX_EXE PLAIN_EXE FOLDER [RUNS]
// FOLDER holds elements.txt; both programs start there (prefs.txt removed
// before every start, so each starts as on its first day).
// - start: from CreateProcess to the main window shown and the program idle
//   (WaitForInputIdle: its queue empty after the first paint), titrix.exe
//   against the plain user32 program with the same controls, in turns and
//   each alone;
// - working set of the idle program (and its peak), the same two;
// - a 30-character formula (17 symbols) computed and shown: a Calculate
//   press sent to the button (BM_CLICK returns once the calculation
//   returned), and the same for "C" alone;
// - "C1000000" in mode 0 the same way, while a second thread measures how
//   long the window takes to answer a message (its longest wait);
// - the start-up profile: RUNS more starts of each program with
//   QL_STARTUP_TRACE set, each program writing the shared clock at the end
//   of its phases; each phase's median from CreateProcess, and the rest to
//   the program idle.
#include <windows.h>

#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return c.QuadPart * 1000.0 / frequency;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Found {
  DWORD process;
  HWND window;
};

// The visible top-level window of a process. The enumeration callbacks are
// CALLBACK functions: on i686 a lambda converts only to a cdecl pointer.
BOOL CALLBACK TakeMainWindow(HWND h, LPARAM l) {
  auto* f = reinterpret_cast<Found*>(l);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  if (owner != f->process || !IsWindowVisible(h) || GetWindow(h, GW_OWNER)) return TRUE;
  f->window = h;
  return FALSE;
}

HWND MainWindowOf(DWORD process) {
  Found found{process, nullptr};
  EnumWindows(TakeMainWindow, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

// A child window by class and position in the main window's client area.
struct Wanted {
  const wchar_t* className;
  POINT at;
  HWND top;
  HWND found;
};

BOOL CALLBACK TakeChildAt(HWND h, LPARAM l) {
  auto* w = reinterpret_cast<Wanted*>(l);
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  if (_wcsicmp(name, w->className) != 0 || !IsWindowVisible(h)) return TRUE;
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, w->top, reinterpret_cast<POINT*>(&r), 2);
  if (r.left != w->at.x || r.top != w->at.y) return TRUE;
  w->found = h;
  return FALSE;
}

HWND ChildAt(HWND top, const wchar_t* className, int x, int y) {
  Wanted w{className, {x, y}, top, nullptr};
  EnumChildWindows(top, TakeChildAt, reinterpret_cast<LPARAM>(&w));
  return w.found;
}

struct Started {
  PROCESS_INFORMATION pi{};
  HWND window = nullptr;
  double startMs = -1;
  LONGLONG createdAt = 0;  // the clock's count before CreateProcess
};

Started Start(const std::string& exe, const std::string& folder) {
  DeleteFileA((folder + "\\prefs.txt").c_str());
  Started s;
  std::string command = "\"" + exe + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  LARGE_INTEGER created;
  QueryPerformanceCounter(&created);
  s.createdAt = created.QuadPart;
  const double t0 = Now();
  if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &s.pi))
    return s;
  WaitForInputIdle(s.pi.hProcess, 30000);
  for (int i = 0; i < 3000 && !s.window; ++i) {
    s.window = MainWindowOf(s.pi.dwProcessId);
    if (!s.window) Sleep(1);
  }
  if (s.window) s.startMs = Now() - t0;
  return s;
}

void Stop(Started& s) {
  if (s.window) PostMessageW(s.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(s.pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(s.pi.hProcess, 1);
  CloseHandle(s.pi.hThread);
  CloseHandle(s.pi.hProcess);
}

double MiB(SIZE_T bytes) { return bytes / (1024.0 * 1024.0); }

void SetText(HWND field, const wchar_t* text) {
  SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Milliseconds until Calculate returned, and the longest the window took
// to answer a message meanwhile (-1 when not watched).
struct Calculation {
  double ms = -1, longestAnswerMs = -1;
};

Calculation Calculate(HWND window, HWND button, bool watch) {
  std::atomic<bool> done{false};
  double longest = 0;
  std::thread watcher;
  if (watch)
    watcher = std::thread([&] {
      while (!done) {
        const double t = Now();
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
        longest = std::max(longest, Now() - t);
        Sleep(5);
      }
    });
  const double t0 = Now();
  SendMessageW(button, BM_CLICK, 0, 0);
  Calculation c;
  c.ms = Now() - t0;
  done = true;
  if (watch) {
    watcher.join();
    c.longestAnswerMs = longest;
  }
  return c;
}

std::wstring FieldText(HWND field) {
  // WM_GETTEXT itself: GetWindowText does not ask another process's window.
  wchar_t text[128] = {};
  SendMessageW(field, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
  return text;
}

// The marks of a start-up trace in milliseconds after `createdAt`, in the
// order written.
std::vector<std::pair<std::string, double>> ReadTrace(const std::string& path, LONGLONG createdAt) {
  std::vector<std::pair<std::string, double>> marks;
  FILE* f = fopen(path.c_str(), "r");
  if (!f) return marks;
  char name[64];
  long long value = 0, frequency = 0;
  if (fscanf(f, "%63s %lld", name, &frequency) == 2 && frequency > 0)
    while (fscanf(f, "%63s %lld", name, &value) == 2)
      marks.emplace_back(name, (value - createdAt) * 1000.0 / frequency);
  fclose(f);
  return marks;
}

// The start-up profile of one program: each mark's median, in the order of
// its first run, then "idle" (the start as measured above).
void Profile(const char* title, const std::string& exe, const std::string& folder, int runs) {
  const std::string trace = folder + "\\startup-trace.txt";
  SetEnvironmentVariableA("QL_STARTUP_TRACE", trace.c_str());
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> at;
  for (int i = 0; i < runs; ++i) {
    DeleteFileA(trace.c_str());
    Started s = Start(exe, folder);
    for (const auto& [name, ms] : ReadTrace(trace, s.createdAt)) {
      if (!at.count(name)) order.push_back(name);
      at[name].push_back(ms);
    }
    if (s.window) {
      if (!at.count("idle")) order.push_back("idle");
      at["idle"].push_back(s.startMs);
    }
    Stop(s);
  }
  SetEnvironmentVariableA("QL_STARTUP_TRACE", nullptr);
  DeleteFileA(trace.c_str());
  printf("\nstart-up profile of %s (medians of %d runs; ms after CreateProcess, and the phase's own)\n", title,
         runs);
  double previous = 0;
  for (const std::string& name : order) {
    const double t = Median(at[name]);
    printf("  %-18s %8.2f ms  %+8.2f ms\n", name.c_str(), t, t - previous);
    previous = t;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: titrix_bench TITRIX_EXE PLAIN_EXE FOLDER [RUNS]\n");
    return 2;
  }
  const std::string titrix = argv[1], plain = argv[2], folder = argv[3];
  const int runs = argc > 4 ? atoi(argv[4]) : 10;
  std::vector<double> startT, startP, wsT, wsP, peakT, peakP, formula, one, big, answer;
  for (const std::string* exe : {&titrix, &plain}) {  // warm the file cache for both
    Started warm = Start(*exe, folder);
    Stop(warm);
  }
  for (int i = 0; i < runs; ++i) {
    // In turns, each program alone: one started beside the other would
    // share the machine and wine's server with it.
    Started p = Start(plain, folder);
    PROCESS_MEMORY_COUNTERS mp{};
    if (p.window) GetProcessMemoryInfo(p.pi.hProcess, &mp, sizeof mp);
    Stop(p);
    Started t = Start(titrix, folder);
    if (!t.window || !p.window) {
      fprintf(stderr, "run %d: a program showed no window\n", i + 1);
      if (t.window) Stop(t);
      return 1;
    }
    PROCESS_MEMORY_COUNTERS mt{};
    GetProcessMemoryInfo(t.pi.hProcess, &mt, sizeof mt);
    startT.push_back(t.startMs);
    startP.push_back(p.startMs);
    wsT.push_back(MiB(mt.WorkingSetSize));
    wsP.push_back(MiB(mp.WorkingSetSize));
    peakT.push_back(MiB(mt.PeakWorkingSetSize));
    peakP.push_back(MiB(mp.PeakWorkingSetSize));
    // A user's first press comes well after the first paint: the program
    // sits idle as long as a start of the plain program takes (where that
    // start used to come) before the presses are timed.
    Sleep(300);
    // The solution page as designed: formula at (116, 108), concentration
    // and volume fields below it, Calculate at (178, 261).
    HWND formulaField = ChildAt(t.window, L"RichEdit20W", 116, 108);
    HWND conc = ChildAt(t.window, L"RichEdit20W", 116, 144);
    HWND vol = ChildAt(t.window, L"RichEdit20W", 116, 179);
    HWND mass = ChildAt(t.window, L"RichEdit20W", 116, 230);
    HWND button = ChildAt(t.window, L"Button", 178, 261);
    if (!formulaField || !conc || !vol || !mass || !button) {
      fprintf(stderr, "run %d: the solution page's controls were not found\n", i + 1);
      Stop(t);
      return 1;
    }
    SetText(conc, L"1");
    SetText(vol, L"1");
    SetText(formulaField, L"C6H12O6NaClH2SO4KMnO4CaCO3HNO3");
    const Calculation small = Calculate(t.window, button, false);
    const std::wstring smallResult = FieldText(mass);
    // One symbol: the press, its round trips and one result written, to
    // tell the 16 further symbols' work from the rest.
    SetText(formulaField, L"C");
    const Calculation single = Calculate(t.window, button, false);
    SetText(formulaField, L"C1000000");
    const Calculation large = Calculate(t.window, button, true);
    const std::wstring largeResult = FieldText(mass);
    Stop(t);
    formula.push_back(small.ms);
    one.push_back(single.ms);
    big.push_back(large.ms);
    answer.push_back(large.longestAnswerMs);
    printf("run %2d  start %7.1f / %7.1f ms  working set %5.1f / %5.1f MiB (peak %5.1f / %5.1f)  "
           "30 chars %6.2f ms (%ls)  C1000000 %7.1f ms (%ls), longest answer %5.1f ms\n",
           i + 1, t.startMs, p.startMs, wsT.back(), wsP.back(), peakT.back(), peakP.back(), small.ms,
           smallResult.c_str(), large.ms, largeResult.c_str(), large.longestAnswerMs);
  }
  printf("\nmedians of %d runs (titrix.exe / plain program)\n", runs);
  printf("start to the main window drawn  %7.1f / %7.1f ms   ratio %.3f\n", Median(startT), Median(startP),
         Median(startT) / Median(startP));
  printf("working set                     %7.1f / %7.1f MiB  difference %+.1f MiB\n", Median(wsT), Median(wsP),
         Median(wsT) - Median(wsP));
  printf("peak working set                %7.1f / %7.1f MiB  difference %+.1f MiB\n", Median(peakT), Median(peakP),
         Median(peakT) - Median(peakP));
  printf("30-character formula            %7.2f ms (a Calculate press, message round trips included)\n",
         Median(formula));
  printf("  the same press for \"C\"           %7.2f ms, so %.3f ms for each of the 16 further symbols\n", Median(one),
         (Median(formula) - Median(one)) / 16);
  printf("C1000000, mode 0                %7.1f ms, longest answer meanwhile %.1f ms\n", Median(big), Median(answer));
  Profile("titrix.exe", titrix, folder, runs);
  Profile("the plain program", plain, folder, runs);
  return 0;
}
