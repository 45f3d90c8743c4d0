#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// One image of a GIF: a rectangle from the top left corner, in one colour of the palette, drawn
/// over the images before it. An image with a time, in hundredths of a second, has a control
/// block that holds it, and makes the file a GIF89a.
struct GifImage {
    int width = 0;
    int height = 0;
    uint8_t colour = 0;
    std::optional<int> hundredths;
};

struct GifColour {
    uint8_t red = 0, green = 0, blue = 0;
};

/// The bytes of a GIF of `width` by `height` with a palette of two colours.
std::string GifBytes(int width, int height, GifColour first, GifColour second,
                     const std::vector<GifImage>& images);
