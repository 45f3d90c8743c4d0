/*
 * Shows the buffs of the boss being fought as a row of icons. Showing a boss subscribes the row to
 * the add and remove events of its buff controller and builds icons for the buffs already there;
 * hiding it, or disabling the component, undoes both. Adding reuses a parked icon when one is
 * waiting and instantiates the prefab otherwise. An icon then follows its buff by itself through
 * the buff's tick until Dispose unhooks it, so Dispose has to come before an icon is given another
 * buff.
 */
#include "battle/ui/boss/buff_boss_ui.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/buffs/buff_mgr.h"
#include "battle/entity/entity_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "config/facades/skill_tables.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/timing/game_updater.h"
#include "core/util/game_common_funs.h"
#include "engine/render/effects/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

REGISTER_COMPONENT(BuffIcon);
REGISTER_COMPONENT(BuffBossUI);

namespace {

// Value of iOverType: a new buff takes the list slot, and the icon if there still is one, of the
// older buff with its id.
constexpr int kStacked = 1;
// Value of iOverType: a rising level sets off the burst and the glow.
constexpr int kLevelled = 2;

}  // namespace

void BuffIcon::Describe(Fields& fields) {
    fields("mIconImg", mIconImg)("mImgMask", mImgMask)("mTxtLev", mTxtLev);
}

void BuffIcon::Initialize(const Ref<CBuffEffect>& buff) {
    mAlone = buff;
    mBuffID = buff->BuffID;
    mCfg = buff->m_CfgBuff();
    Node()->SetName("BuffIcon" + std::to_string(mBuffID));
    mIconImg->SetSprite(mCfg ? CGameSpriteMgr::GetSkillIcon(mCfg->sBuffIcon) : nullptr);
    // Dispose unhooks this from whatever mAlone then holds, so initializing again without it would
    // leave the former buff still ticking this icon.
    buff->Action_Tick += {this, &BuffIcon::OnUpdate};
    UpdateRatio();
    UpdateLev();
}

void BuffIcon::OnUpdate() {
    UpdateRatio();
    UpdateLev();
}

void BuffIcon::UpdateRatio() {
    if (!mAlone) return;
    const float now = Ko::Util::CGameUpdater::TimeAlive();
    const float start = mAlone->StartTime();
    const float end = mAlone->EndTime();
    const float span = end - start;
    // The fill is the share of time left: from 10 to 20 at time 14 it is 6 / 10 = 0.6, and past
    // the end it stays 0. A buff without a positive span, or one that has not started, shows 1.
    mImgMask->SetFillAmount(start < now && span > 0 ? std::max(end - now, 0.f) / span : 1);
}

void BuffIcon::UpdateLev() {
    if (!mAlone) return;
    const int level = mAlone->Level();
    const bool levelled = mCfg && mCfg->iOverType == kLevelled;
    // Whole division finds a crossed multiple of ten: 9 to 10 gives 1 > 0 and bursts, 10 to 19
    // does not, and 8 to 31 bursts once. A levelled buff first shown at 25 bursts too, as mPrevlev
    // starts from 0.
    if (level / EFF_LEV_INTERVAL > mPrevlev / EFF_LEV_INTERVAL && levelled) {
        mBuffEff = ShowEffect(FX_ID_BUFFUI);
        ++bursts;
    }
    mPrevlev = level;
    mTxtLev->Node()->SetActive(level >= 2);
    if (level >= 2) mTxtLev->SetText(std::to_string(level));
    if (level == mAlone->MaxLev() && !mBuffMaxEff && levelled) {
        mBuffMaxEff = ShowEffect(FX_ID_BUFFMAX);
    } else if (level < mAlone->MaxLev() && mBuffMaxEff) {
        CGameMgr::EffectCache(mBuffMaxEff);
        mBuffMaxEff = nullptr;
    }
}

Ref<SceneObject> BuffIcon::ShowEffect(int fxId) {
    const Ref<SceneObject> effect =
        CGameMgr::EffectGet(CDTMgr::Instance().DT_Fx_Fx.GetFxPath(fxId));
    if (!effect) return nullptr;
    GameCommonFuns::SetParentNormal(effect, Node());
    for (const Ref<ParticleSystem>& particles : effect->GetComponentsInChildren<ParticleSystem>())
        particles->Play();
    return effect;
}

void BuffIcon::Dispose() {
    if (mAlone) mAlone->Action_Tick -= {this, &BuffIcon::OnUpdate};
    if (mBuffMaxEff) CGameMgr::EffectCache(mBuffMaxEff);
    mBuffMaxEff = nullptr;
    mPrevlev = 0;
    mAlone = nullptr;
    mCfg = {};
}

void BuffBossUI::Describe(Fields& fields) {
    fields("TransContent", TransContent)("TransPool", TransPool);
}

void BuffBossUI::OnDisabled() {
    OnBossHide();
}

void BuffBossUI::Dispose() {
    OnBossHide();  // which gives the glows back to the effect cache
    for (const Ref<BuffIcon>& icon : mPoolQueue)
        if (icon) icon->Node()->Destroy();
    mPoolQueue.clear();
}

void BuffBossUI::OnBossShow(const Ref<CEntityBase>& boss) {
    Node()->SetActive(true);
    if (mBuffCtrl) {
        mBuffCtrl->_ActAdd -= {this, &BuffBossUI::OnBuffAdd};
        mBuffCtrl->_ActRm -= {this, &BuffBossUI::OnBuffRemove};
    }
    mEntBoss = boss;
    mBuffCtrl = boss ? boss->GetController<CBuffMgr>() : nullptr;
    mBuffList.clear();
    if (mBuffCtrl) {
        mBuffCtrl->_ActAdd += {this, &BuffBossUI::OnBuffAdd};
        mBuffCtrl->_ActRm += {this, &BuffBossUI::OnBuffRemove};
        for (const auto& [id, buff] : mBuffCtrl->GetBuffDic()) mBuffList.push_back(buff);
        for (const Ptr<CBuffEffect>& buff : mBuffCtrl->GetOverBuffList()) mBuffList.push_back(buff);
    }
    ParkAll();
    for (const Ref<CBuffEffect>& buff : mBuffList) AddIcon(buff);
}

void BuffBossUI::AddIcon(const Ref<CBuffEffect>& buff) {
    Ref<BuffIcon> icon;
    if (!mPoolQueue.empty()) {
        icon = mPoolQueue.front();
        mPoolQueue.pop_front();
        icon->Node()->SetParent(TransContent, Keep::LocalPose);
    } else {
        if (!BuffItemOne) BuffItemOne = ResourceManager::LoadAsset<SceneObject>(ICON_PREFAB_PATH);
        if (!BuffItemOne) return;
        icon = BuffItemOne->Instantiate(TransContent)->GetComponent<BuffIcon>();
    }
    if (static_cast<int>(mIconList.size()) >= MAX_CNT) ParkIcon(mIconList.front());
    icon->Initialize(buff);
    mIconList.push_back(icon);
}

void BuffBossUI::ParkIcon(const Ref<BuffIcon>& icon) {
    // Null is ordinary here: a buff whose icon has gone to a newer one is removed without an icon
    // to park.
    if (!icon) return;
    icon->Dispose();
    icon->Node()->SetParent(TransPool, Keep::LocalPose);
    std::erase(mIconList, icon);
    mPoolQueue.push_back(icon);
}

void BuffBossUI::ParkAll() {
    for (size_t i = mIconList.size(); i-- > 0;) ParkIcon(mIconList[i]);
}

void BuffBossUI::OnBuffAdd(const Ref<CBuffEffect>& buff) {
    const Row<cfg::TBuff_alone>& row = buff->m_CfgBuff();
    // GetBuffByID also leaves the found slot in mReplaceIdx, which is good only until the next
    // lookup that finds something.
    const Ref<CBuffEffect> older = GetBuffByID(buff->BuffID);
    if (older && row && row->iOverType == kStacked) {
        mBuffList[static_cast<size_t>(mReplaceIdx)] = buff;
        // The lookup is by the older object, which its icon still holds although the list already
        // has the new one.
        if (const Ref<BuffIcon> icon = GetIcon(older)) {
            icon->Dispose();
            icon->Initialize(buff);
            return;
        }
        // Its icon gave way to newer ones: the newest stack shows as a new one.
        AddIcon(buff);
        return;
    }
    mBuffList.push_back(buff);
    AddIcon(buff);
}

void BuffBossUI::OnBuffRemove(const Ref<CBuffEffect>& buff) {
    // A buff that a newer stack replaced is no longer listed and has no icon, so its late removal
    // leaves the newer one alone.
    std::erase(mBuffList, buff);
    ParkIcon(GetIcon(buff));
}

void BuffBossUI::OnBossHide() {
    mBuffList.clear();
    ParkAll();
    if (mBuffCtrl) {
        mBuffCtrl->_ActAdd -= {this, &BuffBossUI::OnBuffAdd};
        mBuffCtrl->_ActRm -= {this, &BuffBossUI::OnBuffRemove};
    }
    mEntBoss = nullptr;
    mBuffCtrl = nullptr;
    if (Node()->ActiveSelf()) Node()->SetActive(false);
}

Ref<BuffIcon> BuffBossUI::GetIcon(const Ref<CBuffEffect>& buff) const {
    // Compares objects, not ids, as buffs that do not stack can share an id and still have an icon
    // each.
    const auto found = std::ranges::find_if(
        mIconList, [&](const Ref<BuffIcon>& icon) { return icon->GetAlone() == buff; });
    return found == mIconList.end() ? nullptr : *found;
}

Ref<CBuffEffect> BuffBossUI::GetBuffByID(int buffId) {
    for (size_t i = 0; i < mBuffList.size(); ++i) {
        if (mBuffList[i] && mBuffList[i]->BuffID == buffId) {
            mReplaceIdx = static_cast<int>(i);
            return mBuffList[i];
        }
    }
    return nullptr;
}
