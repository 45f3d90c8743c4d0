#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "engine/math/vector.h"

class BattleDropObject;
class CAttackBulletData;
class CEntityBase;
class CHeroAttribute;
class Curve;
class SceneObject;
struct CAttackData;
enum class EAttackSource;
enum class EAttackType;
enum class GameBattleElementEnum;

/// The battle's half of the game manager: starting a chapter's battle, the sides, the hit records,
/// the floating numbers of HP, and short ways to the battle's managers, so that a caller need not
/// know where those live.
class CBattleGame {
public:
    // Starting a battle.

    /// Opens the battle of the chosen chapter: at once when a battle is regained or `bSendMsg` is
    /// false, else once the server agreed.
    static void PlayBattle_Main(bool bSendMsg);
    /// The server's start: the battle's loading window, then the battle.
    static void OnRecServerStart();
    /// Whether the server still has a battle of the player's to go back to.
    static bool BattleIn_GetIn();
    static void BattleIn_Check();
    /// The furthest chapter reached.
    static int Stage_GetStage();
    static bool Stage_GetFirstIn();
    /// With `bNew`, moves the chosen chapter on to the furthest reached.
    static void Stage_CheckUnlockNext(bool bNew);

    // Sides and hits.

    /// 1 for the player's side, 2 for everyone else and for none.
    static int GetTeam(const Ref<CEntityBase>& entity);
    static bool IsSameTeam(const Ref<CEntityBase>& me, const Ref<CEntityBase>& other);
    /// The element of an attribute key; the comparison is exact.
    static GameBattleElementEnum GetElement(std::string_view value);
    /// A new serial number for each bullet.
    static int GetBulletID();
    /// Whether `me` sees `other` past the walls; it also tells `other`.
    static bool GetCanHit(const Ref<CEntityBase>& me, const Ref<CEntityBase>& other);

    /// Each kind of hit as its sender fills it. An amount of 1 or more heals, whatever the kind.
    static CAttackData GetHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                    EAttackType hittype, const Ptr<CAttackBulletData>& bulletdata,
                                    EAttackSource sourcetype, GameBattleElementEnum element,
                                    int buffid, float attackR, int soundid);
    /// The bullet's hit sound: the flame's for the flame thrower, else the target's own.
    static CAttackData GetBulletHitStruct(const Ref<CEntityBase>& target,
                                          const Ref<CEntityBase>& source, int64_t beforehit,
                                          float attackR, EAttackType hittype,
                                          const Ptr<CAttackBulletData>& bulletdata);
    static CAttackData GetBulletHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                          float attackR, EAttackType hittype,
                                          const Ptr<CAttackBulletData>& bulletdata, int soundid);
    static CAttackData GetTrapHitStruct(const Ref<CEntityBase>& target, int64_t beforehit);
    static CAttackData GetTrapHitStruct(int64_t beforehit, int soundid);
    static CAttackData GetBodyHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                        int soundid);
    static CAttackData GetBuffHitStruct(const Ref<CEntityBase>& source, int64_t beforehit,
                                        GameBattleElementEnum element, int buffid);
    /// Sends back the amount of `hs`, from where `hs` came.
    static CAttackData GetReboundHitStruct(const Ref<CEntityBase>& source, const CAttackData& hs);
    static CAttackData GetSkillHitStruct(const Ref<CEntityBase>& target, int64_t beforehit);
    static CAttackData GetSkillHitStruct(int64_t beforehit, int soundid);
    static CAttackData GetRecoverStruct(int64_t value);

    // These hand their hit to the target, and ignore a missing one.
    static void SendHit_Bullet(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                               int64_t beforehit, float attackR, EAttackType hittype,
                               const Ptr<CAttackBulletData>& bulletdata);
    static void SendHit_Bullet(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                               int64_t beforehit, float attackR, EAttackType hittype,
                               const Ptr<CAttackBulletData>& bulletdata, int soundid);
    static void SendHit_Trap(const Ref<CEntityBase>& target, int64_t beforehit);
    /// Only damage is sent.
    static void SendHit_Body(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                             int64_t beforehit, int soundid);
    static void SendHit_Buff(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                             int64_t beforehit, GameBattleElementEnum element, int buffid);
    static void SendHit_Rebound(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source,
                                const CAttackData& hs);
    static void SendHit_Skill(const Ref<CEntityBase>& target, int64_t beforehit);
    static void Send_Recover(const Ref<CEntityBase>& target, int64_t value);
    static void SendBuff(const Ref<CEntityBase>& target, const Ref<CEntityBase>& source, int buffid,
                         const std::vector<float>& args = {});
    static void SendBuff(const Ref<CEntityBase>& target, int buffid,
                         const std::vector<float>& args = {});

    // Floating numbers of HP.

    /// Shows the change of `to`'s HP, and shakes the camera for the player's crits and wounds.
    static void CreateHPChanger(const Ref<CEntityBase>& from, const Ref<CEntityBase>& to,
                                const CAttackData& hs);
    /// Over the player's hero.
    static void ShowHPMaxChange(int64_t change);
    /// Curve 0, 1 or 2 of the numbers of that kind of hit.
    static const Curve& GetHPChangerAnimation(EAttackType type, int curve);

    // The battle's managers.

    static Ref<SceneObject> BulletGet(int bulletID);
    static void BulletCache(int bulletID, const Ref<SceneObject>& o);
    static void EntityCache(const Ref<SceneObject>& o, int maxcount);
    static void PlayEffect(int fxId, Vec3 position);
    static Ref<CEntityBase> FindTarget(const Ref<CEntityBase>& self);
    /// A bullet of the entity's, at `posInit` under the pool's node, turned `fAngle` degrees.
    static Ref<SceneObject> CreateBullet(int BulletID, Vec3 posInit, const Ref<CEntityBase>& entity,
                                         const Ref<CEntityBase>& target, float fAngle,
                                         bool isPlaySound);
    /// Pickups worth `exp`: one large for each ten, one small for each that is left.
    static std::vector<BattleDropObject> GetExpList(int exp);
    /// The character's HP in the current battle's mode.
    static int64_t GetMaxHP(int entityid);
    static Ptr<CHeroAttribute> SelfAttributeShow();
    /// 0 without a current hero.
    static int SelfFighting();
};
