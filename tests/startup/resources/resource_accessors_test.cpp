/*
 * Tests that turn indexed resources into runtime objects: pictures from bitmaps, mouse cursors
 * from cursor resources or an auxiliary block, sounds, and text, plus the exported entry points
 * that wrap them. The fixture keeps a copy of each built resource section and indexes it, so
 * objects that point into the section stay valid during the test. Install also indexes that
 * section as CurrentResources for the exported accessors, and TearDown clears that global index.
 * Integer values are read through the class property table, and live object counts show that
 * references are released.
 */
#include "startup/resources/resource_accessors.h"

#include <gtest/gtest.h>

#include <string>

#include "core/entrypoint_registry.h"
#include "core/object.h"
#include "quillon/entrypoints/exceptions.h"
#include "quillon/entrypoints/objects.h"
#include "quillon/entrypoints/resources.h"
#include "quillon/entrypoints/strings.h"
#include "startup/image/fake_image_files.h"
#include "startup/resources/resource_classes.h"
#include "startup/resources/resource_fixtures.h"

namespace ql {
namespace {

using test::Bytes;

constexpr uint32_t kBitmap = FourCharCode("BMP ");
constexpr uint32_t kCursor = FourCharCode("CURS");
constexpr uint32_t kText = FourCharCode("TEXT");

// An index over a section the fixture keeps alive.
class ResourceAccessors : public testing::Test {
 protected:
  // Stores the bytes in section_ before indexing, so the index and any object pointing into it
  // refer to memory the fixture owns; each call replaces section_ and clears the previous index,
  // so the returned reference then describes only the newest section.
  const ResourceIndex& Index(const test::Resources& resources) {
    section_ = resources.bytes();
    index_.Clear();
    LoadFailure failure;
    EXPECT_TRUE(index_.Index(ByteView{section_.data(), section_.size()}, 0, &failure));
    return index_;
  }
  // The running image's index, for the exported accessors.
  void Install(const test::Resources& resources) {
    // Indexes the fixture's own copy first, so that At() offsets and CurrentResources refer to the
    // same bytes.
    Index(resources);
    CurrentResources().Clear();
    LoadFailure failure;
    ASSERT_TRUE(CurrentResources().Index(ByteView{section_.data(), section_.size()}, 0, &failure));
  }
  // Clears the process-wide index so a later test does not see this test's resources, which point
  // into this fixture's section_.
  void TearDown() override { CurrentResources().Clear(); }

  // Gives the address at a byte offset into the kept section, for checking that an object points
  // at its resource data in place.
  const uint8_t* At(size_t offset) const { return section_.data() + offset; }

 private:
  Bytes section_;
  ResourceIndex index_;
};

// Read as the image reads it: through the class's property table.
int32_t IntProperty(RuntimeObject* o, const char* name) {
  const RuntimeClass* cls = o->cls;
  const std::string wanted = std::string(name) + "%i";
  for (int32_t i = 0; i < cls->propertyCount; ++i) {
    const RuntimePropertyEntry& p = cls->properties[i];
    if (std::string(p.signature->text + 1, static_cast<size_t>(p.signature->length)) == wanted)
      return reinterpret_cast<int32_t (*)(RuntimeObject*, uint32_t)>(p.getter)(o, p.param);
  }
  ADD_FAILURE() << "no property " << name;
  return -1;
}

// A null object prints as "(nil)", so expectations can name the nil case directly.
std::string ClassName(RuntimeObject* o) { return o ? StringText(o->cls->name) : "(nil)"; }

TEST_F(ResourceAccessors, ABitmapBecomesAPictureOfItsSizeAndResolution) {
  // Height -2 is a top-down bitmap and reads back as 2; 3780 and 2835 pixels per metre read back
  // as 96 and 72, because the resolution is truncated.
  const ResourceIndex& index = Index(test::Resources().Add(
      kBitmap, 128,
      test::BitmapFile(
          {.width = 3, .height = -2, .xPixelsPerMetre = 3780, .yPixelsPerMetre = 2835, .pixelBytes = 24})));
  // The live count taken before the inner scope must match the count after it, so the picture's
  // one reference is released when picture leaves the scope.
  const size_t live = LiveObjectCount();
  {
    ObjectRef picture = PictureFromResource(index, 128);
    ASSERT_TRUE(picture);
    EXPECT_EQ(ClassName(picture.get()), "Picture");
    EXPECT_NE(reinterpret_cast<PictureObject*>(picture.get())->bitmap, nullptr);
    EXPECT_EQ(IntProperty(picture.get(), "Width"), 3);
    EXPECT_EQ(IntProperty(picture.get(), "Height"), 2);
    EXPECT_EQ(IntProperty(picture.get(), "HorizontalResolution"), 96);
    EXPECT_EQ(IntProperty(picture.get(), "VerticalResolution"), 72);
    EXPECT_FALSE(PictureFromResource(index, 129)) << "no bitmap has that number";
  }
  EXPECT_EQ(LiveObjectCount(), live);
}

TEST_F(ResourceAccessors, DataThatIsNoBitmapGivesNil) {
  Bytes notBitmap = test::BitmapFile({});
  notBitmap[0] = 'X';
  // Each number fails in a different way: a broken signature, pixels one byte short of the default
  // 16, no data at all, and a valid bitmap filed under the text type, which a picture lookup does
  // not find.
  const ResourceIndex& index = Index(test::Resources()
                                         .Add(kBitmap, 1, notBitmap)
                                         .Add(kBitmap, 2, test::BitmapFile({.pixelBytes = 15}))
                                         .Add(kBitmap, 3, {})
                                         .Add(kText, 4, test::BitmapFile({})));
  for (uint16_t number : {1, 2, 3, 4}) EXPECT_FALSE(PictureFromResource(index, number)) << number;
}

TEST_F(ResourceAccessors, ACursorResourceBecomesAMouseCursorWithItsHotSpot) {
  // Number 8 holds 67 zero bytes, one short of a whole cursor, and number 9 does not exist.
  const ResourceIndex& index =
      Index(test::Resources().Add(kCursor, 7, test::CursorResource(0xF0, 0xFF, 4, 9)).Add(kCursor, 8, Bytes(67, 0)));
  ObjectRef cursor = CursorFromResource(index, 7);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(ClassName(cursor.get()), "MouseCursor");
  const MouseCursorObject* c = reinterpret_cast<const MouseCursorObject*>(cursor.get());
  EXPECT_NE(c->cursor, nullptr);
  // The hot spot is stored vertical first, so the arguments 4 and 9 come out as Y 4 and X 9.
  EXPECT_EQ(c->hotSpotX, 9);
  EXPECT_EQ(c->hotSpotY, 4);
  EXPECT_FALSE(CursorFromResource(index, 8)) << "67 bytes";
  EXPECT_FALSE(CursorFromResource(index, 9));
}

TEST_F(ResourceAccessors, AnAuxiliaryCursorRecordIsConvertedTheSameWay) {
  // Block: N = 2, offsets 0 and 68 (big-endian), then two cursor records.
  Bytes block = {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 68};
  test::AppendBytes(block, test::CursorResource(0, 0, 1, 2));
  test::AppendBytes(block, test::CursorResource(0, 0, 3, 4));
  // Dropping the last byte leaves the second record one byte short.
  const Bytes truncated(block.begin(), block.end() - 1);
  struct Case {
    const char* what;
    Bytes block;
    int64_t number;
    int32_t hotSpotX;  // -1: nil
  } cases[] = {
      {"record 1", block, 1, 2},
      {"record 2", block, 2, 4},
      {"record 0", block, 0, -1},
      {"record 3", block, 3, -1},
      {"record 2 cut short", truncated, 2, -1},
  };
  // Record numbers count from 1, so 0 and 3 fall outside a block of two; the expected X values 2
  // and 4 are the horizontal hot spots given to each record.
  for (const Case& c : cases) {
    test::FakeImageFiles files;
    // The block is supplied as data3.dat in the fake folder, which is where the auxiliary block is
    // read from in this test.
    files.folder["data3.dat"] = c.block;
    AuxiliaryBlock auxiliary(&files, ImageLocator{});
    ObjectRef cursor = CursorFromAuxiliaryBlock(auxiliary, c.number);
    ASSERT_EQ(static_cast<bool>(cursor), c.hotSpotX >= 0) << c.what;
    if (cursor) {
      EXPECT_EQ(reinterpret_cast<const MouseCursorObject*>(cursor.get())->hotSpotX, c.hotSpotX) << c.what;
    }
  }
}

TEST_F(ResourceAccessors, ASoundIsTheWaveElseTheSndResourceOverItsDataInPlace) {
  const Bytes wave = test::WaveFile(4);
  // Per the inline offsets, each resource's data starts 14 bytes after the previous data ends, so
  // the wave starts at 14 + 3 + 14 = 31. Number 1 has both a SND and a WAVE resource and must give
  // the wave; number 2 has only SND; MIDI, MPEG and a missing number give nil.
  const ResourceIndex& index = Index(test::Resources()
                                         .Add(FourCharCode("SND "), 1, {1, 2, 3})  // at 14
                                         .Add(FourCharCode("WAVE"), 1, wave)       // at 31
                                         .Add(FourCharCode("SND "), 2, {4, 5})     // at 31 + wave + 14
                                         .Add(FourCharCode("MIDI"), 3, {'M', 'T'})
                                         .Add(FourCharCode("MPEG"), 4, {0xFF}));
  struct Case {
    uint16_t number;
    size_t dataAt;  // 0: nil
    uint32_t size;
    uint32_t type;
  } cases[] = {{1, 31, static_cast<uint32_t>(wave.size()), FourCharCode("WAVE")},
               {2, 31 + wave.size() + 14, 2, FourCharCode("SND ")},
               {3, 0, 0, 0},
               {4, 0, 0, 0},
               {5, 0, 0, 0}};
  for (const Case& c : cases) {
    ObjectRef sound = SoundFromResource(index, c.number);
    ASSERT_EQ(static_cast<bool>(sound), c.dataAt != 0) << c.number;
    if (!sound) continue;
    EXPECT_EQ(ClassName(sound.get()), "Sound");
    const SoundObject* s = reinterpret_cast<const SoundObject*>(sound.get());
    // Compared by address, so the sound object points into the section rather than holding a copy.
    EXPECT_EQ(s->data, At(c.dataAt)) << c.number;
    EXPECT_EQ(s->size, c.size) << c.number;
    EXPECT_EQ(s->type, c.type) << c.number;
  }
}

TEST_F(ResourceAccessors, TextIsTheBytesInTheSystemEncoding) {
  const ResourceIndex& index =
      Index(test::Resources().Add(kText, 1, {'H', 0xE9, 0, 'x'}).Add(kText, 2, {}).Add(kText, 1, {'n', 'o'}));
  String text = TextFromResource(index, 1);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(std::string(text.text(), static_cast<size_t>(text.length())), std::string("H\xE9\0x", 4));
  EXPECT_EQ(text.encoding(), SystemEncoding());
  EXPECT_TRUE(TextFromResource(index, 2).empty()) << "size 0: the empty string";
  // A missing number also gives the empty string, so empty text cannot tell an absent resource
  // from an empty one.
  EXPECT_TRUE(TextFromResource(index, 3).empty());
}

TEST_F(ResourceAccessors, TheEntryPointsUseTheLowSixteenBitsOfTheNumberAndGiveOneReference) {
  Install(test::Resources()
              .Add(kText, 65535, {'m', 'a', 'x'})
              .Add(kText, 128, {'t'})
              .Add(kBitmap, 128, test::BitmapFile({}))
              .Add(kCursor, 128, test::CursorResource(0, 0, 0, 0))
              .Add(FourCharCode("WAVE"), 128, test::WaveFile(2))
              .Add(FourCharCode("moov"), 128, {1})
              .Add(FourCharCode("DBAS"), 128, {0, 0, 0, 0, 0, 0, 0, 0}));
  RuntimeString* max = RuntimeGetTextFileFromResourceManager(-1);  // 0xFFFFFFFF: number 65535
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(std::string(max->text + 1, 3), "max");
  // The entry point gives exactly one reference, which the caller gives back with
  // RuntimeUnlockString.
  EXPECT_EQ(max->refCount, 1);
  RuntimeUnlockString(max);
  RuntimeString* t = RuntimeGetTextFileFromResourceManager(0x10080);  // number 128
  ASSERT_NE(t, nullptr);
  RuntimeUnlockString(t);
  struct Case {
    const char* what;
    RuntimeObject* (*accessor)(int32_t);
    const char* className;  // null: nil
  } cases[] = {
      {"bitmap", RuntimeGetBitmapFromResourceManager, "Picture"},
      {"cursor", RuntimeGetCursorFromResourceManager, "MouseCursor"},
      {"sound", RuntimeGetSoundFromResourceManager, "Sound"},
      {"movie (not built)", RuntimeGetMovieFromResource, nullptr},
      {"database (not built)", RuntimeGetDatabaseFromResource, nullptr},
  };
  for (const Case& c : cases) {
    // 128 + 0x70000 has 128 in its low sixteen bits, so the resource at 128 must be found.
    RuntimeObject* o = c.accessor(128 + 0x70000);
    EXPECT_EQ(ClassName(o), c.className ? c.className : "(nil)") << c.what;
    if (o) {
      EXPECT_EQ(o->refCount, 1) << c.what;
    }
    RuntimeUnlockObject(o);
    // No resource of any type has number 129.
    EXPECT_EQ(c.accessor(129), nullptr) << c.what;
  }
}

TEST_F(ResourceAccessors, TheAccessorsAndSoundMethodsHaveTheirLinkNames) {
  struct Case {
    const char* link;
    void* function;
  } cases[] = {
      {"RuntimeGetBitmapFromResourceManager", reinterpret_cast<void*>(RuntimeGetBitmapFromResourceManager)},
      {"RuntimeGetCursorFromResourceManager", reinterpret_cast<void*>(RuntimeGetCursorFromResourceManager)},
      {"RuntimeGetSoundFromResourceManager", reinterpret_cast<void*>(RuntimeGetSoundFromResourceManager)},
      {"RuntimeGetTextFileFromResourceManager", reinterpret_cast<void*>(RuntimeGetTextFileFromResourceManager)},
      {"RuntimeGetMovieFromResource", reinterpret_cast<void*>(RuntimeGetMovieFromResource)},
      {"RuntimeGetDatabaseFromResource", reinterpret_cast<void*>(RuntimeGetDatabaseFromResource)},
      {"SoundPlay", reinterpret_cast<void*>(SoundPlay)},
      {"SoundStop", reinterpret_cast<void*>(SoundStop)},
  };
  // Each accessor and sound method must be found under its link name as the exact function
  // pointer.
  for (const Case& c : cases) EXPECT_EQ(LookupEntryPoint(c.link), c.function) << c.link;
}

TEST_F(ResourceAccessors, SoundMethodsRaiseNilObjectExceptionForNilAndLeaveOtherObjectsAlone) {
  for (void (*method)(RuntimeObject*) : {SoundPlay, SoundStop}) {
    RuntimeObject* caught = nullptr;
    RuntimeHandlerFrame frame;
    // The frame receives any raised object in caught; the test requires RuntimePopHandlerFrame to
    // return true after a nil call and caught to hold a NilObjectException, which it then
    // releases.
    RuntimePushHandlerFrame(&frame, &caught);
    method(nullptr);
    ASSERT_TRUE(RuntimePopHandlerFrame(&frame));
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(ClassName(caught), "NilObjectException");
    RuntimeUnlockObject(caught);
  }
  // A picture is no sound: nothing is played from its fields.
  const ResourceIndex& index = Index(test::Resources().Add(kBitmap, 1, test::BitmapFile({})));
  ObjectRef picture = PictureFromResource(index, 1);
  ASSERT_TRUE(picture);
  // Only survival is checked: a Picture passed to the sound methods must not be read as a sound.
  SoundPlay(picture.get());
  SoundStop(picture.get());
}

}  // namespace
}  // namespace ql
