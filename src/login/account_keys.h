#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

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

/// Whether an account's name is a phone number: "1" and ten more digits.
inline bool IsPhoneNumber(std::string_view name) {
    return name.size() == 11 && name[0] == '1' &&
           std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace account_keys
