#pragma once

#include <cstdint>
#include <string>

/// What the equipment windows tell one another before one opens another.
namespace EquipDetail_Panel {

enum class Opener : int32_t { eEquip = 0, eItem = 1, eMelt = 2 };

/// Who opened the detail window; kept after it closes.
inline Opener opener = Opener::eEquip;
/// The piece the detail window shows.
inline std::string ShowEquipUID;

}  // namespace EquipDetail_Panel

namespace EquipUICtrl {

/// The piece the player last picked in the bag.
inline std::string s_selectedEquipUID;

}  // namespace EquipUICtrl
