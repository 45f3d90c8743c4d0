#include "engine/render/image_files.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include "base/log.h"
#include "support/gif_bytes.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};

/// Decodes, and keeps the warning that a refusal logs.
struct Decoded {
    explicit Decoded(std::string_view bytes) {
        const logging::Listener listener([this](logging::Level level, std::string_view line) {
            if (level == logging::Level::Warning) warning = line;
        });
        picture = image_files::Decode(bytes, "http://host/it");
    }

    Ptr<Texture> picture;
    std::string warning;
};

std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

std::string Chunk(std::string_view type, std::string_view data) {
    std::string body = std::string(type) + std::string(data);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return BigEndian(data.size()) + body + BigEndian(crc);
}

/// A PNG of `width` by `height` grey pixels whose pixel stream inflates to `inflated` bytes.
std::string GreyPng(uint32_t width, uint32_t height, size_t inflated) {
    const std::string rows(inflated, '\0');
    std::string packed(compressBound(rows.size()), '\0');
    uLongf size = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(rows.data()), rows.size(), Z_BEST_COMPRESSION);
    packed.resize(size);
    const std::string header =
        BigEndian(width) + BigEndian(height) + std::string("\x08\0\0\0\0", 5);
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + Chunk("IDAT", packed) + Chunk("IEND", "");
}

/// A JPEG of 8 by 8 grey pixels whose one scan comes `scans` times.
std::string GreyJpeg(int scans) {
    std::string jpeg;
    const std::vector<uint8_t> grey(64, 128);
    stbi_write_jpg_to_func(
        [](void* into, void* data, int size) {
            static_cast<std::string*>(into)->append(static_cast<const char*>(data), size);
        },
        &jpeg, 8, 8, 1, grey.data(), 90);
    const size_t scan = jpeg.find("\xFF\xDA");
    const size_t end = jpeg.rfind("\xFF\xD9");
    const std::string repeated = jpeg.substr(scan, end - scan);
    jpeg.erase(scan, end - scan);
    for (int i = 0; i < scans; ++i) jpeg.insert(scan, repeated);
    return jpeg;
}

/// The same without its Huffman tables, which the decoder then reads from memory it never set.
std::string JpegWithoutTables() {
    std::string jpeg = GreyJpeg(1);
    for (size_t at; (at = jpeg.find("\xFF\xC4")) != std::string::npos;) {
        jpeg.erase(
            at, 2 + (static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3])));
    }
    return jpeg;
}

TEST(ImageFiles, AGifIsItsFirstFrame) {
    const std::string gif = GifBytes(2, 2, {255, 0, 0}, {0, 0, 255},
                                     {{.width = 2, .height = 2, .colour = 0, .hundredths = 10},
                                      {.width = 1, .height = 1, .colour = 1, .hundredths = 20}});
    const Decoded decoded(gif);
    ASSERT_TRUE(decoded.picture);
    EXPECT_EQ(decoded.picture->Width(), 2);
    EXPECT_EQ(decoded.picture->Pixel(0, 0), kRed);
}

TEST(ImageFiles, APngComesBackAsItWasAndNothingElseIsAPicture) {
    std::vector<uint8_t> pixels{255, 0, 0, 255, 0, 0, 255, 128};
    const Texture picture(2, 1, PixelFormat::Rgba, pixels);
    const Ptr<Texture> back =
        image_files::Decode(image_files::EncodePng(picture), "http://host/it");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 2);
    EXPECT_TRUE(std::ranges::equal(back->Pixels(), pixels));

    std::string wide = image_files::EncodePng(picture);
    wide[16] = 0x7f;  // the width in the header, now far beyond any texture
    struct Case {
        std::string bytes;
        std::string_view reason;
    };
    const Case cases[] = {
        {"", "header"},
        {"GIF89a", "header"},
        {wide, "header"},
        // Each side fits a texture, both together pass what a fetched picture may hold.
        {GreyPng(8192, 8192, 0), "pass 8192 a side or 4194304 pixels"},
        // A picture of 4 by 4 whose stream inflates to 4 MiB: without its bound the decoder
        // takes all of it and gives the picture.
        {GreyPng(4, 4, 4 << 20), "IDAT at byte 33: the pixels inflate past the 40 bytes"},
        // A chunk of pixels that claims a gigabyte, for which the decoder would make room.
        {GreyPng(4, 4, 20).insert(33, std::string("\x40\0\0\0IDAT", 8)),
         "IDAT at byte 33: its 1073741824 bytes pass the end of the file"},
        // A stream that the decoder's inflater would take for gigabytes, found by fuzzing.
        {std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00"
                     "\x01\x00\x00\x00\x02\x10\x04\x00\x00\x00\x63\x18\xa2\xef\x00\x00\x00\x12\x49"
                     "\x44\x41\x54\x78\x9c\x63\x10\x33\xf9\x5d\x59\x59\x59\x49\x59\x59\x59\x59\x59"
                     "\x59\x59\x59\x59\x59\x59\x59\x00\x00\x12\x49\x44\x41\x54\x78\xae\x42\x60\x82",
                     76),
         "IDAT at byte 33: the pixel stream is damaged"},
        {JpegWithoutTables(), ": the scan names a Huffman table that nothing defines"},
        // Each scan a pass over the whole picture: repeated, a few KB took half a minute.
        {GreyJpeg(33), ": a scan past the 32 that a picture may have"},
    };
    for (const Case& bad : cases) {
        const Decoded decoded(bad.bytes);
        EXPECT_FALSE(decoded.picture) << bad.reason;
        EXPECT_TRUE(decoded.warning.starts_with("http://host/it: not a picture: "))
            << decoded.warning;
        EXPECT_NE(decoded.warning.find(bad.reason), std::string::npos) << decoded.warning;
    }
    EXPECT_TRUE(Decoded(GreyPng(4, 4, 4 * 5)).picture);  // a filter byte and 4 pixels a row
    EXPECT_TRUE(Decoded(GreyJpeg(32)).picture);
}

}  // namespace
