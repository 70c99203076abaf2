// The programs' allocator, in a program linked as the programs are: every C++ new and
// delete of the process is mimalloc's, every malloc and free the C library's. A block
// freed by the allocator that did not make it crashes, so each kind of block is checked
// against the allocator that must have made it.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>
#include <mimalloc.h>

namespace {

struct CFree {
    void operator()(void* p) const { std::free(p); }
};
using CBlock = std::unique_ptr<char, CFree>;

struct AlignedDelete {
    void operator()(void* p) const { ::operator delete(p, std::align_val_t{64}); }
};

TEST(ProgramAllocator, CppBlocksAreMimallocsAndCBlocksTheCLibrarys)
{
    const auto ours = std::make_unique<char[]>(100);
    const std::unique_ptr<void, AlignedDelete> aligned(::operator new(100, std::align_val_t{64}));
    // Text built inside libstdc++ itself, which calls operator new through its own table.
    const std::filesystem::path built = std::filesystem::path("a/./b/../long enough for a block of its own").lexically_normal();
    const CBlock malloced(static_cast<char*>(std::malloc(100)));
    const CBlock insideC(strdup("made by the C library's own malloc"));

    const struct {
        const char* block;
        const void* at;
        bool mimalloc;
    } blocks[] = {
        {"new[] in our code", ours.get(), true},
        {"aligned operator new", aligned.get(), true},
        {"a string libstdc++ built", built.native().data(), true},
        {"malloc in our code", malloced.get(), false},
        {"strdup inside the C library", insideC.get(), false},
    };
    for (const auto& b : blocks)
        EXPECT_EQ(mi_is_in_heap_region(b.at), b.mimalloc) << b.block;
}

}  // namespace
