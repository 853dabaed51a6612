/*
 * Finds the character a caption marks with a single "&" and turns it into an "Alt+" shortcut name.
 */
#include "controls/common/caption_shortcut.h"

#include "core/characters.h"

namespace ql::ui {

int32_t CaptionShortcutOffset(const char* text, int32_t length) {
  int32_t marked = -1;
  for (int32_t i = 0; i < length; ++i) {
    if (text[i] != '&') continue;
    if (i + 1 >= length) break;
    if (text[i + 1] != '&') marked = i + 1;
    // For example, "a&&b&c": the "&&" at index 1 is skipped as a pair, the "&" at 4 marks index 5,
    // and the result is 5 ("c").
    ++i;  // the character after "&" is never itself a marker
  }
  return marked;
}

String CaptionShortcutName(RuntimeString* caption) {
  String utf8 = ConvertToUTF8(caption);
  const char* text = utf8.text();
  const int32_t length = utf8.length();
  const int32_t at = CaptionShortcutOffset(text, length);
  if (at < 0) return String();
  int32_t size = CharacterLength(CharacterModel::UTF8, text, length, at);
  // Capped at 4 so the "Alt+" prefix plus the character fits the 8-byte name.
  if (size > 4) size = 4;  // a malformed run of continuation bytes
  char name[8] = {'A', 'l', 't', '+'};
  for (int32_t k = 0; k < size; ++k) name[4 + k] = text[at + k];
  // Only a single-byte a–z is raised to upper case.
  if (size == 1 && name[4] >= 'a' && name[4] <= 'z') name[4] = static_cast<char>(name[4] - 'a' + 'A');
  return NewStringFromBytes(name, 4 + size, QL_ENCODING_UTF8);
}

}  // namespace ql::ui
