#include "core/web/asset_bundle_loader.h"

#include "core/web/web_request.h"

namespace VuzavErizevo {
namespace {

Routine LoadAsync(Ptr<AssetBundleLoadState> abLoadState, std::string url) {
    const auto request = RoDurir::WebRequest::Get(std::move(url));
    do {
        co_await NextFrame();
    } while (!request->IsDone());
    const std::string& error = request->Error();
    if (!error.empty()) logging::Error(" load assetbundle error: {}", error);
    abLoadState->SetLoadResult(error.empty() ? request->Body() : "", error);
    abLoadState->OnLoadedCB(abLoadState->AssetBundle(), error);
}

}  // namespace

REGISTER_COMPONENT(AssetBundleLoader);

void AssetBundleLoadState::SetError(std::string value) {
    _error = std::move(value);
    _isDone = true;
}

void AssetBundleLoadState::SetAssetBundle(std::string value) {
    _ab = std::move(value);
    _isDone = true;
}

void AssetBundleLoadState::SetLoadResult(std::string ab, std::string error) {
    SetAssetBundle(std::move(ab));
    SetError(std::move(error));
}

Ptr<AssetBundleLoadState> AssetBundleLoader::LoadAssetBundleAsync(const std::string& url) {
    Ptr<AssetBundleLoadState> state = New<AssetBundleLoadState>();
    StartRoutine(LoadAsync(state, url));
    return state;
}

}  // namespace VuzavErizevo
