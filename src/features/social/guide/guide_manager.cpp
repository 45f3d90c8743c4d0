/*
 * Runs the tutorial of the first battle and two components that point things out to the player.
 * GuideBattleNext counts rooms in _nGuideStep, swaps the signboard held in _guideObj and reports
 * the end at the fifth room, as long as the enter-game reply says the tutorial is due.
 * GuideArrow_Panel plays its clips by the hero's distance, and GuideOne_Panel sizes its ring and
 * frame to a target and follows it each frame.
 */
#include "features/social/guide/guide_manager.h"

#include "assets/resource_manager.h"
#include "base/text.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/session_links.h"
#include "config/data_table_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/world_text.h"
#include "engine/ui/ui_rect.h"
#include "login/login_module.h"
#include "login/sdk/track_manager.h"
#include "net/proto_controller.h"
#include "net/protocol/player.h"
#include "ui/widgets/framework/focus_mask.h"

REGISTER_COMPONENT(GuideArrow_Panel);
REGISTER_COMPONENT(GuideOne_Panel);
REGISTER_COMPONENT(GuideNoMaskCtrl);

namespace {

constexpr int kLastGuidedStep = 2;  // the tutorial is done once its step is past this
constexpr int kSignboards = 3;
constexpr int kReportRoom = 5;
constexpr int kDoneStep = 3;
constexpr int kTutorialGuide = 0;
constexpr char kSignboard[] = "Resource/map/guide_prefab/guide_";
constexpr int kSignboardTexts[] = {1400005, 1400006, 1400007};

}  // namespace

std::optional<std::vector<int>> GuideManager::FinishedSteps() {
    const auto& reply = Login_Module::GetModule().GetModuleData().EnterGameRsp();
    if (!reply) return std::nullopt;
    return reply->reptNewbieFinishedStep;
}

bool GuideManager::GetNeedGuide() const {
    const std::optional<std::vector<int>> steps = FinishedSteps();
    if (!steps) return false;
    // An empty list means no step has been finished yet, so the tutorial is due; otherwise the
    // first entry decides.
    return steps->empty() || steps->front() <= kLastGuidedStep;
}

void GuideManager::GuideBattleNext() {
    if (!GetNeedGuide()) return;
    RemoveLastGuide();
    // The old count decides on a board and the new one names it: counts 0, 1 and 2 load boards 1,
    // 2 and 3, and later rooms get none.
    const int before = _nGuideStep++;
    if (before < kSignboards) {
        _guideObj = GetGuideObj(_nGuideStep);
        if (_guideObj) session_links::AddGuideToMap(_guideObj);
    }
    // Testing for equality sends the report once per count; a sixth room does not repeat it.
    if (_nGuideStep == kReportRoom) {
        SendGuideDone();
        TrackManager::TrackTutorialComplete();
    }
}

void GuideManager::SendGuideDone() {
    // As Player_Module::SendGuideStepReq(3, 0).
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP,
                             {.iStep = kDoneStep, .iNewBieType = kTutorialGuide});
}

void GuideManager::RemoveLastGuide() {
    if (_guideObj) _guideObj->Destroy();
    // Clearing the reference lets this be called again, from a new room, a door or Dispose,
    // without destroying the board twice.
    _guideObj = nullptr;
}

void GuideManager::OnDoorOpened() {
    // Boards 1 and 2 stay after their door opens and go when the next room begins.
    if (_nGuideStep == kSignboards) RemoveLastGuide();
}

Ref<SceneObject> GuideManager::GetGuideObj(int index) {
    Ptr<SceneObject> source;
    if (!ResourceManager::TryLoad(kSignboard + std::to_string(index) + ".prefab", source))
        return nullptr;
    const Ref<SceneObject> board = source->Instantiate();
    for (const Ref<Renderer>& renderer : board->GetComponentsInChildren<Renderer>())
        renderer->SetSortingLayer("MapBG");
    // The clamp keeps the text lookup inside its array: index 0 would take the first text and 4
    // the third. The prefab's path uses the index as given.
    const int text = kSignboardTexts[std::clamp(index, 1, kSignboards) - 1];
    if (const Ref<SceneObject> content = board->Find("text_content"))
        if (const Ref<WorldText> mesh = content->GetComponent<WorldText>())
            mesh->SetText(text::Unescape(CommonText(text)));
    return board;
}

void GuideArrow_Panel::Describe(Fields& fields) {
    fields("mindis", mindis);
}

void GuideArrow_Panel::OnCreated() {
    if (const Ref<SceneObject> arrow = Node()->Find("arrowparent/arrow"))
        ani = arrow->GetComponent<ClipPlayer>();
}

void GuideArrow_Panel::OnStarted() {
    // The position is taken once, so distances are measured from where the arrow started even if
    // it is moved later.
    pos = Node()->Position();
    bShow = true;
}

void GuideArrow_Panel::OnFrame() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero) return;
    const float distance = (hero->Position() - pos).Length();
    // The two limits lie one unit apart so that a hero standing at the edge does not make the
    // arrow flicker: with mindis 5 it goes below 5 and returns beyond 6. bShow keeps a clip from
    // being started again every frame.
    if (distance < mindis && bShow) {
        if (ani) ani->Play("guidearrow_miss");
        bShow = false;
    } else if (distance > mindis + 1 && !bShow) {
        if (ani) ani->Play("guidearrow_show");
        bShow = true;
    }
}

void GuideOne_Panel::OnCreated() {
    mHighLight = Node()->GetComponentInChildren<FocusrectMaskUI>(Search::IncludeInactive);
    effect = Node()->Find("effect");
    if (!effect) return;
    container = effect->Find("container");
    particle = effect->Find("particle");
    if (const Ref<SceneObject> ringNode = particle ? particle->Find("Ring") : nullptr)
        ring = ringNode->GetComponent<ParticleSystem>();
    // Read before Init overwrites the ring's size, so that each new target is scaled from the
    // template's value and not from the previous target's.
    if (ring) ringStartSize = ring->settings.size.most;
    if (container) arrow = container->Find("arrow");
}

void GuideOne_Panel::OnFrame() {
    if (effect && target) effect->SetPosition(target->Node()->Position());
}

// A null target stops the following in OnFrame but leaves the frame where it last stood.
void GuideOne_Panel::Init(const Ref<UiRect>& newTarget) {
    target = newTarget;
    if (!target) return;
    if (mHighLight) mHighLight->SetTarget(target);
    if (ring) ring->Clear();
    const Vec2 size = target->SizeDelta();
    const float most = GetSizeMax(size.x, size.y);
    if (arrow) UiRect::Of(arrow)->SetAnchoredPosition({0, most * 0.5f});
    if (container) {
        UiRect::Of(container)->SetSizeDelta(size);
        UiRect::Of(container)->SetAnchoredPosition({});
    }
    if (ring) {
        // A longest side of 200 keeps the ring's own size; a 300 by 100 target with a start size
        // of 2 gives 300 * 2 / 200 = 3.
        const float scale = most * ringStartSize / 200;
        ring->settings.size = {scale, scale};
    }
    if (effect) effect->SetPosition(target->Node()->Position());
}
