// The user's language and locale: language identifier, number separators and
// the case-insensitive text order of the user default locale.
//
// POSIX has no user locale here (the runtime reads no environment variable):
// it answers as a US English Windows system would, see docs/strings.md.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace ql::platform {

// GetUserDefaultLangID; POSIX: 0x0409 (English, United States).
uint16_t UserDefaultLanguage();

// The code page of the system's script, from the user's language: 950 for
// Chinese, 932 for Japanese, 1252 otherwise. Texts handed to the system
// (paths among them) are in it; the string layer names its encoding after it.
uint32_t SystemCodePage();

// The user's decimal and thousands separators (LOCALE_SDECIMAL and
// LOCALE_STHOUSAND, at most 3 bytes each), read anew on every call. A failed
// query leaves that separator empty. POSIX: "." and ",".
struct LocaleSeparators {
  char decimal[4];
  char thousands[4];
};
LocaleSeparators UserLocaleSeparators();

enum class LocaleOrder { Less, Equal, Greater, Failed };

// What the comparison borrows from the string layer above: blocks for the
// decoded texts (allocate answers nullptr when memory is exhausted, and the
// comparison fails) and, on POSIX, the simple upper-case mapping.
struct TextCompareHooks {
  void* (*allocate)(size_t size);
  void (*release)(void* block, size_t size);
  char16_t (*toUpper)(char16_t unit);
};

// Orders two texts of the given code page in the user default locale with
// case ignored. Win32: CompareStringW on the texts decoded from the code page
// on NT-family systems, CompareStringA on the bytes elsewhere. POSIX: the
// decoded code units compared after the hooks' upper-case mapping.
LocaleOrder CompareTextIgnoringCase(const TextCompareHooks& hooks, uint32_t codePage, const char* a, int32_t aLength,
                                    const char* b, int32_t bLength);

}  // namespace ql::platform
