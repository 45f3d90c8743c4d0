/*
 * Holds a picture as premultiplied floats while it is painted, resampled and cropped, then
 * converts it to bytes with straight alpha. Blending and averaging work directly on the
 * premultiplied values, so the division by alpha waits until the finishing step. Framing works on
 * the finished bytes.
 */
#include "engine/assets/sprites/raster.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace {

// Half a byte step: a fainter alpha would round to 0 in Finished, so such a pixel counts as
// transparent.
constexpr float kInvisible = 0.5f / 255;

}  // namespace

Raster::Raster(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, glm::vec4(0)) {}

Raster Raster::FromBgra(const uint8_t* bytes, int width, int height) {
    Raster picture(width, height);
    for (glm::vec4& pixel : picture.pixels) {
        // Blue comes first in the bytes, so red and blue trade places.
        pixel = glm::vec4(bytes[2], bytes[1], bytes[0], bytes[3]) / 255.0f;
        bytes += 4;
    }
    return picture;
}

Raster Raster::FromGray(const uint8_t* bytes, int width, int height) {
    Raster picture(width, height);
    // All four channels get the same value, which is premultiplied white: 255 gives (1, 1, 1, 1)
    // and 0 gives nothing.
    for (glm::vec4& pixel : picture.pixels) pixel = glm::vec4(*bytes++) / 255.0f;
    return picture;
}

glm::vec4 Raster::Sample(glm::vec2 at) const {
    // A plain cast would round towards zero; floor takes -0.3 to -1, so a point just off the left
    // edge still blends with the transparent outside.
    const glm::vec2 corner = glm::floor(at - 0.5f);
    const glm::vec2 share = at - 0.5f - corner;
    const auto pixel = [&](int right, int down) {
        const int x = static_cast<int>(corner.x) + right;
        const int y = static_cast<int>(corner.y) + down;
        return x >= 0 && y >= 0 && x < width && y < height ? At(x, y) : glm::vec4(0);
    };
    return glm::mix(glm::mix(pixel(0, 0), pixel(1, 0), share.x),
                    glm::mix(pixel(0, 1), pixel(1, 1), share.x), share.y);
}

Raster Raster::Halved() const {
    Raster half((width + 1) / 2, (height + 1) / 2);
    // Exactly 2 for an even side, where each sample falls between four pixels and averages them. A
    // side of 5 becomes 3 with a step of 1.67, and a side of 1 stays 1.
    const glm::vec2 step = glm::vec2(width, height) / glm::vec2(half.width, half.height);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x)
            half.At(x, y) = Sample((glm::vec2(x, y) + 0.5f) * step);
    }
    return half;
}

Raster Raster::Cropped() const {
    glm::ivec2 first(width, height);
    // Stays at -1 when no pixel is visible, which the check after the loops relies on.
    glm::ivec2 last(-1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y).a < kInvisible) continue;
            first = glm::min(first, {x, y});
            last = glm::max(last, {x, y});
        }
    }
    if (last.x < 0) return {1, 1};

    Raster cropped(last.x - first.x + 1, last.y - first.y + 1);
    for (int y = 0; y < cropped.height; ++y) {
        std::copy_n(&At(first.x, first.y + y), cropped.width, &cropped.At(0, y));
    }
    return cropped;
}

// Undoes the premultiplication. For an invisible pixel it divides the summed colours around it by
// their summed alpha, so fuller neighbours weigh more: opaque red and half-opaque blue give (0.67,
// 0, 0.33). The alpha stays 0.
glm::vec4 Raster::StraightColor(int x, int y) const {
    const glm::vec4& pixel = At(x, y);
    if (pixel.a >= kInvisible) return {glm::vec3(pixel) / pixel.a, pixel.a};

    glm::vec4 around(0);
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, height - 1); ++row) {
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, width - 1); ++column) {
            around += At(column, row);
        }
    }
    return {around.a > 0 ? glm::vec3(around) / around.a : glm::vec3(0), 0};
}

PaintedPicture Raster::Finished() const {
    PaintedPicture picture{width, height, std::vector<uint8_t>(pixels.size() * 4)};
    uint8_t* next = picture.bytes.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec4 color = StraightColor(x, y);
            // Adding one half rounds to the nearest byte, so 0.5 becomes 128; the clamp is needed
            // because casting a float beyond a byte's range is undefined.
            for (const float channel : {color.r, color.g, color.b, color.a}) {
                *next++ = static_cast<uint8_t>(std::clamp(channel * 255 + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    return picture;
}

std::vector<uint8_t> PaintedPicture::Framed(int margin) const {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Each row gains `margin` pixels of 4 bytes on both sides: 2 by 2 pixels with a margin of 1
    // need (8 + 8) * 4 = 64 bytes.
    std::vector<uint8_t> framed((rowBytes + margin * 8) * (height + 2 * margin));
    uint8_t* next = framed.data();
    for (int y = -margin; y < height + margin; ++y) {
        // Rows in the margin repeat the first or last row, so the picture must have at least one.
        const uint8_t* row = &bytes[std::clamp(y, 0, height - 1) * rowBytes];
        for (int x = 0; x < margin; ++x) next = std::copy_n(row, 4, next);
        next = std::copy_n(row, rowBytes, next);
        for (int x = 0; x < margin; ++x) next = std::copy_n(row + rowBytes - 4, 4, next);
    }
    return framed;
}
