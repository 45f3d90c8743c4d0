/*
 * Ranks up to four ways for the player to grow stronger by how far each falls short of the table's
 * target for the player's level. InitData builds the entries and has to run first; on an empty
 * list the other calls have nothing to work on. UpdateData only switches areas on as the level
 * rises. GetFaultGuideList measures the unlocked areas at each call, stores the results in the
 * shared entries and returns them sorted, those with a red point first.
 */
#include "features/social/fault_guide/fault_guide_module.h"

#include <algorithm>

#include "base/log.h"
#include "config/cdt_mgr.h"
#include "config/facades/hero_tables.h"
#include "config/facades/task_tables.h"
#include "config/game/game_state.h"
#include "config/schema/hero.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/role_module.h"
#include "features/main/main_panel.h"
#include "features/reliques/relique_draw_module.h"
#include "features/reliques/relique_module.h"
#include "features/shop/shopping_proxy.h"
#include "ui/frame/windows/red_point_module.h"

REGISTER_MODULE(FaultGuide_Module);

namespace {

using Type = FaultGuide_Module::FuncitonType;

constexpr int kReliqueLock = 1;
constexpr int kHeroLock = 12;
constexpr size_t kMostAreas = 4;

// The level in the row is itself enough: a lock at 10 opens at level 10. A lock without a row
// stays closed.
bool Unlocked(int lockId, int level) {
    const auto row = CDTMgr::Instance().DT_SystemLock.GetItemByID(lockId);
    return row && level >= row->iLvl;
}

struct Progress {
    int value = 0;
    bool red = false;
};

/// Where the player stands in an area, and whether its red point is on; `wasRed` is how it
/// stood before.
Progress ProgressOf(Type type, bool wasRed) {
    switch (type) {
        case Type::ExploreRelique:
            return {Relique_Module::GetCurBattleCapacity(),
                    RedPoint_Module::RedPointState(RedPointType::CanExploreNormal) ||
                        ReliqueDraw_Module::IsCanDrawState()};
        case Type::DrawEquip: {
            // The value is kept in a local because the pointer taken from it below leads into it.
            const AnyValue freeData =
                RedPoint_Module::RedPointData(RedPointType::ShoppingFreeElements);
            const auto* free = freeData.If<ShoppingProxy::FreeCountInfo>();
            // The red point alone is not enough: the data must also be of the expected type and
            // have a free draw left.
            return {Equip_Module::CalculateCurEquipFightingWithoutUpgrade(),
                    RedPoint_Module::RedPointState(RedPointType::ShoppingFreeElements) && free &&
                        free->count > 0};
        }
        case Type::StrengthEquip: {
            // The tab bar's mark of upgradable equipment turns it on, no mark off; the other
            // marks leave it.
            using Mark = TabBarDown::EquipRedPointType;
            const Mark mark = TabBarDown::GetEquipRedPointType();
            const bool red = mark == Mark::eUpgrade || (mark != Mark::eNone && wasRed);
            return {Equip_Module::CalculateCurEquipFightingOnlyUpgrade(), red};
        }
        case Type::StrengthHero:
            return {Role_Module::GetUpgradeStarFightNumber(Role_Module::CurRole()),
                    RedPoint_Module::RedPointState(RedPointType::HeroCanUpgrade)};
    }
    return {};
}

// Each target is set against the value that ProgressOf gives for the same type, so a new type
// needs a case in both. Without one the target is 0 and counts as met.
int TargetOf(Type type, const QELGameDataConfig::TCharacter_Level& row) {
    switch (type) {
        case Type::ExploreRelique: return row.iReliqueFightNum;
        case Type::DrawEquip: return row.iDrawEquipFightNum;
        case Type::StrengthEquip: return row.iStrengthEquipNum;
        case Type::StrengthHero: return row.iStrengthHeroNum;
    }
    return 0;
}

/// The missing share in whole percents, cut toward zero.
int Percent(float share) {
    return static_cast<int>(share * 100);
}

}  // namespace

// The order of the entries matters: UpdateData finds the first two by position, and areas that
// rank equal keep this order. The two equipment areas have no lock and are open from the start.
void FaultGuide_Module::InitData() {
    auto& list = moduleData.faultGuideVoList;
    list.clear();
    const int level = GameState::Current().PlayerLevel();
    const auto add = [&](Type type, bool unlocked) {
        list.push_back(New<FaultGuideVo>(type, unlocked));
    };
    if (CDTMgr::Instance().DT_SystemLock.GetItemByID(kReliqueLock))
        add(Type::ExploreRelique, Unlocked(kReliqueLock, level));
    if (CDTMgr::Instance().DT_SystemLock.GetItemByID(kHeroLock))
        add(Type::StrengthHero, Unlocked(kHeroLock, level));
    add(Type::DrawEquip, true);
    add(Type::StrengthEquip, true);
}

void FaultGuide_Module::UpdateData(int /*curLv*/) {
    auto& list = moduleData.faultGuideVoList;
    if (list.empty()) return;
    const int level = GameState::Current().PlayerLevel();
    // Flags are only ever turned on here, so an area once unlocked stays so until InitData
    // rebuilds the list.
    if (Unlocked(kReliqueLock, level)) list[0]->isUnLock = true;
    if (list.size() > 1 && Unlocked(kHeroLock, level)) list[1]->isUnLock = true;
}

std::vector<Ptr<FaultGuide_Module::FaultGuideVo>> FaultGuide_Module::GetFaultGuideList() {
    std::vector<Ptr<FaultGuideVo>> list;
    const auto row =
        CDTMgr::Instance().DT_Character_Level.GetItemByID(GameState::Current().PlayerLevel());
    for (const Ptr<FaultGuideVo>& area : moduleData.faultGuideVoList) {
        if (!area->isUnLock) continue;
        if (row) {
            // The entry's old red state goes in before the new one is stored below, since for
            // strengthening equipment the old one may be kept.
            const Progress progress = ProgressOf(area->type, area->isRedState);
            const int target = TargetOf(area->type, *row);
            // A target of 0 counts as met.
            area->fightNumPercent = target != 0 ? static_cast<float>(target - progress.value) /
                                                      static_cast<float>(target)
                                                : 0;
            area->isRedState = progress.red;
        }
        list.push_back(area);
    }
    // Shares are compared in whole percents, so 0.257 and 0.251 both count as 25 and tie. The
    // stable sort then leaves them in the order of the list.
    std::ranges::stable_sort(list, [](const Ptr<FaultGuideVo>& a, const Ptr<FaultGuideVo>& b) {
        return Precedes(*a, *b);
    });
    // Only logs; the list is returned at full length.
    if (list.size() > kMostAreas) logging::Error("失败引导的itemlist数量：{}", list.size());
    return list;
}

bool FaultGuide_Module::Precedes(const FaultGuideVo& a, const FaultGuideVo& b) {
    if (a.isRedState != b.isRedState) return a.isRedState;
    const int pa = Percent(a.fightNumPercent);
    const int pb = Percent(b.fightNumPercent);
    // Among red areas at 100 or more, where nothing of the target is reached, the smaller share
    // goes first. In other pairs with the same red state the larger gap leads: 60 comes before 25.
    if (a.isRedState && pa >= 100 && pb >= 100) return pa < pb;
    return pa > pb;
}
