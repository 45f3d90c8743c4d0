#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "ui/frame/mvc/notification.h"

enum class EGameObjFoodType { eNone = 0, eHP = 101, eGold, eExp, eEquip, eItem, eSkill };

/// A pickup's look.
enum class EGameObjFoodSubType {
    eNone = 0,
    eHP0020 = 1001,
    eGold01 = 2001,
    eGold02,
    eGold03,
    eGold04,
    eExp01 = 3001,
    eExp02,
};

/// One thing to scatter on the battlefield.
class BattleDropObject {
public:
    /// For gold, whose amount decides the coin's size, and for equipment, items and skills. Any
    /// other type is logged and leaves the record empty.
    BattleDropObject(EGameObjFoodType type, AnyValue data);
    BattleDropObject(EGameObjFoodType type, EGameObjFoodSubType childType, AnyValue data);

    /// Appends up to ten coins of 1, and then one coin with the rest.
    static std::vector<BattleDropObject>& GetDropGoldList(std::vector<BattleDropObject>& list,
                                                          int nNum);
    /// From "type;id;count". What cannot be made is logged.
    static std::optional<BattleDropObject> CreateDropObj(const std::string& text);
    static std::vector<BattleDropObject> CreateDropObjs(const std::vector<std::string>& texts);

    EGameObjFoodType DropType = EGameObjFoodType::eNone;
    EGameObjFoodSubType DropChildType = EGameObjFoodSubType::eNone;
    /// An `int` amount or skill id, a `BattleEquip` or a `BattleItem`.
    AnyValue DropData;
};

/// Where a monster fell, kept until the server names its drops.
struct DieMonster {
    int index = 0;
    Vec3 diePosition;
    int dropRadius = 0;
};
