#pragma once

#include <vector>

#include "base/ordered_map.h"
#include "config/row.h"
#include "config/schema/relique.h"
#include "features/reliques/relique_module.h"
#include "net/protocol/item.h"
#include "net/protocol/relique.h"
#include "ui/frame/mvc/module.h"

/// One draw pool: a draw id is chapter * 1000 + its place.
struct ReliqueDrawVo {
    explicit ReliqueDrawVo(int id);

    /// The relique of the last draw that the draw window shows.
    const ReliqueVo& reliqueVo() const { return ReliqueVoList.at(IndexShow); }

    int id = 0;
    bool isOpen = false;
    int freeTimes = 0;
    int drawTimes = 0;
    int64_t nextFreeTime = 0;
    bool isCostMoney = false;
    bool isMaxLevel = false;
    GameClient::E_SERVER_ITEM_TYPE consumeType{};
    int consumeItemId = 0;  // 1 gold, 2 diamonds
    int consumeNum = 0;
    int IndexShow = 0;
    std::vector<ReliqueVo> ReliqueVoList;
    Row<cfg::TRelique_Draw> Bean;
};

/// The draw pools of each relique chapter, which the relique replies and level-ups keep.
class ReliqueDraw_Module final : public FeatureModule<ReliqueDraw_Module> {
public:
    struct ModuleData {
        OrderedMap<int, OrderedMap<int, ReliqueDrawVo>> reliqueDrawVoDic;  // by chapter
    };

    ModuleData& GetModuleData() { return moduleData; }

    void InitData();
    void UpdateData(const std::vector<GameClient::TNatDrawPoolInfo>& listVo);
    void UpdateData(const GameClient::TDrawNaturalRsp& drawNatrualVo);
    /// Opens the pools that the player's level now reaches.
    void UpdateOpenByLevel();
    static std::vector<ReliqueDrawVo*> GetDrawData(int chapterId);
    static ReliqueDrawVo* GetSingleDrawData(int drawId);
    static int GetDrawIdByCurChapter(int index);
    static int GetChapterIdByDraw(int drawId) { return drawId / 1000; }
    static int GetIndexByDrawId(int drawId) { return drawId % 1000; }
    /// Whether a paid draw is affordable in some open chapter.
    static bool IsCanDrawState();

private:
    ModuleData moduleData;
};
