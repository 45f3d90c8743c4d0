#pragma once

#include <string>
#include <vector>

#include "ui/frame/mvc/module.h"

namespace GameClient {
struct TGMAddItemRsp;
struct TGMClearBagRsp;
struct TSetStageRsp;
struct TGMAddOfflineTmRsp;
struct TGMAddSoldierRsp;
struct TGMChangeTimeRsp;
}  // namespace GameClient

/// The GM console's module: the cheat flags that the battle reads, which stay off unless the
/// console sets them, and the GM requests with their replies. It is made in every build.
///
/// The battle reads the flags from here; the requests and their replies reach the lobby's modules,
/// so they are written with the console, in features/gm.
class GMToolProxy final : public FeatureModule<GMToolProxy> {
public:
    static constexpr bool ENABLE_GM = true;

    struct ModuleData {
        bool mHackAttack = false;           // the hero's attack kills at one hit
        bool mHeroDamageReduct = false;     // the hero's health never changes
        bool mMonsterDamageReduct = false;  // nor that of anyone else
        bool mHeroNoAttack = false;
        bool mDiasbleDialog = false;  // no boss dialogs
        float mSpeedUp = 1;           // as typed; stored only
    };

    ModuleData& GetModuleData() { return _moduleData; }
    static bool GetHackAttack() { return GetModule()._moduleData.mHackAttack; }

    /// False, after a tip that says so, when the player is not logged in.
    static bool LoginCheck();

    // Requests. Those that check the login send nothing when it fails, and return false.
    static bool SendAddEquipReq(int itemId, int count);
    static bool SendClearBagReq();
    static bool SendAddNaturalSkillReq(int id, int lv);
    static bool SendUnlockStage(int stage);
    static bool SendAddOfflineTimeReq(int time);
    static void SendGMCatchSoldierReq(const std::vector<int>& ids);
    static void SendChangeTimeReq(const std::string& text);
    static void SendStringDefineGMReq(const std::string& text);

    /// The kinds of equipment, as the first three digits of their ids: bows, gloves, armour,
    /// belts and rings.
    static constexpr int kEquipKinds[] = {101, 102, 103, 104, 105};
    /// The piece of a kind at a quality from 1 to 6, as the equipment table numbers them.
    static constexpr int EquipId(int kind, int quality) { return kind * 10000 + quality * 100 + 1; }

    /// Brings the account to one of six tiers of progress by a burst of requests; another tier
    /// sends nothing.
    static void OnOneKeyUnLock(int tier);
    /// Melts every piece of equipment.
    static void OnOneKeyMelt();

private:
    void OnCreate() override;

    void AddItemRsp(const GameClient::TGMAddItemRsp& rsp);
    void ClearBagRsp(const GameClient::TGMClearBagRsp& rsp);
    void SetStageRsp(const GameClient::TSetStageRsp& rsp);
    void AddOfflineTimeRsp(const GameClient::TGMAddOfflineTmRsp& rsp);
    void CatchSoldierRsp(const GameClient::TGMAddSoldierRsp& rsp);
    void ChangeTimeRsp(const GameClient::TGMChangeTimeRsp& rsp);

    ModuleData _moduleData;
};
