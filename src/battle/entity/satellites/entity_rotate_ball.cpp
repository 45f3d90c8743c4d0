/*
 * Spins a group of objects by turning the one pivot that they are parented to. Init makes the
 * pivot and joins the updater, after which each tick adds Rotation to the pivot's yaw, until
 * Dispose leaves the updater. Adding or removing an object spreads the group over the arc again
 * and then sets the balls at plus and minus the radius. A new radius or arc shows at the next such
 * refresh.
 */
#include "battle/entity/satellites/entity_rotate_ball.h"
#include "battle/entity/satellites/entity_parent_behaviour.h"

#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"

REGISTER_COMPONENT(EntityParentBehaviour);

using Ko::Util::CGameUpdater;

void CEntityRotateBall::Init(const Ref<SceneObject>& parent, std::string name, float rotate,
                             float allangle) {
    Rotation = rotate;
    RotateAngle = allangle;
    RotateAttribute = SceneObject::Create(std::move(name));
    RotateAttribute->SetParent(parent, Keep::LocalPose);
    RotateAttribute->SetLocalPosition({});
    RotateAttribute->SetLocalRotation({});
    CGameUpdater::AddToUpdater({this, &CEntityRotateBall::Update});
}

void CEntityRotateBall::Dispose() {
    CGameUpdater::RemoveFromUpdater({this, &CEntityRotateBall::Update});
}

void CEntityRotateBall::Update(float /*delta*/) {
    // By a fixed step each tick, whatever the frame's length.
    if (!RotateAttribute) return;
    Vec3 angles = RotateAttribute->LocalEulerAngles();
    angles.y += Rotation;
    RotateAttribute->SetLocalEulerAngles(angles);
}

void CEntityRotateBall::AddAttrRotate(const Ref<SceneObject>& object) {
    if (!object || !RotateAttribute) return;
    mRotateAttrList.push_back(object);
    object->SetParent(RotateAttribute, Keep::LocalPose);
    object->SetLocalScale(Vec3::One());
    object->SetLocalPosition({});
    RefreshRotateAttrPos();
}

void CEntityRotateBall::Remove(const Ref<SceneObject>& object) {
    if (!object) return;
    std::erase(mRotateAttrList, object);
    // The map is keyed by address, and a pooled object may be handed out again at the same one, so
    // its entry must not outlive its place here.
    _ListObj.erase(object.Get());
    CGameMgr::EffectCache(object);
    RefreshRotateAttrPos();
}

void CEntityRotateBall::RefreshRotateAttrPos() {
    const size_t count = mRotateAttrList.size();
    for (size_t index = 0; index < count; ++index) {
        if (!mRotateAttrList[index]) continue;
        // Divided by the count, so that a full circle does not put the last object on the first:
        // 360 over three objects gives 0, 120 and 240. An empty entry still takes up its share.
        const float yaw = RotateAngle / static_cast<float>(count) * static_cast<float>(index);
        mRotateAttrList[index]->SetLocalEulerAngles({0, yaw, 0});
    }
    OnMove();
}

void CEntityRotateBall::OnMove() {
    for (const Ref<SceneObject>& object : mRotateAttrList) {
        if (!object) continue;
        auto found = _ListObj.find(object.Get());
        if (found == _ListObj.end())
            found =
                _ListObj.emplace(object.Get(), Pair{object->Find("0"), object->Find("1")}).first;
        const auto place = [](const Ref<SceneObject>& ball, float x) {
            if (!ball) return;
            // Only x is replaced; each ball keeps its own y and z.
            const Vec3 at = ball->LocalPosition();
            ball->SetLocalPosition({x, at.y, at.z});
        };
        place(found->second.first, _ballRadius);
        place(found->second.second, -_ballRadius);
    }
}
