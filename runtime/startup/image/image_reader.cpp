/*
 * Reads an application image into plain buffers. ReadImage fetches the 8 locator bytes, and
 * ParseLocator turns them into a layout. Then either the appended block is read from the
 * executable as five length-prefixed sections, or the five development files are read whole. The
 * appended sections share one file position that ReadSection advances, so they must be read in the
 * fixed order code, data, import, rsrc, options. Each problem is added to the LoadFailure with the
 * offset or name it concerns, and reading stops at the first section or file that fails.
 */
#include "startup/image/image_reader.h"

#include <stdio.h>
#include <string.h>

namespace ql {
namespace {

constexpr uint8_t kPick[4] = {'P', 'I', 'C', 'K'};
constexpr uint8_t kPoke[4] = {'P', 'O', 'K', 'E'};

// Compares exactly four bytes, so the caller must have at least four readable bytes at `bytes`.
bool Is(const uint8_t* bytes, const uint8_t (&word)[4]) { return memcmp(bytes, word, 4) == 0; }

// Reads `length` bytes at `offset` into a fresh buffer.
bool ReadInto(ByteSource& source, uint64_t offset, uint64_t length, ByteBuffer* out, const char* what,
              LoadFailure* failure) {
  // On a 32-bit build size_t cannot hold every uint64_t length, so the length is rejected here,
  // before the narrowing casts below.
  if (length > SIZE_MAX) {
    failure->Add("the %s is too large for this computer", what);
    return false;
  }
  if (!out->Resize(static_cast<size_t>(length))) {
    failure->Add("there is not enough memory for the %s (%llu bytes)", what, static_cast<unsigned long long>(length));
    return false;
  }
  // A zero length skips the read and leaves an empty buffer, so empty sections and empty files
  // succeed.
  if (length && !source.ReadAt(offset, out->data(), static_cast<size_t>(length))) {
    failure->Add("the %s could not be read", what);
    return false;
  }
  return true;
}

// One length-prefixed section of the appended block; advances `position`.
bool ReadSection(ByteSource& file, uint64_t* position, const char* name, ByteBuffer* out, uint64_t* start,
                 LoadFailure* failure) {
  const uint64_t size = file.Size();
  uint8_t prefix[4];
  // Checking position against size before subtracting keeps size - *position from wrapping. A
  // prefix cut short by the end of the file fails here.
  if (*position > size || size - *position < 4 || !file.ReadAt(*position, prefix, 4)) {
    failure->Add("the appended block ends before the length of its %s section (at file offset %llu)", name,
                 static_cast<unsigned long long>(*position));
    return false;
  }
  const uint64_t length = LoadU32(prefix);
  *start = *position + 4;
  // Comparing against size - *start instead of adding cannot overflow. For example, with size 100
  // and position 90, start is 94: a length of 7 fails, while 6 passes and moves position to 100.
  if (length > size - *start) {
    failure->Add("the %s section (%llu bytes from file offset %llu) runs past the end of the file (%llu bytes)", name,
                 static_cast<unsigned long long>(length), static_cast<unsigned long long>(*start),
                 static_cast<unsigned long long>(size));
    return false;
  }
  char what[32];
  // The longest label built here, "options section", is 15 characters and fits the 32-byte buffer.
  snprintf(what, sizeof what, "%s section", name);
  if (!ReadInto(file, *start, length, out, what, failure)) return false;
  *position = *start + length;
  return true;
}

bool ReadDevelopmentFile(ImageFiles& files, const char* name, ByteBuffer* out, LoadFailure* failure) {
  ByteSourcePtr file = files.OpenDevelopmentFile(name);
  if (!file) {
    failure->Add("the file \"%s\" could not be opened in the current folder", name);
    return false;
  }
  const uint64_t size = file->Size();
  // A development file is limited to what a 32-bit length prefix could express in the appended
  // layout.
  if (size > UINT32_MAX) {
    failure->Add("the file \"%s\" is larger than a section can be", name);
    return false;
  }
  char what[48];
  snprintf(what, sizeof what, "file \"%s\"", name);
  return ReadInto(*file, 0, size, out, what, failure);
}

}  // namespace

// *out is reset first, so the development defaults hold on the early return. Otherwise eight bytes
// are needed: the first four give the block offset, and the last four choose the auxiliary ("POKE"
// for none, zero for the development file, any other value as its offset in the executable).
bool ParseLocator(int64_t size, const uint8_t (&bytes)[8], ImageLocator* out, LoadFailure* failure) {
  *out = ImageLocator{};
  if (size < 0 || (size >= 4 && Is(bytes, kPick))) return true;  // development layout
  // Fewer than 8 bytes that do not start with "PICK" cannot hold both words.
  if (size < 8) {
    failure->Add("the image locator holds %lld bytes instead of 8", static_cast<long long>(size));
    return false;
  }
  out->layout = ImageLocator::Layout::Appended;
  out->blockOffset = LoadU32(bytes);
  const uint8_t* auxiliary = bytes + 4;
  if (Is(auxiliary, kPoke)) {
    out->auxiliary = ImageLocator::Auxiliary::None;
  } else if (LoadU32(auxiliary) == 0) {
    out->auxiliary = ImageLocator::Auxiliary::DevelopmentFile;
  } else {
    out->auxiliary = ImageLocator::Auxiliary::Executable;
    out->auxiliaryOffset = LoadU32(auxiliary);
  }
  return true;
}

bool ReadAppendedBlock(ByteSource& file, uint32_t blockOffset, ImageSections* out, LoadFailure* failure) {
  uint64_t position = blockOffset;
  uint64_t start = 0;
  // Each ReadSection call starts where the previous one ended, so the sections lie back to back
  // from blockOffset.
  if (!ReadSection(file, &position, "code", &out->code, &start, failure) ||
      !ReadSection(file, &position, "data", &out->data, &start, failure) ||
      !ReadSection(file, &position, "import", &out->imports, &start, failure) ||
      !ReadSection(file, &position, "rsrc", &out->resources, &start, failure))
    return false;
  // start still holds the first byte of the rsrc section here, because the options read below
  // overwrites it. An empty rsrc section records 0.
  out->resourceFileOffset = out->resources.empty() ? 0 : static_cast<uint32_t>(start);
  return ReadSection(file, &position, "options", &out->options, &start, failure);
}

bool ReadDevelopmentLayout(ImageFiles& files, ImageSections* out, LoadFailure* failure) {
  out->resourceFileOffset = 0;
  // The import file is read first, unlike the appended order, and the && chain stops at the first
  // file that fails.
  return ReadDevelopmentFile(files, "import.dat", &out->imports, failure) &&
         ReadDevelopmentFile(files, "code.dat", &out->code, failure) &&
         ReadDevelopmentFile(files, "data.dat", &out->data, failure) &&
         ReadDevelopmentFile(files, "rsrc.dat", &out->resources, failure) &&
         ReadDevelopmentFile(files, "options.dat", &out->options, failure);
}

bool ReadImage(ImageFiles& files, ImageSections* out, LoadFailure* failure) {
  uint8_t locator[8] = {};
  const int64_t size = files.ReadLocator(locator);
  if (!ParseLocator(size, locator, &out->locator, failure)) return false;
  // The development layout never opens the executable.
  if (out->locator.layout == ImageLocator::Layout::Development) return ReadDevelopmentLayout(files, out, failure);
  ByteSourcePtr executable = files.OpenExecutable();
  if (!executable) {
    failure->Add("the executable file could not be opened for reading");
    return false;
  }
  return ReadAppendedBlock(*executable, out->locator.blockOffset, out, failure);
}

}  // namespace ql
