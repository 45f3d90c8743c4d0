#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/player.h"
#include "net/protocol/router/router.h"
#include "net/protocol/session.h"
#include "ui/frame/mvc/module.h"

/// The player's profile as the server last sent it: currencies, level, vitality, the pass's medal
/// data and the last full user-information reply. The getters answer fixed defaults while no
/// account is held. It also routes the server's attribute push to the modules that own each kind.
class Player_Module final : public FeatureModule<Player_Module> {
public:
    /// The guide kinds of the newbie-step request.
    enum FuncitonType {
        None = 0,
        ExploreRelique = 1,
        ProduceContent = 2,
        UnLockRevuz = 3,
        E_NEWBIE_TYPE_AD1 = 4,
        E_NEWBIE_TYPE_AD2 = 5,
        E_NEWBIE_TYPE_AD3 = 6,
        E_NEWBIE_TYPE_AD4 = 7,
        E_NEWBIE_TYPE_AD5 = 8,
        DrawEquip = 9,
        StrengthEquip = 10,
        LimitTimeOpen = 11,
        StrengthHero = 12,
        BattleOrder = 13,
    };

    struct ModuleData {
        std::optional<GameClient::TAccountInfo> AccountInfo;            // from the enter-game reply
        std::optional<GameClient::TQueryUserInfoRsp> QueryUserInfoRsp;  // the last good one
    };

    ModuleData& GetModuleData() { return moduleData; }
    /// Takes the enter-game reply's account record; also after a relogin.
    void SetAccountInfo(const GameClient::TAccountInfo& account) {
        moduleData.AccountInfo = account;
    }

    /// The name that the player is shown by: the chosen one, or until then the account's number
    /// after the current language's word for a player; empty without an account.
    std::string PlayerName() const;

    // Told when vitality, its ceiling or the next refill time changes; one listener, replaced.
    std::function<void()> keyChangeCallback;

    // The profile. Without an account the getters answer their defaults, the setters do nothing.
    int nLevel() const;
    void nLevel(int value);
    uint32_t nExp() const;
    void nExp(uint32_t value);
    uint32_t Gold() const;
    void Gold(uint32_t value);
    uint32_t Diamond() const;
    void Diamond(uint32_t value);
    uint32_t PayCount() const;
    void PayCount(uint32_t value);
    int nVit() const;
    void nVit(int value);
    int nUpVit() const;
    void nUpVit(int value);
    /// Unix seconds of the next vitality refill.
    int nVitResumeTime() const;
    void nVitResumeTime(int value);
    int nReliqueCoin() const;
    void nReliqueCoin(int value);
    int nMedalExp() const;
    /// Also stores the medal level that the experience reaches.
    void nMedalExp(int value);
    int nMedalCoin() const;
    void nMedalCoin(int value);
    bool bHasMedalPrivilege() const;
    void bHasMedalPrivilege(bool value);
    /// Ever paid, in cents.
    uint32_t nMoneyAMT() const;
    void nMoneyAMT(int64_t value);
    int nMedalLvl() const { return medalLvl; }
    /// Posts "UpdateRedPoint".
    void nMedalLvl(int value);

    int GoldChangedAmount = 0;     // the last pushed gold total less the gold held before
    int DiamondChangedAmount = 0;  // the same for diamonds
    bool IsGoldRise() const { return GoldChangedAmount > 0; }

    bool bDailyFundCard = false;
    bool bGrowFundCard = false;    // growth fund, tab 1
    bool bGrowFundCard_2 = false;  // growth fund, tab 2

    /// Whether a real-money top-up removes adverts on this platform.
    bool bPlatSupportAMT() const;
    /// Owns the advert-free card where that offer runs: adverts count as watched.
    bool HasFreeAdPriviledge() const;
    static int SetMedalLvl(int exp);
    bool IsNeedSendGameOver() const;

    static void SendQueryUserInfoReq();
    void ParseQueryUserInfoRsp(const GameClient::TQueryUserInfoRsp& reply);
    static void SendGuideStepReq(int step, int newBieType);
    void ParseGuideStepRsp(const GameClient::TSetNewbieStepRsp& reply);

    // The attribute push.
    void UpdateDataNotify(const RouterClient::TDataNotify& notify);
    void OnProfileNotify(const RouterClient::TDataNotifyGroup& group);
    void OnItemNotify(const RouterClient::TDataNotifyGroup& group);
    void OnEquipAddNotify(const RouterClient::TDataNotifyGroup& group);
    void OnEquipRemoveNotify(const RouterClient::TDataNotifyGroup& group);
    void OnNaturalNotify(const std::vector<RouterClient::TDataNotifyItem>& items);
    void OnHeroChangeNotify(const RouterClient::TDataNotifyGroup& group);
    void OnBuySaleNotify(const RouterClient::TDataNotifyGroup& group);
    void OnTaskNotify(const RouterClient::TDataNotifyGroup& group);
    void OnPrivilegeCardNotify(const RouterClient::TDataNotifyGroup& group);
    void showLevelUpWindow(int from, int level);

    /// The open-platform types that take part in the advert-free top-up; empty when none do.
    const std::optional<std::vector<int>>& AMTPlatforms() const { return AMT_Platforms; }

private:
    void OnCreate() override;
    void RegisterProtocol();
    GameClient::TBasic* Basic();
    const GameClient::TBasic* Basic() const;
    void LevelChanged(int level);

    ModuleData moduleData;
    std::optional<std::vector<int>> AMT_Platforms;
    int medalLvl = 0;
};
