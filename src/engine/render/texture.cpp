/*
 * Holds a picture's bytes in one of two stores, a vector or pages mapped from the system, and lets
 * the other methods reach either through the span `bytes`. The constructor picks the store and
 * fixes its size, so the span stays valid for the texture's life. Write copies rows in and widens
 * `changed`, which TakeChangedArea hands over and clears.
 */
#include "engine/render/texture.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

constexpr int kLargestSide = 8192;
// Blank pixels from this size on are lent by the system page by page; below it a page or two
// would be taken at once anyway.
constexpr size_t kLentFrom = 256 << 10;

// Subtracting the offset from the side, instead of adding it to the width, keeps huge areas from
// overflowing an int.
bool Holds(const Texture& texture, const PixelRect& area) {
    return area.x >= 0 && area.y >= 0 && area.width <= texture.Width() - area.x &&
           area.height <= texture.Height() - area.y;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    // An empty `a` must not count, or its corner at (0, 0) would stretch the result to the top
    // left. `b` is never empty here, as Write returns early for such areas.
    if (a.Empty()) return b;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
            std::max(a.y + a.height, b.y + b.height) - y};
}

}  // namespace

Texture::Texture(int width, int height, PixelFormat format, std::vector<uint8_t> pixels)
    : width(width), height(height), format(format), pixels(std::move(pixels)) {
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
        throw std::invalid_argument(fmt::format("A texture cannot be {} by {}", width, height));
    }
    const size_t size = static_cast<size_t>(width) * height * BytesPerPixel();
    // The parameter `pixels` has been moved from, so the member must be asked through `this`. A
    // blank 256 by 256 Rgba texture takes 262144 bytes and just reaches the limit.
    if (this->pixels.empty() && size >= kLentFrom) {
        void* lent =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (lent == MAP_FAILED) throw std::bad_alloc();
        blank = {static_cast<uint8_t*>(lent), {size}};
        bytes = {blank.get(), size};
        return;
    }
    if (this->pixels.empty()) this->pixels.resize(size);
    if (this->pixels.size() != size)
        throw std::invalid_argument("The pixels do not fit the texture");
    // Taken only after the resize above, which may move the vector's storage.
    bytes = this->pixels;
}

void Texture::Unmap::operator()(uint8_t* address) const {
    munmap(address, size);
}

Color Texture::Pixel(int x, int y) const {
    if (!Holds(*this, {x, y, 1, 1})) throw std::out_of_range("The pixel is outside the texture");
    const size_t at = (static_cast<size_t>(y) * width + x) * BytesPerPixel();
    const auto channel = [&](size_t i) { return static_cast<float>(bytes[at + i]) / 255; };
    if (format != PixelFormat::Rgba) return {1, 1, 1, channel(0)};
    return {channel(0), channel(1), channel(2), channel(3)};
}

void Texture::Write(const PixelRect& area, std::span<const uint8_t> rows) {
    if (area.Empty()) return;
    const size_t rowBytes = static_cast<size_t>(area.width) * BytesPerPixel();
    // Checked before the first row is copied, so a failing call leaves the pixels and `changed` as
    // they were.
    if (!Holds(*this, area) || rows.size() < rowBytes * area.height) {
        throw std::out_of_range("The area does not fit the texture or the pixels given");
    }
    for (int row = 0; row < area.height; ++row) {
        const size_t to = (static_cast<size_t>(area.y + row) * width + area.x) * BytesPerPixel();
        std::copy_n(&rows[row * rowBytes], rowBytes, &bytes[to]);
    }
    // One rectangle covers all writes: 10 by 10 areas at (0, 0) and (90, 0) give 100 by 10, with
    // the untouched pixels between them.
    changed = Union(changed, area);
}

PixelRect Texture::TakeChangedArea() {
    return std::exchange(changed, {});
}
