/*
 * Plays currency icons in two ways. Gains go through the static PlayGet overloads, each filling in
 * a missing start or end and passing on to the last, which builds one tween per icon around a
 * shared Delivery; that record hands out the amount as icons land and stays in a live list so that
 * StopAll can reach it. Spends go through an instance's UseAction, which queues a row of per-icon
 * actions on its own runner and refuses a new effect while one is queued. UseCurrency and
 * GetCurrency play nothing themselves: they only send a notification with the details.
 */
#include "features/main/wallet_eff.h"

#include <map>
#include <vector>

#include "assets/resource_manager.h"
#include "base/format.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"

namespace {

constexpr char kIconPath[] = "Assets/DynamicAssets/uipanel/AwardType/{0}.prefab";
constexpr int kArriveSound = 3100040;
constexpr float kStagger = 0.03f;
constexpr float kBurstSeconds = 0.2f;
constexpr float kFadeSeconds = 0.4f;
constexpr float kFlySeconds = 0.7f;
// Goes to Load without the Assets/DynamicAssets prefix, while kIconPath goes to LoadAsset with it;
// the two patterns are not interchangeable.
constexpr char kUseIconPath[] = "uipanel/AwardTypeUI/{0}.prefab";
constexpr char kRotateState[] = "CurrencyFlyRotate";
constexpr float kSpread = 70;
constexpr float kAlphaRise = 0.3f;
constexpr int kUseCurve = 100008;
constexpr float kKeyUseSeconds = 1;

/// The icon template of each kind that flies in.
const std::map<WalletEnum, const char*>& FlyTemplates() {
    // A kind not listed here makes PlayGet return without an effect. Key has to stay in the map,
    // because PlayKeyUse fetches it with at(), which throws on a missing entry. Battle gold and
    // battle diamonds share the icons of their ordinary kinds.
    static const std::map<WalletEnum, const char*> templates{
        {WalletEnum::Gold, "AwardType_Gold"},
        {WalletEnum::Diamond, "AwardType_Diamond"},
        {WalletEnum::LevelExp, "AwardType_LevelExp"},
        {WalletEnum::BattleGold, "AwardType_Gold"},
        {WalletEnum::Key, "AwardType_Key"},
        {WalletEnum::BattleDiamond, "AwardType_Diamond"},
        {WalletEnum::BattleItem_30101, "AwardType_30101"},
        {WalletEnum::BattleItem_30102, "AwardType_30102"},
        {WalletEnum::BattleItem_30103, "AwardType_30103"},
        {WalletEnum::BattleItem_30105, "AwardType_30105"},
        {WalletEnum::BattleItem_30106, "AwardType_30106"},
        {WalletEnum::BattleItem_30107, "AwardType_30107"},
    };
    return templates;
}

// The fallback target of a gain, in screen pixels, used when no slot position is known.
Vec3 TopRight() {
    return {static_cast<float>(CGameMgr::ScreenWidth()),
            static_cast<float>(CGameMgr::ScreenHeight()), 0};
}

/// What a fly-in has delivered so far, shared by its icons.
struct Delivery : Object {
    WalletEnum type{};
    int64_t allcount = 0;
    int icons = 0;
    int64_t delivered = 0;
    WalletEff_Panel::Arrival onArrive;
    Delegate<> onFinish;
    bool mask = false;
    std::vector<Ref<SceneObject>> flying;
    std::vector<Tween> flights;

    // Called once per icon as it lands. The share is the difference between two running totals, so
    // rounding does not pile up: 50 spread over 20 icons is 2.5 each, the totals run 2, 5, 7, 10
    // and the shares 2, 3, 2, 3, up to 50 at the last icon.
    void Arrive(int index, const Ref<SceneObject>& icon) {
        if (icon) icon->Destroy();
        const auto total =
            static_cast<int64_t>(static_cast<float>(allcount) / static_cast<float>(icons) *
                                 static_cast<float>(index + 1));
        const int64_t share = total - delivered;
        delivered = total;
        // Relies on icons landing in index order, which holds because they fly for equal times and
        // start staggered.
        const bool last = index == icons - 1;
        // Gold is announced once, at the last icon, while keys ask for a currency refresh at every
        // landing. Both go out before onArrive is given its share.
        if (type == WalletEnum::Gold && last)
            CUIFrame::SendNotification(NotifyStrings::CurrencyUI_EndAddGold);
        if (type == WalletEnum::Key)
            CUIFrame::SendNotification(NotifyStrings::PUB_UI_UPDATE_CURRENCY);
        if (onArrive) onArrive(share);
        if (!last) return;
        // Leaves the live list before onFinish runs, so a StopAll called from that callback no
        // longer finds this delivery.
        Unlist();
        if (mask) App_Panel::ShowMask(false);
        if (onFinish) onFinish();
    }

    // The flights are killed before their icons are destroyed, so no tween goes on moving an icon
    // that is gone. The mask is lifted only if this delivery raised it.
    void Stop() {
        for (const Tween& flight : flights) flight.Kill();
        for (const Ref<SceneObject>& icon : flying)
            if (icon) icon->Destroy();
        if (mask) App_Panel::ShowMask(false);
        flights.clear();
        flying.clear();
    }

    void Unlist();
};

/// The fly-ins still in the air.
struct Deliveries {
    // An entry is added once all its icons are set up, and goes when its last icon lands or
    // StopAll empties the list.
    std::vector<Ptr<Delivery>> live;
};

// Defined down here because it needs the complete Deliveries type.
void Delivery::Unlist() {
    std::erase_if(PerBoot<Deliveries>().live,
                  [this](const Ptr<Delivery>& each) { return each.Get() == this; });
}

}  // namespace

void WalletEff_Panel::PlayGet(WalletEnum type, int64_t allcount, const Arrival& onArrive,
                              const Delegate<>& onFinish, bool showMask) {
    const Vec3 centre{CGameMgr::ScreenWidth() / 2.f, CGameMgr::ScreenHeight() / 2.f, 0};
    PlayGet(type, allcount, centre, onArrive, onFinish, showMask);
}

void WalletEff_Panel::PlayGet(WalletEnum type, int64_t allcount, Vec3 start,
                              const Arrival& onArrive, const Delegate<>& onFinish, bool showMask) {
    if (allcount <= 0) return;
    // Starts as the fallback and is replaced only by a better answer. A bar that is open but gets
    // a kind other than key, gold or diamond leaves the icons flying to the corner.
    Vec3 end = TopRight();
    const Ptr<CControlBase> bar = App_Panel::ControlOf(WindowID_Currency);
    const auto slot = [&](const char* event) {
        const AnyValue answer = bar->GetEvent(event);
        // An answer that holds no position leaves the target unchanged.
        if (const auto* at = answer.If<Vec3>()) end = *at;
    };
    if (bar) {
        if (type == WalletEnum::Key) {
            slot("GetEvent_GetKeyPosition");
        } else if (type == WalletEnum::Gold || type == WalletEnum::Diamond) {
            SoundManager::Instance().PlayUI(kArriveSound);
            slot(type == WalletEnum::Gold ? "GetEvent_GetGoldPosition"
                                          : "GetEvent_GetDiamondPosition");
        }
    } else if (type == WalletEnum::BattleGold) {
        SoundManager::Instance().PlayUI(kArriveSound);
        end = GameBattle_Module::GetModule().BattleGoldPos;
    }
    PlayGet(type, allcount, start, end, onArrive, onFinish, showMask);
}

void WalletEff_Panel::PlayGet(WalletEnum type, int64_t allcount, Vec3 start, Vec3 end,
                              const Arrival& onArrive, const Delegate<>& onFinish, bool showMask) {
    const auto found = FlyTemplates().find(type);
    // An early return here or below runs neither callback and raises no mask, so a caller must not
    // count on onFinish for an amount of zero or a kind without a template.
    if (allcount <= 0 || found == FlyTemplates().end()) return;
    const Ref<SceneObject> layer = CGameMgr::ObjNode().m_Front3();
    const Ptr<SceneObject> view =
        ResourceManager::LoadAsset<SceneObject>(Format(kIconPath, found->second));
    if (!layer || !view) return;
    const Ptr<Delivery> delivery = New<Delivery>();
    delivery->type = type;
    delivery->allcount = allcount;
    // One icon per unit up to the limit: 5 gives 5 icons, 300 gives 20 icons worth 15 each.
    delivery->icons = static_cast<int>(std::min<int64_t>(allcount, kMostIcons));
    delivery->onArrive = onArrive;
    delivery->onFinish = onFinish;
    delivery->mask = showMask;
    // Raised only after every early return, since the last landing or StopAll is what lifts it
    // again.
    if (showMask) App_Panel::ShowMask(true);
    // The burst's reach: a seventh of the screen's width, in the layer's own units.
    const Vec3 from = layer->WorldToLocal(start);
    const Vec3 to = layer->WorldToLocal(end);
    const float range =
        (layer->WorldToLocal(start + Vec3(CGameMgr::ScreenWidth() / 7.f, 0, 0)) - from).x;
    for (int index = 0; index < delivery->icons; ++index) {
        const Ref<SceneObject> icon = view->Instantiate(layer);
        icon->SetLocalScale({1, 1, 1});
        icon->SetLocalPosition({from.x, from.y, 0});
        const Vec3 burst{from.x + CGameMgr::Random(-range, range),
                         from.y + CGameMgr::Random(-range, range), 0};
        const Ref<CanvasGroup> group = icon->GetOrAddComponent<CanvasGroup>();
        // Invisible until its own turn: the last of 20 icons waits 19 * 0.03 = 0.57 s, and would
        // otherwise lie in plain view at the start point.
        group->SetAlpha(0);
        delivery->flying.push_back(icon);
        // Each icon waits its stagger, bursts to its random point while fading in, then flies to
        // the target and reports its index. The tween is kept so that Stop can kill it.
        delivery->flights.push_back(
            tween::Sequence()
                .Interval(index * kStagger)
                .Append(tween::LocalMove(icon, burst, kBurstSeconds))
                .Join(tween::Fade(group, 1, kFadeSeconds))
                .Append(tween::LocalMove(icon, {to.x, to.y, 0}, kFlySeconds).Eased(Ease::InBack))
                .Call({delivery,
                       [shared = delivery.Get(), index, icon] { shared->Arrive(index, icon); }})
                .Unscaled());
    }
    PerBoot<Deliveries>().live.push_back(delivery);
}

void WalletEff_Panel::StopAll() {
    // The shared list is emptied first, and the local copy keeps each delivery alive while it is
    // being stopped.
    const std::vector<Ptr<Delivery>> live = std::exchange(PerBoot<Deliveries>().live, {});
    for (const Ptr<Delivery>& delivery : live) delivery->Stop();
}

WalletEff_Panel::WalletEff_Panel() : action(New<CAction>(nullptr)) {}

void WalletEff_Panel::UseCurrency(WalletEnum type, int64_t count, Vec3 endpos,
                                  const Delegate<>& callback) {
    CUIFrame::SendNotification(NotifyStrings::UseCurrency,
                               CurrencyUseStruct{type, count, endpos, callback});
}

void WalletEff_Panel::GetCurrency(WalletEnum type, int count, Vec3 startpos) {
    CUIFrame::SendNotification(NotifyStrings::GetCurrency,
                               CurrencyGetStruct{type, count, startpos});
}

void WalletEff_Panel::PlayKeyUse(int64_t, Vec3 start, Vec3 end, const Delegate<>& onFinish) {
    const Ref<SceneObject> layer = CGameMgr::ObjNode().m_FrontEvent();
    const Ptr<SceneObject> view = ResourceManager::LoadAsset<SceneObject>(
        Format(kIconPath, FlyTemplates().at(WalletEnum::Key)));
    if (!layer || !view) return;
    // Comes after the load check, so a missing icon or layer cannot leave the screen masked. The
    // end of the flight lifts the mask again before onFinish runs.
    App_Panel::ShowMask(true);
    const Ref<SceneObject> icon = view->Instantiate(layer);
    icon->SetLocalScale({1, 1, 1});
    icon->SetPosition({start.x, start.y, 0});
    // The icon is placed in world space but moved in the layer's local space, so the target is
    // converted; the icon keeps its own local z.
    const Vec3 to = layer->WorldToLocal(end);
    tween::Sequence()
        .Append(tween::LocalMove(icon, {to.x, to.y, icon->LocalPosition().z}, kKeyUseSeconds))
        .Call({layer.Get(),
               [icon, onFinish] {
                   App_Panel::ShowMask(false);
                   if (icon) icon->Destroy();
                   if (onFinish) onFinish();
               }})
        .Unscaled();
}

void WalletEff_Panel::UseAction(std::string_view path, const Ref<SceneObject>& parent, Vec3 start,
                                Vec3 end, int64_t count, const Delegate<>& callback) {
    // An effect already queued wins and the new request is dropped.
    if (!parent || action->GetActionArrCount() > 0) return;
    // A runner ticks once more a frame for each start, so it starts once until disposed.
    if (!running) action->Initialize();
    running = true;
    const Ptr<SceneObject> view = ResourceManager::Load<SceneObject>(Format(kUseIconPath, path));
    const Ptr<CActionRow> row = New<CActionRow>();
    // At least one icon flies even for a count of zero, and 25 is cut to 10.
    const int64_t icons = std::clamp<int64_t>(count, 1, kMostUseIcons);
    for (int64_t index = 0; view && index < icons; ++index) {
        const Ref<SceneObject> icon = view->Instantiate(parent);
        icon->SetPosition(start);
        const Vec3 local = icon->LocalPosition();
        icon->SetLocalPosition({local.x, local.y, 0});
        icon->SetLocalScale({1, 1, 1});
        icon->SetLocalRotation({});
        // The state is looked up first, as not every icon needs to have the rotation. The random
        // second argument keeps the icons from turning in step.
        if (const Ref<Animator> animator = icon->GetComponent<Animator>();
            animator && animator->Graph() && animator->Graph()->States().Find(kRotateState)) {
            animator->Play(kRotateState, CGameMgr::Random(0.f, 1.f));
        }
        row->Add(New<CurrencyUseAction>(icon, end));
    }
    // The row is queued even when the prefab failed to load and it holds no icons, and the
    // callback is queued after it, so a missing picture does not drop the callback.
    action->AddAction(row);
    if (callback) action->AddActionDelegate(callback);
}

// Clearing the flag lets the next UseAction initialise the runner again.
void WalletEff_Panel::Dispose() {
    action->Dispose();
    running = false;
}

// Draws random timings so that the icons do not move as one block. An icon already gone leaves the
// curve null, which is harmless because OnUpdate finishes on the same check before it uses the
// curve.
void WalletEff_Panel::CurrencyUseAction::OnInitialize() {
    if (!gameobject) return;
    image = gameobject->GetComponentInChildren<Image>();
    alphastarttime = CGameMgr::Random(0.f, 0.2f);
    offsettime = CGameMgr::Random(0.5f, 0.8f);
    flytime = CGameMgr::Random(0.6f, 0.9f);
    startpos = gameobject->Position();
    startoffsetpos = startpos + Vec3(CGameMgr::Random(-kSpread, kSpread),
                                     CGameMgr::Random(-kSpread, kSpread), 0);
    // Only a pointer is kept, so the table's curve has to outlive this action.
    curve = &CDTMgr::Instance().DT_Curve_Curve.GetCurve(kUseCurve);
    starttime = CGameUpdater::TimeAlive();
    bMoveOffset = true;
}

// Runs in two phases on one clock: the spread from the start point, then the glide to the end. In
// both, the curve turns the elapsed fraction into the distance covered.
void WalletEff_Panel::CurrencyUseAction::OnUpdate() {
    if (!gameobject) {
        Finish();
        return;
    }
    const float now = CGameUpdater::TimeAlive();
    const float elapsed = now - starttime;
    if (bMoveOffset) {
        // The alpha starts to rise after at most 0.2 s and takes 0.3 s, so it is full by 0.5 s,
        // the shortest spread there is.
        if (image && elapsed > alphastarttime) {
            image->SetAlpha(std::min(1.f, (elapsed - alphastarttime) / kAlphaRise));
        }
        // The spread ends 0.1 s early, which leaves a short rest before the glide: with an
        // offsettime of 0.6 the icon arrives at 0.5 s and waits. As offsettime is at least 0.5,
        // the divisor stays well above zero.
        const float t = std::clamp(elapsed / (offsettime - 0.1f), 0.f, 1.f);
        gameobject->SetPosition(Lerp(startpos, startoffsetpos, curve->Evaluate(t)));
        if (elapsed >= offsettime) {
            // Restarts the clock, so that the glide's fraction begins at 0.
            starttime = now;
            bMoveOffset = false;
        }
        return;
    }
    const float t = std::clamp(elapsed / flytime, 0.f, 1.f);
    gameobject->SetPosition(Lerp(startoffsetpos, endpos, curve->Evaluate(t)));
    if (t >= 1) {
        gameobject->Destroy();
        Finish();
    }
}
