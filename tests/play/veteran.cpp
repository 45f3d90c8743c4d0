#include "play/veteran.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/battle.h"
#include "net/protocol/equipment.h"
#include "net/protocol/player.h"
#include "play/bot.h"
#include "server/call.h"
#include "server/features/chapter_layers.h"
#include "server/features/chapters.h"
#include "server/features/equipment.h"
#include "server/features/heroes.h"
#include "server/handlers.h"
#include "server/local_server.h"
#include "support/client/fair_rooms.h"

namespace {

using namespace GameClient;

constexpr int kChapterRowBase = 100;  // chapter 1 is row 101
constexpr int kBoxKeyBase = 100000;   // a box key: 100000 + chapter * 1000 + room
constexpr int kSlots[] = {1, 2, 4, 8, 16, 32};

/// The server said no.
class Refused : public BotFailure {
public:
    Refused(const char* message, int code)
        : BotFailure(fmt::format("the server refused {} with code {}", message, code)) {}
};

/// Asks the server as the client would, each request its own transaction.
template <class Request, class Reply>
Reply Ask(server::LocalServer& server, uint32_t uin, const TypedMsgId<Request, Reply>& id,
          const Request& request) {
    Reply reply;
    try {
        server.AsPlayer(uin, [&](server::Call& call) {
            const server::Handler* handler = server::FindHandler(id.number);
            if (!handler) throw BotFailure(fmt::format("the server does not serve {}", id.name));
            reply = wire::Decode<Reply>(handler->run(call, wire::Encode(request)));
        });
    } catch (const server::Refusal& refusal) {
        throw Refused(id.name, refusal.code);
    }
    if (reply.iRet != 0) throw Refused(id.name, reply.iRet);
    return reply;
}

/// The first map of each room of the chapter, in playing order; empty for a room that names none.
std::vector<std::string> RoomMaps(server::LocalServer& server, uint32_t uin, int chapter) {
    std::vector<std::string> maps;
    bool known = false;
    server.AsPlayer(uin, [&](server::Call& call) {
        known =
            server::FindRow(call.Tables().reptStage_Level_stagechapter, kChapterRowBase + chapter);
        server::WithLayers(call, chapter, 0, [&](const auto& layers) {
            for (const auto& layer : layers) {
                const std::vector<std::string> ids =
                    text::Split(layer.sRoomIDs, '|', text::Empties::Drop);
                maps.push_back(ids.empty() ? std::string() : ids.front());
            }
            return 0;
        });
    });
    if (!known || maps.empty())
        throw BotFailure(fmt::format("the tables have no chapter {} to play", chapter));
    return maps;
}

/// Starts the chapter, clears its rooms in turn, settles the win and claims its boxes.
void WinChapter(server::LocalServer& server, uint32_t uin, int chapter) {
    const std::vector<std::string> maps = RoomMaps(server, uin, chapter);
    Ask(server, uin, msg::E_SVR_MSG_ID_BATTLE_START, TStartBattleReq{.iStage = chapter});
    for (int room = 1; room <= std::ssize(maps); ++room) {
        // Each room fought as a fair fight fights it, but without its kills' coins and drops,
        // which the seeds of the chapters played after these were chosen without.
        server.AsPlayer(uin, [room](server::Call& call) { FightRoomOffstage(call, room); });
        Ask(server, uin, msg::E_SVR_MSG_ID_BATTLE_OVER,
            TBattleOverReq{.iStageLevel = room,
                           .eGameResult = E_GAME_RESULT_WIN,
                           .iStage = chapter,
                           .sRoomId = maps[static_cast<size_t>(room - 1)]});
    }
    const TGameOverAwardClearingRsp settled =
        Ask(server, uin, msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING, TGameOverAwardClearingReq{});
    if (settled.iNewChapterId != chapter + 1)
        throw BotFailure(
            fmt::format("winning chapter {} opened chapter {}", chapter, settled.iNewChapterId));
    std::vector<int> boxes;
    server.AsPlayer(uin, [&](server::Call& call) {
        const auto& claimed = call.State<server::TChapterRecord>().reptClaimedBox;
        for (const auto& box : call.Tables().reptBox_ChapterBox) {
            const int key = kBoxKeyBase + chapter * 1000 + box.iLayer;
            if (box.iChapter == kChapterRowBase + chapter && std::ranges::count(claimed, key) == 0)
                boxes.push_back(key);
        }
    });
    for (const int key : boxes)
        Ask(server, uin, msg::E_SVR_MSG_ID_BOX_AWARD, TBoxAwardReq{.iStageLevel = key});
}

/// Appraises each piece not yet appraised, while the lenses and the gold last, and has the hero
/// played wear it where it fits a slot that is free or holds a piece of a lower quality, when the
/// player's level allows.
void WearGear(server::LocalServer& server, uint32_t uin) {
    std::vector<TEquipmentItem> pieces;
    int hero = 0;
    server.AsPlayer(uin, [&](server::Call& call) {
        pieces = call.State<server::TEquipmentRecords>().reptPiece;
        hero = call.State<server::THeroRecords>().iCurHeroID;
    });
    for (const TEquipmentItem& piece : pieces) {
        try {
            if (!piece.bEvaluation)
                Ask(server, uin, msg::E_SVR_MSG_ID_EVALUATION_EQUIPMENT,
                    TEvaluationEquipmentReq{.iEquipID = static_cast<int>(piece.nEquipID),
                                            .sUniqID = piece.sUniqueID});
        } catch (const Refused&) {
            continue;  // short of a lens or of gold: the piece waits in the bag
        }
        // The slots that it would do better in, by what the hero wears now.
        std::vector<int> better;
        server.AsPlayer(uin, [&](server::Call& call) {
            const auto& rows = call.Tables().reptEquip;
            const auto* row = server::FindRow(rows, static_cast<int>(piece.nEquipID));
            if (!row) return;
            const auto& heroes = call.State<server::THeroRecords>().reptHero;
            const auto held = std::ranges::find(heroes, hero, &THeroInfo::iRoleID);
            for (const int slot : kSlots) {
                if ((row->iPosition & slot) == 0) continue;
                int worn = 0;  // the quality in the slot, 0 for none
                if (held != heroes.end())
                    for (const TEquipmentItem& on : held->reptEquipmentItem)
                        if (on.iPos == slot)
                            if (const auto* onRow =
                                    server::FindRow(rows, static_cast<int>(on.nEquipID)))
                                worn = onRow->iQuality;
                if (worn < row->iQuality) better.push_back(slot);
            }
        });
        for (const int slot : better) {
            try {
                Ask(server, uin, msg::E_SVR_MSG_ID_SET_EQUIPMENT,
                    TSetEquipmentReq{.iRoleID = hero,
                                     .iEquipID = static_cast<int>(piece.nEquipID),
                                     .sUniqID = piece.sUniqueID,
                                     .iPos = slot});
                break;
            } catch (const Refused&) {
                break;  // not for this hero, or not at this player's level yet
            }
        }
    }
}

}  // namespace

void RequireRooms(server::LocalServer& server, uint32_t uin, int chapter) {
    const std::vector<std::string> maps = RoomMaps(server, uin, chapter);
    const auto empty = std::ranges::find(maps, std::string());
    if (empty != maps.end())
        throw BotFailure(fmt::format("chapter {} has no rooms yet: room {} of its {} names no map",
                                     chapter, empty - maps.begin() + 1, maps.size()));
}

void MakeVeteran(server::LocalServer& server, uint32_t uin, int chapter) {
    int vitality = 0;
    server.AsPlayer(uin, [&](server::Call& call) { vitality = call.State<TBasic>().nVit; });
    const auto restVitality = [&] {
        server.AsPlayer(uin, [&](server::Call& call) {
            TBasic& basic = call.State<TBasic>();
            basic.nVit = std::max(basic.nVit, vitality);
        });
    };
    for (int won = 1; won < chapter; ++won) {
        restVitality();
        WinChapter(server, uin, won);
    }
    restVitality();
    WearGear(server, uin);
    Ask(server, uin, msg::E_SVR_MSG_ID_SELECT_STAGE, TSelectStageReq{.iStage = chapter});
    server.AsPlayer(uin, [&](server::Call& call) {
        const TBasic& basic = call.State<TBasic>();
        const auto& records = call.State<server::THeroRecords>();
        size_t worn = 0;
        for (const THeroInfo& hero : records.reptHero) worn += hero.reptEquipmentItem.size();
        fmt::print("account after chapter {}: level {}, {} gold, {} gems, {} pieces, {} worn\n",
                   chapter - 1, basic.nLevel, basic.nCoins, basic.nDiamonds,
                   call.State<server::TEquipmentRecords>().reptPiece.size(), worn);
    });
    std::fflush(stdout);
}
