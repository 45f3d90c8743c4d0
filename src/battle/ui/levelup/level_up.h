#pragma once

#include <vector>

#include "base/delegate.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

class GameObjectPool;
class Golds_Panel;
class Tap_Close_Panel;
class Text;
class UiRect;

/// What the next level-up window shows, and whether the settlement waits for it to close.
class LevelUp_Module final : public FeatureModule<LevelUp_Module> {
public:
    struct ModuleData {
        int level = 0;
        /// The level before the rise: the window pays out every level above it up to `level`, as
        /// the account receives them. At or above `level`, only `level`'s own row is shown.
        int fromLevel = 0;
        Delegate<> onclose;  // run when the window closes
        /// In a battle, the settlement opens when the window closes.
        bool isShowGameOver = false;
    };

    ModuleData& GetModuleData() { return moduleData; }
    bool GetShowGameOverState() const { return moduleData.isShowGameOver; }
    void SetShowGameOverState(bool isShow) { moduleData.isShowGameOver = isShow; }

private:
    ModuleData moduleData;
};

/// A caption between two lines that fill the rest of its parent's width.
class GameUILineOne_Control final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override { RefreshUI(); }

    /// Lays the lines out beside the caption as it now is.
    void RefreshUI();
    void SetText(const std::string& value);
    void SetInterval(float v);
    void SetOutInterval(float v);
    void SetFontSize(int size);
    void SetColor(Color colour);
    void SetY(float y);

private:
    Ref<UiRect> mParent;
    Ref<Text> text;
    Ref<UiRect> Image_Left;
    Ref<UiRect> Image_Right;
    std::string mValue;
    float interval = 15;    // between the caption and each line
    float outinterval = 0;  // outside each line
};

/// Holds a caption line, which it makes on first use at its own size.
class GameUILine_Control final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    const Ref<GameUILineOne_Control>& mOne();
    void SetText(const std::string& value) { mOne()->SetText(value); }
    void SetInterval(float v) { mOne()->SetInterval(v); }
    void SetOutInterval(float v) { mOne()->SetOutInterval(v); }
    void SetFontSize(int size) { mOne()->SetFontSize(size); }
    void SetColor(Color colour) { mOne()->SetColor(colour); }
    void SetY(float y);

private:
    void FitToSelf();

    Ref<GameUILineOne_Control> _one;
};

/// The account's new level and the currencies it gives, popping in one after another while the
/// game waits; a tap closes it once all are shown.
class LevelUp_Panel final : public CPanelBase {
public:
    static constexpr float ShowScale = 1.5f;
    static constexpr float playTime = 0.3f;  // between two pop-ins
    static constexpr float kRowHeight = 70;

    void Describe(Fields& fields) override;
    void SwitchLanguage() override;
    void BtnClickClose();

    const std::vector<Ref<Golds_Panel>>& Rewards() const { return mRewards; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void PlayShow();

    Ref<Text> Text_LevelUp;
    Ref<SceneObject> LevelUpItem;
    Ref<SceneObject> LevelItem;
    Ref<Text> Text_Level;
    Ref<GameUILine_Control> mLineCtrl;
    Ref<SceneObject> rewardparent;
    Ref<Tap_Close_Panel> mCloseCtrl;
    Ref<SceneObject> copyitems;
    Ref<SceneObject> copyreward;
    LevelUp_Module::ModuleData mTransfer;
    Ref<GameObjectPool> mPool;
    std::vector<Ref<Golds_Panel>> mRewards;
    Tween mShow;
};
