#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "config/row.h"
#include "config/schema/relique.h"
#include "net/protocol/relique.h"
#include "ui/frame/mvc/module.h"

/// Ids follow the chapters: a suit is chapter * 100 + n, a relique suit * 100 + n.
enum class ReliqueSuitState { WaitActive = 0, CanActive = 1, HasActive = 2 };

/// One relique. Level 0 is not owned.
struct ReliqueVo {
    explicit ReliqueVo(int id);
    /// Takes a level from the server; false for a level below 1, which changes nothing.
    bool UpdateGetRelique(int level, int progress);
    /// What the level after `level` takes, where the table says.
    static std::optional<int> ProgressLimit(const Row<cfg::TRelique_Relique>& bean, int level);

    int id = 0;
    int curLv = 0;
    int progress = 0;
    int progressLimit = 0;  // what the next level takes; 0 until known
    Row<cfg::TRelique_Relique> Bean;
};

struct ReliqueSuitVo {
    explicit ReliqueSuitVo(int id);

    int id = 0;
    int curLv = 0;  // the suit's stars: 0 until every relique is owned
    Row<cfg::TRelique_Suit> Bean;
    ReliqueSuitState state = ReliqueSuitState::WaitActive;
    OrderedMap<int, ReliqueVo> dicReliqueVo;
    bool isShowEffectDaoda = false;  // the server has just confirmed the activation
};

struct ReliqueChapterVo {
    explicit ReliqueChapterVo(Row<cfg::TRelique_Tab> bean);

    int id = 0;
    bool isLock = false;
    int curLv = 0;  // the stars of its activated suits
    Row<cfg::TRelique_Tab> Bean;
};

/// The player's reliques, grouped into suits and the suits into chapters.
class Relique_Module final : public FeatureModule<Relique_Module> {
public:
    using AttributeMap = OrderedMap<std::string, float>;

    struct ModuleData {
        int curChapterId = 1;
        int curBattleCapacity = 0;
        int curNewRelique = 0;  // the relique that carries the new mark
        GameClient::TDrawNaturalRsp curTDrawNaturalRsp;
        OrderedMap<int, ReliqueChapterVo> chapterVoDic;
        OrderedMap<int, OrderedMap<int, ReliqueSuitVo>> reliqueChapterDic;
    };

    ModuleData& GetModuleData() { return moduleData; }

    static ReliqueVo* GetSingleReliqueVoData(int reliqueId);
    static ReliqueSuitVo* GetSingleSuitData(int suitId);
    static ReliqueChapterVo* GetChapterData(int chapterId);
    static std::vector<ReliqueChapterVo*> GetChapterData();
    static std::vector<ReliqueSuitVo*> GetSuitData(int chapterId);
    static std::vector<ReliqueVo*> GetReliqueVoData(int suitId);
    static int GetCurChapterId() { return GetModule().moduleData.curChapterId; }
    static void SetCurChapterId(int chapterId) { GetModule().moduleData.curChapterId = chapterId; }
    static int GetCurNewReliqueId() { return GetModule().moduleData.curNewRelique; }
    static const GameClient::TDrawNaturalRsp& GetCurDrawNaturalData() {
        return GetModule().moduleData.curTDrawNaturalRsp;
    }
    static void SetCurDrawNaturalData(const GameClient::TDrawNaturalRsp& vo) {
        GetModule().moduleData.curTDrawNaturalRsp = vo;
    }
    static int GetCurBattleCapacity() { return GetModule().moduleData.curBattleCapacity; }
    static int GetSuitIdByRelique(int reliqueId) { return reliqueId / 100; }
    static int GetChapterIdByRelique(int reliqueId) { return reliqueId / 10000; }
    static int GetChapterIdBySuit(int suitId) { return suitId / 100; }
    static bool HasDrawFreeTime(int chapterId);
    static bool HasCanActiveRedPoint(int chapterId);
    static bool IsShowRedPoint();

    /// Rebuilds the chapters, suits and reliques from the tables, all unowned.
    void InitData();
    static void SendQueryReliqueReq();
    static void SendDrawReliqueReq(int tabId, int drawId, bool bOnsale, bool once);
    static void SendReliqueActivateReq(int tabId, int suitId);
    static void SendReliqueBuyReq(int reliqueId);
    void UpdateReliqueData(const GameClient::TNatural& reliqueVo, bool isInitAll);
    void SetCurNewReliqueId(int id);
    void SetRedPointState();
    void UpdateSuitData(int suitId, bool isInitAll);
    void UpdateSuitData(int suitId, ReliqueSuitState state);
    void UpdateChapterData(int chapterId, bool isInitAll);

    /// What a suit adds: its owned reliques, and its levels' bonuses when it counts.
    static AttributeMap AddSuitAttribute(const ReliqueSuitVo& suitVo, bool isAddAll);
    static AttributeMap AddAllAttribute();
    static std::string GetAllAtrributeShowStr();
    /// The activated suits that serve the current hero.
    static std::vector<int> GetAllActiveSuitId();
    static std::vector<ReliqueVo*> GetAllActiveRelique();
    void CalculateAllReliqueFightingNum();
    void CalculateReliqueFightingNum(const std::string& attributeStr);

    void QueryAllNaturalRsp(const GameClient::TQueryAllNaturalRsp& rsp);
    void DrawNaturalRsp(const GameClient::TDrawNaturalRsp& rsp);
    void NaturalActivateRsp(const GameClient::TNaturalActivateRsp& rsp);
    void NaturalBuyRsp(const GameClient::TNaturalBuyRsp& rsp);

private:
    void OnCreate() override;
    void ShowCapacityRise(int before);

    ModuleData moduleData;
};
