// The common helpers that reach the windows and the cameras.

#include "core/game/common_game_obj.h"
#include "core/game/game_links.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "engine/render/camera.h"

void CommonFunction::ShowItemTipInternal(int id, const Ref<SceneObject>& target, float offset,
                                         ItemTipType tipType) {
    game_links::ShowItemTip(id, target, offset, tipType);
}

Vec3 Utils::World2Screen(Vec3 worldPoint) {
    // Viewport coordinates run from 0 to 1 across the camera's view, so scaling by the screen
    // gives pixels: (0.5, 0.25) on 1080 by 1920 is (540, 480). XY() drops the depth.
    const Vec2 viewport = CGameMgr::ObjNode().m_Camera()->WorldToViewport(worldPoint).XY();
    return Vec3(viewport * Vec2(CGameMgr::ScreenWidth(), CGameMgr::ScreenHeight()));
}
