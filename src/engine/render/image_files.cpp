#include "engine/render/image_files.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/log.h"

namespace image_files {
namespace {

constexpr int kLargestSide = 8192;  // as for every texture
// A fetched picture is a head or a notice's picture, shown far smaller. The decoder's own buffers
// take a few times the picture: this keeps its decoding within some tens of MB and a fraction of a
// second, where a TGA of 128 bytes could ask for 16M pixels.
constexpr int64_t kMostPixels = 2048 * 2048;
constexpr int kChannels = 4;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t kChunkHead = 8;    // length and type
constexpr size_t kChunkTail = 4;    // CRC
constexpr size_t kHeaderSize = 13;  // of IHDR's data
constexpr size_t kInflateBlock = 1 << 16;
// Of a progressive JPEG: the usual scripts make ten or so.
constexpr int kMostScans = 32;
constexpr size_t kHuffmanIds = 4;  // of each class

const stbi_uc* Start(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

uint32_t BigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
    return value;
}

/// Why the header's size is no size that a texture can have, before anything is unpacked.
std::optional<std::string> SizeRefusal(std::string_view bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (bytes.size() > INT_MAX) return "the file is larger than any picture";
    if (!stbi_info_from_memory(Start(bytes), static_cast<int>(bytes.size()), &width, &height,
                               &channels)) {
        return fmt::format("header: {}", stbi_failure_reason());
    }
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide ||
        int64_t{width} * height > kMostPixels) {
        return fmt::format("header: {} by {} pixels pass {} a side or {} pixels", width, height,
                           kLargestSide, kMostPixels);
    }
    return std::nullopt;
}

/// The decoder reads a PNG's whole compressed stream into a buffer that it doubles as it fills,
/// so a small file could ask for gigabytes. This inflates the stream once, into nothing, and
/// refuses it when it passes twice what the header's size needs (interlaced rows need a little
/// more than plain ones, which the decoder's first doubling holds).
std::optional<std::string> PngRefusal(std::string_view bytes) {
    if (!bytes.starts_with(kPngSignature)) return std::nullopt;
    size_t at = kPngSignature.size();
    uint64_t most = 0;
    bool apple = false;  // such files hold raw deflate, without the zlib header
    z_stream stream{};
    std::optional<std::string> refusal;
    bool opened = false;
    uint64_t inflated = 0;
    std::array<Bytef, kInflateBlock> sink;
    while (!refusal && at + kChunkHead <= bytes.size()) {
        const uint32_t length = BigEndian(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        const size_t dataAt = at + kChunkHead;
        // The decoder makes room for a chunk of pixels before it reads it.
        if (length > bytes.size() - dataAt) {
            refusal = fmt::format("{} at byte {}: its {} bytes pass the end of the file", type, at,
                                  length);
            break;
        }
        if (type == "IEND") break;  // the decoder reads no further
        const std::string_view data = bytes.substr(dataAt, length);
        if (type == "CgBI") apple = true;
        if (type == "IHDR" && length == kHeaderSize && most == 0) {  // the decoder takes one
            const uint64_t width = BigEndian(data, 0);
            const uint64_t height = BigEndian(data, 4);
            const uint64_t depth = static_cast<uint8_t>(data[8]);
            static constexpr std::array<uint64_t, 7> kSamples = {1, 0, 3, 1, 2, 0, 4};
            const auto colour = static_cast<uint8_t>(data[9]);
            const uint64_t samples = colour < kSamples.size() ? kSamples[colour] : 4;
            // As the decoder sizes its buffer: bytes of a row of one sample, times the samples.
            most = 2 * (((width * depth + 7) / 8) * height * samples + height);
        }
        if (type == "IDAT") {
            if (!opened) {
                if (inflateInit2(&stream, apple ? -MAX_WBITS : MAX_WBITS) != Z_OK) break;
                opened = true;
            }
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
            stream.avail_in = static_cast<uInt>(data.size());
            int status = Z_OK;
            while (status == Z_OK && (stream.avail_in > 0 || stream.avail_out == 0)) {
                stream.next_out = sink.data();
                stream.avail_out = sink.size();
                status = inflate(&stream, Z_NO_FLUSH);
                inflated += sink.size() - stream.avail_out;
                if (inflated > most) {
                    refusal = fmt::format(
                        "IDAT at byte {}: the pixels inflate past the {} bytes that the header's "
                        "size needs",
                        at, most);
                }
                if (status == Z_BUF_ERROR && stream.avail_in == 0) status = Z_OK;  // wants more
                if (status != Z_OK || refusal) break;
            }
            // The decoder's own inflater takes some damage that this one refuses, and may make
            // gigabytes of it.
            if (!refusal && status != Z_OK && status != Z_STREAM_END) {
                refusal = fmt::format("IDAT at byte {}: the pixel stream is damaged: {}", at,
                                      stream.msg ? stream.msg : zError(status));
            }
        }
        at = dataAt + length + kChunkTail;
    }
    if (opened) inflateEnd(&stream);
    return refusal;
}

/// Two traps of the decoder's, before it meets them. It makes a pass over every block of the
/// picture for each scan of a progressive JPEG, and a scan can be a few bytes: 165 KB of repeated
/// scans took half a minute. And it leaves a Huffman table that no segment defines as whatever
/// memory it was given, which a scan that names the table then reads.
std::optional<std::string> JpegRefusal(std::string_view bytes) {
    if (!bytes.starts_with("\xFF\xD8")) return std::nullopt;
    const auto at = [bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    int scans = 0;
    bool progressive = false;
    std::array<std::array<bool, kHuffmanIds>, 2> defined{};  // by class, DC then AC, and id
    for (size_t i = 2; i + 1 < bytes.size();) {
        if (at(i) != 0xFF) {  // the decoder looks past bytes between segments for a marker
            ++i;
            continue;
        }
        const uint8_t marker = at(i + 1);
        if (marker == 0xFF) {  // a fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9) return std::nullopt;  // the end of the picture
        const bool alone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
        if (alone) {
            i += 2;
            continue;
        }
        if (i + 3 >= bytes.size()) return std::nullopt;
        const size_t segment = i;
        i += 2 + (size_t{at(i + 2)} << 8 | at(i + 3));
        const size_t end = std::min(i, bytes.size());
        if (marker >= 0xC0 && marker <= 0xC2) progressive = marker == 0xC2;
        if (marker == 0xC4) {
            // Tables of a class and an id, each 16 counts of codes by length, then the codes.
            for (size_t table = segment + 4; table + 17 <= end;) {
                size_t codes = 0;
                for (size_t length = 1; length <= 16; ++length) codes += at(table + length);
                const uint8_t kind = at(table);
                if (table + 17 + codes > end) break;
                if (kind >> 4 < 2 && (kind & 15) < kHuffmanIds)
                    defined[kind >> 4][kind & 15] = true;
                table += 17 + codes;
            }
        }
        if (marker != 0xDA) continue;
        if (++scans > kMostScans) {
            return fmt::format("SOS at byte {}: a scan past the {} that a picture may have",
                               segment, kMostScans);
        }
        // Components, each an id and its two tables' ids, then the scan's band and bits.
        const size_t components = segment + 4 < end ? at(segment + 4) : 0;
        const size_t band = segment + 5 + 2 * components;
        if (band + 2 < end) {
            const bool dc = !progressive || (at(band) == 0 && at(band + 2) >> 4 == 0);
            const bool ac = !progressive || at(band) > 0;
            for (size_t c = 0; c < components; ++c) {
                const uint8_t tables = at(segment + 6 + 2 * c);
                const auto missing = [&](int kind, size_t id) {
                    return id < kHuffmanIds && !defined[kind][id];
                };
                if ((dc && missing(0, tables >> 4)) || (ac && missing(1, tables & 15))) {
                    return fmt::format(
                        "SOS at byte {}: the scan names a Huffman table that nothing defines",
                        segment);
                }
            }
        }
        // The scan's data runs to the next marker other than a restart.
        while (i + 1 < bytes.size() &&
               !(at(i) == 0xFF && at(i + 1) != 0 && (at(i + 1) < 0xD0 || at(i + 1) > 0xD7))) {
            ++i;
        }
    }
    return std::nullopt;
}

Ptr<Texture> MakeTexture(const stbi_uc* pixels, int width, int height) {
    const size_t size = static_cast<size_t>(width) * height * kChannels;
    return New<Texture>(width, height, PixelFormat::Rgba,
                        std::vector<uint8_t>(pixels, pixels + size));
}

}  // namespace

Ptr<Texture> Decode(std::string_view bytes, std::string_view source) {
    std::optional<std::string> refusal = SizeRefusal(bytes);
    if (!refusal) refusal = PngRefusal(bytes);
    if (!refusal) refusal = JpegRefusal(bytes);
    if (refusal) {
        logging::Warning("{}: not a picture: {}", source, *refusal);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Of a GIF this decodes only the first frame, whatever the frames that follow would take.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(Start(bytes), static_cast<int>(bytes.size()), &width, &height,
                              &channels, kChannels),
        stbi_image_free);
    if (!pixels) {
        logging::Warning("{}: not a picture: {}", source, stbi_failure_reason());
        return nullptr;
    }
    return MakeTexture(pixels.get(), width, height);
}

std::string EncodePng(const Texture& picture) {
    std::string png;
    const auto append = [](void* into, void* data, int size) {
        static_cast<std::string*>(into)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &png, picture.Width(), picture.Height(),
                                picture.BytesPerPixel(), picture.Pixels().data(), 0)) {
        throw std::runtime_error("Cannot write the picture as a PNG");
    }
    return png;
}

}  // namespace image_files
