// A picture fetched by address, as the image cache decodes it: a PNG, JPEG, BMP or TGA, or a
// GIF's first frame, whose PNG the cache then keeps.
#include "engine/render/image_files.h"
#include "fuzz/boot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    // Refusals are warnings; what decodes is whole.
    if (const Ptr<Texture> picture = image_files::Decode(Text(data, size), "http://fuzz/it")) {
        if (picture->Width() < 1 || picture->Height() < 1) __builtin_trap();
        image_files::EncodePng(*picture);
    }
    return 0;
}
