// File-system paths as folder items see them.
//
// A path is NUL-terminated bytes without a zero byte inside: Win32 in the
// system's code page (SystemCodePage() in platform/locale.h, as for every
// text handed to the system), POSIX in UTF-8, the convention of its file
// names. A path handed out is a std::string of those bytes, empty for none.
// Win32: "C:\dir\file" or "\\server\share\file"; POSIX: "/dir/file".
#pragma once

#include <optional>
#include <string>

namespace ql::platform {

// Whether path bytes are UTF-8 (POSIX) rather than the system's code page
// (Win32), for the layers above that name the encoding of a path.
bool PathBytesAreUTF8();

// The folder that holds the running executable, without a trailing
// separator; empty when the system cannot tell.
std::string ExecutableFolder();

// POSIX: a folder that stands in for the executable's from now on (nil: the
// executable's again), so that the calculator's native tests run it beside
// files of their own.
void SetExecutableFolderStandIn(const char* folder);

// Win32: a drive letter and a colon, or two backslashes. POSIX: a leading "/".
bool IsAbsolutePath(const char* path);

// An absolute path taken as it is, any other appended after a separator to
// the executable's folder (never the working directory); trailing
// separators removed, except the single "/" of the POSIX root. Empty when
// the executable's folder is unknown.
std::string AbsolutePath(const char* path);

// `name` inside `folder`, with one separator between them (none is added
// after a folder that ends in one, such as the POSIX root).
std::string ChildPath(const char* folder, const char* name);

// Short (8.3) components expanded where the system has them and the file
// exists (empty when the long name has no bytes in the path encoding);
// nullopt when the path itself stands, so the caller keeps what it has.
std::optional<std::string> LongPathName(const char* path);

// The target of a shortcut file (Win32 shell links), empty when the path is
// no shortcut or cannot be resolved. POSIX has none: the system follows its
// symbolic links itself.
std::string ResolveShortcut(const char* path);

// A path that names a whole volume: Win32 a bare drive ("C:", "C:\") or a
// share root ("\\server\share"); POSIX "/".
bool IsVolumeRoot(const char* path);

// Whether anything (file or folder) is found at the path.
bool PathExists(const char* path, bool volumeRoot);

// The item exists and is marked read-only: Win32 the read-only attribute,
// POSIX the owner's write permission missing.
bool IsReadOnly(const char* path, bool volumeRoot);

}  // namespace ql::platform
