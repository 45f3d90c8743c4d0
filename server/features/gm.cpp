// The GM console's requests, for testers: they hand out anything, open chapters and move the
// clock. Only a server started with its development switch takes them, and only from a player who
// has entered the game, whatever checks the client makes first.

#include <chrono>
#include <cstdio>

#include "config/schema/all_game_cfg.h"
#include "net/protocol/gm.h"
#include "net/protocol/player.h"
#include "server/features/bag.h"
#include "server/features/battle_records.h"
#include "server/features/reliques.h"
#include "server/features/rewards.h"
#include "server/features/soldiers.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

constexpr int kChapterRowBase = 100;  // chapter 1 is row 101
constexpr int kExperienceItem = 5;
/// Each piece of equipment is a record and a notice of its own, so a request's count is bounded
/// before any is made.
constexpr int kMostPiecesAtOnce = 1000;

void RequireSwitch(const Call& call) {
    Require(call.GmCommands(), E_SVR_RET_NOT_GM_RIGHT);
}

/// Answers a GM request only while the development switch is on.
template <class Request, class Reply, Reply (*handler)(Call&, const Request&)>
Reply Switched(Call& call, const Request& request) {
    RequireSwitch(call);
    return handler(call, request);
}

/// Gives an item by its id alone, as the console names it: new pieces of equipment, or an item of
/// the kind that its row names. Experience also climbs the levels that it fills.
TGMAddItemRsp AddItem(Call& call, const TGMAddItemReq& request) {
    const int id = request.iItemID;
    const int count = request.iItemCount;
    Require(count > 0, E_SVR_RET_BASIC_INVALID_VALUE);
    if (FindRow(call.Tables().reptEquip, id)) {
        Require(count <= kMostPiecesAtOnce, E_SVR_RET_BASIC_INVALID_VALUE);
        GiveEquipment(call, id, count);
    } else if (id == kExperienceItem) {
        GiveExperience(call, count);
    } else {
        const auto& row = RequireRow(call.Tables().reptItem, id);
        Give(call, {{.iItemId = id, .iItemCount = count, .iItemType = row.iItemType}});
    }
    return {.iItemID = id, .iItemCount = count};
}

TGMClearBagRsp ClearBag(Call& call, const TGMClearBagReq&) {
    call.State<TBagRecords>().reptItem.clear();
    return {};
}

/// Sets a relique to a level within its limits, owning it from level 1.
TGMAddNaturalSkillRsp AddRelique(Call& call, const TGMAddNaturalSkillReq& request) {
    const int id = request.iID;
    const auto& row = RequireRow(call.Tables().reptRelique_Relique, id);
    const int level = std::clamp(request.iLvl, 1, std::max(row.iLevelLimit, 1));
    auto& reliques = call.State<TReliqueRecords>().reptNatural;
    auto relique = std::ranges::find(reliques, id, &TNatural::iID);
    if (relique == reliques.end()) relique = reliques.insert(reliques.end(), {.iID = id});
    relique->iLvl = level;
    relique->iProgress = 0;
    call.Notify(NotifyType_Natural, {.iItemID = id, .iItemCnt = level, .iTotalCnt = 0});
    return {.iID = id, .iLvl = level};
}

/// Opens every chapter up to this one; one already open stays as it is.
TSetStageRsp SetStage(Call& call, const TSetStageReq& request) {
    const int chapter = request.iStageId;
    Require(chapter >= 1 && chapter <= INT32_MAX - kChapterRowBase, E_SVR_RET_BASIC_INVALID_VALUE);
    RequireRow(call.Tables().reptStage_Level_stagechapter, kChapterRowBase + chapter);
    TBasic& basic = call.State<TBasic>();
    if (basic.nMaxChapter < kChapterRowBase + chapter) {
        basic.nMaxChapter = kChapterRowBase + chapter;
        basic.nMaxLayer = 0;
        call.NotifyProfile(NotifySubType_MaxChapter, basic.nMaxChapter);
    }
    return {};
}

/// Counts the soldiers' production from that many seconds earlier.
TGMAddOfflineTmRsp AddOfflineTime(Call& call, const TGMAddOfflineTmReq& request) {
    const int seconds = request.lOfflineTm;
    Require(seconds >= 0, E_SVR_RET_BASIC_INVALID_VALUE);
    call.State<TSoldierRecords>().lLastDrawAwardTM -= seconds;
    return {};
}

/// Catches soldiers outside any battle. Each must have its row and not be caught already.
TGMAddSoldierRsp AddSoldiers(Call& call, const TGMAddSoldierReq& request) {
    TGMAddSoldierRsp reply;
    auto& caught = call.State<TSoldierRecords>().reptSoldier;
    for (const int id : request.reptSoldierID) {
        RequireRow(call.Tables().reptSoldier_slave, id, E_SVR_RET_SLAVE_SOLDIER_CONF_NOT_FOUND);
        Require(std::ranges::find(caught, id, &TSlaveSoldierItem::iID) == caught.end(),
                E_SVR_RET_SLAVE_SOLDIER_EXIST);
        const TSlaveSoldierItem soldier{.iID = id, .lCatchTM = call.Now()};
        caught.push_back(soldier);
        reply.reptSlaveSoldierItemList.push_back(soldier);
    }
    return reply;
}

/// Unix seconds of a UTC time written "2019-09-01 05:00:00", or nothing for another form.
std::optional<int64_t> ParseTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, length = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &second, &length) != 6 ||
        length != static_cast<int>(text.size())) {
        return {};
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(month),
                              std::chrono::day(day)};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return {};
    return sys_days(date).time_since_epoch().count() * int64_t{86400} + hour * 3600 + minute * 60 +
           second;
}

/// Moves the server's clock to that time; later requests, of every player, count from there.
TGMChangeTimeRsp ChangeTime(Call& call, const TGMChangeTimeReq& request) {
    const std::optional<int64_t> time = ParseTime(request.sTime);
    Require(time.has_value(), E_SVR_RET_GM_TIME_FORMAT_WRONG);
    const int64_t realNow = call.Now() - call.ClockShift();
    call.ShiftClock(*time - realNow);
    return {};
}

/// A free command text. This server knows no such command, so it only checks who may send one.
bool StringCommand() {
    return AddHandler(msg::E_SVR_MSG_ID_STRING_GM,
                      {Access::Players, [](Call& call, std::string_view body) {
                           RequireSwitch(call);
                           DecodeRequest<TStringDefineGMReq>(body);
                           return std::string();
                       }});
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT, Switched<TGMAddItemReq, TGMAddItemRsp, AddItem>),
    Serve(msg::E_SVR_MSG_ID_CLEAR_BAG, Switched<TGMClearBagReq, TGMClearBagRsp, ClearBag>),
    Serve(msg::E_SVR_MSG_ID_ADD_NATURAL,
          Switched<TGMAddNaturalSkillReq, TGMAddNaturalSkillRsp, AddRelique>),
    Serve(msg::E_SVR_MSG_ID_SET_STAGE, Switched<TSetStageReq, TSetStageRsp, SetStage>),
    Serve(msg::E_SVR_MSG_ID_ADD_OFFLINE_TM,
          Switched<TGMAddOfflineTmReq, TGMAddOfflineTmRsp, AddOfflineTime>),
    Serve(msg::E_SVR_MSG_ID_GM_ADD_SOLIDER,
          Switched<TGMAddSoldierReq, TGMAddSoldierRsp, AddSoldiers>),
    Serve(msg::E_SVR_MSG_ID_GM_CHANGE_SVR_TM,
          Switched<TGMChangeTimeReq, TGMChangeTimeRsp, ChangeTime>),
    StringCommand(),
};

}  // namespace
}  // namespace server
