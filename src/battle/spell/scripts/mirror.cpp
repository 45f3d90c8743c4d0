// Copies of the hero, with less health and a mirror's sheen, appear at an interval while monsters
// are in the room; monsters go for them first. All vanish when the hero moves on.

#include <algorithm>

#include "assets/pools/auto_release.h"
#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/spell/spell.h"
#include "config/cdt_mgr.h"
#include "config/facades/hero_tables.h"
#include "config/facades/media_tables.h"
#include "config/schema/hero.h"
#include "core/timing/sequence_pool.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "ui/widgets/effects/shader_effects.h"

namespace {

constexpr int kAppearFx = 4000050;
constexpr int kSettledFx = 4000057;
// Both this life and the settle delay are counted from the moment a copy is made, so the settled
// effect starts about when the appearance effect ends.
constexpr float kAppearLife = 0.5f;
constexpr float kSettleDelay = 0.5f;
constexpr char kMirrorMaterial[] = "Images/effects/UI/Materials/LoadDynamic/1001_oneself.png";

struct MirrorData {
    // Serves both the first reading and later changes. Indexes above 2 are ignored, so extra
    // arguments in the row do no harm.
    void InitArg(int idx, const std::string& argStr) {
        if (idx == 0) mInterval = parse::Float(argStr);
        if (idx == 1) mFactor = parse::Float(argStr);
        if (idx == 2) mMaxNum = parse::Int(argStr);
    }

    float mInterval = 0;  // seconds between attempts
    float mFactor = 0;    // share of its maximum health a copy keeps
    // The most copies alive at one time, not the total made.
    int mMaxNum = 0;
};

class CPassiveSpellMirror final : public CPassiveSpell {
protected:
    void OnLoad() override {
        mEffCreateCfg = CDTMgr::Instance().DT_Fx_Fx.GetItemByID(kAppearFx);
        hero = m_Entity.As<CEntityHero>();
        if (!hero) {
            logging::Error("[CPassiveSpellMirror] OnLoad m_Entity is not CEntityHero");
            return;
        }
        const auto args = AloneArgs();
        if (args.size() < 3) {
            logging::Error("[CPassiveSpellMirror] OnLoad argCnt < 3");
            // Nothing has been subscribed yet, so hero is cleared to make OnUnLoad return at once.
            hero = nullptr;
            return;
        }
        for (size_t index = 0; index < args.size(); ++index)
            mMirrorData.InitArg(static_cast<int>(index), args[index]);
        if (!mMirrorMatInst) MakeMaterial();
        hero->Action_OnPassRoom += {this, &CPassiveSpellMirror::OnPassRoom};
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellMirror::OnGoToNextRoom};
        // The timer starts now, but TryCreate does nothing until OnGoToNextRoom has set
        // mCanCreate.
        StartCheckCreateMirror();
    }
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        // A new share or limit is used at the next attempt. A new interval waits for the next
        // StartCheckCreateMirror, because the running timer was built with the old one.
        if (CheckArgIndex(attrIdx, AloneArgs().size())) mMirrorData.InitArg(attrIdx, attrStr);
    }
    /// Copies alive now stay until they die or the hero moves on.
    void OnUnLoad() override {
        if (!hero) return;
        hero->Action_OnPassRoom -= {this, &CPassiveSpellMirror::OnPassRoom};
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellMirror::OnGoToNextRoom};
        mSeqPool.Clear();
        // Dropped so that the next load builds the material again, with the skin of the hero it
        // then belongs to.
        mMirrorMatInst = nullptr;
        mMirrorData = {};
        hero = nullptr;
    }

private:
    void MakeMaterial() {
        const Ptr<Material> mirror = ResourceManager::Load<Material>(kMirrorMaterial);
        if (!mirror) return;
        // Works on a clone because the skin's texture is set on it below; setting it on the loaded
        // material would change that for its other users.
        mMirrorMatInst = mirror->Clone();
        const Row<cfg::TCharacter_Skin> skin =
            CDTMgr::Instance().DT_Character_Skin.GetDataByHeroID(hero->IDEntity);
        // Without a skin row or texture the mirror material is still used, with the texture it
        // came with.
        if (!skin || skin->sTextureID.empty()) return;
        if (const Ptr<Texture> texture = ResourceManager::LoadAsset<Texture>(skin->sTextureID))
            mMirrorMatInst->SetMainTexture(texture);
    }

    void StartCheckCreateMirror() {
        // Clearing first keeps a single timer running; a restart also begins the interval afresh.
        mSeqPool.Clear();
        mSeqPool.Add(tween::Every(mMirrorData.mInterval, {this, &CPassiveSpellMirror::TryCreate}));
    }
    void TryCreate() {
        // With a limit of 3, two living copies allow one more and three do not. A refused attempt
        // is not saved up; the next tick simply tries again.
        if (!mCanCreate || !hero || CountOf(mCloneList) >= mMirrorData.mMaxNum) return;
        const Vec3 at = hero->Position();
        ShowAppearance(at);
        OnCreateMirror(at);
    }
    void ShowAppearance(Vec3 at) {
        if (!mEffCreateCfg) return;
        const Ref<SceneObject> effect =
            CGameBattleMgr::Instance().MapEffect().Get(CDT_Fx_Fx::GetFxPath(mEffCreateCfg), true);
        if (!effect) return;
        effect->SetActive(true);
        Ref<AutoRelease> release = effect->GetComponent<AutoRelease>();
        // An effect that already carries the component keeps it and only has its time set anew.
        if (!release) release = effect->AddComponent<AutoRelease>();
        release->SetDespawnTime(kAppearLife);
        effect->SetPosition(at);
    }
    void OnCreateMirror(Vec3 at) {
        const Ref<CEntityHero> clone =
            CGameBattleMgr::Instance().MapMgr().CreateCloneHero(hero->IDEntity, at);
        if (!clone) return;
        // All copies share the one material instance. If it could not be loaded they keep the
        // hero's usual look.
        if (mMirrorMatInst) {
            for (const Ref<SkinnedMeshRenderer>& renderer :
                 clone->Node()->GetComponentsInChildren<SkinnedMeshRenderer>(
                     Search::IncludeInactive))
                renderer->SetSharedMaterial(mMirrorMatInst);
        }
        // The share is turned into the amount to take away: a maximum of 1000 and a factor of 0.3
        // give "HPMax - 700", leaving 300.
        const auto most = static_cast<float>(clone->DataEntity->GetHpMaxValue());
        clone->DataEntity->ExcuteAttributes(
            Format("HPMax - {0}", most - mMirrorData.mFactor * most));
        clone->DataEntity->ChangeHP(clone, 0);
        clone->SetAttackTarget(nullptr);
        // Set before the monsters look for targets again at the end of this method, so that their
        // new choice can take it into account.
        clone->ForceHatredFlag = true;
        Ref<RenderFadeMask> fade = clone->Node()->GetComponent<RenderFadeMask>();
        if (!fade) fade = clone->Node()->AddComponent<RenderFadeMask>();
        fade->StartIn();
        mCloneList.push_back(clone);
        clone->Action_OnMirrorDead += {this, &CPassiveSpellMirror::OnMirrorDead};
        // The copy may die or be removed within the delay, so it is checked again before the
        // effect plays.
        tween::Delay(kSettleDelay, {clone.Get(), [clone] {
                                        if (clone && !clone->GetIsDead())
                                            clone->PlayEffect(kSettledFx);
                                    }});
        // Monsters may already have a target, so each is made to choose again now that the copy
        // exists.
        for (const Ref<CEntityBase>& monster : CEntityManager::Current().GetEntities())
            if (monster) monster->ReFindHatred();
    }

    void OnGoToNextRoom(const CRoomInfo&) {
        // A room without active monsters leaves mCanCreate as OnPassRoom set it, so no copies
        // appear there.
        if (CEntityManager::Current().GetActiveMonsCnt() <= 0) return;
        mCanCreate = true;
        StartCheckCreateMirror();
    }
    void OnPassRoom(LayerRecoverCheckType) {
        mCanCreate = false;
        mSeqPool.Clear();
        // DisposeClone is told not to touch the list here, because erasing from it would
        // invalidate the iterators of this loop; the list is emptied in one go afterwards.
        for (auto clone = mCloneList.rbegin(); clone != mCloneList.rend(); ++clone)
            DisposeClone(*clone, false);
        mCloneList.clear();
    }
    void OnMirrorDead(const Ref<CEntityBase>& clone) { DisposeClone(clone, true); }
    void DisposeClone(const Ref<CEntityBase>& clone, bool unlist) {
        if (!clone) return;
        CEntityManager::Current().RemoveLogic(clone);
        // Unsubscribed before RemoveHero, so a death notice raised during the removal cannot lead
        // back into this method.
        clone->Action_OnMirrorDead -= {this, &CPassiveSpellMirror::OnMirrorDead};
        if (unlist) std::erase(mCloneList, clone);
        CEntityManager::Current().RemoveHero(clone);
    }

    Ref<CEntityHero> hero;
    MirrorData mMirrorData;
    Ko::Util::SequencePool mSeqPool;
    Ptr<Material> mMirrorMatInst;
    std::vector<Ref<CEntityBase>> mCloneList;  // in order of making
    // True from entering a room with monsters until OnPassRoom; the timer alone does not permit a
    // copy.
    bool mCanCreate = false;
    Row<cfg::TFx_fx> mEffCreateCfg;
};

// Evaluated during static initialisation, which puts the script in the registry under "Mirror"
// without any call from elsewhere.
[[maybe_unused]] const bool registered =
    Registry<CPassiveSpell, std::string>::Add<CPassiveSpellMirror>("Mirror");

}  // namespace
