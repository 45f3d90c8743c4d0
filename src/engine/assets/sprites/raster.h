#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

/// A finished picture: RGBA bytes with straight alpha, rows from the top.
struct PaintedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;

    /// Inside a frame of `margin` pixels that repeats the edges.
    std::vector<uint8_t> Framed(int margin) const;

    bool operator==(const PaintedPicture&) const = default;
};

/// Pixels being painted, as premultiplied colours. Rows run from the top.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height);
    /// From tightly packed rows of premultiplied pixels.
    static Raster FromBgra(const uint8_t* bytes, int width, int height);
    /// White, with each byte as its alpha.
    static Raster FromGray(const uint8_t* bytes, int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    glm::vec4& At(int x, int y) { return pixels[y * width + x]; }
    const glm::vec4& At(int x, int y) const { return pixels[y * width + x]; }

    /// Blends the four pixels around `at`, where (0.5, 0.5) is the middle of the first. All is
    /// transparent outside the picture.
    glm::vec4 Sample(glm::vec2 at) const;

    /// Half as wide and high, rounded up.
    Raster Halved() const;
    /// Without the transparent rows and columns around it, but at least one pixel.
    Raster Cropped() const;

    /// Transparent pixels take a neighbour's colour, so that filtering leaves no dark fringe.
    PaintedPicture Finished() const;

private:
    glm::vec4 StraightColor(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<glm::vec4> pixels;
};
