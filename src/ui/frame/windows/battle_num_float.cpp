#include "ui/frame/windows/battle_num_float.h"

#include <algorithm>
#include <optional>

#include "base/parse.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/game/frame_links.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/dialog_veil.h"

REGISTER_MODULE(BattleNumFloat_Module);
REGISTER_PLAIN_CONTROL(BattleNumFloat_Control, NotifyStrings::Mode_Relique::ReliqueZhanli,
                       NotifyStrings::Mode_OfflineAward::Fight_Up);
REGISTER_COMPONENT(BattleNumFloat_Panel);

void BattleNumFloat_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("ZhanliUpObject", ZhanliUpObject);
}

void BattleNumFloat_Panel::OnControlNotify(const Notification& notification) {
    CPanelBase::OnControlNotify(notification);
    if (notification.Name == NotifyStrings::Mode_Relique::ReliqueZhanli ||
        notification.Name == NotifyStrings::Mode_OfflineAward::Fight_Up) {
        RefreshZhanliUI(notification.Body.As<int>(), parse::Int(notification.Type));
    }
}

void BattleNumFloat_Panel::RefreshZhanliUI(int mOldFight, int fighting) {
    if (ZhanliUpObject) ZhanliUpObject->SetActive(false);
    // One that comes while an earlier one waits adds its gain to it; a fall ends the waiting one
    // as it ends one in sight, which would otherwise rise later to a power that is no longer had.
    const Change change{waiting ? waiting->before : mOldFight, fighting};
    waiting.reset();
    if (mOldFight >= fighting) return;
    if (DialogOverLobby()) {
        waiting = change;
        return;
    }
    Play(change);
}

void BattleNumFloat_Panel::Play(Change change) {
    playing = change;
    frame_links::PlayFightUp(ZhanliUpObject, change.before, change.after);
    PlaceRise(Taken());
}

bool BattleNumFloat_Panel::DialogOverLobby() {
    const Ref<SceneObject> lobby = CGameMgr::ObjNode().m_UIMain();
    return lobby && DialogVeil::Over(*lobby);
}

void BattleNumFloat_Panel::OnFrame() {
    // A rise belongs to the lobby: a dialog opened over it has the player's eyes, so the rise
    // waits for it to close, and one cut short by a dialog plays again from its start after it.
    if (waiting || (ZhanliUpObject && ZhanliUpObject->ActiveInHierarchy())) {
        if (DialogOverLobby()) {
            if (!waiting && playing) waiting = playing;
            if (ZhanliUpObject) ZhanliUpObject->SetActive(false);
            return;
        }
        if (waiting) Play(*std::exchange(waiting, std::nullopt));
    }
    if (!ZhanliUpObject || !ZhanliUpObject->ActiveInHierarchy()) return;
    const std::vector<Rect> taken = Taken();
    if (taken == placedAmong) return;  // nothing moved since its place was chosen
    const Rect rise = RiseBounds();
    if (std::ranges::any_of(taken, [&](const Rect& part) { return part.Overlaps(rise); }))
        PlaceRise(taken);
}

namespace {

// Design units kept between the rise and what it leaves in sight, and from the screen's edges.
constexpr float kRiseGap = 6;
// A picture over at least this share of the screen is a window's backdrop, which the rise may
// cover.
constexpr float kBackdropShare = 0.4f;
// The sizes that the rise tries, largest first, and the steps of its search down the screen.
constexpr float kRiseScales[] = {1, 0.85f, 0.7f, 0.6f};
constexpr float kRiseStep = 8;

bool Shows(const SceneObject& object) {
    const Ref<Graphic> graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->Enabled()) return false;
    if (const Ref<Text> text = graphic.As<Text>()) return !text->GetText().empty();
    return graphic->GetColor().a > 0.05f || AnswersTouch(object);
}

bool HasShownChild(const SceneObject& object) {
    return std::ranges::any_of(object.Children(), [](const Ptr<SceneObject>& child) {
        return child->ActiveSelf() && UiRect::Find(*child);
    });
}

}  // namespace

std::vector<Rect> BattleNumFloat_Panel::Taken() const {
    std::vector<Rect> taken;
    Ref<SceneObject> root = Node();
    while (root->Parent()) root = root->Parent();
    const Ref<SceneObject> own = Node()->Parent() ? Node()->Parent() : Node();
    const Rect screen{0, 0, static_cast<float>(CGameMgr::ScreenWidth()),
                      static_cast<float>(CGameMgr::ScreenHeight())};
    const float backdrop = screen.width * screen.height * kBackdropShare;
    // In the order they are drawn, so that a window's opaque backdrop hides what lies under it,
    // and each seen only as far as the masks above it let it be.
    std::vector<std::pair<Ref<SceneObject>, Rect>> open{{root, screen}};
    while (!open.empty()) {
        const auto [object, seen] = open.back();
        open.pop_back();
        if (object == own || !object->ActiveInHierarchy()) continue;
        const UiRect* rect = UiRect::Find(*object);
        const Rect bounds = rect ? rect->WorldBounds() : seen;
        const Ref<RectMask> mask = object->GetComponent<RectMask>();
        const Rect inner = mask && mask->Enabled() ? seen.Intersection(bounds) : seen;
        if (inner.width <= 0 || inner.height <= 0) continue;
        const auto& children = object->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            open.emplace_back(*child, inner);
        if (!rect || !Shows(*object)) continue;
        const Rect visible = seen.Intersection(bounds);
        if (visible.width <= 0 || visible.height <= 0) continue;
        const Ref<Graphic> graphic = object->GetComponent<Graphic>();
        const bool word = static_cast<bool>(graphic.As<Text>());
        if (!word && bounds.width * bounds.height >= backdrop) {
            if (visible == screen && graphic->GetColor().a > 0.95f) taken.clear();
            continue;
        }
        // A word, a control and a bar across the screen are always in sight; another picture
        // only where it shows something of its own, not as the plate of what lies on it.
        const bool bar = bounds.width >= screen.width - 1;
        if (!word && !bar && !AnswersTouch(*object) && HasShownChild(*object)) continue;
        taken.push_back(visible);
    }
    return taken;
}

Rect BattleNumFloat_Panel::RiseBounds() const {
    std::optional<Rect> bounds;
    for (const char* part : {"Power", "Gain"}) {
        const Ref<SceneObject> object = ZhanliUpObject->Find(part);
        if (!object) continue;  // the gain counts, also before it shows
        const Rect rect = UiRect::Of(object)->WorldBounds();
        bounds = bounds
                     ? Rect::FromCorners({std::min(bounds->x, rect.x), std::min(bounds->y, rect.y)},
                                         {std::max(bounds->Max().x, rect.Max().x),
                                          std::max(bounds->Max().y, rect.Max().y)})
                     : rect;
    }
    return bounds.value_or(UiRect::Of(ZhanliUpObject)->WorldBounds());
}

void BattleNumFloat_Panel::PlaceRise(const std::vector<Rect>& taken) {
    if (!ZhanliUpObject) return;
    placedAmong = taken;
    const Rect screen{0, 0, static_cast<float>(CGameMgr::ScreenWidth()),
                      static_cast<float>(CGameMgr::ScreenHeight())};
    const auto free = [&](const Rect& at) {
        const Rect kept = Rect::FromCorners(at.Min() - Vec2(kRiseGap, kRiseGap),
                                            at.Max() + Vec2(kRiseGap, kRiseGap));
        return screen.Intersection(kept) == kept &&
               std::ranges::none_of(taken, [&](const Rect& part) { return part.Overlaps(kept); });
    };
    const Vec3 scale = ZhanliUpObject->LocalScale();
    const Vec3 position = ZhanliUpObject->Position();
    for (const float size : kRiseScales) {
        ZhanliUpObject->SetLocalScale({size, size, 1});
        const Rect shown = RiseBounds();
        // The rise's centre, from where its numbers stand.
        const Vec2 reach = shown.Size() / 2;
        const Vec2 offset = position.XY() - shown.Center();
        for (float y = screen.Max().y - kRiseGap - reach.y; y - reach.y > kRiseGap;
             y -= kRiseStep) {
            for (const float x :
                 {screen.Center().x, screen.Max().x - kRiseGap - reach.x, kRiseGap + reach.x}) {
                if (!free(Rect::FromCorners(Vec2(x, y) - reach, Vec2(x, y) + reach))) continue;
                ZhanliUpObject->SetPosition({x + offset.x, y + offset.y, position.z});
                return;
            }
        }
    }
    ZhanliUpObject->SetLocalScale(scale);
}
