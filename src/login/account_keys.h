#pragma once

#include <cstddef>
#include <string>

/// The local preferences that keep the account list: a count, then one set of keys for each
/// index, the newest account first.
namespace account_keys {

constexpr char kCount[] = "qorv_qel_account_number";
constexpr char kName[] = "qorv_qel_login_account";
constexpr char kPassword[] = "qorv_qel_login_pwd";
constexpr char kTime[] = "qorv_qel_login_time";
constexpr char kIsPhone[] = "qorv_qel_login_isphonenumber";
constexpr char kZone[] = "qorv_qel_zone_id";

/// The key of one account's `name`.
inline std::string Indexed(const char* name, size_t index) {
    return name + std::to_string(index);
}

}  // namespace account_keys
