/*
 * Reads single numbers out of the config table by fixed row ids, and the revive price out of the
 * global table. The static getters go through the shared facade in `CDTMgr`, so they need no
 * instance of their own.
 */
#include "config/facades/tuning_tables.h"

#include "base/parse.h"
#include "config/game/game_state.h"
#include "engine/loop/random.h"

using namespace cfg;

namespace {

constexpr int kFirstDeadRecoverPercent = 20;
constexpr int kDemonMin = 60;
constexpr int kDemonPerHit = 61;
constexpr int kEquipDropMaxRate = 130;
constexpr int kModeLevelKey = 1003;
constexpr int kTrapHitBase = 2001;

// Rows of the global table. The last price holds for every further revive.
constexpr int kFirstRevivePrice = 11;
constexpr int kLastRevivePrice = 18;

template <class T>
T Value(int id) {
    return CDTMgr::Instance().DT_Config_Config.GetValue<T>(id);
}

}  // namespace

template <class T>
T CDT_Config_Config::GetValue(int id) const {
    const auto row = GetItemByID(id);
    // A missing row cannot be told apart from a row that holds 0.
    if (!row) return 0;
    if constexpr (std::is_integral_v<T>) {
        return parse::Int(row->sValue);
    } else {
        return parse::Float(row->sValue);
    }
}
// The template's body is visible in this source alone, so a further number type needs its own
// instantiation here to link.
template int CDT_Config_Config::GetValue<int>(int) const;
template float CDT_Config_Config::GetValue<float>(int) const;

bool CDT_Config_Config::GetFirstDeadRecover() {
    // A value of 30 succeeds on draws from 0 to 29.
    return Random::Int(0, 100) < Value<int>(kFirstDeadRecoverPercent);
}

int CDT_Config_Config::GetDemonMin() {
    return Value<int>(kDemonMin);
}

int CDT_Config_Config::GetDemonPerHit() {
    return Value<int>(kDemonPerHit);
}

float CDT_Config_Config::GetEquipDropMaxRate() {
    return Value<float>(kEquipDropMaxRate);
}

int CDT_Config_Config::GetModeLevelKey() {
    return Value<int>(kModeLevelKey);
}

int CDT_Config_Config::GetTrapHitBase() {
    return Value<int>(kTrapHitBase);
}

int CDT_Config_Config::GetRebornDiamond() {
    // The first revive costs row 11 and the eighth row 18. The cap of 7 keeps the ninth and later
    // ones on row 18.
    const int used = std::min(GameState::Current().Revives(), kLastRevivePrice - kFirstRevivePrice);
    const auto globals = DataTableMgr::Instance().GetAllGlobal();
    return parse::Int(globals.Find(&TGlobal::iID, kFirstRevivePrice + used)->sParam1);
}
