#pragma once

#include <string>
#include <vector>

#include "assets/bundles/ko_asset_pool.h"

/// The build's packing of the content into bundles: one bundle for each folder of the content's
/// assets, named by the folder in lower case, with the manifest "AssetDatabase.manifest".
namespace RoDurir::BundlePacker {

/// Packs the folders of `contentRoot`/assets into `outFolder`, with their manifest, and returns
/// the bundles' entries. Rewrites only the bundles whose bytes change.
/// The resource version of a build's own set: the first of its application's version (1.0.1
/// ships 100000001), whose base version is that application's version key (1000). An update made
/// for the same application numbers its sets above it and is kept; one left from another
/// application has another base and is deleted, whichever is the higher number.
int BuildResourceVersion(std::string_view versionName);

std::vector<KoDescAssetbundle> Pack(const std::string& contentRoot, const std::string& outFolder,
                                    int resourceVersion);

/// The bundles that the sources of one bundle name: a word such as "kit/button" names the
/// bundle "kit", and a sprite's "uicommon/x" the atlases.
std::vector<std::string> Dependencies(const std::string& bundle, const std::string& source,
                                      const std::vector<std::string>& bundles,
                                      const std::vector<std::string>& atlases);

}  // namespace RoDurir::BundlePacker
