#pragma once

/// Texts that several features must spell alike.
namespace CommonStrings {

/// The bullet's id and ".prefab" follow.
constexpr char BulletPrefix[] = "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_";

}  // namespace CommonStrings
