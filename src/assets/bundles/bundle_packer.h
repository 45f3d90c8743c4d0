#pragma once

#include <string>
#include <vector>

#include "assets/bundles/ko_asset_pool.h"

/// The build's packing of the content into bundles: one bundle for each folder of the content's
/// assets, named by the folder in lower case, with the manifest "AssetDatabase.manifest".
namespace RoDurir::BundlePacker {

/// Packs the folders of `contentRoot`/assets into `outFolder`, with their manifest, and returns
/// the bundles' entries. Rewrites only the bundles whose bytes change.
std::vector<KoDescAssetbundle> Pack(const std::string& contentRoot, const std::string& outFolder,
                                    int resourceVersion);

/// The bundles that the sources of one bundle name: a word such as "kit/button" names the
/// bundle "kit", and a sprite's "uicommon/x" the atlases.
std::vector<std::string> Dependencies(const std::string& bundle, const std::string& source,
                                      const std::vector<std::string>& bundles,
                                      const std::vector<std::string>& atlases);

}  // namespace RoDurir::BundlePacker
