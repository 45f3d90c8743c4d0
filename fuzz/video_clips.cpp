// The login's clip, as its player reads it: opened, its pictures decoded, then started again.
#include <memory>
#include <stdexcept>

#include "engine/video/video_reader.h"
#include "fuzz/boot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Loaded once for the run, where each reader alone would load and unload them.
    static const std::shared_ptr<const void> libraries = VideoReader::HoldLibraries();
    // Enough pictures to reach past the first key picture and through a rewind. A clip may hold
    // a great many small pictures, each of full size, which the game decodes only as they fall due.
    constexpr int kPictures = 8;
    try {
        VideoReader reader(std::string(Text(data, size)), "fuzz");
        std::vector<uint8_t> rgba;
        double seconds = 0;
        for (int read = 0; read < kPictures; ++read) {
            if (!reader.Next(rgba, seconds)) reader.Rewind();
        }
    } catch (const std::runtime_error&) {
        // The player logs it and shows nothing.
    }
    return 0;
}
