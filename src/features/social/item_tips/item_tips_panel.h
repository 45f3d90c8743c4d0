#pragma once

#include "ui/frame/windows/panel_base.h"

class Text;
class UiRect;

/// The small top-most pop-up that names and describes the thing touched, beside it, with an arrow
/// at it. It hides by moving off screen, and comes back for the next tip.
class ItemTips_Panel final : public CPanelBase {
public:
    static constexpr Vec3 POS_UNVISIBLE{5000, 5000, 5000};
    static constexpr int ONE_LINE_MAX_NUM = 15;

    /// Whether a tip stands on the screen: its window open and not moved off it.
    static bool IsShown();

    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override {}

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void RefreshUI();
    /// False, after an error logged, for a row that the tables lack.
    bool Show(bool found, const char* bean, const char* idName, const std::string& name,
              const std::string& desc, const std::string& tipDesc);
    void AdjustPos();
    void Hide();

    Ref<Text> mTxtName;
    Ref<Text> mTxtDesc;
    Ref<UiRect> mItemBg;
    Ref<SceneObject> mBg;
    Ref<SceneObject> mTransArrow;
    int mSkillID = 0;
    Ref<SceneObject> mTarget;
    Vec3 mPosTarget{};
    float mOffset = 0;
    float mStandardFac = 0;
    float mCurFac = 0;
};
