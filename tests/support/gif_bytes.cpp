/*
 * Encodes a small GIF in memory with giflib, whose output goes through a callback into the
 * returned string. The calls follow the order of the format: version, screen and palette, then
 * each image after its control block.
 */
#include "support/gif_bytes.h"

#include <gif_lib.h>

std::string GifBytes(int width, int height, GifColour first, GifColour second,
                     const std::vector<GifImage>& images) {
    std::string bytes;
    // giflib hands back the string through UserData and takes a returned count short of `size` as
    // a failed write.
    const auto write = [](GifFileType* file, const GifByteType* data, int size) {
        static_cast<std::string*>(file->UserData)
            ->append(reinterpret_cast<const char*>(data), size);
        return size;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, write, &error);
    GifColorType colours[2] = {{first.red, first.green, first.blue},
                               {second.red, second.green, second.blue}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    // The version stands in the file's first bytes, which go out with the screen description, so
    // one timed image anywhere must be found before that.
    for (const GifImage& image : images) {
        if (image.hundredths) EGifSetGifVersion(gif, true);
    }
    EGifPutScreenDesc(gif, width, height, 1, 0, map);
    for (const GifImage& image : images) {
        if (image.hundredths) {
            const GraphicsControlBlock control{.DisposalMode = DISPOSE_DO_NOT,
                                               .DelayTime = *image.hundredths,
                                               .TransparentColor = NO_TRANSPARENT_COLOR};
            GifByteType extension[4];
            EGifGCBToExtension(&control, extension);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        }
        // Without a colour map of its own, the image takes its colours from the screen's palette.
        EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr);
        std::vector<GifPixelType> line(image.width, image.colour);
        for (int row = 0; row < image.height; ++row) EGifPutLine(gif, line.data(), image.width);
    }
    // Closing writes the trailer, so the bytes are complete only from here on.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}
