#pragma once

#include "engine/tween/tween.h"
#include "features/main/function_unlock.h"
#include "ui/frame/windows/panel_base.h"

class Button;
class CButtonQel;
class Image;
class Text;

/// Presents each newly opened function in turn: its icon, name and what it does. In the lobby,
/// closing sends it flying, shrinking, to where the function lives in the main window; in a battle
/// it is only shown, and the lobby presents it again.
class FunctionUnLock_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    /// Where a function's card flies to, in the view's own space.
    Vec3 EndPointOf(int configID) const;

    static constexpr float moveTime = 0.7f;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Reset();
    void Show(const FunctionUnLock_Module::UnLockVo* vo);
    void OnClickClose();
    void FlyAway(int configID);
    void OnFlown();

    Ref<Text> txtTitle, txtName, txtTip;
    Ref<Image> imgIcon;
    Ref<SceneObject> objBg;
    Ref<CButtonQel> btnEventClose;
    std::optional<FunctionUnLock_Module::UnLockVo> curShowUnLockVo;
    Vec3 ReliqueEndPoint{152, -600, 0};
    Vec3 ProduceEndPoint{-152, -600, 0};
    Vec3 UnRevuzEndPoint{0, -250, 0};
    Vec3 LimitTimeEndPoint{-250, 215, 0};
    Vec3 StrengthHeroEndPoint{-304, -600, 0};
    Tween fly;
};
