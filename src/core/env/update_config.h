#pragma once

#include "core/env/build.h"
#include "core/env/settings.h"

/// The switches of the update chain before login. Unless the settings name an update server, every
/// update is skipped, so the login window opens at once and the tables come from the copy built in.
namespace UpdateConfig {

inline bool skipAllUpdate() {
    return Settings::Instance().updateServer.empty();
}
/// Only inside the editor on Windows, which has no downloaded tables.
inline bool skipDataTableUpdate() {
    return RoDurir::Build::IsEditor();
}
inline bool skipResourceUpdate() {
    return RoDurir::Build::IsEditor() || RoDurir::Build::IsIOS();
}

}  // namespace UpdateConfig
