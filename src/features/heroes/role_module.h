#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "config/row.h"
#include "config/schema/character.h"
#include "config/schema/hero.h"
#include "net/protocol/hero.h"
#include "ui/frame/mvc/module.h"

class CHeroAttribute;

/// Where a piece of equipment is worn; each is one bit of a hero's slot mask.
enum class EquipPosition {
    eWeapon = 1,
    eGlove = 2,
    eClothes = 4,
    eBelt = 8,
    eJewelry1 = 16,
    eJewelry2 = 32
};

/// The heroes of the character table joined with what the server keeps of each, the current hero,
/// and the skins that the player owns.
class Role_Module final : public FeatureModule<Role_Module> {
public:
    enum class E_PHASE_STATE {
        E_PHASE_STATE_WAITING = 0,
        E_PHASE_STATE_BATTLE = 1,
        E_PHASE_STATE_REVIVE = 2,
        E_PHASE_STATE_OVER = 3,
        E_PHASE_STATE_PASS = 4,
    };

    /// A battle event's reward of a base resource.
    enum ROLE_BASE_INFO_TYPE {
        ROLE_BASE_INFO_TYPE_GOLD = 1,
        ROLE_BASE_INFO_TYPE_DIAMOND = 2,
        ROLE_BASE_INFO_TYPE_DIAMOND_AMT = 3,
        ROLE_BASE_INFO_TYPE_LEVEL = 4,
        ROLE_BASE_INFO_TYPE_EXP = 5,
        ROLE_BASE_INFO_TYPE_GOLD_IOS = 6,
        ROLE_BASE_INFO_TYPE_DIAMOND_IOS = 7,
        ROLE_BASE_INFO_TYPE_DIAMOND_AMT_IOS = 8,
        ROLE_BASE_INFO_TYPE_VIP_LEVEL = 9,
        ROLE_BASE_INFO_TYPE_STAGE_LEVEL = 10,
        ROLE_BASE_INFO_TYPE_VIT = 11,
        ROLE_BASE_INFO_TYPE_NATURAL_COIN = 12,
        ROLE_BASE_INFO_TYPE_MEDAL_EXP = 13,
        ROLE_BASE_INFO_TYPE_MEDAL_COIN = 14,
        ROLE_BASE_INFO_TYPE_ACHIEVEMENT_EXP = 15,
        ROLE_BASE_INFO_TYPE_SKIL_POINT = 16,
        ROLE_BASE_INFO_TYPE_BATTLE_EXP = 100,
        ROLE_BASE_INFO_TYPE_MAX = 101,
    };

    struct RoleBaseInfo {
        int mType = 0;  // a ROLE_BASE_INFO_TYPE
        int mCnt = 0;
    };

    /// One hero.
    class Role {
    public:
        Role() = default;
        explicit Role(Row<cfg::TCharacter_Char> bean) : bean(std::move(bean)) {}

        const Row<cfg::TCharacter_Char>& Bean() const { return bean; }
        /// For testers, who may have a hero look up another's row.
        void SetBean(Row<cfg::TCharacter_Char> value) { bean = std::move(value); }
        /// Absent until the server has sent it.
        const std::optional<GameClient::THeroInfo>& Data() const { return data; }
        std::optional<GameClient::THeroInfo>& Data() { return data; }
        /// Also restarts the free reset's countdown, unless the value is absent.
        void SetData(std::optional<GameClient::THeroInfo> value);
        /// The hero's introduction rows, read once; empty without a bean.
        const RowList<cfg::THero_Intro>& HeroIntros();
        /// Owned: the server marks an owned hero with `bLock`.
        bool IsUnlock() const { return data && data->bLock; }

        int64_t nextFreeResetTime = 0;  // Unix seconds from which a star reset is free

    private:
        Row<cfg::TCharacter_Char> bean;
        std::optional<GameClient::THeroInfo> data;
        std::optional<RowList<cfg::THero_Intro>> intros;
    };

    struct ModuleData {
        int curRoleId = 0;
        E_PHASE_STATE playerState = E_PHASE_STATE::E_PHASE_STATE_WAITING;
        int reviveCount = 0;
        int curStageLevel = 0;
        OrderedMap<int, Role> roles;  // in the character table's order
        std::vector<int> sortedRoles;
        std::optional<std::vector<GameClient::TSkinInfo>> allSkinList;  // owned skins
    };

    ModuleData& GetModuleData() { return moduleData; }

    /// Rebuilds the roster from the character table; every hero loses its server data.
    void LoadBeans();
    /// Takes the server's data of the heroes that are in the roster.
    void UpdateRoles(const std::vector<Role>& roles);
    /// Takes the four numbers that every hero reply carries.
    template <class Reply>
    void SetPhase(const Reply& reply) {
        moduleData.curRoleId = reply.iCurHeroID;
        moduleData.playerState = static_cast<E_PHASE_STATE>(reply.iPlayerState);
        moduleData.reviveCount = reply.iReviveCnt;
        moduleData.curStageLevel = reply.iStageLevel;
    }

    // The roster.
    static Role* CurRole();
    /// 0 is the current hero; an unknown id is logged.
    static Role* GetRole(int roleId);
    static Role* GetNearRole(int roleId, bool isLast);
    static Ptr<class Sprite> GetPositioning(int roleId);
    static bool CanHeroUpgrade() { return false; }
    static RoleBaseInfo GenerateBaseInfo(int itemId, int itemCount) { return {itemId, itemCount}; }
    /// The neighbour in the shop's hero list, which wraps around.
    static Role* GetNearRoleInShop(int roleId, bool isLast);
    /// Opens the buy window with the hero's offer, if the shop has one.
    static void BuyHero(int roleID);

    // What the heroes wear. A worn piece is the server's record of it.
    static const GameClient::TEquipmentItem* GetEquip(const std::string& uid, int roleId);
    static const GameClient::TEquipmentItem* GetWear(int roleId, int type);
    static std::vector<const GameClient::TEquipmentItem*> GetWears(int roleId);
    static int GetEmptyPosition(int positionBean, int roleId);
    static bool IsWearEmpty(int positionBean, int roleId);
    static bool CheckCanWearByLevel(int level, int roleId);
    static bool IsWearEquip(const std::string& uid, int roleId);
    static std::vector<int> AnyWearEquip(const std::string& uid);
    /// 0 fits, 1 wrong profession, 2 wrong hero, -1 unknown piece, rule or hero. `rule` is the
    /// piece's `sProfession` cell.
    static int IsEquipFit(const std::string& rule, int roleId);
    static void UpdateRoleEquips(Role& role, const std::vector<GameClient::TEquipmentItem>& equips);

    // Requests.
    static void SendQueryHeroReq(int roleId);
    static void SendSelectHeroReq(int roleId, int skinID);
    static void SendUnlockHeroReq(int roleId);
    static void SendUpgradeHeroStarReq(int heroId);
    static void SendBreakHeroStarReq(int heroId);
    static void SendResetHeroStarReq(int heroId);
    static void SendQueryAllSkinListReq();
    static void SendUpgradeSkinReq(int idSkin);

    // Attribute strings, the form in which the battle's attribute sets take modifiers.
    static std::string GetAttributeStr(const GameClient::TProperty& property);
    static void GetAttributeSkin(const Role* role, std::vector<std::string>& ret);
    static void GetAttributeHeroStarUpgrade(const Role* role, std::vector<std::string>& ret);
    static void GetAttributeAchievement(const Role* role, std::vector<std::string>& ret);
    /// The strings of every piece the hero wears. `selfAttributeData` is the hero's aggregate.
    static void GetAttributeEquips(const Role* role, std::vector<std::string>& ret,
                                   const CHeroAttribute* selfAttributeData);
    static void GetAttributeAtlasEquips(const Role* role, std::vector<std::string>& ret);
    static void GetAttributeAtlas(const Role* role, std::vector<std::string>& ret);
    static void GetAttributeBase(const Role*, std::vector<std::string>&) {}
    /// The combat power of some attribute strings alone, as no hero in particular.
    static int FightingOf(const std::vector<std::string>& texts);
    static int GetUpgradeStarFightNumber(const Role* role);
    static int GetHeroSkinFightNumber(const Role* role);
    /// All that the hero's attribute set takes beyond its character row: skins, stars,
    /// achievements, equipment, the two atlases and the melt level, in that order.
    static std::vector<std::string> GetAttributeAll(const Role* role,
                                                    const CHeroAttribute* selfAttributeData);
    static void UpdateEquipAtlasAttribute(int roleID,
                                          const std::vector<GameClient::TProperty>& properties);
    static void UpdateAtlasAttribute(int roleID,
                                     const std::vector<GameClient::TProperty>& properties);
    static void UpdateAttributeAchievement(int roleID,
                                           const std::vector<GameClient::TProperty>& properties);
    static void UpdateHeroStarAttribute(int roleID,
                                        const std::vector<GameClient::TProperty>& properties);

    // Owned skins.
    static const GameClient::TSkinInfo* GetSkinInfo(int skinID);
    static bool IsHadSkin(int skinID) { return GetSkinInfo(skinID) != nullptr; }
    static bool IsCanLvUp(int skinID);
    static std::vector<int> GetRoleSkinIDs(int roleID);
    static const GameClient::TSkinInfo* GetRoleSkin(int roleID, int skinID);
    static int GetRoleCurSkinID(int roleID);
    void UpateOneSkinInfo(const GameClient::TSkinInfo& skinInfo);
    void UpdateSkinCollectProperties();
    static void UpdateSkinWearProperties();

    // Replies.
    void QueryRoleRsp(const GameClient::TGetRoleInfoRsp& rsp);
    void OnSelectHeroRsp(const GameClient::TSelectHeroRsp& rsp);
    void UnlockHeroRsp(const GameClient::TUnlockHeroRsp& rsp);
    void UpgradeHeroStarRsp(const GameClient::TUpgradeHeroStarRsp& rsp);
    void BreakHeroStarRsp(const GameClient::TBreakHeroStarRsp& rsp);
    void ResetHeroStarRsp(const GameClient::TResetHeroStarRsp& rsp);
    void QueryAllSkinLIstRsp(const GameClient::TQueryAllSkinLIstRsp& rsp);
    void QueryUpgradeSkinRsp(const GameClient::TUpgradeSkinRsp& rsp);

private:
    void OnCreate() override;
    void RegisterProtocol();

    ModuleData moduleData;
};
