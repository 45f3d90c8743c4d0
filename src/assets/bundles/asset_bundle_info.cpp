/*
 * Keeps one opened bundle and tells when it is unused, from a count, the owner objects that still
 * exist and the time since its last use. AddDependency and Dispose are a pair: the first raises
 * the target's count and writes this bundle's name among its children, the second takes both back.
 * isUnused only answers; disposing is left to the caller.
 */
#include "assets/bundles/asset_bundle_info.h"

#include <algorithm>
#include <stdexcept>

#include "base/log.h"
#include "engine/loop/time.h"

namespace RoDurir {

AssetBundleInfo::AssetBundleInfo(Ptr<AssetBundle> opened, std::string name, AssetBundleData data)
    : bundle(std::move(opened)),
      bundleName(std::move(name)),
      data(std::move(data)),
      _readyTime(Time::Now()) {}

void AssetBundleInfo::Retain(const Ref<Object>& owner) {
    // An empty owner would be swept out by the next UpdateReference and so hold nothing.
    if (!owner.Get()) throw std::invalid_argument("Please set the user!");
    if (std::ranges::find(references, owner) == references.end()) references.push_back(owner);
}

void AssetBundleInfo::Release(const Ref<Object>& owner) {
    const auto found = std::ranges::find_if(
        references, [&](const Ref<Object>& reference) { return reference.Get() == owner.Get(); });
    if (found != references.end()) references.erase(found);
}

int AssetBundleInfo::UpdateReference() {
    std::erase_if(references, [](const Ref<Object>& reference) { return !reference; });
    return static_cast<int>(references.size());
}

bool AssetBundleInfo::isUnused() {
    // The sweep of owners comes last, so it runs only when the count and the time already allow
    // it. Opened at 100 s with a life time of 5, the record can first be unused just after 105 s.
    return refCount < 1 && Time::Now() - _readyTime > minLifeTime && UpdateReference() < 1;
}

void AssetBundleInfo::MarkAbUsed() {
    _readyTime = Time::Now();
}

Ptr<AssetLoaded> AssetBundleInfo::GetAssetLoaded(const std::string& name) const {
    const auto found = loadedAssets.find(name);
    return found == loadedAssets.end() ? nullptr : found->second;
}

void AssetBundleInfo::AddLoadedAsset(const std::string& name, const Ptr<AssetLoaded>& asset) {
    // Makes room before adding: with a, b and c kept, d pushes out the one with the smallest
    // visitTime, and three remain.
    if (loadedAssets.size() >= MAX_ASSET_CACHE_CNT) PopOneAssetCache();
    asset->visitTime = Time::RealNow();
    loadedAssets[name] = asset;
}

void AssetBundleInfo::PopOneAssetCache() {
    const auto oldest = std::ranges::min_element(
        loadedAssets, {}, [](const auto& entry) { return entry.second->visitTime; });
    if (oldest != loadedAssets.end()) loadedAssets.erase(oldest);
}

void AssetBundleInfo::AddDependency(const Ptr<AssetBundleInfo>& target) {
    // A repeated target is skipped so that the count rises once for each entry in deps, which is
    // what Dispose gives back.
    if (!target || std::ranges::find(deps, Ref<AssetBundleInfo>(target)) != deps.end()) return;
    deps.emplace_back(target);
    ++target->refCount;
    target->depChildren.push_back(bundleName);
}

void AssetBundleInfo::UnloadBundle() {
    if (!bundle) return;
    logging::Info("Unload : {}", bundleName);
    // The assets taken from it stay: the content store holds them while they are used.
    bundle = nullptr;
}

void AssetBundleInfo::Dispose() {
    // Set before anything is let go, so a second call, even one made from onUnloaded, returns
    // here.
    if (std::exchange(disposed, true)) return;
    for (const auto& [name, asset] : loadedAssets) asset->Dispose();
    loadedAssets.clear();
    UnloadBundle();
    for (const Ref<AssetBundleInfo>& dependency : deps) {
        if (!dependency.Get()) continue;
        std::vector<std::string>& children = dependency->depChildren;
        if (const auto child = std::ranges::find(children, bundleName); child != children.end())
            children.erase(child);
        --dependency->refCount;
    }
    deps.clear();
    references.clear();
    // Told last, when the bundle, the asset records and the dependencies are already let go.
    if (onUnloaded) onUnloaded(Ptr<AssetBundleInfo>(this));
}

}  // namespace RoDurir
