/*
 * Moves monsters through leaps by placing them on a parabola between a start and a landing chosen
 * once in Initialize. Update waits out a short wind-up, then hands the elapsed share of the flight
 * to the shared arc code until the ground is reached; shots and landing effects come at the end,
 * mostly from EndRun. Some leaps compare against the clock and others add up tick times, so
 * takeOffSeconds is a moment in the first kind and a duration in the second. Changes to clip
 * speed, obstacle collision and event handlers made for a run are undone in EndRun.
 */
#include "battle/ai/move/jump_leaves.h"

#include "base/log.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_base.h"
#include "battle/session/rooms/way_finding.h"
#include "battle/spell/trig_goods.h"
#include "battle/weapon/weapon_base.h"
#include "config/facades/character_tables.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "engine/loop/random.h"

namespace {

constexpr const char* kLandingMarker =
    "Assets/DynamicAssets/Resource/preveffect/CommonPrev_001.tpl";
constexpr const char* kImpactArea =
    "Assets/DynamicAssets/effect/boss/CommonBoss/CreateJumSkillBase.tpl";
constexpr int kLeapWeapon = 10610501;
constexpr int kTakeOffSound = 5100002;
constexpr int kShotWeapon = 10640501;

}  // namespace

void AIBehavior_leap::PlaceOnArc(float u, Vec2 offset, float riseUnits) {
    // A parabola that is 0 at both ends and 1 in the middle: with a rise of 3, u = 0.25 gives 2.25
    // and u = 0.5 gives 3. The height is added to startpos.y, and the offset's y is a distance
    // along z.
    const float rise = riseUnits * (1 - 4 * (u - 0.5f) * (u - 0.5f));
    Entity->SetPosition({startpos.x + u * offset.x, startpos.y + rise, startpos.z + u * offset.y});
}

// Callers must hold back until take-off: an earlier time makes u negative, which puts the entity
// behind its start and below it. That same rule keeps a flight of zero length from being divided
// by, as it goes straight to Land.
bool AIBehavior_leap::Airborne(float now, float takeOff, float flight, Vec2 offset,
                               float riseUnits) {
    if (now < takeOff + flight) {
        PlaceOnArc((now - takeOff) / flight, offset, riseUnits);
        return true;
    }
    Land();
    return false;
}

void AIBehavior_leap::Land() {
    const Vec3 at = Entity->Position();
    // Ground is height 0, whatever height the leap started from.
    Entity->SetPosition({at.x, 0, at.z});
}

void AIBehavior_leap::ImpactArea() {
    if (const Ref<SceneObject> area = CGameMgr::EffectGet(kImpactArea)) {
        // Placed before Init, so the hit area is already at the landing when it is set up.
        area->SetPosition(Entity->Position());
        if (const Ref<CJmpSpell> impact = area->GetComponent<CJmpSpell>())
            impact->Init(Entity, {1});
    }
}

void AIBehavior_move100101::Initialize() {
    takeOffSeconds = Now() + 0.15f;
    startpos = Entity->Position();
    const Ref<CEntityBase> target = Target();
    // Without a target nothing below runs: on a new object the steps stay 0, so Update still plays
    // out the leap, straight up and down and with no marker.
    if (!target) return;
    if (Distance(target->Position(), startpos) < findUnits) {
        endx = target->Position().x;
        endz = target->Position().z;
    } else {
        // RandomItem gives a flat point whose y is the world's z.
        const Vec2 free = Map().RandomItem(Entity, 3);
        endx = free.x;
        endz = free.y;
    }
    // A step for one of flightFrames frames. Update multiplies by the same count, so it cancels
    // out: 6 units make steps of 0.3, and 20 of them make 6 again. How long the flight takes
    // depends on flightSeconds alone.
    perendx = (endx - startpos.x) / static_cast<float>(flightFrames);
    perendz = (endz - startpos.z) / static_cast<float>(flightFrames);
    Turn(Utils::getAngle(perendx, perendz));
    ChangeState(AniFSMName::s_Skill);
    // A marker still held is used again rather than fetching a second one.
    if (!mWarning) {
        mWarning = CGameMgr::EffectGet(kLandingMarker);
        if (mWarning) {
            mWarning->SetLocalPosition({});
            mWarning->SetLocalScale({0.3f, 1, 0.3f});
            mWarning->SetLocalRotation({});
        }
    }
}

EAIBehaviorState AIBehavior_move100101::Update(float) {
    const float frames = static_cast<float>(flightFrames);
    if (Now() < takeOffSeconds) {
        if (mWarning) {
            // Shows the marker at the landing during the wind-up; it stays there through the
            // flight until EndRun gives it back.
            mWarning->SetPosition(
                {startpos.x + perendx * frames, startpos.y, startpos.z + perendz * frames});
            mWarning->SetActive(true);
        }
        return RUNNING;
    }
    if (Airborne(Now(), takeOffSeconds, flightSeconds, {perendx * frames, perendz * frames},
                 riseUnits))
        return RUNNING;
    return SUCCESS;
}

void AIBehavior_move100101::EndRun() {
    FireWeapon(kLeapWeapon);
    if (mWarning) CGameMgr::EffectCache(mWarning);
    // Dropping the reference makes the next Initialize fetch a marker, instead of moving one that
    // has been returned and may be in use elsewhere.
    mWarning = nullptr;
}

void AIBehavior_move1015::Initialize() {
    takeOffSeconds = Now() + 0.15f;
    startpos = Entity->Position();
    // Landing reads startpos, so startpos has to be set first.
    const Vec2 landing = Landing();
    offset = {landing.x - startpos.x, landing.y - startpos.z};
    ChangeState(AniFSMName::s_Skill);
}

// Three choices in turn: the first cell of the path to the target, a random free neighbour when
// there is no target or no path, and the present spot when all the neighbours are taken.
Vec2 AIBehavior_move1015::Landing() const {
    if (const Ref<CEntityBase> target = Target()) {
        const std::vector<MapCell> path = Paths().FindingPath(startpos, target->Position());
        if (!path.empty()) return CellPosition(path.front()).XZ();
    }
    const CMapManager& map = Map();
    const MapCell at = map.GetRoomXY(startpos);
    std::vector<MapCell> free;
    for (const MapCell step : {MapCell{0, -1}, MapCell{1, 0}, MapCell{0, 1}, MapCell{-1, 0}}) {
        const MapCell cell{at.x + step.x, at.y + step.y};
        // The bounds are checked before the lookup, because a monster at the edge has neighbours
        // outside the map. Only the four straight neighbours are tried, and a value of 0 marks a
        // free cell.
        if (cell.x >= 0 && cell.y >= 0 && cell.x < map.MapWitdh() && cell.y < map.MapHeight() &&
            map.GetFindPathRect(cell.x, cell.y) == 0) {
            free.push_back(cell);
        }
    }
    // Has to return before the draw below, which needs at least one cell to choose from.
    if (free.empty()) return startpos.XZ();
    return CellPosition(free[Random::Int(0, CountOf(free))]).XZ();
}

EAIBehaviorState AIBehavior_move1015::Update(float) {
    if (Now() < takeOffSeconds) return RUNNING;
    if (Airborne(Now(), takeOffSeconds, flightSeconds, offset, riseUnits)) return RUNNING;
    return SUCCESS;
}

void AIBehavior_move101103::Initialize() {
    // This leap runs on summed tick times, so its takeOffSeconds of 0.3 is a length of time.
    // Resetting the sum and both flags lets the same object leap again.
    elapsedSeconds = 0;
    bPlaySkill = bAttacked = false;
    startpos = Entity->Position();
    const Vec2 landing = Map().RandomItem(Entity, 2);
    offset = {landing.x - startpos.x, landing.y - startpos.z};
    ChangeState(sAnimateName);
    if (!bRotateBody) Turn(180);
}

EAIBehaviorState AIBehavior_move101103::Update(float) {
    elapsedSeconds += Delta();
    if (elapsedSeconds < takeOffSeconds) {
        if (bRotateBody) SteerAlong({offset.x, 0, offset.y});
        return RUNNING;
    }
    // The flag confines the state change and the sound to the first tick past the take-off;
    // without it both would restart on each tick of the flight.
    if (!bPlaySkill) {
        bPlaySkill = true;
        ForceState(AniFSMName::s_Call);
        SoundManager::Instance().PlayMonsterSkill(kTakeOffSound);
    }
    if (Airborne(elapsedSeconds, takeOffSeconds, flightSeconds, offset, riseUnits)) return RUNNING;
    // Reached once Airborne has put the monster on the ground; the flag keeps it to one attack a
    // run.
    if (!bAttacked) {
        bAttacked = true;
        const int weapon = Entity->Data_table ? Entity->Data_table->iWeaponID : 0;
        // The weapon from the data table is equipped before the attack. With an ID of 0 the error
        // is logged and the attack is made with the weapon already in hand, if there is one.
        if (weapon != 0) {
            Entity->ChangeWeapon(weapon);
        } else {
            logging::Error("weapon", fmt::format("weapon {0} weapon is 0", weapon));
        }
        if (Entity->WeaponObj) Entity->WeaponObj->AttackHoldersTarget();
    }
    return SUCCESS;
}

EAIBehaviorState AIBehavior_highLeap::Soar() {
    if (!bPlaySkill) {
        bPlaySkill = true;
        // Speeds are changed by adding a difference, not by setting a value, so the same amount
        // has to be taken off later; bPlaySkill remembers that it is owed.
        AddStateSpeed(AniFSMName::s_Call, speedratio - 1);
        ForceState(AniFSMName::s_Call);
    }
    if (Airborne(elapsedSeconds, takeOffSeconds, flightSeconds, offset, riseUnits)) return RUNNING;
    return SUCCESS;
}

void AIBehavior_highLeap::EndLeap() {
    // A run cut short before take-off never changed "Call", so its speed is given back only if
    // Soar got that far. "Skill" was changed in Initialize and is always given back, so this must
    // run once for each Initialize.
    if (bPlaySkill) AddStateSpeed(AniFSMName::s_Call, 1 - speedratio);
    AddStateSpeed(AniFSMName::s_Skill, 1 - speedratio);
    FireWeapon(attackid);
    // Strikes where the entity is now, so it belongs after the landing.
    ImpactArea();
}

void AIBehavior_move1019::Initialize() {
    elapsedSeconds = 0;
    bPlaySkill = false;
    // With the flight of 1.3 s the ratio is 1, so the speed changes come to 0, and take-off is at
    // about 0.3 s.
    speedratio = flightSeconds / 1.3f;
    takeOffSeconds = flightSeconds * 0.23f;
    startpos = Entity->Position();
    // Without a target it leaps where it stands.
    const Ref<CEntityBase> target = Target();
    const Vec2 landing = target ? target->Position().XZ() : startpos.XZ();
    offset = {landing.x - startpos.x, landing.y - startpos.z};
    AddStateSpeed(AniFSMName::s_Skill, speedratio - 1);
    ChangeState(AniFSMName::s_Skill);
}

EAIBehaviorState AIBehavior_move1019::Update(float) {
    elapsedSeconds += Delta();
    if (elapsedSeconds < takeOffSeconds) return RUNNING;
    return Soar();
}

void AIBehavior_move5048::Initialize() {
    elapsedSeconds = 0;
    // The virtual functions supply the figures: here 1.3 / 3.4 is about 0.38, which changes the
    // clip speed by about -0.62, with take-off at 0.26 s. AIBehavior_move10540101 gets a ratio of
    // 1 and take-off at about 0.3 s.
    speedratio = flightSeconds / AnimationTime();
    takeOffSeconds = flightSeconds * TakeOffShare();
    startpos = Entity->Position();
    const Ref<CEntityBase> target = Target();
    const Vec2 landing = target ? target->Position().XZ() : Vec2{};
    offset = {landing.x - startpos.x, landing.y - startpos.z};
    // Variants that do not face their way before take-off do not listen for the stun either, so
    // they are not brought down by it.
    if (FacesBeforeTakeOff()) {
        Entity->Action_OnBeDizzy += {this, &AIBehavior_move5048::OnDizzy};
        listening = true;
    }
    AddStateSpeed(AniFSMName::s_Skill, speedratio - 1);
    if (AniFSMMachine_entity* fsm = Fsm()) fsm->PlayAni(std::string(AniFSMName::s_Skill), 1, false);
    // Cleared so that Soar enters "Call" again in this run.
    bPlaySkill = false;
}

EAIBehaviorState AIBehavior_move5048::Update(float deltaTime) {
    elapsedSeconds += deltaTime;
    if (elapsedSeconds < takeOffSeconds) {
        if (FacesBeforeTakeOff()) SteerAlong({offset.x, 0, offset.y});
        return RUNNING;
    }
    return Soar();
}

void AIBehavior_move5048::OnDizzy(bool isDizzy) {
    // Only the start of a stun brings it down; the call with false is ignored.
    if (isDizzy) Land();
}

void AIBehavior_move5048::EndRun() {
    // Removes the handler if this run added it, and only once, so that no later stun calls into a
    // finished run.
    if (std::exchange(listening, false)) {
        Entity->Action_OnBeDizzy -= {this, &AIBehavior_move5048::OnDizzy};
    }
    EndLeap();
}

void AIBehavior_move1024::Initialize() {
    takeOffSeconds = Now() + 0.15f;
    startpos = Entity->Position();
    if (!Target()) return;
    const Vec2 landing = Map().RandomItemSide(Entity, range);
    const float frames = static_cast<float>(flightFrames);
    perendx = (landing.x - startpos.x) / frames;
    perendz = (landing.y - startpos.z) / frames;
    // Switched off so the hop can cross obstacles. Setting passing next to it tells EndRun that
    // there is something to restore; a run without a target returns earlier and leaves the
    // collider alone.
    Entity->SetObstacleCollider(false);
    passing = true;
    ChangeState(AniFSMName::s_Skill);
    dir = {perendx, 0, perendz};
    SteerAlong(dir);
}

EAIBehaviorState AIBehavior_move1024::Update(float) {
    logging::Error("MoveNormal:{}:{}", Now(), takeOffSeconds);
    const float frames = static_cast<float>(flightFrames);
    if (Now() < takeOffSeconds) return RUNNING;
    if (Now() < takeOffSeconds + flightSeconds) {
        PlaceOnArc((Now() - takeOffSeconds) / flightSeconds, {perendx * frames, perendz * frames},
                   riseUnits);
        return RUNNING;
    }
    // After the flight it stands still for another 0.8 s before it succeeds, which makes 0.15 +
    // 0.35 + 0.8 = 1.3 s in all.
    return Now() > takeOffSeconds + flightSeconds + 0.8f ? SUCCESS : RUNNING;
}

void AIBehavior_move1024::EndRun() {
    if (std::exchange(passing, false)) Entity->SetObstacleCollider(true);
}

void AIBehavior_move105105::Initialize() {
    // Saved before it is overwritten. Initialize and EndRun must come in pairs: a second
    // Initialize in between would save the slower time as the base and lower the clip speed twice.
    _flightSecondsBase = flightSeconds;
    AddStateSpeed(AniFSMName::s_Skill, -_speed2Change);
    // The inherited Update reads flightSeconds, so swapping the value is enough to stretch the arc
    // from 0.8 s to 1 s.
    flightSeconds = _flightSecondsDerived;
    AIBehavior_move100101::Initialize();
}

void AIBehavior_move105105::EndRun() {
    AIBehavior_move100101::EndRun();
    // Adds back exactly what Initialize took off, so _speed2Change must not change during a run.
    AddStateSpeed(AniFSMName::s_Skill, _speed2Change);
    flightSeconds = _flightSecondsBase;
}

void AIBehavior_move10540602::Initialize() {
    // Both values have to be set before the parent's Initialize, which reads them; the flight then
    // takes 1.2 s.
    _flightSecondsDerived = _flightSecondsBoss;
    _speed2Change = _speed2ChangeBoss;
    AIBehavior_move105105::Initialize();
}

EAIBehaviorState AIBehavior_move10640501::Update(float) {
    return Now() >= takeOffSeconds + flightSeconds ? SUCCESS : RUNNING;
}

void AIBehavior_move10640501::EndRun() {
    FireWeapon(kShotWeapon);
}
