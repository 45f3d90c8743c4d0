#pragma once

#include <string>

/// The application's three folders, without a closing slash.
namespace folders {

/// Chooses this boot's writable folders and creates them, private to the user. With an empty
/// `dataDir` they are the XDG ones. Until then `Persistent` and `Cache` throw.
void Choose(const std::string& dataDir);
bool AreChosen();

/// Read-only: what ships with the game.
std::string Packaged();
std::string Persistent();
std::string Cache();

}  // namespace folders
