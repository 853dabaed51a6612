// The image files of the running process: its own executable and the
// development files of the current folder.
#include <memory>

#include "platform/module.h"
#include "platform/readonly_file.h"
#include "startup/image/image_files.h"

namespace ql {
namespace {

// Adapts a platform read-only file to ByteSource; it owns the file and deletes it along with
// itself.
class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(platform::ReadOnlyFile* file) : file_(file) {}
  uint64_t Size() const override { return file_->Size(); }
  bool ReadAt(uint64_t offset, void* out, size_t count) override { return file_->ReadAt(offset, out, count); }

 private:
  std::unique_ptr<platform::ReadOnlyFile> file_;
};

// Null when the path cannot be opened; otherwise the returned source takes ownership of the opened
// file.
ByteSourcePtr OpenFile(const char* path) {
  platform::ReadOnlyFile* file = platform::ReadOnlyFile::Open(path);
  if (!file) return nullptr;
  return std::make_unique<FileByteSource>(file);
}

class ProcessFiles final : public ImageFiles {
 public:
  // The locator resource's result passes through unchanged.
  int64_t ReadLocator(uint8_t (&out)[8]) override { return platform::ReadLocatorResource(out); }

  // Null when the executable's path cannot be had or its file fails to open.
  ByteSourcePtr OpenExecutable() override {
    char path[1024];
    if (!platform::ExecutablePath(path)) return nullptr;
    return OpenFile(path);
  }

  // The name is opened as given, so a bare name resolves against the process's current folder.
  ByteSourcePtr OpenDevelopmentFile(const char* name) override { return OpenFile(name); }
};

}  // namespace

// A function-local static built on first call, so every caller shares the one instance.
ImageFiles& ProcessImageFiles() {
  static ProcessFiles files;
  return files;
}

}  // namespace ql
