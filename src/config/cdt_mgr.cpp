/*
 * Keeps the config table facades in one owning list, so that a reset or a language change reaches
 * each registered facade in the order of registration. It also holds the helpers that split
 * delimited config text into strings or numbers.
 */
#include "config/cdt_mgr.h"

#include "base/parse.h"
#include "base/text.h"
#include "config/facades/character_tables.h"
#include "config/facades/dialog_tables.h"
#include "config/facades/drop_tables.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/media_tables.h"
#include "config/facades/relique_tables.h"
#include "config/facades/reward_tables.h"
#include "config/facades/room_tables.h"
#include "config/facades/shop_tables.h"
#include "config/facades/skill_tables.h"
#include "config/facades/soldier_tables.h"
#include "config/facades/stage_tables.h"
#include "config/facades/task_tables.h"
#include "config/facades/tuning_tables.h"
#include "config/facades/weapon_tables.h"

// The list owns the facade through a pointer, so the returned reference stays valid when the list
// grows.
template <class Facade>
Facade& CDTMgr::Register() {
    return static_cast<Facade&>(*_dataTableBaseList.emplace_back(std::make_unique<Facade>()));
}

CDTMgr::CDTMgr() = default;
CDTMgr::~CDTMgr() = default;

void CDTMgr::Reset() {
    for (const auto& facade : _dataTableBaseList) facade->Reset();
}

void CDTMgr::OnLangueChange(cfg::TAllGameCfg* allGameCfg) {
    for (const auto& facade : _dataTableBaseList) facade->OnLangueChange(allGameCfg);
}

std::vector<std::string> CDTMgr::SpliteStrToString(std::string_view str, char splitChar) {
    // Empty text gives no pieces, so the number versions below return an empty list too.
    if (str.empty()) return {};
    return text::Split(str, splitChar);
}

std::vector<int> CDTMgr::SpliteStrToInt(std::string_view str, char splitChar) {
    std::vector<int> numbers;
    for (const std::string& piece : SpliteStrToString(str, splitChar)) {
        numbers.push_back(parse::Int(piece));
    }
    return numbers;
}

std::vector<float> CDTMgr::SpliteStrToFloat(std::string_view str, char splitChar) {
    std::vector<float> numbers;
    for (const std::string& piece : SpliteStrToString(str, splitChar)) {
        // An empty piece counts as 0 and keeps its place, so the values after it do not shift;
        // SpliteStrToInt has no such case and hands every piece to the parser.
        numbers.push_back(piece.empty() ? 0 : parse::Float(piece));
    }
    return numbers;
}
