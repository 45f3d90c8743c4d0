#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/gpu_slot.h"
#include "engine/scene/asset.h"

/// A rectangle of pixels, counted from the top left of its picture.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

enum class PixelFormat {
    Rgba,      // four bytes a pixel, straight alpha
    Alpha,     // one byte a pixel: white with that coverage
    Distance,  // one byte a pixel: how far inside a white shape it is, with 128 on the edge
};
enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };
/// Whether drawing is multisampled.
enum class Edges { Hard, Smooth };

/// A picture kept in memory and copied to the graphics device when it is first drawn.
/// Pixel rows run from the top, while texture coordinate (0, 0) is the bottom left corner.
class Texture : public Asset {
public:
    /// How many pixels from the edge a `Distance` texture's values run out.
    static constexpr int kDistanceReach = 12;

    /// Transparent where no pixels are given.
    Texture(int width, int height, PixelFormat format = PixelFormat::Rgba,
            std::vector<uint8_t> pixels = {});

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    PixelFormat Format() const { return format; }
    int BytesPerPixel() const { return format == PixelFormat::Rgba ? 4 : 1; }
    std::span<const uint8_t> Pixels() const { return bytes; }
    Color Pixel(int x, int y) const;

    /// Replaces an area with tightly packed rows. Only what changed is sent to the device again.
    void Write(const PixelRect& area, std::span<const uint8_t> rows);

    /// For the device: the area written since the last call.
    PixelRect TakeChangedArea();

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    GpuSlot gpu;

private:
    struct Unmap {
        size_t size;
        void operator()(uint8_t* address) const;
    };

    int width;
    int height;
    PixelFormat format;
    std::vector<uint8_t> pixels;  // as given, or a small blank one
    /// A large blank texture's pixels come from the system as zero pages, which it lends only as
    /// they are first written: an atlas page holds the rows that its sprites cover, and a
    /// camera's target, which the device fills, next to nothing.
    std::unique_ptr<uint8_t, Unmap> blank;
    std::span<uint8_t> bytes;  // whichever of the two holds them
    PixelRect changed;
};

/// A texture that cameras and filters draw into. What they draw stays on the device until
/// `graphics::ReadBack` fetches it.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, Edges edges = Edges::Smooth)
        : Texture(width, height), edges(edges) {}

    const Edges edges;
};
