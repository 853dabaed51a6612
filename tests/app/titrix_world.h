// Titrix as a user meets it, natively: the calculator's own code (app/,
// compiled for the host) started from its image entry, in a process of its
// own, against the runtime's portable side and the POSIX stand-ins of
// windows, controls and menus. A folder of the test's stands in for the
// executable's (elements.txt, prefs.txt); message boxes and ShowURL are
// recorded. While the event loop waits for the first time, a script plays
// the user and reads the window; failed expectations inside it are reported
// by the test that ran it.
#pragma once

#include <stdint.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "quillon/abi.h"

namespace titrix::test {

// A fresh folder for one test's runs, removed with its files at the end.
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;  // "" when absent
  bool Has(const std::string& name) const;
  void Remove(const std::string& name) const;

 private:
  std::string path_;
};

// The element table shipped beside titrix.exe.
std::string ShippedElements();

// One message box as the user saw it.
struct Message {
  std::string caption;
  std::string text;  // the box's text: MsgBox's first line, an empty line, the rest
  bool operator==(const Message&) const = default;
};
void PrintTo(const Message& m, std::ostream* os);

// What one run of the program showed, and how it ended.
struct RunRecord {
  bool finished = false;   // the entry returned (false: it crashed or hung and was stopped)
  bool scriptRan = false;  // the loop waited, so the script played
  std::vector<Message> messages;
  std::vector<std::string> urls;  // handed to the system's handler
  std::map<std::string, std::string> kept;  // what the script kept (Titrix::Keep)
};

// The running program, as the script sees it. Controls and menu items are
// named as in the window's design.
class Titrix {
 public:
  // --- Playing the user ---
  // Replaces the field's text by typing over all of it.
  void Type(const char* field, const std::string& text);
  void Pick(const char* popup, int32_t row);
  void Click(const char* button);
  void ChooseTab(int32_t page);  // from 0
  // Chooses the item from its menu (the menus updated first, as opening
  // the menu does).
  void Choose(const char* item);
  // A click that brings the window to the front.
  void Activate(const char* windowClass);
  // The window's close box (WM_CLOSE).
  void CloseBox(const char* windowClass);
  // Clicks the help window's StaticText4.
  void ClickContactAddress();

  // --- What the user sees ---
  std::string Text(const char* control);  // an edit field's text as its native field shows it
  int32_t TextWrites(const char* control);  // how often the native field was given a whole text
  std::vector<std::string> Rows(const char* popup);
  int32_t Selected(const char* popup);  // -1: no row selected
  int32_t Top(const char* control);     // in window coordinates
  bool Bold(const char* label);
  bool Visible(const char* control);
  int32_t SelectedTab();  // TabPanel1's page, from 0
  bool Checked(const char* item);
  bool Enabled(const char* item);
  std::string ItemText(const char* item);
  std::string ItemKey(const char* item);  // the shortcut's letter, "" for none
  // A list box's rows and cells (the hidden element table `data`).
  int32_t ListCount(const char* list);
  int32_t ColumnCount(const char* list);
  std::string Cell(const char* list, int32_t row, int32_t column);
  // Windows of a class open now ("Window1", "Window3").
  int32_t OpenWindows(const char* windowClass);
  std::string WindowTitle(const char* windowClass);
  // Hands a value read in the run to the test (RunRecord::kept): the run
  // has a process of its own.
  void Keep(const std::string& name, const std::string& value);

  // Message boxes shown so far in this run.
  const std::vector<Message>& Messages();

  // Borrowed: the window list and the window keep them; nil when absent.
  RuntimeObject* Window(const char* windowClass = "Window1");
  RuntimeObject* Control(const char* name, const char* windowClass = "Window1");
  // The main window's menu item of that name: one reference, or nil.
  RuntimeObject* Item(const char* item);
};

using Script = std::function<void(Titrix&)>;

// Starts the program in `folder` and plays `script` at the loop's first
// wait; the run ends when the program quits or, after the script, when the
// loop has nothing left to do (the runtime then shuts down and closes the
// windows, as at a quit). Expectations that fail inside the script fail the
// calling test, and so does a run that ends before a script could play.
RunRecord RunTitrix(const ProgramFolder& folder, const Script& script = {});

}  // namespace titrix::test
