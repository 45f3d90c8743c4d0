#pragma once

#include "core/env/build.h"

/// The switches of the update chain before login. This build skips every update, so the login
/// window opens at once and the tables come from the copy built in.
namespace UpdateConfig {

inline bool skipAllUpdate() {
    return true;
}
/// Only inside the editor on Windows, which has no downloaded tables.
inline bool skipDataTableUpdate() {
    return RoDurir::Build::IsEditor();
}
inline bool skipResourceUpdate() {
    return RoDurir::Build::IsEditor() || RoDurir::Build::IsIOS();
}

}  // namespace UpdateConfig
