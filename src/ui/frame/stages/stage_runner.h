#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/framework/services.h"

namespace RoDurir {

class BaseStage;

/// The steps of a stage change that a transition hears of.
enum class STAGE_STEP {
    STAGE_STEP_INIT = 0,
    STAGE_STEP_START = 1,
    STAGE_STEP_LOAD_SCENE = 2,
    STAGE_STEP_LOAD_CONTENT = 3,
    STAGE_STEP_END = 4,
    STAGE_STEP_HIDE = 5,
};

/// A screen shown while stages change. The game has none.
class ITransition : public Object {
public:
    virtual bool Enable() const = 0;
    virtual bool IsPrepared() const = 0;
    /// Seconds that it takes to come up.
    virtual float ShowAnimTime() const = 0;
    virtual void NotifyStageStep(STAGE_STEP step) = 0;
};

/// The service that loads scenes for stages. The game has none.
class ISceneLoad : public Object {
public:
    virtual void LoadScene(const std::string& sceneName) = 0;
    virtual bool Loading() const = 0;
};

/// A stage to show: its class, by the name it is registered under as a component, and its scene.
struct StageLoadParams {
    std::string StageType;
    bool BNeedSceneLoad = false;
    std::string SceneName;
};

/// The service that changes stages.
class IStageRunner : public ServiceBehaviour {
public:
    virtual Ref<BaseStage> CurrentStage() const = 0;
    virtual void ShowStage(const std::string& stageType, const std::string& sceneName,
                           bool needloadScene,
                           const Delegate<void(const Ref<BaseStage>&)>& addStageCallBack) = 0;
    virtual void ReleaseGameStage() = 0;
};

/// Shows one stage at a time: the one before stays until the new one is built, unless a scene is
/// loaded between them, and what they no longer use is unloaded a little after. It remembers
/// stages to return to.
class StageRunner final : public IStageRunner {
public:
    void OnCreated() override;

    Ref<BaseStage> CurrentStage() const override { return currentStage; }
    void ShowStage(const std::string& stageType, const std::string& sceneName, bool needloadScene,
                   const Delegate<void(const Ref<BaseStage>&)>& addStageCallBack) override;
    void ReleaseGameStage() override;

    /// Remembers the stage last asked for, to come back to.
    void PushStage();
    /// Shows the stage remembered last again.
    void PopStage();
    void ClearSavedStage() { _stageStack.clear(); }
    size_t SavedStages() const { return _stageStack.size(); }
    /// A new copy of the stage object, with its three layers.
    Ref<SceneObject> CreateStageObject() const;

    const Ref<ITransition>& Transition() const { return _transition; }
    void SetTransition(const Ref<ITransition>& value) { _transition = value; }
    bool IsLoading() const { return _isLoading; }

    Delegate<void(const std::string& stageType, const std::string& sceneName)>
        StageBegunLoadCallback;
    Delegate<void(const Ref<BaseStage>&)> StageEnterCallBack;
    Delegate<void(const Ref<BaseStage>&)> StageLeaveCallBack;

protected:
    Routine BindService() override;

private:
    Routine LoadStage(StageLoadParams params,
                      Delegate<void(const Ref<BaseStage>&)> addStageCallBack);
    Routine LoadScene(std::string sceneName);
    Routine DelayRequestUnload(float delay);
    void NotifyStep(STAGE_STEP step) const;
    bool TransitionOn() const { return _transition && _transition->Enable(); }

    std::vector<StageLoadParams> _stageStack;
    std::optional<StageLoadParams> _currentStageParams;
    Ref<BaseStage> currentStage;
    Ptr<SceneObject> _stageGameObject;
    Ref<ITransition> _transition;
    bool _isLoading = false;
};

}  // namespace RoDurir
