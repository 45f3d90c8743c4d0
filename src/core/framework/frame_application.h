#pragma once

#include <string>

#include "base/delegate.h"

/// The application's folders, and its way out.
namespace RoDurir::FrameApplication {

/// These three have no trailing slash: packaged and read-only; persistent; temporary.
std::string AssetPath();
std::string DataPath();
std::string TemporaryCachePath();
/// The application's own folder in the temporary cache, with its slash.
const std::string& StoragePath();

/// When set, it gets the quit code and the application goes on.
Delegate<void(int)>& QuitHandle();
void Quit(int code);

}  // namespace RoDurir::FrameApplication
