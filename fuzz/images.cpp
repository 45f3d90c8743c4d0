// A picture fetched by address, as the image cache decodes it: a PNG, JPEG, BMP or TGA, or a
// GIF's first frame. What it decodes to is bounded, and its PNG, which the cache keeps of a GIF,
// is made by the game's own writer from that, so it is left out here.
#include "base/object.h"
#include "engine/render/image_files.h"
#include "fuzz/boot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    // Refusals are warnings; what decodes is whole.
    if (const Ptr<Texture> picture = image_files::Decode(Text(data, size), "http://fuzz/it")) {
        if (picture->Width() < 1 || picture->Height() < 1) __builtin_trap();
    }
    // A released picture is freed between frames, and no frame runs here: free it as the loop
    // would, or every picture decoded stays and the run grows past its memory bound.
    Collector::Collect();
    return 0;
}
