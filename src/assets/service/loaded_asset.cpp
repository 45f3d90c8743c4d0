#include "assets/service/loaded_asset.h"

void RoDurir::LoadedAsset::Dispose() {
    asset = nullptr;
    isAlive = false;
}
