// The common helpers that reach the windows and the cameras.

#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "engine/render/camera.h"
#include "features/social/item_tips/item_tips_module.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

void CommonFunction::ShowItemTipInternal(int id, const Ref<SceneObject>& target, float offset,
                                         ItemTipType tipType) {
    ItemTips_Module::GetModule().GetModuleData() = {
        .mType = tipType, .mSkillID = id, .mTarget = target, .offset = offset};
    if (App_Panel::IsWindowOpened(WindowID_ItemTip)) {
        CUIFrame::SendNotification(NotifyStrings::Mode_ItemTip::ReOpenUI);
    } else {
        App_Panel::ShowWindow(WindowID_ItemTip);
    }
}

Vec3 Utils::World2Screen(Vec3 worldPoint) {
    const Vec2 viewport = CGameMgr::ObjNode().m_Camera()->WorldToViewport(worldPoint).XY();
    return Vec3(viewport * Vec2(CGameMgr::ScreenWidth(), CGameMgr::ScreenHeight()));
}
