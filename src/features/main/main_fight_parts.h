#pragma once

#include "base/delegate.h"
#include "config/row.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace QELGameDataConfig {
struct TStage_Level_stagechapter;
}  // namespace QELGameDataConfig

class CanvasGroup;
class CButtonQel;
class ClipPlayer;
class RedPointCtrl;
class Text;
class UiRect;

/// The battle page's chapter card: the chapter's own card with its name, the best progress and
/// where the hero's body was left in that chapter.
class MainPanelLvItem final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void Init(int stage);
    void InitStage();
    void OnLanguageChange();
    void RefreshBodyLayer();

    Delegate<> OnButtonClick;  // the chapter list

private:
    Ref<CButtonQel> Button_Click;
    Ref<SceneObject> stageparent;
    Ref<SceneObject> stageitem;
    int stageId = 1;
    Row<QELGameDataConfig::TStage_Level_stagechapter> beanData;
    Ref<Text> BodyLayer;
};

/// The battle page's chapter chest: which one comes next and how far the player is towards it.
/// The chest bobs all the time and turns while a reached chest waits to be opened.
class MainFightHierarchy_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    /// The furthest room reached and the threshold of the next chest.
    void SetLayer(int current, int max);
    void UpdateStageCount();
    void OnLanguageChange() { UpdateStageCount(); }
    void UpdateNet() {}

    struct StageLayer {
        int id = 0;  // the chest's row, or 0
        int stage = 0;
        int layer = 0;
    };
    /// The first reached chest not yet opened, else the next one to reach.
    static StageLayer GetUnrecievedStageLayer();
    static StageLayer GetNextAwardStageLayer();
    static StageLayer GetStageLayer();

    Delegate<> OnLayerClick;  // the chapter awards
    Ref<RedPointCtrl> RedNode;
    Ref<SceneObject> AwardEff;

    static constexpr char BoxAniString[] = "BoxChestRotating";

private:
    void StartBob();

    Ref<CButtonQel> Button_Layer;
    Ref<UiRect> BoxTran;
    Ref<ClipPlayer> BoxAni;
    Ref<Text> Text_StageCount;
    int mMax = 0;
    bool bEnable = false;
};

/// A bottom bar that lifts itself above the screen's bottom safe area.
class MainDown_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;

private:
    Ref<UiRect> bottomline;
};
