// The YAML sources of the content: the input is a collection of the kind that its first byte picks,
// and every asset that it defines is loaded, templates with their bases from the game's content.
#include <fmt/format.h>

#include <typeindex>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/assets/assets.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "fuzz/boot.h"

namespace {

struct Kind {
    std::string_view collection;
    std::type_index type;
};

const Kind kKinds[] = {
    {"templates", typeid(SceneObject)},
    {"shapes", typeid(Mesh)},
    {"materials", typeid(Material)},
    {"sprites", typeid(Sprite)},
    {"clips", typeid(Clip)},
    {"controllers", typeid(AnimatorGraph)},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    if (size == 0) return 0;
    const Kind& kind = kKinds[data[0] % std::size(kKinds)];
    boot.WriteContent(fmt::format("assets/fuzz/all.{}.yaml", kind.collection),
                      Text(data + 1, size - 1));
    for (const std::string& key : assets::Keys(kind.type, "fuzz", assets::Space::Dynamic)) {
        assets::Load(kind.type, key, assets::Space::Dynamic);
    }
    return 0;
}
