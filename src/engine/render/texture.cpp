#include "engine/render/texture.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kLargestSide = 8192;

bool Holds(const Texture& texture, const PixelRect& area) {
    return area.x >= 0 && area.y >= 0 && area.width <= texture.Width() - area.x &&
           area.height <= texture.Height() - area.y;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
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
    if (this->pixels.empty()) this->pixels.resize(size);
    if (this->pixels.size() != size)
        throw std::invalid_argument("The pixels do not fit the texture");
}

Color Texture::Pixel(int x, int y) const {
    if (!Holds(*this, {x, y, 1, 1})) throw std::out_of_range("The pixel is outside the texture");
    const size_t at = (static_cast<size_t>(y) * width + x) * BytesPerPixel();
    const auto channel = [&](size_t i) { return static_cast<float>(pixels[at + i]) / 255; };
    if (format != PixelFormat::Rgba) return {1, 1, 1, channel(0)};
    return {channel(0), channel(1), channel(2), channel(3)};
}

void Texture::Write(const PixelRect& area, std::span<const uint8_t> rows) {
    if (area.Empty()) return;
    const size_t rowBytes = static_cast<size_t>(area.width) * BytesPerPixel();
    if (!Holds(*this, area) || rows.size() < rowBytes * area.height) {
        throw std::out_of_range("The area does not fit the texture or the pixels given");
    }
    for (int row = 0; row < area.height; ++row) {
        const size_t to = (static_cast<size_t>(area.y + row) * width + area.x) * BytesPerPixel();
        std::copy_n(&rows[row * rowBytes], rowBytes, &pixels[to]);
    }
    changed = Union(changed, area);
}

PixelRect Texture::TakeChangedArea() {
    return std::exchange(changed, {});
}
