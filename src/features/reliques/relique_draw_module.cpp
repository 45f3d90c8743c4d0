/*
 * Keeps the draw pools of each relique chapter in memory and answers questions about them.
 * InitData builds the pools from the config tables, the two UpdateData overloads then overwrite
 * their counters with what the server sends, and UpdateOpenByLevel opens more of them as the
 * player levels up. The static lookups hand out pointers into the module's own dictionary, so a
 * change made through one, such as the draw panel moving IndexShow, is seen by every other reader.
 */
#include "features/reliques/relique_draw_module.h"

#include "base/log.h"
#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/facades/relique_tables.h"
#include "config/game/game_state.h"
#include "core/env/build.h"
#include "features/main/player_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

using namespace GameClient;

namespace {

constexpr int kGold = 1;
constexpr int kDiamonds = 2;

int Gold() {
    return static_cast<int>(Player_Module::GetModule().Gold());
}

int Diamonds() {
    return static_cast<int>(Player_Module::GetModule().Diamond());
}

}  // namespace

ReliqueDrawVo::ReliqueDrawVo(int id)
    : id(id), Bean(CDTMgr::Instance().DT_Relique_Draw.GetItemByID(id)) {
    // Without a table row the pool keeps its defaults: closed, no draws and no cost.
    if (!Bean) return;
    isOpen = GameState::Current().PlayerLevel() >= Bean->iOpenLv;
    const std::vector<std::string> cost = CDTMgr::SpliteStrToString(Bean->sCost, ';');
    // The cost has three integer fields, type;item;count, so 1;2;50 means type 1, item 2 and 50 of
    // it. It is taken whole or not at all: one bad field leaves all three members at their
    // defaults.
    const auto type = cost.size() == 3 ? parse::TryInt(cost[0]) : std::nullopt;
    const auto item = cost.size() == 3 ? parse::TryInt(cost[1]) : std::nullopt;
    const auto count = cost.size() == 3 ? parse::TryInt(cost[2]) : std::nullopt;
    if (type && item && count) {
        consumeType = E_SERVER_ITEM_TYPE(*type);
        consumeItemId = *item;
        consumeNum = *count;
    } else if (RoDurir::Build::IsDev()) {
        logging::Error("随机库cost字段出错");
    }
    // Starting values from the table, which stand until UpdateData brings the server's counts.
    freeTimes = Bean->iFreeCount;
    drawTimes = Bean->iLimitCount;
}

void ReliqueDraw_Module::InitData() {
    // Rebuilding drops every pool, and with them the pointers that GetDrawData and
    // GetSingleDrawData gave out before.
    moduleData.reliqueDrawVoDic.Clear();
    for (const Row<cfg::TRelique_Tab>& row : CDTMgr::Instance().DT_Relique_Tab.GetAllItems()) {
        OrderedMap<int, ReliqueDrawVo> pools;
        for (const std::string& piece : CDTMgr::SpliteStrToString(row->sDrawIndex, '|')) {
            const auto id = parse::TryInt(piece);
            // Pieces that are not integers and repeated ids are skipped, so the first mention of
            // an id makes its pool.
            if (!id || pools.Contains(*id)) continue;
            pools.Add(*id, ReliqueDrawVo(*id));
            logging::Info("ReliqueDraw_Module InitData drawId:{}", *id);
        }
        moduleData.reliqueDrawVoDic.TryAdd(row->iID, std::move(pools));
        logging::Info("ReliqueDraw_Module InitData chapterId:{}", row->iID);
    }
}

void ReliqueDraw_Module::UpdateData(const std::vector<TNatDrawPoolInfo>& listVo) {
    for (const TNatDrawPoolInfo& info : listVo) {
        // Infos for pools that the tables do not list are ignored.
        if (ReliqueDrawVo* pool = GetSingleDrawData(info.iDrawID)) {
            pool->freeTimes = info.iFreeTimes;
            pool->drawTimes = info.iTimes;
            pool->nextFreeTime = info.iNextFreeTime;
        }
    }
}

void ReliqueDraw_Module::UpdateData(const TDrawNaturalRsp& drawNatrualVo) {
    ReliqueDrawVo* pool = GetSingleDrawData(drawNatrualVo.iDrawID);
    if (!pool) return;
    // The list holds the last draw alone, so it is emptied rather than added to.
    pool->ReliqueVoList.clear();
    for (const TNatural& natural : drawNatrualVo.stNatural) {
        ReliqueVo relique(natural.iID);
        relique.curLv = natural.iLvl;
        relique.progress = natural.iProgress;
        // A limit of 0 stands for no known limit; the draw panel checks for it before dividing.
        relique.progressLimit = ReliqueVo::ProgressLimit(relique.Bean, natural.iLvl).value_or(0);
        pool->ReliqueVoList.push_back(std::move(relique));
    }
    pool->freeTimes = drawNatrualVo.iFreeTimes;
    pool->drawTimes = drawNatrualVo.iTimes;
    pool->isCostMoney = drawNatrualVo.bIsCostMoney;
    pool->isMaxLevel = drawNatrualVo.bIsMaxLv;
    // The reveal starts at the first relique. The draw panel moves this index on, so it must go
    // back to 0 with each new result.
    pool->IndexShow = 0;
}

void ReliqueDraw_Module::UpdateOpenByLevel() {
    const int level = GameState::Current().PlayerLevel();
    for (auto& [chapter, pools] : moduleData.reliqueDrawVoDic) {
        for (auto& [id, pool] : pools) {
            // Pools are only ever opened here, never closed again, so each one is announced at
            // most once per build of the data.
            if (!pool.Bean || pool.isOpen || level < pool.Bean->iOpenLv) continue;
            pool.isOpen = true;
            // The notification goes out for pools of the current chapter; the others just change
            // their flag.
            if (chapter == Relique_Module::GetCurChapterId())
                CUIFrame::SendNotification(NotifyStrings::Relique::DRAW_BTNCHANGE, id);
        }
    }
}

std::vector<ReliqueDrawVo*> ReliqueDraw_Module::GetDrawData(int chapterId) {
    std::vector<ReliqueDrawVo*> list;
    if (auto* pools = GetModule().moduleData.reliqueDrawVoDic.Find(chapterId)) {
        for (auto& [id, pool] : *pools) list.push_back(&pool);
    }
    return list;
}

ReliqueDrawVo* ReliqueDraw_Module::GetSingleDrawData(int drawId) {
    // The chapter comes from the id itself: 3002 / 1000 is 3, so pool 3002 is found only if the
    // table lists it under chapter 3.
    auto* pools = GetModule().moduleData.reliqueDrawVoDic.Find(drawId / 1000);
    return pools ? pools->Find(drawId) : nullptr;
}

int ReliqueDraw_Module::GetDrawIdByCurChapter(int index) {
    return Relique_Module::GetCurChapterId() * 1000 + index;
}

bool ReliqueDraw_Module::IsCanDrawState() {
    for (auto& [chapterId, pools] : GetModule().moduleData.reliqueDrawVoDic) {
        const ReliqueChapterVo* chapter = Relique_Module::GetChapterData(chapterId);
        if (!chapter || chapter->isLock) continue;
        for (const auto& [id, pool] : pools) {
            // The search passes over locked or unknown chapters and pools with no draws left, and
            // ends at the first pool whose gold or diamond cost the player can meet.
            if (pool.drawTimes <= 0) continue;
            if (pool.consumeItemId == kDiamonds && Diamonds() >= pool.consumeNum) return true;
            if (pool.consumeItemId == kGold && Gold() >= pool.consumeNum) return true;
        }
    }
    return false;
}

REGISTER_MODULE(ReliqueDraw_Module);
