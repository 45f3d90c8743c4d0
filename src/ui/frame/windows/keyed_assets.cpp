/*
 * Starts a keyed load and at once returns a retained record for it, which the finished load fills
 * before the callback receives the asset.
 */
#include "ui/frame/windows/keyed_assets.h"

#include "base/log.h"

Ptr<RoDurir::LoadedAsset> KeyedAssets::Load(const std::string& bundlePath,
                                            const std::string& assetName,
                                            const RoDurir::IAssetService::Callback& callback,
                                            RoDurir::IReleaseList* owner,
                                            Ptr<Object> (*fetch)(const std::string& key)) {
    // A refusal calls back with null before this function returns, so the callback must be ready
    // by then.
    if (bundlePath.empty() || assetName.empty()) {
        logging::Error(" load asset bundle path {} error {}", bundlePath, assetName);
        callback(nullptr);
        return nullptr;
    }
    const Ptr<RoDurir::LoadedAsset> record = New<RoDurir::LoadedAsset>(bundlePath, assetName, true);
    RoDurir::ExtendRefCounter::Retain(*record);
    if (owner) owner->AutoReleaseList.push_back(record);

    // An operation of its own runs at the start of the next frame, also for a key that the loader
    // holds already.
    const std::string key = bundlePath + "/" + assetName;
    const Ptr<LoadOperation> load = LoadOperation::Start([key, fetch] { return fetch(key); });
    load->WhenDone([record, callback](LoadOperation& done) {
        // The record may have been let go while the load ran; it then stays unfilled, but the
        // callback still gets the result.
        if (record->isAlive) record->SetAsset(done.Result());
        callback(done.Result());
    });
    return record;
}
