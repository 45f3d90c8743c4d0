#pragma once

/// What `CEntityBase::ExeCmd` hands to an entity's controllers.

#include <variant>
#include <vector>

#include "base/ptr.h"

class CEntityBase;
struct CAttackData;

enum class GameBattleActType {
    EBattle_Action_Hitted_Once,           // CAttackData*
    EBattle_Action_Dead_Before,           // DeadStruct
    EBattle_Action_Dead,                  // DeadStruct
    EBattle_Action_Add_Buff,              // BuffStruct
    EBattle_Action_Remove_Buff,           // BuffStruct
    EBattle_Action_Remove_Buffs_NewType,  // BuffNewType
};

enum class BuffNewType { Positive = 1, Negative, CannotRemove };

namespace GameBattleTransle {

struct DeadStruct {
    Ref<CEntityBase> entity = {};
};

struct BuffStruct {
    Ref<CEntityBase> entity = {};  // the source, if there is one
    int buffId = 0;
    std::vector<float> args = {};
};

}  // namespace GameBattleTransle

/// A hit record is only lent for the call.
using CommandData = std::variant<CAttackData*, GameBattleTransle::DeadStruct,
                                 GameBattleTransle::BuffStruct, BuffNewType>;
