// Two element skills of the hero: bombs thrown at the nearest monster on a clock, and element
// areas left along the hero's path behind a trail that follows it.

#include <algorithm>

#include "assets/pools/auto_release.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/spell/spell.h"
#include "battle/spell/trig_goods.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/timing/sequence_pool.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene_object.h"

namespace {

using Scripts = Registry<CPassiveSpell, std::string>;

// Names the position event of m_Entity. OnLoad and OnUnLoad of the path skill must pass the same
// key, or the handler would stay subscribed after the unload.
constexpr char kPosBy[] = "1";

/// Throws element bombs at the nearest monster. Only the hero's first such skill throws; the
/// others add their trigger buffs.
class CPassiveSpellElemBomb final : public CPassiveSpell {
public:
    static constexpr float kVolleyGap = 0.1f;  // after the first bomb, for all the rest
    static constexpr float kHandOut = 1.5f;    // from the body's centre

protected:
    // Every early return leaves `hero` null, and OnUnLoad takes that as the sign that nothing was
    // counted or pushed. The counter and the buff list are therefore touched only after both
    // checks have passed.
    void OnLoad() override {
        hero = m_Entity.As<CEntityHero>();
        if (!hero) {
            logging::Error("[CPassiveSpellElemBomb] OnLoad m_Entity is not CEntityHero");
            return;
        }
        const auto args = AloneArgs();
        if (args.size() < 7) {
            logging::Error("[CPassiveSpellElemBomb] OnLoad argCnt < 7");
            hero = nullptr;
            return;
        }
        CEntityData& data = *hero->DataEntity;
        // Post-increment, so `before` is the number of such skills loaded earlier. The first one
        // gets 0 and starts the clock below; a second one gets 1 and contributes only its buff id.
        const int before = data.mElemSkillCnt++;
        mBombData = New<ElemBombData>();
        for (size_t index = 0; index < args.size(); ++index)
            mBombData->InitArg(static_cast<int>(index), args[index]);
        data.mElemTrigBuffs.push_back(mBombData->mBuffID);
        if (before == 0)
            mSeqPool.Add(tween::Every(mBombData->mInterval, {this, &CPassiveSpellElemBomb::Throw}));
    }
    // Changes one field of the record that Throw and One read, so a new bomb count or speed counts
    // from the next bomb or volley on. Nothing happens before a successful load, when there is no
    // record yet.
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (mBombData && CheckArgIndex(attrIdx, AloneArgs().size()))
            mBombData->InitArg(attrIdx, attrStr);
    }
    void OnUnLoad() override {
        // A set `hero` also means that mBombData exists, as the load clears `hero` when it stops
        // before creating the record. That is why mBombData is used below without a test.
        if (!hero) return;
        CEntityData& data = *hero->DataEntity;
        --data.mElemSkillCnt;
        // Removes a single entry, since another skill may have pushed the same id. With {5, 5} in
        // the list, unloading one skill leaves {5} for the other.
        if (const auto found = std::ranges::find(data.mElemTrigBuffs, mBombData->mBuffID);
            found != data.mElemTrigBuffs.end())
            data.mElemTrigBuffs.erase(found);
        // The pool holds the repeating throw and the delayed bombs of a volley. All of them call
        // back into this object, so they must not outlive the loaded state.
        mSeqPool.Clear();
        hero = nullptr;
    }

private:
    void Throw() {
        if (!hero) return;
        const Ref<CEntityBase> target =
            CEntityManager::Current().GetNearEntityByPos(hero->Position(), hero);
        // With no monster near, or one that can't be hated, this tick throws nothing; the next try
        // comes with the next interval.
        if (!target || !target->CanBeHatred) return;
        // The position is taken once and captured by value. Later bombs of the volley fly to where
        // the monster stood at this moment, even if it has moved or is gone by then.
        const Vec3 at = target->Position();
        One(at);
        // Every delay is counted from now and not from the previous bomb. With mNum = 4, one bomb
        // leaves at once and three leave together 0.1 later. An mNum of 1 or less still throws the
        // first bomb.
        for (int bomb = 1; bomb < mBombData->mNum; ++bomb)
            mSeqPool.Add(tween::Delay(kVolleyGap, {this, [this, at] { One(at); }}));
    }
    // Aims from where the hero stands now, so a delayed bomb starts beside a hero who has walked
    // on since the volley began. Height is dropped from the direction, which keeps the throw
    // level.
    void One(Vec3 target) {
        if (!hero) return;
        Vec3 way = target - hero->Position();
        way.y = 0;
        // A target right on top of the hero gives no direction to normalise. The zero vector used
        // instead puts the bomb at the body's centre, with no hand offset.
        const Vec3 dir = way.Length() < 0.00001f ? Vec3{} : way.Normalized();
        const float yaw = Ko::Util::Utils::getAngle(dir);
        const Vec3 centre = hero->BodyObj && hero->BodyObj->BodyCenter
                                ? hero->BodyObj->BodyCenter->Position()
                                : hero->Position();
        // With the centre at (0, 1, 0) and the target along +x, `dir` is (1, 0, 0) and the bomb
        // appears at (1.5, 1, 0).
        const Ref<CBulletObjBase> bullet = CBulletCreater::GenerateBullet(
            hero, mBombData->mBulletID, centre + dir * kHandOut, yaw, mBombData->mElemType);
        if (!bullet) return;
        bullet->MoveMgr()._Spd = mBombData->mSpeed;
        bullet->DataMgr().SetBombData(mBombData);
    }

    Ref<CEntityHero> hero;
    Ptr<ElemBombData> mBombData;
    Ko::Util::SequencePool mSeqPool;
};

/// Element areas along the hero's path, and a trail that follows it until the first room is
/// cleared.
class CPassiveSpellElemPath final : public CPassiveSpell {
protected:
    void OnLoad() override {
        if (!m_Entity) return;
        // The resource is chosen by the skill's own id: id 7 loads CreateSkill_7Effect.tpl. If it
        // can't be had, the skill goes on without a trail and still sets up its areas.
        good = CGameMgr::EffectGet(fmt::format(
            "Assets/DynamicAssets/Resource/CreateSkill/CreateSkill_{}Effect.tpl", AloneID()));
        if (good) {
            good->SetParent(CGameMgr::ObjNode().m_PoolParent());
            // This script decides when the trail goes back, in DropTrail or at the room change, so
            // the component that would release it by itself is switched off.
            if (const Ref<AutoRelease> release = good->GetComponent<AutoRelease>())
                release->SetEnabled(false);
            const auto particles =
                good->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
            if (!particles.empty()) mParticle = particles.front();
            // Stays hidden until the first position event, when OnPositionBy shows it and puts it
            // at the entity's place.
            good->SetActive(false);
        }
        // Created whether or not the trail was found. OnUnLoad uses `ctrl` as its mark that the
        // load ran to this point.
        ctrl = New<CPassiveCtrlMoveEntScale>();
        ctrl->Init(m_Entity, this);
        EntSelf = CGameBattleMgr::Instance().EntSelf();
        if (EntSelf) EntSelf->Action_OnPassRoom += {this, &CPassiveSpellElemPath::OnPassRoom};
        CGameBattleMgr::Instance().Action_OnGotoNextRoomBefore +=
            {this, &CPassiveSpellElemPath::OnGotoNextRoom};
        m_Entity->AddEvent(kPosBy, {this, &CPassiveSpellElemPath::OnPositionBy});
    }
    void OnEntityScaled() override {
        if (mParticle && m_Entity && m_Entity->BodyObj)
            mParticle->Node()->SetLocalScale(mParticle->Node()->LocalScale() *
                                             m_Entity->BodyObj->GetBodyScale());
        if (ctrl) ctrl->OnEntityScaled();
    }
    void OnUnLoad() override {
        // Covers a load that stopped for want of an entity as well as a second unload, since
        // `ctrl` is set to null further down.
        if (!ctrl) return;
        DropTrail();
        if (m_Entity) m_Entity->RemoveEvent(kPosBy, {this, &CPassiveSpellElemPath::OnPositionBy});
        ctrl->RemoveGoods();
        ctrl->Dispose();
        ctrl = nullptr;
        // The handler may already be gone here, because OnGotoNextRoom takes itself off the list
        // at the first room change.
        CGameBattleMgr::Instance().Action_OnGotoNextRoomBefore -=
            {this, &CPassiveSpellElemPath::OnGotoNextRoom};
        if (EntSelf) EntSelf->Action_OnPassRoom -= {this, &CPassiveSpellElemPath::OnPassRoom};
    }

private:
    // Runs at every position event of the entity. Once DropTrail has set `good` to null, the event
    // stays subscribed but does nothing.
    void OnPositionBy(const EventArgs&) {
        if (!good || !m_Entity) return;
        if (!good->ActiveSelf()) good->SetActive(true);
        good->SetPosition(m_Entity->Position());
    }
    /// Only at the first room change: the trail is parked, and shows again at the next move.
    void OnGotoNextRoom() {
        if (good) CGameMgr::EffectCache(good);
        ClearParticle();
        ctrl->RemoveGoods();
        CGameBattleMgr::Instance().Action_OnGotoNextRoomBefore -=
            {this, &CPassiveSpellElemPath::OnGotoNextRoom};
    }
    // The trail ends here for the rest of the skill's life, as only OnLoad fetches one. `ctrl`
    // itself is kept; just the goods it has laid down are removed.
    void OnPassRoom(LayerRecoverCheckType) {
        DropTrail();
        ctrl->RemoveGoods();
    }
    void DropTrail() {
        if (good) CGameMgr::EffectCache(good);
        // Forgetting the trail stops OnPositionBy from moving an object already handed back, and
        // keeps a later unload from caching it twice.
        good = nullptr;
        ClearParticle();
    }
    void ClearParticle() {
        if (mParticle) mParticle->Clear();
    }

    Ref<SceneObject> good;  // the trail
    Ref<ParticleSystem> mParticle;
    Ptr<CPassiveCtrlMoveEntScale> ctrl;
    Ref<CEntityBase> EntSelf;
};

// Runs during static initialisation, for its effect on the registry. The && stops at the first Add
// that returns false, and the scripts after it are then not registered.
[[maybe_unused]] const bool registered = Scripts::Add<CPassiveSpellElemBomb>("ElemBomb") &&
                                         Scripts::Add<CPassiveSpellElemPath>("ElemPath");

}  // namespace
