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
    // Single precision on both sides, so that a 16:9 screen is not taken for a taller one.
    constexpr float kDesignRatio = 16.f / 9;
    const Vec2 screen{CGameMgr::ScreenWidth(), CGameMgr::ScreenHeight()};
    const bool tall = CGameMgr::ScreenRatio() > kDesignRatio;
    const Ref<SceneObject> fitted = tall ? Node() : Node()->Parent();
    fitted->AddComponent<UIScaleDynamic>();
    // The real size, since a template's rectangles are mostly stretched over their parents.
    UiRect::Of(fitted)->SetSize(
        tall ? screen : Vec2{screen.x * CGameMgr::DesignHeight / screen.y, CGameMgr::DesignHeight});
}

void UIScaleDynamic::OnCreated() {
    // The fit measures in units of a canvas that is always the design height high, where ours is
    // always the design width wide: one of its units is HeightScale of ours. So a wide screen's
    // window, laid out 1280 high, shrinks to the screen, and a tall one's stays as it is laid out.
    Node()->SetLocalScale(Vec3::One() * (CGameMgr::WidthScaleAll() * CGameMgr::HeightScale()));
    SetEnabled(false);
}
