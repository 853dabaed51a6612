// The plug-in installation's collaborators in the running process.
#include "core/platform_text.h"
#include "platform/installed_files.h"
#include "platform/library.h"
#include "platform/message_box.h"
#include "platform/named_mutex.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/systemfolders.h"
#include "startup/plugins/plugin_services.h"

namespace ql {
namespace {

// Every instance uses this one name, so processes installing at the same time contend for a single
// mutex.
constexpr const char kMutexName[] = "QUILLON MUTEX";

// Forwards each request to the platform layer and keeps no state of its own.
class ProcessServices final : public PluginServices {
 public:
  // The handle is returned even when the mutex already existed; the caller then waits on that
  // handle.
  void* CreateInstallMutex(bool* alreadyExisted) override {
    const platform::CreatedMutex created = platform::CreateOwnedNamedMutex(kMutexName);
    *alreadyExisted = created.alreadyExisted;
    return created.handle;
  }
  // The wait's outcome passes through, but TakeInstallMutex ignores it and goes on after the
  // timeout.
  bool WaitForInstallMutex(void* mutex, uint32_t milliseconds) override {
    return platform::WaitForNamedMutex(mutex, milliseconds);
  }
  void ReleaseInstallMutex(void* mutex) override { platform::ReleaseNamedMutex(mutex); }

  // Each candidate folder is a platform path converted to a String; ChooseInstallationFolder skips
  // an empty one.
  String PreferencesFolder() override {
    return PathString(platform::SpecialFolderPath(platform::SpecialFolder::Preferences));
  }
  String ApplicationFolder() override { return PathString(platform::ExecutableFolder()); }
  String RootFolder() override { return PathString(platform::SpecialFolderPath(platform::SpecialFolder::Root)); }
  // For folders, whether the path is a volume root goes to PathExists; for files, false is always
  // passed.
  bool FolderExists(const char* path) override { return platform::PathExists(path, platform::IsVolumeRoot(path)); }

  bool FileExists(const char* path) override { return platform::PathExists(path, false); }
  bool RemoveFile(const char* path) override { return platform::DeleteFileAt(path); }
  // The byte view is split into pointer and size for the platform call.
  bool CreateHiddenFile(const char* path, ByteView bytes) override {
    return platform::CreateHiddenFile(path, bytes.data, bytes.size);
  }

  void* LoadPluginLibrary(const char* path) override { return platform::LoadLibraryAtPath(path); }
  void* FindPluginRoutine(void* library, const char* name) override {
    return platform::FindLibraryRoutine(library, name);
  }
  void FreePluginLibrary(void* library) override { platform::FreeLibraryHandle(library); }

  // Uses an error icon; after it, the pass releases the mutex and calls EndProcess.
  void ShowInstallFailure(const char* text) override { platform::ShowMessageBox(text, platform::MessageIcon::Error); }
  void EndProcess() override { platform::EndProcess(); }
};

}  // namespace

// One shared instance for the process, built on first use.
PluginServices& ProcessPluginServices() {
  static ProcessServices services;
  return services;
}

}  // namespace ql
