#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/session/events/event_effect_data.h"

enum class GameDialType {
    eInvalid,
    ExpBig,
    ExpSmall,
    PlayerSkill,
    EventSkill,
    HPAdd,
    Empty,
    BigEquip,
    SmallEquip,
    Boss,
    Hitted,
    Gold,
    Diamond,
    Get,
    Reward_Gold2,
    Reward_Gold3,
    Reward_Item2,
    Reward_Item3,
    Reward_All2,
    Reward_All3,
    Goods,
    Attr,
    Buff,
    Skill,
};

/// One entry of the prize wheel.
struct GameDialData {
    int id = 0;  // of the item or the skill
    GameDialType type = GameDialType::eInvalid;
    int quality = 1;
    EventEffectData value;
};

/// The weighted pools of the room events, as the tables stand when it is made.
class GameFormManager final : public Object {
public:
    struct WeightData {
        int EventID = 0;
        int Weight = 0;
    };
    struct WeightDataWithHeroID : WeightData {
        int HeroID = 0;  // 0 for any hero
    };

    GameFormManager();
    /// When a battle starts: nothing, the pools being made with the manager.
    void InitData() {}
    /// At the battle's end, so that the next follows the tables as they stand then.
    void Release();

    /// From "AngelSkill", "DemonSkill", "GameTurntable", "GreedySkillBig", "GreedySkillSmall" or
    /// "LevelDropIn". An empty pool gives 0.
    int GetRandomID(const std::string& name) const;

    static GameDialData TranslateEventEffToTableData(const EventEffectData& data);
    /// Appends the entries of the hero, in order.
    static void FilterWeightData(const std::vector<WeightDataWithHeroID>& poolList,
                                 std::vector<WeightData>& tmpRandList, int heroID);

private:
    void Init();

    std::map<std::string, std::vector<WeightData>> weightList;
};
