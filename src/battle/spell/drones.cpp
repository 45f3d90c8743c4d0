/*
 * Keeps drones near the hero and gives the hero one through a passive spell. The spell parses its
 * arguments into a NobodyPlaneData, hands that to the hero after a short delay and takes it back
 * on unload. A NobodyPlaneAI given such data rests until its owner walks too far off, then glides
 * to a random spot near the owner. The owner in mSrc must be set before SetData, which reads it
 * once.
 */
#include "battle/spell/drones.h"

#include "base/log.h"
#include "base/parse.h"
#include "base/registry.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/satellites/planes.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/spell/spell.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(NobodyPlaneAI);

// The index is the argument's place in the spell's row, so the order of the cases is the format of
// that row. Loading and later attribute changes both come through here, and indexes above 8 are
// ignored.
void NobodyPlaneData::InitArg(int idx, const std::string& argStr) {
    switch (idx) {
        case 0: mRadius = parse::Float(argStr); break;
        case 1: mInterval = parse::Float(argStr); break;
        case 2: mNum = parse::Int(argStr); break;
        case 3: mBulletInterval = parse::Float(argStr); break;
        case 4: mElemInterval = parse::Float(argStr); break;
        case 5: mElemType = static_cast<GameBattleElementEnum>(parse::Int(argStr)); break;
        case 6: mAttackRatio = parse::Float(argStr); break;
        case 7: mInnerRadius = parse::Int(argStr); break;
        case 8: mOuterRadius = parse::Int(argStr); break;
        default: break;
    }
}

// Takes the settings but not the owner: mSrc is still this object's own afterwards.
void NobodyPlaneData::CopyFrom(const NobodyPlaneData& rhs) {
    const Ref<CEntityBase> src = mSrc;
    mRadius = rhs.mRadius;
    mInterval = rhs.mInterval;
    mNum = rhs.mNum;
    mBulletInterval = rhs.mBulletInterval;
    mElemInterval = rhs.mElemInterval;
    mElemType = rhs.mElemType;
    mAttackRatio = rhs.mAttackRatio;
    mInnerRadius = rhs.mInnerRadius;
    mOuterRadius = rhs.mOuterRadius;
    mSrc = src;
}

void NobodyPlaneData::Reset() {
    CopyFrom({});
    // CopyFrom leaves the owner in place, so a full reset has to clear it separately.
    mSrc = nullptr;
}

void NobodyPlaneAI::SetData(const Ptr<NobodyPlaneData>& data) {
    mData = data;
    // Null data also leaves the parent null; GetFar is then false, and OnFrame does not reach the
    // code that reads mData.
    mParent = data ? data->mSrc : nullptr;
    StartAI();
}

void NobodyPlaneAI::StartAI() {
    mStart = true;
    mSpeed = 0.05f;
    // The drone starts at rest, and the first chase begins only when GetFar reports true.
    mChaseEnd = true;
}

Vec3 NobodyPlaneAI::GetTargetRoundPos(const Ref<CEntityBase>& ent) const {
    const int distance = CGameMgr::Random(mData->mInnerRadius, mData->mOuterRadius + 1);
    const Vec2 cell = CGameBattleMgr::Instance().MapMgr().RandomFly(ent, distance);
    // The map's answer is flat, so its y becomes the world's z, and the height is fixed.
    return {cell.x, kHeight, cell.y};
}

// Distance alone does not start a chase: the owner must also be walking. Once the owner stops,
// OnFrame only finishes the chase already begun.
bool NobodyPlaneAI::GetFar() const {
    return mParent && mParent->WalkCtrl && mParent->WalkCtrl->GetMoving() &&
           (Node()->Position() - mParent->Position()).Length() > kFarDistance;
}

void NobodyPlaneAI::OnFrame() {
    if (!mStart) return;
    if (GetFar()) {
        mChaseEnd = false;
        // A new target is drawn on every frame in which the owner is too far off, so the drone
        // follows a moving owner and not an old spot.
        mTargetPos = GetTargetRoundPos(mParent);
        // Keeps apart from the other drones, but takes the last draw however close.
        for (int redraw = 0;
             redraw < kRedraws && mParent->Planes().IsPlaneClose(mData->mElemType, mTargetPos);
             ++redraw)
            mTargetPos = GetTargetRoundPos(mParent);
        TickChasing();
    } else if (!mChaseEnd) {
        TickChasing();
    }
}

void NobodyPlaneAI::TickChasing() {
    const Vec3 at = Node()->Position();
    const float distance = (mTargetPos - at).Length();
    // Each step is a fraction of the way left, so the drone would come ever closer without
    // arriving; this threshold ends the chase.
    if (distance < kArrived) {
        mChaseEnd = true;
        mSpeed = 0;
        return;
    }
    // From 5 units away the step is 0.2, and from 4.8 it is 0.192, so the drone slows as it nears.
    mSpeed = distance / 25;  // a 25th of the way left, every frame
    Vec3 ground = mTargetPos - at;
    ground.y = 0;
    // A drone straight above or below its target has no ground direction, and normalizing a zero
    // vector is avoided.
    const Vec3 step = ground.Length() > 0 ? ground.Normalized() * mSpeed : Vec3{};
    Node()->SetPosition({at.x + step.x, kHeight, at.z + step.z});
}

namespace {

/// Gives the hero a drone of the row's element.
class CPassiveSpellNobodyPlane final : public CPassiveSpell {
public:
    static constexpr float kHandOver = 0.1f;

protected:
    void OnLoad() override {
        hero = m_Entity.As<CEntityHero>();
        if (!hero) {
            logging::Error("[CPassiveSpellNobodyPlane] OnLoad m_Entity is not CEntityHero");
            return;
        }
        const auto args = AloneArgs();
        if (args.size() < 9) {
            logging::Error("[CPassiveSpellNobodyPlane] OnLoad argCnt < 9");
            // The null hero marks the spell as not loaded, so OnUnLoad returns before it removes a
            // subscription that was not made.
            hero = nullptr;
            return;
        }
        mPlaneData = New<NobodyPlaneData>();
        for (size_t index = 0; index < args.size(); ++index)
            mPlaneData->InitArg(static_cast<int>(index), args[index]);
        // The owner is not among the arguments and has to be in place before the data is handed
        // over.
        mPlaneData->mSrc = hero;
        CGameBattleMgr::Instance().Action_OnGotoNextRoom +=
            {this, &CPassiveSpellNobodyPlane::OnGotoNewRoom};
        handOver = tween::Delay(kHandOver, {this, [this] {
                                                // OnUnLoad reads this flag to tell whether there is
                                                // a drone to take back.
                                                handedOver = true;
                                                hero->DataEntity->AddPlane(mPlaneData);
                                            }});
    }
    void OnModifyAttr(int attrIdx, const std::string& attrStr) override {
        if (mPlaneData && CheckArgIndex(attrIdx, AloneArgs().size()))
            mPlaneData->InitArg(attrIdx, attrStr);
    }
    void OnUnLoad() override {
        // The hero is set only after a complete load, so this also covers a failed load and a
        // second unload.
        if (!hero) return;
        CGameBattleMgr::Instance().Action_OnGotoNextRoom -=
            {this, &CPassiveSpellNobodyPlane::OnGotoNewRoom};
        // Forgotten before the hand-over: the hero never gets the drone.
        handOver.Kill();
        if (handedOver) hero->DataEntity->RemovePlane(mPlaneData);
        handedOver = false;
        hero = nullptr;
    }

private:
    void OnGotoNewRoom(const CRoomInfo&) {
        if (hero) hero->Planes().ResetPlanePos();
    }

    Ref<CEntityHero> hero;
    Ptr<NobodyPlaneData> mPlaneData;
    Tween handOver;
    bool handedOver = false;
};

// The initializer runs during static initialization and enters the class under this name, which is
// the key it is looked up by.
[[maybe_unused]] const bool registered =
    Registry<CPassiveSpell, std::string>::Add<CPassiveSpellNobodyPlane>("NobodyPlane");

}  // namespace
