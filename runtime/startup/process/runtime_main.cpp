/*
 * StartProcess prepares the process in a fixed order and ends by initialising the runtime;
 * RuntimeMain then loads and runs the image, and once that returns it frees the theme library that
 * start-up may have loaded.
 */
#include "startup/process/runtime_main.h"

#include "core/scriptcode.h"
#include "platform/common_controls.h"
#include "platform/locale.h"
#include "platform/lock.h"
#include "platform/module.h"
#include "platform/startup_trace.h"
#include "platform/theme_library.h"
#include "platform/timer_window.h"
#include "platform/version.h"
#include "startup/image/image_loader.h"
#include "startup/process/process_info.h"
#include "startup/process/runtime_init.h"

namespace ql {
namespace {

// Maps the user's default language to a script code and makes that the system script code, as the
// first step of start-up.
void ChooseSystemScriptCode() { SetSystemScriptCode(ScriptCodeForLanguage(platform::UserDefaultLanguage())); }

void KeepProcessArguments(void* instance, const char* commandLine) {
  platform::SetModuleInstance(instance);
  KeepRawCommandLine(commandLine);
}

// In this order: memory allocator, strings, file I/O.
void CreateProcessLocks() {
  platform::AllocatorLock();
  platform::StringLock();
  platform::FileLock();
}

void LoadThemeLibraryOnXP() {
  if (platform::IsWindowsXP()) platform::LoadThemeLibrary();
}

// Frees the library only when it is still loaded, so a skipped or failed load leads to no free.
void FreeThemeLibrary() {
  if (platform::IsWindowsXP() && platform::ThemeLibraryLoaded()) platform::FreeThemeLibrary();
}

}  // namespace

void StartProcess(void* instance, const char* commandLine) {
  ChooseSystemScriptCode();
  KeepProcessArguments(instance, commandLine);
  platform::InitialiseCommonControls();
  CreateProcessLocks();
  platform::CreateTimerWindow();
  LoadThemeLibraryOnXP();
  platform::MarkStartup(platform::StartupMark::ProcessStarted);
  InitialiseRuntime();
}

// The image runs between start and the theme library's release; the exit code is 0 whatever the
// image does.
int RuntimeMain(void* instance, const char* commandLine) {
  StartProcess(instance, commandLine);
  LoadAndRunImage(ProcessImageServices());
  FreeThemeLibrary();
  return 0;
}

}  // namespace ql
