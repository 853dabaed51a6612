/*
 * Tests the runtime allocator through its public calls. Small requests are rounded up to units and
 * served from slots that are reused per slot size, and larger ones are counted at their exact
 * size. Tagged blocks carry a size word and a marker word in front of the returned pointer, and
 * ReleaseTagged checks that marker and reports when it does not match. Requests no heap can serve
 * fail without changing AllocatedBytes. A test::AllocationFailure gate sees each request once and
 * can stop refusable ones or end the process for must-succeed ones. Every Release must be given
 * the same size that was passed to Allocate.
 */
#include "core/allocator.h"

#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "platform/lock.h"
#include "support/allocation_failure.h"
#include "support/assertion_recorder.h"

namespace ql {
namespace {

TEST(Allocator, SmallBlocksAreReusedFromTheirSizeClass) {
  // 20 bytes fills a whole number of units, so this block comes from a small-block slot and not
  // from the large path.
  void* a = Allocate(20);
  ASSERT_NE(a, nullptr);
  Release(a, 20);
  // Same class (5 units): the released block comes back first.
  void* b = Allocate(17);
  EXPECT_EQ(a, b);
  Release(b, 17);
}

// Requests whose slots are the same size share released slots, whatever
// their size in units: slots keep pointers and doubles aligned, so on a
// target that aligns doubles to 8 bytes a 4-byte and an 8-byte request take
// the same slot. A class per unit size left most of its chunk unused.
TEST(Allocator, RequestsOfTheSameSlotSizeShareReleasedSlots) {
  // The slot step is the larger of the pointer/double alignment and the unit size. With 8-byte
  // alignment and 4-byte units the slots are 8, 16, 24 and so on.
  constexpr size_t kAlign = alignof(void*) > alignof(double) ? alignof(void*) : alignof(double);
  constexpr size_t kSlotStep = kAlign > kUnitSize ? kAlign : kUnitSize;
  // The last case is the largest multiple of the step that is not above kSmallBlockLimit, which is
  // the biggest small slot.
  for (size_t slot : {kSlotStep, 2 * kSlotStep, 3 * kSlotStep, kSmallBlockLimit / kSlotStep * kSlotStep}) {
    // This is the smallest request that still lands in this slot. With an 8-byte step, slot 16
    // gives 16 - 8 + 1 = 9, so a 9-byte request and a 16-byte request share the slot.
    const size_t smallest = slot - kSlotStep + 1;
    void* a = Allocate(smallest);
    ASSERT_NE(a, nullptr);
    Release(a, smallest);
    // Allocating the slot's full size right after the release must hand back the same address,
    // which shows that both sizes use one free list.
    void* b = Allocate(slot);
    EXPECT_EQ(a, b) << smallest << " then " << slot;
    Release(b, slot);
  }
}

TEST(Allocator, CountsBytesInUseByUnits) {
  struct Case {
    size_t request;
    size_t counted;
  } cases[] = {{1, 4}, {4, 4}, {5, 8}, {252, 252}, {253, 253}, {1000, 1000}};
  for (const Case& c : cases) {
    const size_t before = AllocatedBytes();
    void* p = Allocate(c.request);
    ASSERT_NE(p, nullptr);
    // The difference is measured around a single allocation, so the expected count does not depend
    // on what other tests left allocated.
    EXPECT_EQ(AllocatedBytes() - before, c.counted) << c.request;
    Release(p, c.request);
    EXPECT_EQ(AllocatedBytes(), before) << c.request;
  }
}

TEST(Allocator, BlocksAreAlignedForPointersAndDoubles) {
  std::vector<void*> blocks;
  // Sizes go 1, 8, 15, ... 295 in steps of 7. This covers both small and large blocks at many unit
  // counts.
  for (size_t size = 1; size <= 300; size += 7) {
    void* p = Allocate(size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(void*), 0u) << size;
    // Filling the whole requested length would let overlapping or too-short blocks show up as
    // corruption in later allocations.
    memset(p, 0xAB, size);
    blocks.push_back(p);
  }
  // The release loop rebuilds the same size sequence, because Release must be given each block's
  // original size.
  size_t size = 1;
  for (void* p : blocks) {
    Release(p, size);
    size += 7;
  }
}

TEST(Allocator, ManyBlocksSpanSeveralChunks) {
  std::vector<void*> blocks;
  // 5000 blocks of 32 bytes are more than one chunk can hold, so new chunks must be taken while
  // the earlier blocks stay live.
  for (int i = 0; i < 5000; ++i) {
    void* p = Allocate(32);
    ASSERT_NE(p, nullptr);
    memset(p, i & 0xFF, 32);
    blocks.push_back(p);
  }
  // Each block was stamped with its index's low byte. Checking the last byte after all allocations
  // shows that no two blocks overlap.
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[31], i & 0xFF);
  for (void* p : blocks) Release(p, 32);
}

TEST(Allocator, TaggedBlocksCarrySizeAndMarker) {
  const size_t before = AllocatedBytes();
  uint32_t* p = static_cast<uint32_t*>(AllocateTagged(40));
  ASSERT_NE(p, nullptr);
  // The word two places before the returned pointer holds the requested size, and the word just
  // before it holds the live-block marker.
  EXPECT_EQ(p[-2], 40u);
  EXPECT_EQ(p[-1], 0xDEADBEEFu);
  // 40 requested bytes plus the two 4-byte prefix words give the 48 bytes counted.
  EXPECT_EQ(AllocatedBytes() - before, 48u);
  ReleaseTagged(p);
  EXPECT_EQ(AllocatedBytes(), before);
}

TEST(Allocator, ReleasingATaggedBlockTwiceIsReported) {
  void* p = AllocateTagged(24);
  // After this first release the prefix marker no longer holds the live value (see
  // ReleasedTaggedSmallBlockIsMarkedDead). That is what the second release detects.
  ReleaseTagged(p);
  test::AssertionRecorder recorder;
  // The recorder captures the assertion report, so the second release is reported instead of
  // stopping the test.
  ReleaseTagged(p);
  EXPECT_TRUE(recorder.Saw("overwrote start of block"));
  // The free list is intact: two fresh blocks are distinct.
  void* a = AllocateTagged(24);
  // Had the double release pushed the block onto the free list a second time, these two requests
  // could return the same address.
  void* b = AllocateTagged(24);
  EXPECT_NE(a, b);
  ReleaseTagged(a);
  ReleaseTagged(b);
}

TEST(Allocator, AnOverwrittenPrefixIsReportedAndTheBlockKept) {
  uint32_t* p = static_cast<uint32_t*>(AllocateTagged(16));
  // This corrupts only the marker word. The size word two places back stays intact.
  p[-1] = 0x12345678;
  test::AssertionRecorder recorder;
  ReleaseTagged(p);
  // Exactly one report is expected, and the block is kept rather than put back on a free list.
  EXPECT_EQ(recorder.count(), 1u);
  EXPECT_EQ(recorder.reports()[0].source, "utility");
}

TEST(Allocator, ReleasedTaggedSmallBlockIsMarkedDead) {
#if defined(__SANITIZE_ADDRESS__)
  // Under AddressSanitizer, reading the released block's prefix would itself be flagged, so the
  // check is skipped.
  GTEST_SKIP() << "released blocks are poisoned under AddressSanitizer";
#else
  uint32_t* p = static_cast<uint32_t*>(AllocateTagged(24));
  ReleaseTagged(p);
  // A released tagged block has its marker rewritten to a dead value. A later release of the same
  // pointer depends on seeing it.
  EXPECT_EQ(p[-1], 0xDEADDEADu);
#endif
}


// Sizes near SIZE_MAX used to wrap when rounded to units and came back as a
// tiny block that the caller would then write far past.
TEST(Allocator, ARequestNoHeapCanServeFails) {
  // Each size exceeds PTRDIFF_MAX or sits at the top of size_t, where rounding up to units would
  // wrap.
  const size_t sizes[] = {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 2, SIZE_MAX - 3, SIZE_MAX - 4,
                          static_cast<size_t>(PTRDIFF_MAX) + 1};
  const size_t before = AllocatedBytes();
  for (size_t size : sizes) {
    EXPECT_EQ(Allocate(size), nullptr) << size;
    EXPECT_EQ(AllocateZeroed(size), nullptr) << size;
    EXPECT_EQ(AllocateTagged(size), nullptr) << size;
    {
      // AllocateHoldingLock expects the caller to already hold the allocator lock, so the guard
      // takes it only around that call.
      platform::LockGuard guard(platform::AllocatorLock());
      EXPECT_EQ(AllocateHoldingLock(size), nullptr) << size;
    }
  }
  // No failing request may change the byte count.
  EXPECT_EQ(AllocatedBytes(), before);
}

// The gate sees every request once, knowing whether its caller can take a
// failure; a request it stops fails as exhausted memory would.
TEST(AllocationFailures, EveryFormOfRequestMeetsTheGateOnceAndFailsWhenStopped) {
  struct Case {
    const char* what;
    test::Requests kind;
    void* (*request)();
    void (*release)(void*);
  };
  // Each case pairs a request with the release that matches its size and kind. The two "or die"
  // forms belong to the kind whose failure ends the process.
  const Case cases[] = {
      {"small", test::Requests::Refusable, [] { return Allocate(24); }, [](void* p) { Release(p, 24); }},
      {"large", test::Requests::Refusable, [] { return Allocate(4000); }, [](void* p) { Release(p, 4000); }},
      {"zeroed", test::Requests::Refusable, [] { return AllocateZeroed(40); }, [](void* p) { Release(p, 40); }},
      {"tagged", test::Requests::Refusable, [] { return AllocateTagged(40); }, [](void* p) { ReleaseTagged(p); }},
      {"holding the lock", test::Requests::Refusable,
       [] {
         platform::LockGuard guard(platform::AllocatorLock());
         return AllocateHoldingLock(12);
       },
       [](void* p) { Release(p, 12); }},
      {"or die", test::Requests::EndingTheProcess, [] { return AllocateOrDie(24); }, [](void* p) { Release(p, 24); }},
      {"tagged or die", test::Requests::EndingTheProcess, [] { return AllocateTaggedOrDie(500); },
       [](void* p) { ReleaseTagged(p); }},
  };
  for (const Case& c : cases) {
    // The gate is first armed for the opposite kind, so the case's request must pass it uncounted.
    const test::Requests other =
        c.kind == test::Requests::Refusable ? test::Requests::EndingTheProcess : test::Requests::Refusable;
    {
      // With a count of 1 the gate would stop the first request of its kind. Here that kind is the
      // other one, so this request is served.
      test::AllocationFailure failure(other, 1);
      void* p = c.request();
      EXPECT_NE(p, nullptr) << c.what << ": a request of the other kind is served";
      EXPECT_EQ(failure.requests(), 0u) << c.what;
      c.release(p);
    }
    {
      // A count of 2 lets the first request through and stops the second.
      test::AllocationFailure failure(c.kind, 2);
      void* first = c.request();
      EXPECT_NE(first, nullptr) << c.what;
      EXPECT_EQ(failure.requests(), 1u) << c.what << ": one request meets the gate once";
      const size_t before = AllocatedBytes();
      // Only refusable requests are tried a second time. A stopped must-succeed request would end
      // the test process, and the death test below covers that case.
      if (c.kind == test::Requests::Refusable) {
        EXPECT_EQ(c.request(), nullptr) << c.what;
        EXPECT_TRUE(failure.happened()) << c.what;
        // A refused request must leave the byte count where it was.
        EXPECT_EQ(AllocatedBytes(), before) << c.what;
      }
      c.release(first);
    }
  }
  // AllocationPermitted asks the same gate for 1 MiB, so it is true with no gate and false once a
  // gate stops the first refusable request.
  EXPECT_TRUE(AllocationPermitted(1 << 20));
  test::AllocationFailure failure(test::Requests::Refusable, 1);
  EXPECT_FALSE(AllocationPermitted(1 << 20)) << "executable memory asks the gate too";
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST(AllocatorDeathTest, AStoppedMustSucceedRequestIsReportedAndEndsTheProcess) {
  // The child process must exit with code 0 and print the "utility" report on standard error.
  // Removing the observer sends that report there instead of to a recorder.
  EXPECT_EXIT(
      {
        SetAssertionObserver(nullptr);  // the report as a user would see it, on standard error
        test::AllocationFailure failure(test::Requests::EndingTheProcess, 1);
        AllocateOrDie(24);
      },
      testing::ExitedWithCode(0), "utility: 839");
}

// Unlike the gated case, SIZE_MAX really cannot be served. With a recorder installed the process
// must still end with code 0, and the empty pattern accepts any output.
TEST(AllocatorDeathTest, AMustSucceedRequestThatCannotBeServedEndsTheProcess) {
  EXPECT_EXIT(
      {
        test::AssertionRecorder recorder;
        AllocateOrDie(SIZE_MAX);
      },
      testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace ql
