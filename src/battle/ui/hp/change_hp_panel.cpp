/*
 * Shows one hit, heal or miss as a floating label and steers it clear of the HUD, the screen's
 * sides, the room badge and other labels. Init fixes the text, colour, size, curves and random
 * drift. OnFrameEnd then turns the elapsed time into a share of the lifetime, follows the entity
 * and corrects the position in stages. Each stage works on the result of the one before, and half,
 * the label's scaled half size, feeds all of them. At the end of its life the label returns to the
 * effect cache, so Init has to reset what the previous use left.
 */
#include "battle/ui/hp/change_hp_panel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/format.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/room_badge.h"
#include "battle/ui/hud/hud_bars.h"
#include "config/data_table_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"
#include "engine/animation/curve.h"
#include "engine/render/camera.h"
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
// Design units kept between a number and the room's badge in the far wall (its numbered stone and
// the mark beside it): above and below it, and along its row, where a number beside it would read
// as one figure with the room's number ("288" by "2").
constexpr float kBadgeGap = 28;
constexpr float kBadgeReach = 96;
// Design units kept between two numbers side by side, so that "25" by "212" never reads "25212",
// and between a number and the one above it that it then stands under.
constexpr float kNumbersApart = 16;
constexpr float kNumbersUnder = 4;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kMissYellow{1, 0.92156863f, 0.015686275f, 1};

int64_t Magnitude(int64_t value) {
    // Negating INT64_MIN would overflow, so it is mapped to the largest positive value, one less
    // than its true magnitude.
    return value == INT64_MIN ? INT64_MAX : (value < 0 ? -value : value);
}

struct Look {
    Color color;
    float scale;
};

Look LookOf(const CAttackData& hit) {
    // The order decides the look: a critical hit is red whatever its element, and an element's
    // colour comes before the colours of the remaining types. An element missing from the table
    // falls back to white.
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
    // Tested before any type, so this value shows a fixed text and is not formatted as a number.
    if (hit.attack_Real == kSentinel) return CommonText(kSentinelText);
    const int64_t value = Magnitude(hit.attack_Real);
    // Critical hits and misses are settled before the element, so an elemental critical hit keeps
    // its exclamation mark, while an elemental head shot shows its plain number.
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
    // The prefab's size is kept apart from the current one. Init scales from it each time, so a
    // reused label does not grow by 1.5 again with every critical hit.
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
    // The random offset is split into equal steps, one a frame: an offsetX of 28 moves the label 2
    // units in each of 14 frames. The drift thus depends on frames, while the curves depend on
    // time.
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
    // The scaled size is cut to a whole number, so a base of 25 at 1.5 becomes 37.
    text->SetFontSize(
        static_cast<float>(static_cast<int>(static_cast<float>(FontSize) * look.scale)));
    running = true;
}

void ChangeHp_Panel::OnFrameEnd() {
    if (!running) return;
    // A critical hit lasts 0.83 seconds, so after 0.415 seconds percent is 0.5. The curves are
    // evaluated at this share, whatever the lifetime.
    const float percent = std::clamp(
        (Ko::Util::CGameUpdater::TimeAlive() - _startTime) / LifeTime(mHitType), 0.f, 1.f);
    if (percent >= 1) {
        Despawn();
        return;
    }
    // Once the entity reference is empty, the last position read stands and the label finishes its
    // life there.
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
    // The scale has to be set before half is computed below, which reads it back from the node.
    if (curve_scale) {
        const float s = curve_scale->Evaluate(percent);
        Node()->SetLocalScale({s, s, s});
    }
    // A number over the room's far row rises no higher than the HUD's bars, where it would stand
    // beside the room's number and read as one figure with it.
    const Ref<UiRect> box = text ? UiRect::Of(text->Node()) : nullptr;
    const Vec2 scale = Node()->LocalScale().XY();
    // The text's own width counts when it is narrower than its box: 60 wide in a box of 200 at
    // scale 1.5 gives a half width of 45.
    half = box ? Vec2(std::min(text->PreferredWidth(), box->Size().x) * scale.x,
                      box->Size().y * scale.y) *
                     0.5f
               : Vec2();
    Vec2 at = (screens + MoveAll).XY();
    at.y = std::min(at.y, static_cast<float>(CGameMgr::ScreenHeight()) - kHudBarsHeight - half.y);
    // Over a monster by the side wall a wide word stays whole on the screen.
    at.x = std::clamp(at.x, half.x, std::max(half.x, CGameMgr::ScreenWidth() - half.x));
    if (const std::optional<Rect> badge = room_badge::OnScreen())
        at =
            room_badge::KeptOff(at, half, *badge, kBadgeGap, kBadgeReach, room_badge::Dodge::Under);
    Node()->SetPosition(Vec3(UnderOlderNumbers(at), screens.z));
    if (curve_alpha && mCanvasGroup) mCanvasGroup->SetAlpha(curve_alpha->Evaluate(percent));
}

Vec2 ChangeHp_Panel::UnderOlderNumbers(Vec2 at) const {
    const Ref<SceneObject> layer = Node()->Parent();
    if (!layer) return at;
    std::vector<Ref<ChangeHp_Panel>> older;
    for (const Ptr<SceneObject>& child : layer->Children()) {
        const Ref<ChangeHp_Panel> other = child->GetComponent<ChangeHp_Panel>();
        // Labels that have ended are skipped, as their last position says nothing about what is on
        // the screen.
        if (!other || other.Get() == this || !other->running) continue;
        // Of two put up in one frame, the earlier in the layer is the older.
        if (other->_startTime < _startTime ||
            (other->_startTime == _startTime && child->SiblingIndex() < Node()->SiblingIndex()))
            older.push_back(other);
    }
    // Each move is downwards, under one more of them, so that this ends.
    for (size_t moves = 0; moves <= older.size(); ++moves) {
        // Tests the two boxes for overlap, with the extra gap only sideways. Both the position and
        // half of the other label are those it was last placed with.
        const auto touching = std::ranges::find_if(older, [&](const Ref<ChangeHp_Panel>& other) {
            const Vec2 there = other->Node()->Position().XY();
            return std::abs(there.x - at.x) < other->half.x + half.x + kNumbersApart &&
                   std::abs(there.y - at.y) < other->half.y + half.y;
        });
        if (touching == older.end()) break;
        const Ref<ChangeHp_Panel>& other = *touching;
        // With the older label at y 500 and half heights of 20 and 15, this one goes to 461. The
        // distance of 39 is then more than the 35 at which they touch, so the same label is not
        // found again.
        at.y = other->Node()->Position().y - other->half.y - half.y - kNumbersUnder;
    }
    return at;
}

void ChangeHp_Panel::Despawn() {
    // Cleared before the node goes back to the cache, so that neither OnFrameEnd nor the other
    // labels treat it as live.
    running = false;
    _Entity = nullptr;
    CGameMgr::EffectCache(Node());
}
