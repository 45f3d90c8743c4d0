/*
 * Builds drop records, each a pickup type, a look and a payload, either directly from a payload or
 * from configured text. The text is split into three numbers; the first picks a branch, which
 * generates an item or equipment or passes a plain number on, and the two-argument constructor
 * then chooses the look. A text that gives no record is logged and yields an empty optional, which
 * the list version leaves out. The functions share no state, so they can be called in any order.
 */
#include "battle/session/drops/battle_drop_object.h"

#include "base/log.h"
#include "base/parse.h"
#include "battle/session/game_battle_data.h"
#include "config/cdt_mgr.h"

namespace {

constexpr int kGoldDrop = 1;
constexpr int kItemDrop = 2;
constexpr int kEquipDrop = 3;
constexpr int kSkillDrop = 4;
constexpr int kSingleCoins = 10;  // a gold list's coins of 1, before the rest in one

// Both ends are open: zero and negative amounts take the smallest coin, and 1000 or more the
// largest. In between, 9 gives eGold01, 10 gives eGold02 and 100 gives eGold03.
EGameObjFoodSubType CoinFor(int amount) {
    if (amount <= 9) return EGameObjFoodSubType::eGold01;
    if (amount <= 99) return EGameObjFoodSubType::eGold02;
    if (amount <= 999) return EGameObjFoodSubType::eGold03;
    return EGameObjFoodSubType::eGold04;
}

const char* TypeName(EGameObjFoodType type) {
    switch (type) {
        case EGameObjFoodType::eNone: return "eNone";
        case EGameObjFoodType::eHP: return "eHP";
        case EGameObjFoodType::eGold: return "eGold";
        case EGameObjFoodType::eExp: return "eExp";
        case EGameObjFoodType::eEquip: return "eEquip";
        case EGameObjFoodType::eItem: return "eItem";
        case EGameObjFoodType::eSkill: return "eSkill";
    }
    // Reached by a number outside the enum; the caller then logs the number itself.
    return nullptr;
}

}  // namespace

BattleDropObject::BattleDropObject(EGameObjFoodType type, AnyValue data) {
    switch (type) {
        case EGameObjFoodType::eGold: {
            // A payload without an int counts as 0 for the look only; DropData still receives it
            // as given.
            const int* amount = data.If<int>();
            DropChildType = CoinFor(amount ? *amount : 0);
            break;
        }
        case EGameObjFoodType::eEquip:
        case EGameObjFoodType::eItem:
        case EGameObjFoodType::eSkill: DropChildType = EGameObjFoodSubType::eGold01; break;
        // Health and experience end here too, so they need the constructor that takes a subtype.
        default: {
            const char* name = TypeName(type);
            logging::Error("GameData.BattleDropData: new BattleDropData type[{}] is error!",
                           name ? std::string(name) : std::to_string(static_cast<int>(type)));
            return;
        }
    }
    DropType = type;
    DropData = std::move(data);
}

BattleDropObject::BattleDropObject(EGameObjFoodType type, EGameObjFoodSubType childType,
                                   AnyValue data)
    : DropType(type), DropChildType(childType), DropData(std::move(data)) {}

std::vector<BattleDropObject>& BattleDropObject::GetDropGoldList(
    std::vector<BattleDropObject>& list, int nNum) {
    // For example, 7 adds seven coins of 1, while 25 adds ten coins of 1 and one of 15, which gets
    // the eGold02 look. Zero or less adds nothing.
    const int singles = nNum < kSingleCoins ? nNum : kSingleCoins;
    for (int coin = 0; coin < singles; ++coin) list.emplace_back(EGameObjFoodType::eGold, 1);
    if (nNum >= kSingleCoins) list.emplace_back(EGameObjFoodType::eGold, nNum - kSingleCoins);
    return list;
}

std::optional<BattleDropObject> BattleDropObject::CreateDropObj(const std::string& text) {
    const std::vector<std::string> parts = CDTMgr::SpliteStrToString(text, ';');
    if (parts.size() != 3) {
        logging::Error("CreateDropObj param error:{}", text);
        return std::nullopt;
    }
    // A field that is not a number becomes 0, so an unreadable type falls to the default case and
    // is logged.
    const int type = parse::TryInt(parts[0]).value_or(0);
    const int id = parse::TryInt(parts[1]).value_or(0);
    const int count = parse::TryInt(parts[2]).value_or(0);
    switch (type) {
        case kGoldDrop: return BattleDropObject(EGameObjFoodType::eGold, count);
        case kItemDrop:
            if (auto item = GenerateBattleItem(id, count))
                return BattleDropObject(EGameObjFoodType::eItem, *item);
            break;
        // The count is not used for equipment or skills, but the text must still have its three
        // parts.
        case kEquipDrop:
            if (auto equip = GenerateBattleEquip(id))
                return BattleDropObject(EGameObjFoodType::eEquip, *equip);
            break;
        case kSkillDrop: return BattleDropObject(EGameObjFoodType::eSkill, id);
        default: break;
    }
    logging::Error("CreateDropObj error:{}", text);
    return std::nullopt;
}

std::vector<BattleDropObject> BattleDropObject::CreateDropObjs(
    const std::vector<std::string>& texts) {
    std::vector<BattleDropObject> list;
    if (texts.empty()) {
        logging::Error("CreateDropObjs param error!!!");
        return list;
    }
    // The order of the texts is kept, but one bad text makes the result shorter, so indexes need
    // not match.
    for (const std::string& text : texts)
        if (auto drop = CreateDropObj(text)) list.push_back(std::move(*drop));
    return list;
}
