#include "ui/frame/windows/panel_base.h"

#include "core/game/game_mgr.h"
#include "engine/ui/ui_rect.h"

REGISTER_COMPONENT(UIScaleDynamic);

void CPanelBase::Describe(Fields& fields) {
    fields("bInitSize", bInitSize);
}

void CPanelBase::Initialize() {
    OnInitBefore();
    if (bInitSize) FitToScreen();
    OnInitialize();
}

void CPanelBase::FitToScreen() {
    constexpr float kDesignRatio = 16.f / 9;
    const Vec2 screen{CGameMgr::ScreenWidth(), CGameMgr::ScreenHeight()};
    const bool tall = CGameMgr::ScreenRatio() > kDesignRatio;
    const Ref<SceneObject> fitted = tall ? Node() : Node()->Parent();
    fitted->AddComponent<UIScaleDynamic>();
    UiRect::Of(fitted)->SetSizeDelta(
        tall ? screen : Vec2{screen.x * CGameMgr::DesignHeight / screen.y, CGameMgr::DesignHeight});
}

void UIScaleDynamic::OnCreated() {
    Node()->SetLocalScale(Vec3::One() * CGameMgr::WidthScaleAll());
    SetEnabled(false);
}
