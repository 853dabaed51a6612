// Reading and linking an image the size of the calculator's (105 imports,
// about 3,000 sites) against reading the same bytes with plain file reads.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/readonly_file.h"
#include "startup/image/image_placement.h"
#include "startup/image/image_reader.h"
#include "startup/image/import_applier.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ql::X64Image;

// Sizes of the synthetic image. The 3,000 import sites are split over 105 imports: 3000 = 105 × 28
// + 60, so the first 60 imports get 29 sites and the rest get 28. The 400 string records of 64
// bytes each take 25,600 of the 48 KiB of data.
constexpr size_t kCodeSize = 320 * 1024;
constexpr size_t kDataSize = 48 * 1024;
constexpr int kImports = 105;
constexpr int kSites = 3000;
constexpr int kStrings = 400;
// Filler placed before the appended block, so every read of the block starts 1 MiB into the file.
constexpr size_t kExecutablePrefix = 1024 * 1024;

// Writes little-endian, low byte first: 0x12345678 appends 78 56 34 12.
void Append32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::string EntryName(int i) { return "RuntimeEntryPoint" + std::to_string(i); }

// Case-folded names as the registry's index holds them.
class BenchEntries final : public ql::EntryPointResolver {
 public:
  // Registers 1,491 folded names, each with a fake address 0x10000000 + 16·i. The image imports
  // indices i·13 for i < 105, the largest being 104·13 = 1352, so every import resolves. Index 13
  // maps to 0x100000D0.
  BenchEntries() {
    for (int i = 0; i < 1491; ++i) rows_[Fold(EntryName(i))] = 0x10000000u + 16u * static_cast<uint32_t>(i);
  }
  // The query is folded the same way as the keys. A name that is not in the table gives 0.
  uint64_t Find(const char* name, size_t length) override {
    auto it = rows_.find(Fold(std::string(name, length)));
    return it == rows_.end() ? 0 : it->second;
  }

 private:
  // Uppercases ASCII letters only: "runtimeEntryPoint5" becomes "RUNTIMEENTRYPOINT5".
  static std::string Fold(std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
  }
  std::unordered_map<std::string, uint64_t> rows_;
};

// Answers 0 to every library load and routine lookup.
class NoLibraries final : public ql::LibraryLoader {
 public:
  uint64_t Load(const char*) override { return 0; }
  uint64_t FindRoutine(uint64_t, const char*) override { return 0; }
};

// Adapts a ReadOnlyFile to the ByteSource the reader takes. It owns the file and deletes it on
// destruction.
class FileSource final : public ql::ByteSource {
 public:
  explicit FileSource(const char* path) : file_(ql::platform::ReadOnlyFile::Open(path)) {}
  ~FileSource() override { delete file_; }
  uint64_t Size() const override { return file_->Size(); }
  bool ReadAt(uint64_t offset, void* out, size_t count) override { return file_->ReadAt(offset, out, count); }

 private:
  ql::platform::ReadOnlyFile* file_;
};

// An executable-sized prefix, then the appended block of a synthetic x64
// image: every eighth-aligned site threaded into one of 105 chains (a third
// of them call sites), plus static strings.
struct BenchImage {
  std::string path;
  // The block starts right after the filler, so its offset equals the filler's length.
  size_t blockOffset = kExecutablePrefix;
  size_t blockSize = 0;

  BenchImage() {
    Bytes code(kCodeSize, 0x90), data(kDataSize, 0), imports;
    // A fixed seed gives every run the same site layout.
    std::mt19937 random(7);
    std::vector<uint32_t> slots;
    // The candidate sites are every 8-byte slot from 16 up to kCodeSize − 8, which is 40,958
    // slots. Only 3,400 are used: 3,000 import sites and 400 string sites.
    for (uint32_t s = 16; s + 8 <= kCodeSize; s += 8) slots.push_back(s);
    std::shuffle(slots.begin(), slots.end(), random);
    size_t next = 0;
    // Each import takes its share of the shuffled slots in order. Imports with i % 3 == 0 (35 of
    // them) are relative and have 4-byte sites. The others have 8-byte sites.
    for (int i = 0; i < kImports; ++i) {
      const bool relative = i % 3 == 0;
      const int count = kSites / kImports + (i < kSites % kImports ? 1 : 0);
      std::vector<uint32_t> sites(slots.begin() + next, slots.begin() + next + count);
      next += count;
      for (int k = 0; k < count; ++k) {
        // Each site holds the offset of the next site of its chain, and the last site holds 0. A
        // chain of 28 sites therefore ends at its 28th site.
        const uint64_t link = k + 1 < count ? sites[k + 1] : 0;
        memcpy(code.data() + sites[k], &link, relative ? 4 : 8);
      }
      // Import record: tag 0x01, the relative flag, the 32-bit offset of the chain's first site, a
      // length byte, the name, and a 0 byte. Import 2 names "RuntimeEntryPoint26", so its length
      // byte is 19.
      imports.push_back(0x01);
      imports.push_back(relative ? 1 : 0);
      Append32(imports, sites[0]);
      const std::string name = EntryName(i * 13);
      imports.push_back(static_cast<uint8_t>(name.size()));
      imports.insert(imports.end(), name.begin(), name.end());
      imports.push_back(0);
    }
    // String i has its record at data offset i·64 with the length 20 stored 20 bytes in. Its code
    // site, taken after all chain sites, holds that record's offset. A tag-0x05 record names the
    // site.
    for (int i = 0; i < kStrings; ++i) {
      const uint32_t record = static_cast<uint32_t>(i * 64);
      const uint32_t length = 20;
      memcpy(data.data() + record + 20, &length, 4);
      const uint64_t offset = record;
      memcpy(code.data() + slots[next], &offset, 8);
      imports.push_back(0x05);
      Append32(imports, slots[next++]);
    }
    // Layout: the 0x4D filler, then code, data and imports, each as a 32-bit size followed by its
    // bytes, then two zero words.
    Bytes file(kExecutablePrefix, 0x4D);
    for (const Bytes* section : {&code, &data, &imports}) {
      Append32(file, static_cast<uint32_t>(section->size()));
      file.insert(file.end(), section->begin(), section->end());
    }
    Append32(file, 0);
    Append32(file, 0);
    // Counts only the appended block, which is what both reading benchmarks report as bytes
    // processed.
    blockSize = file.size() - kExecutablePrefix;
    char name[] = "/tmp/quillon-bench-XXXXXX";
    const int fd = mkstemp(name);
    path = name;
    if (write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) abort();
    close(fd);
  }
  ~BenchImage() { unlink(path.c_str()); }
};

// A function-local static, so the file is built once on first use and shared by every benchmark.
BenchImage& Image() {
  static BenchImage image;
  return image;
}

// Each iteration runs the whole path with fresh objects: read the block, plan, resolve, place,
// copy the sections in, then apply.
void BM_ReadAndLinkImage(benchmark::State& state) {
  BenchImage& image = Image();
  BenchEntries entries;
  NoLibraries loader;
  for (auto _ : state) {
    ql::LibraryImports libraries(loader);
    FileSource file(image.path.c_str());
    ql::ImageSections sections;
    ql::LoadFailure failure;
    ql::ImageLinker<X64Image> linker;
    ql::LinkMessage message;
    ql::PlacedImage placed;
    if (!ql::ReadAppendedBlock(file, static_cast<uint32_t>(image.blockOffset), &sections, &failure) ||
        !linker.Plan(sections.code.view(), sections.data.view(), sections.imports.view(), &failure) ||
        !linker.Resolve(entries, libraries, &message) ||
        !ql::PlaceImage(sections.code.size(), sections.data.size(), linker.ThunkAreaSize(), &placed, &failure)) {
      // Resolve reports through the message, while the other steps report through failure. The
      // failure text is used when it is set.
      state.SkipWithError(failure.failed() ? failure.message() : message.text);
      break;
    }
    memcpy(placed.code, sections.code.data(), sections.code.size());
    memcpy(placed.data, sections.data.data(), sections.data.size());
    ql::LinkAddresses at{reinterpret_cast<uintptr_t>(placed.code), reinterpret_cast<uintptr_t>(placed.data),
                         reinterpret_cast<uintptr_t>(placed.thunks), 0x1000};
    // The entry addresses are fake: a code base next to them keeps every
    // 32-bit call site within reach.
    at.codeBase = 0x10000000;
    if (!linker.Apply(placed.code, placed.data, placed.thunks, at, &failure)) {
      state.SkipWithError(failure.message());
      break;
    }
    benchmark::DoNotOptimize(placed.code[16]);
    state.counters["sites"] = static_cast<double>(linker.SiteCount());
    // Releasing the placement each iteration keeps mapped memory from growing across iterations.
    ql::ReleasePlacedImage(&placed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.blockSize));
}
BENCHMARK(BM_ReadAndLinkImage)->Unit(benchmark::kMicrosecond);

// The three parts of the above, one at a time.
void BM_ReadAppendedBlockOnly(benchmark::State& state) {
  BenchImage& image = Image();
  for (auto _ : state) {
    FileSource file(image.path.c_str());
    ql::ImageSections sections;
    ql::LoadFailure failure;
    ql::ReadAppendedBlock(file, static_cast<uint32_t>(image.blockOffset), &sections, &failure);
    benchmark::DoNotOptimize(sections.code.data());
  }
}
BENCHMARK(BM_ReadAppendedBlockOnly)->Unit(benchmark::kMicrosecond);
// The block is read once outside the timed loop, so each iteration measures only a fresh Plan and
// Resolve.
void BM_PlanAndResolveOnly(benchmark::State& state) {
  BenchImage& image = Image();
  FileSource file(image.path.c_str());
  ql::ImageSections sections;
  ql::LoadFailure failure;
  ql::ReadAppendedBlock(file, static_cast<uint32_t>(image.blockOffset), &sections, &failure);
  BenchEntries entries;
  NoLibraries loader;
  for (auto _ : state) {
    ql::ImageLinker<X64Image> linker;
    linker.Plan(sections.code.view(), sections.data.view(), sections.imports.view(), &failure);
    ql::LibraryImports libraries(loader);
    ql::LinkMessage message;
    linker.Resolve(entries, libraries, &message);
    benchmark::DoNotOptimize(linker.SiteCount());
  }
}
BENCHMARK(BM_PlanAndResolveOnly)->Unit(benchmark::kMicrosecond);
// Placement alone, with no thunk area. The memset touches kCodeSize + kDataSize bytes from the
// code start, so the pages are actually written.
void BM_PlaceImageOnly(benchmark::State& state) {
  for (auto _ : state) {
    ql::PlacedImage placed;
    ql::LoadFailure failure;
    ql::PlaceImage(kCodeSize, kDataSize, 0, &placed, &failure);
    memset(placed.code, 1, kCodeSize + kDataSize);
    ql::ReleasePlacedImage(&placed);
  }
}
BENCHMARK(BM_PlaceImageOnly)->Unit(benchmark::kMicrosecond);

// The baseline opens the file, seeks past the filler, reads the same blockSize bytes and closes,
// all on each iteration.
void BM_PlainFileReadOfTheSameBytes(benchmark::State& state) {
  BenchImage& image = Image();
  std::vector<uint8_t> buffer(image.blockSize);
  for (auto _ : state) {
    FILE* f = fopen(image.path.c_str(), "rb");
    fseek(f, static_cast<long>(image.blockOffset), SEEK_SET);
    const size_t read = fread(buffer.data(), 1, buffer.size(), f);
    fclose(f);
    benchmark::DoNotOptimize(read);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.blockSize));
}
BENCHMARK(BM_PlainFileReadOfTheSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
