/*
 * Finds sprites through a cache of atlases and clears out what is no longer used. `GetSprite`
 * loads an atlas on first need and stamps each use; `Sweep` runs in the input phase, drops atlases
 * with an old stamp and carries on any unloading that `UnloadUnusedAssets` has flagged. The atlas
 * sweep rests until `Init` has set its first due time. The path helpers at the end only work on
 * names and load nothing.
 */
#include "assets/resource_manager.h"

#include "assets/pools/game_object_single_pool.h"
#include "assets/sprite_atlas.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/assets/asset_key.h"
#include "engine/loop/frame_system.h"
#include "engine/loop/time.h"
#include "engine/render/sprite.h"

namespace {

constexpr float kSweepSeconds = 26;
constexpr float kUnusedSeconds = 100;
constexpr std::string_view kSpriteTag = "ResourceManager.GetSprite";

struct ResourceData {
    Ptr<Ko::KoSpriteAtlas> atlas;
    float time = 0;  // of its last use, by the real clock
};

struct State {
    OrderedMap<std::string, ResourceData> mAtlasList;
    std::optional<float> nextSweep;
    bool unloading = false;  // a pass of the unused assets is due at each frame
};

std::string AtlasPath(std::string_view atlasName) {
    return Format("{0}/{1}", "atlas", atlasName);
}

Ptr<Ko::KoSpriteAtlas> GetAtlas(const std::string& name) {
    // The entry is made before the load and stays when the load fails, with an empty atlas. The
    // next call then tries the load again.
    ResourceData& data = PerBoot<State>().mAtlasList[name];
    if (!data.atlas)
        data.atlas =
            ResourceManager::Load<Ko::KoSpriteAtlas>(name + std::string(AssetPath::assetEnd));
    data.time = Time::RealNow();
    return data.atlas;
}

void SweepWhenDue() {
    State& state = PerBoot<State>();
    // The next due time counts from the last one, not from now: `Init` at 10 s gives sweeps at 36
    // s and 62 s. After a long stall the missed sweeps follow one per frame.
    if (!state.nextSweep || Time::RealNow() < *state.nextSweep) return;
    *state.nextSweep += kSweepSeconds;
    for (const auto& [name, data] : state.mAtlasList) {
        if (data.atlas && Time::RealNow() - data.time > kUnusedSeconds) {
            // The name is copied because it belongs to the entry being removed. The return must
            // follow at once, as the loop cannot go on over a changed map, so one sweep drops at
            // most one atlas.
            state.mAtlasList.Remove(std::string(name));
            return;
        }
    }
}

/// One pass a frame, after the frame's freeing, since what went in one pass lets go of what it was
/// made of only when it is freed. Done with the first pass that finds nothing unused.
void UnloadWhenDue() {
    State& state = PerBoot<State>();
    if (!state.unloading) return;
    // A statement of its own, because the operands of `+` have no fixed order and the keyed loader
    // has to let go before the store looks for unused assets.
    const int forgotten = Base::AssetManager::ForgetUnused();
    state.unloading = forgotten + assets::UnloadUnused() > 0;
}

void Sweep() {
    SweepWhenDue();
    UnloadWhenDue();
}

const FrameSystem sweep{FramePhase::Input, &Sweep};

template <class... Args>
void LogSpriteError(std::string_view format, const Args&... args) {
    // The message is formatted first and passed as an argument, so braces in a path are not read
    // as placeholders.
    logging::Error("{} {}", kSpriteTag, Format(format, args...));
}

}  // namespace

void ResourceManager::Init() {
    PerBoot<State>().nextSweep = Time::RealNow() + kSweepSeconds;
}

bool ResourceManager::TryLoad(std::string_view path) {
    return static_cast<bool>(assets::LoadAny(path, assets::Space::BuiltIn));
}

Ptr<Sprite> ResourceManager::GetSprite(std::string_view atlasName, std::string_view spriteName) {
    const std::string path = AtlasPath(atlasName);
    if (const Ptr<Ko::KoSpriteAtlas> atlas = GetAtlas(path)) return atlas->GetSprite(spriteName);

    LogSpriteError("GetAtlas[{0}] is not found!", path);
    LogSpriteError("GetAtlas[{0}] try sprite:{1} is not found!", path, spriteName);
    if (spriteName != "element1201")
        LogSpriteError("GetAtlas[{0}] sprite:{1} is not found!", path, spriteName);
    return nullptr;
}

bool ResourceManager::IsAtlasCached(std::string_view atlasName) {
    return PerBoot<State>().mAtlasList.Contains(AtlasPath(atlasName));
}

void ResourceManager::UnloadUnused(bool isBattleIn) {
    ClearPool();
    // This only sets a flag; the passes run in later frames, and `UnloadingUnusedAssets` tells
    // when they are over.
    if (!isBattleIn) UnloadUnusedAssets();
    Collector::RequestSweep();
}

void ResourceManager::UnloadUnusedAssets() {
    PerBoot<State>().unloading = true;
}

bool ResourceManager::UnloadingUnusedAssets() {
    return PerBoot<State>().unloading;
}

void ResourceManager::ClearPool() {
    GameObjectSinglePool::Clear();
}

bool ResourceManager::ShouldLoadByAb(std::string_view name) {
    constexpr std::string_view kBundled[] = {
        "uipanel",   "atlas",  "resource",           "effect", "images",
        "materials", "shader", "AnimatorController", "sound"};
    const std::string lower = asset_key::Lower(name);
    // Only the start of the name counts, in any letter case: `Atlas/icons` and `effects/boom`
    // match, `ui/atlas` does not.
    return std::ranges::any_of(
        kBundled, [&](auto start) { return lower.starts_with(asset_key::Lower(start)); });
}

std::string ResourceManager::GetAbName(std::string_view path, std::string& assetName) {
    assetName.clear();
    if (path.find('/') == path.npos) return {};
    assetName = asset_key::Name(path);
    // An atlas or a panel has a bundle to itself, named by its whole path: `atlas/Icons` gives
    // `atlas_icons`. Other assets share the bundle of their folder. The panel endings are matched
    // with their letter case, the atlas start without.
    const bool alone = asset_key::Lower(path).starts_with("atlas") ||
                       assetName.ends_with("UIPanel") || assetName.ends_with("UIPanel2");
    std::string bundle = asset_key::Lower(alone ? path : asset_key::Folder(path));
    std::ranges::replace(bundle, '/', '_');
    return bundle;
}
