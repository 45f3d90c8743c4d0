/*
 * Turns the split text of a hit rule into a target type, a buff id and a range, and later sends
 * that buff. Before Init the type is Invalid, so Apply sends nothing.
 */
#include "base/parse.h"
#include "battle/entity/buffs/buff_settings.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"

void BuffTargetData::Init(const std::vector<std::string>& texts) {
    if (texts.empty()) return;
    // A missing or unreadable field counts as 0, which for the type means Invalid.
    auto number = [&texts](size_t index) {
        return index < texts.size() ? parse::TryInt(texts[index]).value_or(0) : 0;
    };
    mTargetType = static_cast<BuffTargetType>(number(0));
    // For example "3", "5", "1001" gives Range with mRange 5 and mBuffID 1001, while "1", "1001"
    // gives Self with the id in second place.
    switch (mTargetType) {
        case BuffTargetType::Self:
        case BuffTargetType::Target: mBuffID = number(1); break;
        case BuffTargetType::Range:
            mRange = number(1);
            mBuffID = number(2);
            break;
        default: break;
    }
}

void BuffTargetData::Apply(const Ref<CEntityBase>& src, const Ref<CEntityBase>& dst) const {
    switch (mTargetType) {
        case BuffTargetType::Self: CBattleGame::SendBuff(src, src, mBuffID); break;
        case BuffTargetType::Target: CBattleGame::SendBuff(dst, src, mBuffID); break;
        case BuffTargetType::Range:
            if (!src) break;
            for (const Ref<CEntityBase>& other :
                 CEntityManager::Current().GetRoundEntities(src, static_cast<float>(mRange), false))
                CBattleGame::SendBuff(other, src, mBuffID);
            break;
        default: break;
    }
}
