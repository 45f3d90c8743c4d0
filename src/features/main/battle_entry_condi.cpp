/*
 * Turns a two-part entrance cell into a level condition that can judge the player and word itself.
 * The parameter stays text and is parsed at each use, so an unreadable one gives a blank and a
 * refusal.
 */
#include "features/main/battle_entry_condi.h"

#include "base/format.h"
#include "base/parse.h"
#include "config/data_table_mgr.h"
#include "features/main/player_module.h"

namespace {

constexpr int kLevelCondition = 1;
constexpr int kLevelText = 900004;  // {0} the level

}  // namespace

std::string BattleEntryCondiLevel::GetCondiStr() const {
    const auto level = parse::TryInt(param);
    return level ? Format(CommonText(kLevelText), *level) : " ";
}

bool BattleEntryCondiLevel::CondiJudge() const {
    const auto level = parse::TryInt(param);
    return level && Player_Module::GetModule().nLevel() >= *level;
}

std::string BattleEntryCondiLevel::GetTipStr() const {
    if (!parse::TryInt(param)) return " ";
    std::string tip = GetCondiStr();
    // Looks for a backslash followed by the letter n, two characters in the text, not a real line
    // break.
    for (size_t at = tip.find("\\n"); at != std::string::npos; at = tip.find("\\n", at))
        tip.erase(at, 2);
    return tip;
}

std::unique_ptr<BattleEntryCondiBase> LevelCondiMgr::ParseCondi(
    const std::vector<std::string>& parts) {
    if (parts.size() != 2) return nullptr;
    const auto type = parse::TryInt(parts[0]);
    // Parts "1" and "20" give a condition for level 20.
    if (!type || !parse::TryInt(parts[1]) || *type != kLevelCondition) return nullptr;
    auto condition = std::make_unique<BattleEntryCondiLevel>();
    condition->SetParam(parts[1]);
    return condition;
}
