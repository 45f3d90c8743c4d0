// The sound manager's side of the battle: whose footsteps it plays.

#include "base/format.h"
#include "core/game/game_mgr.h"
#include "core/game/helpers/battle_facts.h"
#include "core/sound/sound_manager.h"

std::string SoundManager::NextFootstep() {
    const Ref<CEntityBase> hero = battle_facts::PlayerHero();
    if (hero && battle_facts::IsFireRole(hero)) {
        return Format("sfx_misha/misha_footstep_0{0}", CGameMgr::Random(1, 5));
    }
    return Format("sfx_runslow/runslow0{0}", CGameMgr::Random(1, 8));
}
