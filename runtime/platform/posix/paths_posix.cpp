#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/paths.h"

namespace ql::platform {
namespace {

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool PathBytesAreUTF8() { return true; }

namespace {
std::string& StandIn() {
  static std::string& folder = *new std::string;
  return folder;
}
}  // namespace

void SetExecutableFolderStandIn(const char* folder) { StandIn() = folder ? folder : ""; }

std::string ExecutableFolder() {
  if (!StandIn().empty()) return StandIn();
  std::string exe(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < exe.size()) {
      exe.resize(static_cast<size_t>(n));
      break;
    }
    exe.resize(exe.size() * 2);
  }
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

bool IsAbsolutePath(const char* path) { return path[0] == '/'; }

std::string ChildPath(const char* folder, const char* name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  return path + name;
}

std::string AbsolutePath(const char* path) {
  if (IsAbsolutePath(path)) return WithoutTrailingSlashes(path);
  std::string joined = ExecutableFolder();
  if (joined.empty()) return std::string();
  if (joined.back() != '/') joined += '/';
  joined += path;
  return WithoutTrailingSlashes(std::move(joined));
}

std::optional<std::string> LongPathName(const char*) { return std::nullopt; }

std::string ResolveShortcut(const char*) { return std::string(); }

bool IsVolumeRoot(const char* path) { return strcmp(path, "/") == 0; }

bool PathExists(const char* path, bool) {
  struct stat st;
  return lstat(path, &st) == 0;
}

bool IsReadOnly(const char* path, bool) {
  struct stat st;
  return stat(path, &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

}  // namespace ql::platform
