/*
 * Carries a pickup from the monster to the hero. Creation attaches the drop component and finds
 * the trail, the table row and the spin animator; Initialize then stores the payload and
 * SetEndPosition starts the slide. After landing and a delay the drop component enables the
 * collider, and contact with the hero's absorb collider starts the absorb. From then on a frame
 * step lifts, holds and flies the pickup until it is handed over and its node goes to the effect
 * cache.
 */
#include "battle/session/drops/food_base.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/media_tables.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

REGISTER_COMPONENT(CGameObjGoodsDrop);
REGISTER_COMPONENT(CGameObjFoodBase);
REGISTER_COMPONENT(CGameObjFood1001);
REGISTER_COMPONENT(CGameObjFood2001);
REGISTER_COMPONENT(CGameObjFood2002);
REGISTER_COMPONENT(CGameObjFood2003);
REGISTER_COMPONENT(CGameObjFood2004);
REGISTER_COMPONENT(CGameObjFood3001);
REGISTER_COMPONENT(CGameObjFood3002);

namespace {

using Ko::Util::CGameUpdater;

constexpr float kDropEndShare = 0.8f;  // of the drop's time, when the pickup shows what it is
constexpr int kLiftCurve = 100021;
constexpr float kLiftHeight = 1.7f;
constexpr float kFlightAcceleration = 2.5f;  // step length per second of flight, times flySpeed
constexpr float kTrailGrowth = 0.5f;         // of each step's length
constexpr const char* kJumpController =
    "Assets/DynamicAssets/Resource/animator/GoodsJump.controller";

// A length near zero gives the zero vector, since dividing by it would give huge or invalid
// components.
Vec3 UnitOrZero(Vec3 v) {
    const float length = v.Length();
    return length <= kLeastDirectionLength ? Vec3{} : v / length;
}

}  // namespace

// The drop.

void CGameObjGoodsDrop::OnCreated() {
    _BoxCollider = Node()->GetComponent<BoxCollider>();
}

void CGameObjGoodsDrop::InitDropAni() {
    // An animator found by an earlier drop is kept, so repeated drops do not add another.
    if (_ani_Drop || Node()->Children().empty()) return;
    const Ref<SceneObject> first = Node()->Children().front();
    _ani_Drop = first->GetComponent<Animator>();
    if (_ani_Drop) return;
    const Ptr<AnimatorGraph> graph = ResourceManager::LoadAsset<AnimatorGraph>(kJumpController);
    // Without the controller no animator is added; the pickup still slides, but without the jump's
    // height.
    if (!graph) return;
    _ani_Drop = first->AddComponent<Animator>();
    _ani_Drop->SetGraph(graph);
}

void CGameObjGoodsDrop::DropInitLast(Vec3 start, Vec3 end) {
    OnInit();
    InitDropAni();
    if (!_ani_Drop) logging::Error("{} DropInitLast !!!", Node()->Name());
    if (_BoxCollider) _BoxCollider->SetEnabled(false);
    if (_ani_Drop) _ani_Drop->Play(_sJumpAnimationName(), 0);
    _bDrop_Update = true;
    _fDrop_x = end.x - start.x;
    _fDrop_y = end.z - start.z;
    _fDrop_StartTime = CGameUpdater::TimeAlive();
    _fDrop_start_x = start.x;
    _fDrop_start_y = start.z;
    Node()->SetPosition({start.x, 0, start.z});
    // Both flags may be left from an earlier drop. A delay still running would enable the collider
    // during the new slide.
    _bDelay = false;
    _bDropEndAction = false;
}

void CGameObjGoodsDrop::OnFrame() {
    const float now = CGameUpdater::TimeAlive();
    if (_bDrop_Update) {
        const float percent = (now - _fDrop_StartTime) / _fDrop_jumpTime;
        // The flag limits the callback to once a drop. With a jump of 0.67 seconds it comes after
        // about 0.54, and a long frame that passes the whole jump still triggers it before the
        // landing.
        if (percent > kDropEndShare && !_bDropEndAction) {
            _bDropEndAction = true;
            if (_action_OnDropEnd) _action_OnDropEnd();
        }
        if (percent <= 1) {
            // Only x and z are interpolated. A drop from x 1, z 2 to x 4, z 6 stands at x 2.5, z 4
            // halfway.
            const Vec3 at = Node()->Position();
            Node()->SetPosition(
                {_fDrop_start_x + _fDrop_x * percent, at.y, _fDrop_start_y + _fDrop_y * percent});
        } else {
            // The last frame usually overshoots, so the exact end point is set instead of the
            // interpolated one.
            Node()->SetPosition({_fDrop_start_x + _fDrop_x, 0, _fDrop_start_y + _fDrop_y});
            _bDrop_Update = false;
            _bDelay = true;
            _fDelay_Time = now;
        }
    }
    if (_bDelay) {
        const float delay = static_cast<float>(lobby_links::Controls().absorbDelayMs) / 1000;
        // The delay counts from the landing frame's own time and the test is strict, so even a
        // delay of 0 leaves the collider off until a later frame.
        if (now - _fDelay_Time > delay) {
            _bDelay = false;
            if (_BoxCollider) _BoxCollider->SetEnabled(true);
        }
    }
}

// The pickup.

void CGameObjFoodBase::Describe(Fields& fields) {
    CGameObjPause::Describe(fields);
    fields("FoodID", FoodID);
}

void CGameObjFoodBase::OnCreated() {
    // SetEndPosition uses this component without a test, so it must be added first.
    m_GoodsDrop = Node()->AddComponent<CGameObjGoodsDrop>();
    m_GoodsDrop->SetDropEnd([self = Ref<CGameObjFoodBase>(this)] {
        if (self) self->DropEnd();
    });
    InitTrail();
    OnAwakeInitialize();
}

void CGameObjFoodBase::OnAwakeInitialize() {
    const std::string_view name = ClassTypeName();
    // The base class takes its id from the template. A derived class overwrites FoodID from its
    // name, so CGameObjFood2001 gets 2001 whatever the template holds.
    if (name == "CGameObjFoodBase") {
        ClassID = FoodID;
    } else {
        ClassName = std::string(name.substr(name.size() - 4));
        const auto id = parse::TryInt(ClassName);
        if (!id) {
            logging::Error("{}: no food id at the end of the class name", name);
            // Leaves before the table row, the mesh order and the spin animator are set up.
            return;
        }
        ClassID = FoodID = *id;
    }
    // ClassID must be final by now, because both this lookup and SortMeshes use it.
    goodsRow = CDTMgr::Instance().DT_Goods_Food.GetItemByID(ClassID);
    m_Box = Node()->GetComponent<BoxCollider>();
    SortMeshes();
    const Ref<SceneObject> rotate = Node()->Find("child/rotate");
    if (!rotate) return;
    Ani_Rotate = rotate->GetComponent<Animator>();
    const Ref<SceneObject> mesh = rotate->Find("GameObject/mesh");
    // A random turn about the vertical axis keeps pickups of one kind from all facing the same
    // way.
    if (mesh && Ani_Rotate && mesh->Parent())
        mesh->Parent()->SetLocalRotation(Quat::Euler(0, CGameMgr::Random(0.0f, 360.0f), 0));
}

void CGameObjFoodBase::SortMeshes() {
    for (const Ref<MeshRenderer>& mesh :
         Node()->GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        mesh->SetSortingLayer("Hit");
        mesh->sortingOrder = ClassID;
    }
}

void CGameObjFoodBase::InitTrail() {
    trail = Node()->Find("child/trail");
    if (!trail) return;
    // TrailShow ignores a call that changes nothing, so the flag must start as true for the next
    // call to really hide the trail.
    bTrailShow = true;
    TrailShow(false);
}

void CGameObjFoodBase::OnEnabled() {
    if (Ani_Rotate) Ani_Rotate->SetEnabled(true);
    // Runs after the animator is switched on, so a class's own choice about the spin has the last
    // word.
    OnEnables();
}

void CGameObjFoodBase::OnDisabled() {
    if (Ani_Rotate) Ani_Rotate->SetEnabled(false);
}

void CGameObjFoodBase::Initialize(AnyValue payload) {
    data = std::move(payload);
    // Clears a delay left from earlier use; OnInitialize comes afterwards and may set a new one.
    flyStartDelayTime = 0;
    OnInitialize();
}

void CGameObjFoodBase::SetEndPosition(Vec3 start, Vec3 end) {
    EndPosition = end;
    m_GoodsDrop->DropInitLast(start, end);
}

void CGameObjFoodBase::OnGetGoods(CEntityBase& entity) {
    if (goodsRow) CDT_Goods_Food::GetGoods(entity, goodsRow);
}

void CGameObjFoodBase::OnTriggerExit(const Ref<Collider>& other) {
    ChildTriggetExit(other ? other->Node() : nullptr);
}

void CGameObjFoodBase::ChildTriggerEnter(const Ref<Collider>& collider) {
    if (!collider || !collider->Node()) return;
    const int layer = collider->Node()->Layer();
    // The two layers exclude each other: a pickup with bAbsorbImme ignores the PlayerAbsorb
    // collider, and one without it ignores PlayerAbsorbImme.
    const bool reach = layer == CLayerMgr::PlayerAbsorb && !bAbsorbImme;
    const bool close = layer == CLayerMgr::PlayerAbsorbImme && bAbsorbImme;
    if (!reach && !close) return;
    // Runs on each matching contact, even when BeAbsorb then does nothing because an absorb is
    // already under way.
    OnAbsorb();
    BeAbsorb(CGameBattleMgr::Instance().EntSelf());
}

void CGameObjFoodBase::BeAbsorb(const Ref<CEntityHero>& hero) {
    if (bStartAbsorb || !hero) return;
    AbsorbEntity = hero;
    bStartAbsorb = true;
    startscalez = 0;
    SetTrailScaleZ(0);
    // Both times start equal, so elapsed begins at 0. It grows only in frames that reach the
    // addition in Absorbing, so time spent halted is not counted.
    mAbsorbStartTime = mAbsoryUpdateTime = CGameUpdater::TimeAlive();
    OnAbsorbStart();
}

void CGameObjFoodBase::RotateEnable(bool enable) {
    if (Ani_Rotate) Ani_Rotate->SetEnabled(enable);
}

void CGameObjFoodBase::TrailShow(bool show) {
    if (show == bTrailShow) return;
    bTrailShow = show;
    if (trail) trail->SetActive(show);
}

void CGameObjFoodBase::SetTrailScaleZ(float z) {
    if (trail) trail->SetLocalScale({1, 1, std::clamp(z, 0.0f, 1.0f)});
}

void CGameObjFoodBase::Absorbing() {
    // While the hero is dead the pickup stays where it is, and its time stands still.
    if (!bStartAbsorb || !AbsorbEntity || AbsorbEntity->GetIsDead()) return;
    mAbsoryUpdateTime += CGameUpdater::DeltaTime();
    const float elapsed = mAbsoryUpdateTime - mAbsorbStartTime;
    if (elapsed < flyStartDelayTime) return;
    const Ref<SceneObject>& self = Node();
    // With the default times and no start delay, the lift lasts until 0.12 seconds, the hover
    // until 0.4, and the flight follows.
    if (elapsed < flyStartDelayTime + flyTime) {
        const float flypercent = (elapsed - flyStartDelayTime) / flyTime;
        const float lift =
            CDTMgr::Instance().DT_Curve_Curve.GetCurve(kLiftCurve).Evaluate(flypercent);
        self->SetPosition(self->Position().WithY(lift * kLiftHeight));
        return;
    }
    if (!(elapsed > flyStartDelayTime + flyDelayTime)) return;

    TrailShow(true);
    const Vec3 heroAt = AbsorbEntity->Position();
    const float foodAngle = Ko::Util::Utils::getAngle(heroAt - self->Position());
    if (bFlyRotate) self->SetLocalRotation(Quat::Euler(0, foodAngle, 0));
    const Vec3 mflydir = AbsorbEntity->Node()->Position() - self->Position();
    const float flight = elapsed - flyDelayTime - flyStartDelayTime;
    // The step grows with flight time: at the default speed it is 0.5 units after 0.1 seconds and
    // reaches the limit of 1 after 0.2.
    Vec3 step = UnitOrZero(mflydir) * flight * kFlightAcceleration * flySpeed;
    // This cuts the step to length 1, which matches the limit only while maxspeed is 1; another
    // limit would need the unit vector scaled by it.
    if (step.Length() > maxspeed) step = UnitOrZero(step);
    // Half of each step is added, so the trail reaches full length after 2 units of flight;
    // SetTrailScaleZ holds it there.
    startscalez += step.Length() * kTrailGrowth;
    SetTrailScaleZ(startscalez);
    self->SetPosition(self->Position() + step);

    // Measured after the move, so the pickup can be taken in the same frame as its last step.
    const float tempdis = Distance(self->Position(), AbsorbEntity->Position());
    if (tempdis <= maxdis) HandOver(AbsorbEntity);
}

void CGameObjFoodBase::HandOver(const Ref<CEntityHero>& hero) {
    const Ref<CEntityHero> taker = hero;  // held: it may be this pickup's own member
    Node()->SetPosition(taker->Position());
    TrailShow(false);
    // The hero must take the pickup before AbsorbEnd, which gives the node away.
    taker->AbsorbFoods(*this);
    AbsorbEnd();
}

void CGameObjFoodBase::Withdraw() {
    TrailShow(false);
    AbsorbEnd();
}

void CGameObjFoodBase::AbsorbEnd() {
    OnGetGoodsEnd();
    // Cleared before the node is cached, since BeAbsorb refuses a pickup whose flag is still set.
    bStartAbsorb = false;
    CGameMgr::EffectCache(Node());
}

// The foods.

int CGameObjFood2001::Amount() const {
    const int* amount = data.If<int>();
    // A payload that is not an int counts as no gold.
    return amount ? *amount : 0;
}

void CGameObjFood2001::OnGetGoods(CEntityBase& entity) {
    // Coins bypass the goods table and apply an attribute text instead: an amount of 25 gives
    // "Gold + 25".
    if (entity.DataEntity)
        entity.DataEntity->ExcuteAttributes(Format("{0} + {1}", "Gold", Amount()));
}
