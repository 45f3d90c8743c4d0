/*
 * Makes monsters out of other monsters, by summoning or by splitting, and steers forward walkers
 * that move as a group. CallManager keeps its records by UID: a batch starts only if the record's
 * limits leave room for it, summons raise the counts, and Die lowers the number alive.
 * DivideManager keeps no counts and sends its pieces out round a circle. FormationMaster gathers
 * the walkers anew for each change of direction.
 */
#include "battle/ai/nodes/call_manager.h"

#include "base/log.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/monster/entity_move_forward.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/ko_math.h"
#include "core/util/common_function.h"

namespace {

constexpr int kCallEffect = 3100008;
constexpr int kDivideEffect = 3100009;
constexpr int kEffectMaskNode = 2;

}  // namespace

// The whole batch must fit under both limits. With maxNumCall 10, CurNumCall 8 and perNumCall 3,
// only 2 calls are left, so the answer is no.
bool CallData::CanCall() const {
    return perNumCall != 0 && maxNumCall - CurNumCall >= perNumCall &&
           maxNumAlive - CurNumAlive >= perNumCall;
}

int CallData::NumCanCall() const {
    return maxNumCall - CurNumCall >= perNumCall && maxNumAlive - CurNumAlive >= perNumCall
               ? perNumCall
               : 0;
}

// Deaths lower only the number alive; the total called stays spent, so a death does not win back a
// call. The clamp stops surplus deaths from taking the count below zero, which would let too many
// live later.
void CallData::UpdateNumCall(int delta) {
    if (delta > 0) CurNumCall += delta;
    CurNumAlive = std::max(0, CurNumAlive + delta);
}

void CallManager::RegisterCalldata(const CallData& calldata) {
    _dicCall[calldata.UID] = calldata;
}

CallData* CallManager::GetCalldata(int64_t uidCalldata) {
    const auto found = _dicCall.find(uidCalldata);
    return found == _dicCall.end() ? nullptr : &found->second;
}

bool CallManager::CanCall(int64_t uidCalldata) const {
    const auto found = _dicCall.find(uidCalldata);
    return found != _dicCall.end() && found->second.CanCall();
}

bool CallManager::GetCanCall(int idCall) const {
    for (const auto& [uid, data] : _dicCall) {
        // The first record of that monster, in order of UID, decides alone.
        if (data.IDCall == idCall) return data.CanCall();
    }
    return true;
}

void CallManager::Call(int64_t uidCalldata) {
    CallData* const data = GetCalldata(uidCalldata);
    if (!data) {
        logging::Error("【召唤】召唤数据未注册，请通过RegisterCalldata注册");
        return;
    }
    if (data->maxNumCall - data->CurNumCall < data->perNumCall || data->perNumCall < 1 ||
        data->maxNumAlive - data->CurNumAlive < data->perNumCall) {
        return;
    }
    for (int i = 0; i < data->perNumCall; ++i) {
        // The record's own placement gets the index within the batch and yields a place; only the
        // random search can come back empty.
        const std::optional<Vec2> position =
            data->calPosiCall ? std::optional(data->calPosiCall(i))
                              : CGameBattleMgr::Instance().MapMgr().RandomCallSide(
                                    Entity, data->minRadiusCall, data->maxRadiusCall);
        if (!position) {
            // Every ring round the summoner is taken: this one is not summoned and not counted.
            logging::Info("【召唤】没有可用的召唤位置");
            continue;
        }
        Call(data->IDCall, *position, true);
        // The record may have been replaced by what the new monster's tree registered.
        if (CallData* const still = GetCalldata(uidCalldata)) {
            ++still->CurNumCall;
            ++still->CurNumAlive;
        }
    }
}

void CallManager::Call(int idCall, Vec2 posiCall, bool isShowVFX) {
    const Ref<CEntityBase> made =
        CGameBattleMgr::Instance().MapMgr().CreateEntityCall(idCall, posiCall.x, posiCall.y);
    if (!made) return;
    if (isShowVFX) CBattleGame::PlayEffect(kCallEffect, {posiCall.x, 0, posiCall.y});
    RoDurir::Utility::CommonFunction::TryPassBloodBuff(Entity, made);
    if (const Ref<CEntityAIBase> ai = made.As<CEntityAIBase>()) ai->SetParent(Entity);
}

void CallManager::Die(int idCall, int numDead, std::optional<int64_t> uidCalldata) {
    if (uidCalldata) {
        if (CallData* const data = GetCalldata(*uidCalldata)) data->UpdateNumCall(-numDead);
        return;
    }
    for (auto& [uid, data] : _dicCall) {
        if (data.IDCall == idCall) data.UpdateNumCall(-numDead);
    }
}

void DivideManager::Divide(int idDivide, int numDivide, bool isShowMatrix) {
    if (!Entity) return;
    Entity->ShowMesh(isShowMatrix);
    const Ref<SceneObject> mask = Entity->GetKetNode(kEffectMaskNode);
    Entity->PlayEffect(kDivideEffect, mask ? mask->Position() : Entity->Position(), {}, true);
    const Vec3 at = Entity->Position();
    CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    // Each piece starts where the parent stood when the split began and takes over its DivideID.
    const auto piece = [&] {
        const Ref<CEntityBase> made = map.CreateDivideEntity(Entity, idDivide, at.x, at.z);
        if (made) made->SetDivideID(Entity->DivideID());
        return made;
    };
    // A count below 2, even 0, still makes one piece, which gets no outward push.
    if (numDivide < 2) {
        piece();
        return;
    }
    float angle = -180;
    // The full turn is shared out evenly: 4 pieces get -180, -90, 0 and 90. The angle advances
    // even when a piece was not made, so the others keep their directions.
    for (int k = 0; k < numDivide; ++k, angle += 360.f / static_cast<float>(numDivide)) {
        if (const Ref<CEntityBase> made = piece()) {
            made->DivideAction(Ko::Util::KoMath::Cos(angle), Ko::Util::KoMath::Sin(angle));
        }
    }
}

namespace {

/// The battle's formation master, which lives on the battle's node and goes with it.
struct FormationSlot {
    Ref<FormationMaster> master;
};

}  // namespace

FormationMaster& CGameBattleMgr::FormationMaster() {
    // The leading :: is needed because inside this class the plain name means this method, not the
    // type.
    Ref<::FormationMaster>& master = PerBoot<FormationSlot>().master;
    if (!master) {
        master = SceneObject::Create("FormationMaster", CGameMgr::ObjNode().m_Battle())
                     ->AddComponent<::FormationMaster>();
    }
    return *master;
}

// The list is refilled in place on each call, so calling this again while looping over the
// returned reference would break the loop.
const std::vector<Ref<CEntityMoveForward>>& FormationMaster::GetFormation() {
    formation.clear();
    for (const Ref<CEntityBase>& entity : CGameBattleMgr::Instance().Entity().GetEntities()) {
        if (const Ref<CEntityMoveForward> walker = entity.As<CEntityMoveForward>()) {
            formation.push_back(walker);
        }
    }
    return formation;
}

void FormationMaster::UpdateFormationDirection(Vec3 moveDirection, int moveType, Vec3 dirPriority) {
    for (const Ref<CEntityMoveForward>& member : GetFormation()) {
        // Starting directions count as equal when they lie less than 0.00001 apart (1e-10
        // squared), which allows for float rounding.
        if (member && member->IsFormation() && member->MoveType() == moveType &&
            (member->DirectionPriority() - dirPriority).SquaredLength() < 1e-10f) {
            member->CurrentMoveDirection = moveDirection;
        }
    }
}
