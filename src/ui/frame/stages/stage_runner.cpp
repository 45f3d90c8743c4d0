/*
 * Changes stages one at a time as a routine that runs over several frames. ShowStage records the
 * request and starts LoadStage, which waits for a running change, leaves the old stage, optionally
 * loads a scene, then builds the new stage hidden and enters it. The _isLoading flag keeps the
 * changes apart. PushStage and PopStage keep a stack of requests, not of live stages, so a stage
 * returned to is built anew.
 */
#include "ui/frame/stages/stage_runner.h"

#include "assets/loading/load_operation.h"
#include "assets/resource_manager.h"
#include "assets/service/i_asset_service.h"
#include "base/log.h"
#include "core/framework/system_manager.h"
#include "engine/scene/component.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/stages/base_stage.h"

namespace RoDurir {
namespace {

constexpr int kUnloadPriority = 100;

Ref<Item::PopManager> CurrentStagesPopups() {
    const Ref<BaseStage> stage = SystemManager::GetStage();
    return stage ? Ref<Item::PopManager>(stage->PopMgr) : nullptr;
}

}  // namespace

REGISTER_COMPONENT(StageRunner);

void StageRunner::OnCreated() {
    IStageRunner::OnCreated();
    (void)StartRoutine(Initialize(), "StageRunner.Initialize");
}

Routine StageRunner::BindService() {
    // The service can be found before the prefab has loaded; until then CreateStageObject returns
    // null.
    Services::AddService<IStageRunner>(this);
    Item::PopManager::SetStageLookup(&CurrentStagesPopups);
    const Ptr<LoadOperation> request = LoadOperation::Start([] {
        return Ptr<Object>(ResourceManager::LoadInternal<SceneObject>("Prefabs/StageObject"));
    });
    auto done = Until([request] { return request->IsDone(); });
    co_await done;
    _stageGameObject = request->Result().As<SceneObject>();
}

Ref<SceneObject> StageRunner::CreateStageObject() const {
    return _stageGameObject ? _stageGameObject->Instantiate() : nullptr;
}

void StageRunner::NotifyStep(STAGE_STEP step) const {
    if (TransitionOn()) _transition->NotifyStageStep(step);
}

void StageRunner::ShowStage(const std::string& stageType, const std::string& sceneName,
                            bool needloadScene,
                            const Delegate<void(const Ref<BaseStage>&)>& addStageCallBack) {
    // Loading a scene replaces the one the saved stage stood in, so that stage must load its own
    // on return. After pushing A and showing B with a scene, PopStage shows A with a scene load;
    // if B needs none, A returns without one.
    if (!_stageStack.empty() && needloadScene) _stageStack.back().BNeedSceneLoad = true;
    // Set at the request, not when the stage is ready, so PushStage saves the stage last asked for
    // even while it still loads.
    _currentStageParams = StageLoadParams{stageType, false, sceneName};
    NotifyStep(STAGE_STEP::STAGE_STEP_INIT);
    (void)StartRoutine(LoadStage({stageType, needloadScene, sceneName}, addStageCallBack),
                       "StageRunner.LoadStage");
}

void StageRunner::PushStage() {
    if (!_currentStageParams) {
        logging::Warning(" can not push stage, current stage null...! ");
        return;
    }
    _stageStack.push_back(*_currentStageParams);
}

void StageRunner::PopStage() {
    if (_stageStack.empty()) {
        logging::Warning(" pop stage error, stage stack empty. ");
        return;
    }
    // Copied, because pop_back destroys the entry. It is popped before ShowStage, whose scene flag
    // must go to the entry below and not to this one.
    const StageLoadParams saved = _stageStack.back();
    _stageStack.pop_back();
    ShowStage(saved.StageType, saved.SceneName, saved.BNeedSceneLoad, nullptr);
}

void StageRunner::ReleaseGameStage() {
    // The stage's object is not destroyed here, and the stage stays current.
    if (currentStage) currentStage->Release();
}

// The parameters are taken by value because the routine outlives the call that started it.
Routine StageRunner::LoadStage(StageLoadParams params,
                               Delegate<void(const Ref<BaseStage>&)> addStageCallBack) {
    while (_isLoading) co_await NextFrame();
    // Nothing suspends between the end of the wait and this line, so another waiting routine finds
    // the flag set. Each way out must clear it, or later changes wait for ever.
    _isLoading = true;
    if (TransitionOn()) {
        // Also ends when the transition is destroyed during the wait.
        auto prepared =
            Until([transition = _transition] { return !transition || transition->IsPrepared(); });
        co_await prepared;
    }

    Ref<BaseStage> lastStage = currentStage;
    if (lastStage) {
        StageLeaveCallBack(lastStage);
        lastStage->Leave();
        lastStage->setEventEnable(false);
        lastStage->UnRegisterFromObjectRegistor();
    }
    StageBegunLoadCallback(params.StageType, params.SceneName);

    // With a scene load, CurrentStage() is empty from the old stage's removal until the new one is
    // made. Without it, the old stage remains current until then.
    if (params.BNeedSceneLoad) {
        NotifyStep(STAGE_STEP::STAGE_STEP_START);
        if (_transition && _transition->ShowAnimTime() > 0) {
            co_await UnscaledSeconds(_transition->ShowAnimTime());
        }
        // A scene change would take the stage's object with it; without one it goes here.
        if (const Ref<BaseStage> gone = std::exchange(currentStage, nullptr)) {
            gone->Release();
            gone->Node()->DestroyNow();
        }
        co_await NextFrame();
        logging::Warning("load Stage begun load unit scene...");
        NotifyStep(STAGE_STEP::STAGE_STEP_LOAD_SCENE);
        co_await LoadScene(params.SceneName);
    }

    const Ref<SceneObject> stageObject = CreateStageObject();
    if (!stageObject) {
        logging::Error("No stage object to make the stage {} of", params.StageType);
        _isLoading = false;
        co_return;
    }
    stageObject->SetName("[Stage] " + params.SceneName);
    const Ptr<Component> made = ComponentRegistry::Make(params.StageType);
    // A name that is not registered as a stage ends the change here, and the fresh copy is
    // destroyed.
    if (!made.As<BaseStage>()) {
        logging::Error("{} is no stage", params.StageType);
        stageObject->DestroyNow();
        _isLoading = false;
        co_return;
    }
    stageObject->AddComponent(made);
    currentStage = made.As<BaseStage>().Get();
    const Ref<BaseStage> stage = currentStage;
    // Runs before the stage builds, so the caller can still give it what building needs, such as
    // services.
    addStageCallBack(stage);
    stage->BindLuaType(params.SceneName);
    // The stage stays active but invisible while it builds, which lets the old one remain on
    // screen.
    BaseStage::HideByCanvasGroup(stageObject);
    stage->setEventEnable(false);
    NotifyStep(STAGE_STEP::STAGE_STEP_LOAD_CONTENT);
    co_await stage->LoadStage();

    logging::Warning("BaseStage LoadStage finish");
    BaseStage::ShowByCanvasGroup(stageObject);
    // Serves the change without a scene load; with one, the old stage was released and destroyed
    // above. Coming after the new stage is shown, it leaves no gap between the two.
    if (lastStage) {
        lastStage->Release();
        lastStage->Node()->DestroyNow();
    }
    // Tested again because the stage may have gone while its loading was awaited.
    if (currentStage) {
        const float delay = currentStage->UnloadDelay();
        if (delay >= 0) {
            (void)StartRoutine(DelayRequestUnload(delay), "StageRunner.DelayRequestUnload");
        }
        currentStage->setEventEnable(true);
    }
    NotifyStep(STAGE_STEP::STAGE_STEP_END);
    if (currentStage) {
        currentStage->Enter();
        StageEnterCallBack(currentStage);
    }
    // Cleared last, so a waiting change starts only after this stage was entered.
    _isLoading = false;
}

Routine StageRunner::LoadScene(std::string sceneName) {
    const Ref<ISceneLoad> loader = Services::GetService<ISceneLoad>();
    // Without a loader the scene is skipped, but LoadStage still goes on to make the stage.
    if (!loader) {
        logging::Error("No scene-loading service loads {}", sceneName);
        co_return;
    }
    loader->LoadScene(sceneName);
    auto loaded = Until([loader] { return !loader || !loader->Loading(); });
    co_await loaded;
    logging::Info("Scene load end!");
}

Routine StageRunner::DelayRequestUnload(float delay) {
    // Unscaled time, so a changed or stopped game clock does not shift the unloading.
    co_await UnscaledSeconds(delay);
    // Looked up after the wait, since the root may have gone in the meantime.
    const Ref<SystemManager> root = SystemManager::getInstance();
    if (!root) co_return;
    // Frees what was destroyed and is only observed still, then what the engine no longer uses.
    root->PostExpensiveTask(this, Delegate<>::Unowned([] {
                                ResourceManager::UnloadUnused();
                                if (const Ref<IAssetService> assets = Services::GetAssetService()) {
                                    assets->RequestUnloadEngineUnusedAsset();
                                }
                            }),
                            kUnloadPriority);
}

}  // namespace RoDurir
