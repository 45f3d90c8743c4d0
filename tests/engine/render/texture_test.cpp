// Where a texture keeps its pixels.

#include "engine/render/texture.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace {

/// How many of the memory pages under `bytes`, which start on a page, the process holds.
size_t HeldPages(std::span<const uint8_t> bytes) {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> held((bytes.size() + page - 1) / page);
    EXPECT_EQ(mincore(const_cast<uint8_t*>(bytes.data()), bytes.size(), held.data()), 0);
    return std::ranges::count_if(held, [](unsigned char flags) { return (flags & 1) != 0; });
}

// An atlas page that holds one sprite must not cost its whole size.
TEST(Texture, ALargeBlankOneHoldsTheRowsWrittenAndIsTransparentElsewhere) {
    const Ptr<Texture> page = New<Texture>(1024, 1024);
    EXPECT_EQ(HeldPages(page->Pixels()), 0u);
    const std::vector<uint8_t> white(16 * 16 * 4, 0xff);
    page->Write({100, 8, 16, 16}, white);
    // A row of 1024 pixels fills one page of 4 KiB.
    EXPECT_LE(HeldPages(page->Pixels()), 16 * 4096 / static_cast<size_t>(sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(page->Pixel(100, 8), Color::White());
    EXPECT_EQ(page->Pixel(115, 23), Color::White());
    for (const auto& [x, y] : {std::pair{99, 8}, {116, 23}, {100, 24}, {0, 0}, {1023, 1023}})
        EXPECT_EQ(page->Pixel(x, y), Color::Clear()) << x << ", " << y;
}

TEST(Texture, GivenPixelsAreKeptAndASmallBlankOneIsTransparent) {
    const Ptr<Texture> given = New<Texture>(2, 1, PixelFormat::Alpha, std::vector<uint8_t>{0, 255});
    EXPECT_EQ(given->Pixel(1, 0), Color::White());
    const Ptr<Texture> small = New<Texture>(8, 8);
    EXPECT_EQ(small->Pixels().size(), 8u * 8 * 4);
    EXPECT_TRUE(std::ranges::all_of(small->Pixels(), [](uint8_t byte) { return byte == 0; }));
    EXPECT_THROW(New<Texture>(2, 2, PixelFormat::Rgba, std::vector<uint8_t>(3)),
                 std::invalid_argument);
}

}  // namespace
