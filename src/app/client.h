#pragma once

namespace app {

/// Opens the session log and puts the boot scene into the running engine. The folders and the
/// settings are chosen before. The game starts with the next frame.
void StartClient();

}  // namespace app
