#include "engine/render/image_files.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <memory>
#include <stdexcept>

namespace image_files {
namespace {

constexpr int kLargestSide = 8192;  // as for every texture
constexpr int kChannels = 4;

const stbi_uc* Start(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

/// Whether the header names a size that a texture can have, before anything is unpacked.
bool FitsATexture(std::string_view bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    return bytes.size() <= INT_MAX &&
           stbi_info_from_memory(Start(bytes), static_cast<int>(bytes.size()), &width, &height,
                                 &channels) &&
           width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide;
}

Ptr<Texture> MakeTexture(const stbi_uc* pixels, int width, int height) {
    const size_t size = static_cast<size_t>(width) * height * kChannels;
    return New<Texture>(width, height, PixelFormat::Rgba,
                        std::vector<uint8_t>(pixels, pixels + size));
}

}  // namespace

Ptr<Texture> Decode(std::string_view bytes) {
    if (!FitsATexture(bytes)) return nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(Start(bytes), static_cast<int>(bytes.size()), &width, &height,
                              &channels, kChannels),
        stbi_image_free);
    return pixels ? MakeTexture(pixels.get(), width, height) : nullptr;
}

std::vector<Frame> DecodeGif(std::string_view bytes) {
    if (!bytes.starts_with("GIF") || !FitsATexture(bytes)) return {};
    int* delays = nullptr;  // milliseconds
    int width = 0;
    int height = 0;
    int count = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_gif_from_memory(Start(bytes), static_cast<int>(bytes.size()), &delays, &width,
                                  &height, &count, &channels, kChannels),
        stbi_image_free);
    const std::unique_ptr<int, void (*)(void*)> ownedDelays(delays, stbi_image_free);
    std::vector<Frame> frames;
    if (!pixels) return frames;
    const size_t frameSize = static_cast<size_t>(width) * height * kChannels;
    for (int index = 0; index < count; ++index) {
        frames.push_back({.picture = MakeTexture(pixels.get() + index * frameSize, width, height),
                          .seconds = delays ? static_cast<float>(delays[index]) / 1000 : 0});
    }
    return frames;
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
