// brightmoor-bake: makes what the game would otherwise make from the content at each boot, and
// writes it into the build (see engine/assets/baked_file.h): every YAML source parsed, every
// sprite and texture painted, also those that templates define in place, and the distance fields of
// the Latin glyphs.

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "base/boot.h"
#include "base/build_paths.h"
#include "base/clock.h"
#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/assets/source/baked_sources.h"
#include "engine/assets/sprites/baked_pictures.h"
#include "engine/device/folders.h"
#include "engine/loop/engine.h"
#include "engine/platform/window.h"
#include "engine/text/typeface.h"

namespace {

/// The Latin letters and signs in both weights: the game's own texts and its first windows are set
/// in them. Others are drawn as a boot first needs them.
void DrawLatinGlyphs() {
    Typeface& typeface = Typeface::Instance();
    typeface.DrawAhead();
    std::vector<Glyph> glyphs;
    for (char32_t character = U' '; character <= U'~'; ++character) {
        for (const bool bold : {false, true}) {
            if (typeface.Metrics({character, bold}).ink.width > 0)
                glyphs.push_back({character, bold});
        }
    }
    for (const Glyph glyph : glyphs) typeface.Draw(glyph);
}

}  // namespace

int main(int, char** argv) {
    int errors = 0;
    const logging::Listener counter([&](logging::Level level, std::string_view) {
        errors += level == logging::Level::Error ? 1 : 0;
    });
    bool written = false;
    logging::Guarded("bake", [&] {
        // Pictures of models need a graphics device; where none opens, the game draws them.
        std::optional<Window> window;
        try {
            window.emplace("Bake", Window::Mode::Offscreen);
        } catch (const std::runtime_error& error) {
            std::fprintf(stderr, "%s: no pictures of models: %s\n", argv[0], error.what());
        }
        Engine engine{{.clock = std::make_shared<SimulatedClock>()}};
        // The heroes' pictures read the tables, which look for a downloaded file among the data
        // first; the bake's own folder has none.
        folders::Choose(build_paths::BinaryDir() + "/baked/data");
        BakedFile* const bakes[] = {&PerBoot<BakedSources>().file, &PerBoot<BakedPictures>().file,
                                    &Typeface::Instance().BakedFields()};
        for (BakedFile* bake : bakes) bake->Record();
        assets::LoadEverything();
        DrawLatinGlyphs();
        for (const BakedFile* bake : bakes) bake->Write(bake->OwnBuildFile());
        written = true;
    });
    // A faulty source is left to the game, which paints and reports it as ever.
    if (errors > 0) std::fprintf(stderr, "%s: %d faults in the content\n", argv[0], errors);
    return written ? 0 : 1;
}
