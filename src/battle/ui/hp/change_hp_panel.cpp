#include "battle/ui/hp/change_hp_panel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/format.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "config/data_table_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "engine/animation/curve.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(ChangeHp_Panel);

namespace {

constexpr int kMissText = 1700149;
constexpr int kHeadShotText = 1700056;
constexpr int kMaxHpText = 1700057;
constexpr int kSentinelText = 1900056;
constexpr int64_t kSentinel = -8888888888888888888;
constexpr float kAnchorToScreen = 23;
// Design units at the top of the screen taken by the HUD's bars, the room's number and the level
// bar, which the HUD lays out at the screen's own height.
constexpr float kHudBars = 180;
// Design units kept between a number and the stone in the far wall that the room's number is cut
// in, so that the two never read as one figure.
constexpr float kStoneGap = 28;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kMissYellow{1, 0.92156863f, 0.015686275f, 1};

int64_t Magnitude(int64_t value) {
    return value == INT64_MIN ? INT64_MAX : (value < 0 ? -value : value);
}

struct Look {
    Color color;
    float scale;
};

Look LookOf(const CAttackData& hit) {
    if (hit.type == EAttackType::Crit) return {kRed, ChangeHp_Panel::CritFontScale};
    if (hit.elementType != GameBattleElementEnum::eNone) {
        const auto& elements = CEntityData::ElementData();
        const auto found = elements.find(hit.elementType);
        return {found != elements.end() ? found->second.color : Color::White(), 1};
    }
    switch (hit.type) {
        case EAttackType::HeadShot: return {kRed, ChangeHp_Panel::HeadShotFontScale};
        case EAttackType::Add: return {kGreen, 1};
        case EAttackType::Block: return {kGrey, 1};
        case EAttackType::Miss: return {kMissYellow, 1};
        case EAttackType::HPMaxChange: return {hit.attack_Real < 0 ? kRed : kGreen, 1};
        default: return {Color::White(), 1};
    }
}

/// Where the stone of the room's number stands on the screen, while the room shows one.
std::optional<Rect> NumberStoneOnScreen() {
    const Ptr<CreateRoomBase>& rooms = CGameBattleMgr::Instance().CreateRoomInst();
    const Ref<CreateRoomControlBase> room = rooms ? rooms->roomCtrl() : nullptr;
    const Ref<SceneObject> stone = room ? room->NumberStone() : nullptr;
    const Ref<MeshRenderer> model = stone ? stone->GetComponent<MeshRenderer>() : nullptr;
    const std::optional<Bounds> box = model ? model->WorldBounds() : std::nullopt;
    if (!box) return std::nullopt;
    Vec2 low(INFINITY, INFINITY), high(-INFINITY, -INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 side((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const Vec3 point = Ko::Util::Utils::World2Screen(box->center + box->extents * side);
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    return Rect::FromCorners(low, high);
}

/// A number centred at `at`, `half` its size, moved beside the stone where it would lie on it or
/// by it: to the side that it is nearer, or to the other where that side leaves the screen, and
/// below the stone where neither has room.
Vec3 ClearOfStone(Vec3 at, Vec2 half, const Rect& stone) {
    const Rect kept = Rect::FromCorners(stone.Min() - Vec2(kStoneGap, kStoneGap),
                                        stone.Max() + Vec2(kStoneGap, kStoneGap));
    if (!kept.Overlaps(Rect::FromCorners(at.XY() - half, at.XY() + half))) return at;
    const float left = kept.x - half.x;
    const float right = kept.Max().x + half.x;
    const bool leftFits = left - half.x >= 0;
    const bool rightFits = right + half.x <= static_cast<float>(CGameMgr::ScreenWidth());
    if (leftFits && (at.x < stone.Center().x || !rightFits))
        at.x = left;
    else if (rightFits)
        at.x = right;
    else
        at.y = kept.y - half.y;
    return at;
}

}  // namespace

float ChangeHp_Panel::LifeTime(EAttackType type) {
    switch (type) {
        case EAttackType::Crit: return 0.83f;
        case EAttackType::HeadShot:
        case EAttackType::HPMaxChange: return 1.33f;
        default: return 0.6f;
    }
}

std::string ChangeHp_Panel::TextOf(const CAttackData& hit) {
    if (hit.attack_Real == kSentinel) return CommonText(kSentinelText);
    const int64_t value = Magnitude(hit.attack_Real);
    if (hit.type == EAttackType::Crit) return Format("{0}!", value);
    if (hit.type == EAttackType::Miss) return CommonText(kMissText);
    if (hit.elementType != GameBattleElementEnum::eNone) return Format("{0}", value);
    switch (hit.type) {
        case EAttackType::HeadShot: return CommonText(kHeadShotText);
        case EAttackType::Add: return Format("+{0}", value);
        case EAttackType::HPMaxChange:
            return CommonText(kMaxHpText) + (hit.attack_Real < 0 ? "-" : "+") +
                   Format("{0}", value);
        default: return Format("{0}", value);
    }
}

void ChangeHp_Panel::OnCreated() {
    mCanvasGroup = Node()->GetComponent<CanvasGroup>();
    text = Node()->Require<Text>("Text");
    FontSize = static_cast<int>(text->FontSize());
}

void ChangeHp_Panel::Init(const Ref<CEntityBase>& entity, const CAttackData& hit) {
    mHitType = hit.type;
    curve_pos = &CBattleGame::GetHPChangerAnimation(hit.type, 0);
    curve_scale = &CBattleGame::GetHPChangerAnimation(hit.type, 1);
    curve_alpha = &CBattleGame::GetHPChangerAnimation(hit.type, 2);
    _startTime = Ko::Util::CGameUpdater::TimeAlive();
    const float offsetX = CGameMgr::Random(-50.f, 50.f);
    const float offsetY = CGameMgr::Random(0.f, 30.f);
    CurrentMoveCount = MoveCount;
    MovePer = {offsetX / MoveCount, offsetY / MoveCount, 0};
    MoveAll = {};
    _Entity = entity;
    if (entity) {
        entitypos = entity->Position();
        if (entity->BodyObj && entity->BodyObj->HPMask)
            entitybodypos = entity->BodyObj->HPMask->LocalPosition();
    }
    const Look look = LookOf(hit);
    text->SetText(TextOf(hit));
    text->SetColor(look.color);
    text->SetFontSize(
        static_cast<float>(static_cast<int>(static_cast<float>(FontSize) * look.scale)));
    running = true;
}

void ChangeHp_Panel::OnFrameEnd() {
    if (!running) return;
    const float percent = std::clamp(
        (Ko::Util::CGameUpdater::TimeAlive() - _startTime) / LifeTime(mHitType), 0.f, 1.f);
    if (percent >= 1) {
        Despawn();
        return;
    }
    if (_Entity) {
        entitypos = _Entity->Position();
        if (_Entity->BodyObj && _Entity->BodyObj->HPMask)
            entitybodypos = _Entity->BodyObj->HPMask->LocalPosition();
    }
    if (CurrentMoveCount > 0) {
        --CurrentMoveCount;
        MoveAll = MoveAll + MovePer;
    }
    if (!CGameMgr::ObjNode().m_Camera()) return;
    Vec3 screens = Ko::Util::Utils::World2Screen(entitypos);
    if (curve_pos)
        screens.y += entitybodypos.y * kAnchorToScreen * CGameMgr::HeightScale() +
                     curve_pos->Evaluate(percent);
    if (curve_scale) {
        const float s = curve_scale->Evaluate(percent);
        Node()->SetLocalScale({s, s, s});
    }
    // A number over the room's far row rises no higher than the HUD's bars, where it would stand
    // beside the room's number and read as one figure with it.
    Vec3 at = screens + MoveAll;
    const Ref<UiRect> box = text ? UiRect::Of(text->Node()) : nullptr;
    const Vec2 scale = Node()->LocalScale().XY();
    const Vec2 half = box ? Vec2(std::min(text->PreferredWidth(), box->Size().x) * scale.x,
                                 box->Size().y * scale.y) *
                                0.5f
                          : Vec2();
    at.y = std::min(at.y, static_cast<float>(CGameMgr::ScreenHeight()) - kHudBars - half.y);
    if (const std::optional<Rect> stone = NumberStoneOnScreen())
        at = ClearOfStone(at, half, *stone);
    Node()->SetPosition(at);
    if (curve_alpha && mCanvasGroup) mCanvasGroup->SetAlpha(curve_alpha->Evaluate(percent));
}

void ChangeHp_Panel::Despawn() {
    running = false;
    _Entity = nullptr;
    CGameMgr::EffectCache(Node());
}
