#pragma once

#include <optional>
#include <string>

#include "config/row.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "net/protocol/task.h"

class CButtonQel;
class ClipPlayer;
class Image;
class Text;

namespace QELGameDataConfig {
struct TTaskInfo;
}

/// The side quest in hand, at the HUD's left: what to do and how far it has come. Its icon folds
/// it out and in.
class BattleTaskUI final : public Component {
public:
    enum class BattleTaskFoldState { In = 0, Out = 1 };
    static constexpr char IMG_PATH_IN[] =
        "Assets/DynamicAssets/Images/atlas/BattleTask/DynamicLoad/SJ-12.png";
    static constexpr char IMG_PATH_OUT[] =
        "Assets/DynamicAssets/Images/atlas/BattleTask/DynamicLoad/SJ-11.png";

    void Describe(Fields& fields) override;
    void OnCreated() override;
    /// Being hidden puts the card back to its rest pose, which is folded out: a widget folded in
    /// folds its card away again at once, or the card would lie over the progress.
    void OnEnabled() override;

    void SetTaskID(int id);
    void Init();
    void PlayShow(bool show);
    void UpdateUI();
    void SwitchLanguage();
    void SetShow(bool v) { Node()->SetActive(v); }
    void SetPosX(float x);
    void OnIconClick() { PlayShow(mFoldState == BattleTaskFoldState::In); }

    BattleTaskFoldState FoldState() const { return mFoldState; }

private:
    void ShowProgress();

    Ref<ClipPlayer> mBgImg;
    Ref<Text> mTaskText;
    Ref<Text> mProgText1;
    Ref<Text> mProgText2;
    Ref<Image> mTaskIcon;
    Ref<SceneObject> mRootProg;
    Ref<CButtonQel> mTaskBtn;
    int mTaskID = 0;
    std::optional<RouterClient::TTaskCommonData> mTaskData;
    Row<QELGameDataConfig::TTaskInfo> mTaskCfg;
    BattleTaskFoldState mFoldState = BattleTaskFoldState::In;
    std::string mTaskProgStr;
    Tween foldIn;
};
