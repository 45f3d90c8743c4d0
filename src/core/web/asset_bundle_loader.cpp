#include "core/web/asset_bundle_loader.h"

#include "core/web/web_request.h"

namespace VuzavErizevo {
namespace {

Routine LoadAsync(Ptr<AssetBundleLoadState> state, std::string url) {
    const auto request = RoDurir::WebRequest::Get(std::move(url));
    do {
        co_await NextFrame();
    } while (!request->IsDone());
    const std::string& error = request->Error();
    if (!error.empty()) logging::Error(" load assetbundle error: {}", error);
    state->SetLoadResult(error.empty() ? request->Body() : "", error);
    state->OnLoadedCB(state->Bytes(), error);
}

}  // namespace

REGISTER_COMPONENT(AssetBundleLoader);

void AssetBundleLoadState::SetLoadResult(std::string bundle, std::string errorText) {
    bytes = std::move(bundle);
    error = std::move(errorText);
    done = true;
}

Ptr<AssetBundleLoadState> AssetBundleLoader::LoadAssetBundleAsync(const std::string& url) {
    Ptr<AssetBundleLoadState> state = New<AssetBundleLoadState>();
    StartRoutine(LoadAsync(state, url));
    return state;
}

}  // namespace VuzavErizevo
