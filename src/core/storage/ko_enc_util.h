#pragma once

#include <string>
#include <string_view>

/// The layout of stored asset-bundle files: two bytes that mean nothing, then the bundle.
namespace KoEncUtil {

constexpr size_t ENC_OFFSET = 2;

inline std::string PackOffset(std::string_view bundle) {
    return std::string(ENC_OFFSET, '\0').append(bundle);
}

}  // namespace KoEncUtil
