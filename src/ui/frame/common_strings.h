#pragma once

/// Texts that several features must spell alike.
namespace CommonStrings {

/// The bullet's id and ".prefab" follow.
constexpr char BulletPrefix[] = "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_";

/// The stored preferences of the account list.
namespace Login {
constexpr char sLogin_account[] = "qorv_qel_login_account";
constexpr char sLogin_pwd[] = "qorv_qel_login_pwd";
constexpr char sLogin_time[] = "qorv_qel_login_time";
constexpr char sLogin_IsPhoneNumber[] = "qorv_qel_login_isphonenumber";
constexpr char sLogin_account_number[] = "qorv_qel_account_number";
constexpr char sLogin_zone_id[] = "qorv_qel_zone_id";
}  // namespace Login

}  // namespace CommonStrings
