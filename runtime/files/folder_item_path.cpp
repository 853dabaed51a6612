#include "files/folder_item_path.h"

#include <string.h>

#include <optional>
#include <string>

#include "core/platform_text.h"
#include "platform/paths.h"

namespace ql {
namespace {

// The path bytes as the system's file calls take them.
String SystemPathBytes(RuntimeString* path) { return ConvertString(path, PathEncoding()); }

// A zero byte would cut the path short at the system boundary.
bool HasZeroByte(const String& path) {
  return memchr(path.text(), 0, static_cast<size_t>(path.length())) != nullptr;
}

// The long form of a path, or the path itself where the system keeps it.
String LongPath(const String& path) {
  const std::optional<std::string> longName = platform::LongPathName(path.text());
  return longName ? PathString(*longName) : path;
}

String FollowShortcut(const String& path) {
  const String target = PathString(platform::ResolveShortcut(path.text()));
  return target.empty() ? path : LongPath(target);
}

}  // namespace

bool IsVirtualVolumePath(RuntimeString* path) {
  static constexpr unsigned char kMarker[4] = {0x00, 0xF1, 0xD1, 0x73};
  return StringLength(path) >= 4 && memcmp(StringText(path), kMarker, sizeof kMarker) == 0;
}

String ResolveFolderItemPath(RuntimeString* path) {
  const String bytes = SystemPathBytes(path);
  // A text the system's encoding cannot take names no file.
  if (bytes.empty() && StringLength(path) > 0) return String();
  if (HasZeroByte(bytes)) return String();
  const String absolute = PathString(platform::AbsolutePath(bytes.text()));
  if (absolute.empty()) return String();
  return FollowShortcut(LongPath(absolute));
}

}  // namespace ql
