#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/row.h"
#include "config/schema/equipment.h"
#include "engine/math/color.h"
#include "features/heroes/role_module.h"
#include "net/protocol/equipment.h"
#include "net/reconnection.h"
#include "ui/frame/mvc/module.h"

class CAttributeBase;
class CHeroAttribute;

/// The player's equipment as the server last sent it: every piece owned, worn or not, each hero's
/// slot levels, and the smelter's level. A piece keeps its attributes and fighting power.
class Equip_Module final : public FeatureModule<Equip_Module>, public RoDurir::IReconnection {
public:
    static constexpr int ID_ITEM_EQUIPMENT_MIN = 100000;
    static constexpr int ID_ITEM_EQUIPMENT_MAX = 2000000;

    class Equip;

    /// The attribute set of one piece, and its fighting power.
    class EquipAttributeData {
    public:
        explicit EquipAttributeData(Equip& equip);
        ~EquipAttributeData();
        void UpdateAttribute();
        int EquipFighting() const { return _EquipFighting; }

    private:
        Equip& _equip;
        Ptr<CAttributeBase> _data;
        int _EquipFighting = 0;
    };

    /// One piece: its row, the server's record (none for a preview) and its attributes.
    class Equip : public Object {
    public:
        Equip() = default;
        explicit Equip(Row<cfg::TEquip> row) : _bean(std::move(row)) {}
        ~Equip() override;

        /// Looked up once from the record; empty for an id without a row.
        const Row<cfg::TEquip>& Bean();
        const std::optional<GameClient::TEquipmentItem>& Data() const { return _data; }
        std::optional<GameClient::TEquipmentItem>& Data() { return _data; }
        /// Also works out the upgrade values and the attributes again.
        void SetData(GameClient::TEquipmentItem record);
        EquipAttributeData& Attribute();
        /// The set the piece belongs to, and the set's bonus rows; empty for a piece of none.
        const Row<cfg::TEquipAtlas>& EquipAtlas();
        const RowList<cfg::TEquipAtlasAttribute>& EquipAtlasAttributes();

    private:
        void UpdateUpProperty();

        Row<cfg::TEquip> _bean;
        bool looked = false;
        std::optional<Row<cfg::TEquipAtlas>> _atlas;
        std::optional<RowList<cfg::TEquipAtlasAttribute>> _atlasAttribute;
        std::optional<GameClient::TEquipmentItem> _data;
        std::unique_ptr<EquipAttributeData> _attribute;
    };

    struct ModuleData {
        std::vector<Ptr<Equip>> Equips;  // unique by sUniqueID, in arrival order
        std::map<int, GameClient::TRoleEquipmentGridInfo> EquipGridLevel;  // by hero id
        int SmeltLevel = 0;
        int SmeltExp = 0;
    };

    ModuleData& GetModuleData() { return moduleData; }

    /// True from a melt request until its reply.
    static bool waitSaleEquipRsp;

    // Requests.
    static void SendQueryEquipReq();
    static void SendSetEquipReq(const std::string& uid, int pos);
    static void SendCancelEquipReq(const std::string& uid, int roleId);
    static void SendUpgradeEquipReq(const std::string& uid, int upgradeLevel, int equipPos);
    static void SendBreakEquipReq(const std::string& uid, int equipPos);
    static void SendEvaluateEquipReq(const Ptr<Equip>& equip);
    static void SendSaleEquipReq(const std::vector<GameClient::TEquipmentItem>& records);
    static void SendResetStateReq(const std::vector<Ptr<Equip>>& equips);
    static void SendQueryEquipmentGridLvlReq();

    // Replies.
    void QueryEquipRsp(const GameClient::TQueryEquipmentRsp& rsp);
    void SetEquipRsp(const GameClient::TSetEquipmentRsp& rsp);
    void CancelEquipRsp(const GameClient::TCancelEquipmentRsp& rsp);
    void UpgradeEquipRsp(const GameClient::TUpgradeEquipmentRsp& rsp);
    void QueryEquipmentBreakRsp(const GameClient::TBreakEquipmentRsp& rsp);
    void SaleEquipBatchRsp(const GameClient::TSaleEquipmentBatchRsp& rsp);
    void EvaluateEquipRsp(const GameClient::TEvaluationEquipmentRsp& rsp);
    void ResetEquipStateRsp(const GameClient::TResetEquipmentStateRsp& rsp);
    void QueryEquipmentGridLvlRsp(const GameClient::TQueryEquipGridInfoRsp& rsp);

    // The pool.
    /// Logs a uid that the pool lacks.
    static Ptr<Equip> GetEquip(const std::string& uid);
    /// The same without a word; empty for a uid that the pool lacks.
    static Ptr<Equip> FindEquip(const std::string& uid);
    static int GetEquipsCount();
    /// A preview outside the pool, with only the row.
    static Ptr<Equip> GenerateEquip(int equipId);
    void ClearEquips();
    /// A record whose equipment id has no row is logged and left out.
    void UpdateEquips(const std::vector<GameClient::TEquipmentItem>& records);
    void RemoveEquips(const std::vector<GameClient::TEquipmentItem>& records);

    // Slot levels of the current hero.
    static int GetEquipGridLevel(int slot);
    static int GetEquipGridBreakLevel(int slot);
    static bool IsPosBreak(int slot);
    static bool IsShowBreak(int slot);
    static void UpdateEquipGridLevel(int heroId, const GameClient::TEquipmentGridInfo& gridInfo);
    static void UpdateAllEquipGridLevel(int heroId, const GameClient::TRoleEquipmentGridInfo& info);
    static void UpdateAllEquipGridLevelEnterGame(
        const std::vector<GameClient::TRoleEquipmentGridInfo>& entries);
    void InitSmeltData(int level, int exp);

    static bool NeedConfirm(const Ptr<Equip>& equip);
    static void CheckMeltRedPoint();
    static std::string GetAttributeStr(const GameClient::TProperty& property);

    // Rules computed from the state.
    static void CheckHeroUpgradeRedPoint();
    static int GetUpgradeCostCoinNum(const Ptr<Equip>& equip);
    static bool IsGoldEnough(const Ptr<Equip>& equip);
    /// The item id and count of the next step of a slot ("id;count"), or empty.
    static std::string GetUpgradeCostMaterialNum(int slot);
    static bool IsMaterialEnough(const Ptr<Equip>& equip);
    /// Evaluated, the slot below the player's level, and the material and gold at hand.
    static bool CanUpgrade(const Ptr<Equip>& equip);
    static bool IsGoldEnoughEvaluation(const Ptr<Equip>& equip);
    static bool IsItemEnoughEvaluation(const Ptr<Equip>& equip);
    static Color GetQualityColor(int quality);
    static Color GetQualityTitleColor(int quality);
    static std::string GetQualityLetter(int quality);
    /// The strongest piece of a slot kind that the current hero can wear; ties keep the earlier.
    static Ptr<Equip> GetBestEquip(int positionBean, bool exceptWear, int roleId);
    /// The weakest worn piece of a slot kind; ties keep the earlier.
    static Ptr<Equip> GetWorstWear(int roleId, int positionBean);
    static bool isEquipWearing(const Ptr<Equip>& equip);
    /// Distinct pieces worn over all heroes.
    static int GetWearCount();
    static int GetEquipAtlasCount(int atlasID);
    /// With the prefix of its random attributes once it has more than two.
    static std::string GetEquipName(const Ptr<Equip>& equip);
    static std::vector<std::string> GetAttributeAll(const Ptr<Equip>& equip,
                                                    const CHeroAttribute* hero);
    static void GetAttributeBase(const Ptr<Equip>& equip, std::vector<std::string>& list,
                                 const CHeroAttribute* hero);
    static void GetAttributeRandom(const Ptr<Equip>& equip, std::vector<std::string>& list,
                                   const CHeroAttribute* hero);
    /// The texts in the form of a piece's: a percent as written, its fraction dropped. The hero
    /// plays no part.
    static std::vector<std::string> GetAttributeAtlas(const std::vector<std::string>& texts,
                                                      const CHeroAttribute* hero);
    /// The skills that the piece adds, as its row lists them.
    static void GetAttributeSkill(const Ptr<Equip>& equip, std::vector<std::string>& list);
    void GetAttributeSmeltEquip(std::vector<std::string>& list) const;
    static int CalculateCurEquipFightingWithoutUpgrade();
    /// Each base modifier with the sum of its upgrade values, counted once.
    static int CalculateCurEquipFightingOnlyUpgrade();
    static int CalculateSmeltEquipFighting();
    /// The combat power of what the hero wears and of its equipment atlas.
    static int GetCurBattleCapacity(const Role_Module::Role* role);

    /// Asks for nothing: the entry that follows a reconnection brings the whole pool again.
    void NotifyConnectSuc() override;

private:
    void OnCreate() override;

    ModuleData moduleData;
};
