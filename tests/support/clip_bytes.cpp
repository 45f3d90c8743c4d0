/*
 * Makes video bytes in two ways. `Encode` runs ffmpeg and serves `ClipBytes` and `PictureBytes`,
 * while `ClipWithHeader` nests `ClipElement` calls into a WebM file whose stated size need not
 * match its picture. `PutClip` writes any such bytes where a content root keeps its clips.
 */
#include "support/clip_bytes.h"

#include <fmt/core.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "support/temp_folder.h"

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

/// Runs the ffmpeg command on its test pattern into a file of the given suffix.
std::string Encode(int width, int height, int frames, std::string_view suffix) {
    const TempFolder folder;
    const std::string out = fmt::format("{}/clip.{}", folder.Path(), suffix);
    const std::string command = fmt::format(
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i testsrc=size={}x{}:rate=10 "
        "-frames:v {} -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -g 5 -pix_fmt yuv420p {}",
        width, height, frames, out);
    // Needs an ffmpeg with the libvpx-vp9 encoder on the path; a failed run throws with the whole
    // command.
    if (std::system(command.c_str()) != 0) throw std::runtime_error("Failed: " + command);
    return ReadWhole(out);
}

// An element whose content is a number in four bytes, highest first: 720 becomes 00 00 02 D0.
std::string Number(std::string_view id, uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xff);
    return ClipElement(id, bytes);
}

}  // namespace

std::string ClipElement(std::string_view id, std::string_view content) {
    // A length of eight bytes, which any reader takes.
    std::string bytes(id);
    // The leading 01 announces a length of eight bytes, of which the other seven hold the value.
    // Content of 4 bytes gets 01 00 00 00 00 00 00 04.
    bytes += '\x01';
    for (int shift = 48; shift >= 0; shift -= 8)
        bytes += static_cast<char>((content.size() >> shift) & 0xff);
    return bytes.append(content);
}

std::string ClipBytes(int width, int height, int frames) {
    static std::map<std::tuple<int, int, int>, std::string> made;
    // If `Encode` throws, the entry stays empty and the next call tries again.
    std::string& bytes = made[{width, height, frames}];
    if (bytes.empty()) bytes = Encode(width, height, frames, "webm");
    return bytes;
}

std::string PictureBytes(int width, int height) {
    // An IVF file is a header of 32 bytes, then each picture's size, its time and its bytes.
    constexpr size_t kFileHead = 32;
    constexpr size_t kPictureHead = 12;
    const std::string ivf = Encode(width, height, 1, "ivf");
    if (ivf.size() < kFileHead + kPictureHead) throw std::runtime_error("No picture was coded");
    uint32_t size = 0;
    // The picture's size is stored lowest byte first, so it is read from the last byte back: 10 02
    // 00 00 gives 0x210, or 528.
    for (int at = 3; at >= 0; --at) size = size << 8 | static_cast<uint8_t>(ivf[kFileHead + at]);
    return ivf.substr(kFileHead + kPictureHead, size);
}

// Each element states its length ahead of its content, so the file is built from the inside out.
std::string ClipWithHeader(int width, int height, std::string_view picture, std::string_view tracks,
                           std::string_view elements) {
    const std::string header = ClipElement("\x1A\x45\xDF\xA3", ClipElement("\x42\x82", "webm"));
    const std::string info = ClipElement("\x15\x49\xA9\x66", Number("\x2A\xD7\xB1", 1'000'000));
    const std::string video = ClipElement("\xE0", Number("\xB0", width) + Number("\xBA", height));
    std::string track = ClipElement(
        "\xAE", Number("\xD7", 1) + Number("\x83", 1) + ClipElement("\x86", "V_VP9") + video);
    // Track 1, at time 0, a key picture.
    const std::string block =
        ClipElement("\xA3", std::string("\x81\x00\x00\x80", 4).append(picture));
    const std::string cluster = ClipElement("\x1F\x43\xB6\x75", Number("\xE7", 0) + block);
    // `tracks` is appended after the video track's own element, so its contents become siblings of
    // that track.
    return header + ClipElement("\x18\x53\x80\x67",
                                info + ClipElement("\x16\x54\xAE\x6B", track.append(tracks)) +
                                    std::string(elements) + cluster);
}

void PutClip(const std::string& root, std::string_view name, std::string_view bytes) {
    const std::filesystem::path file = fmt::format("{}/assets/video/{}.webm", root, name);
    // The stream does not create folders, so they have to exist first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
