/*
 * Shows an equipment level as a row of stars by switching the node's children on and off and
 * giving each its sprite. Every ten levels add a star, and once there are more than five, each
 * full five is drawn as one gold star ahead of the plain ones.
 */
#include "features/heroes/equip/equip_stars.h"

#include "core/game/game_sprite_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(EquipStars);

void EquipStars::initSelfWithEquipLevel(int level) {
    constexpr int kLevelsAStar = 10;
    constexpr int kMostPlainStars = 5;
    const int stars = level / kLevelsAStar + 1;
    const int gold = stars > kMostPlainStars ? stars / kMostPlainStars : 0;
    // Each gold star stands for five, so it takes four off the number drawn. Level 40 gives 5
    // plain stars; level 50 gives 6, drawn as 1 gold and 1 plain; level 90 gives 10, drawn as 2
    // gold.
    const int shown = stars - (kMostPlainStars - 1) * gold;
    const auto& children = Node()->Children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        if (const Ref<Image> star = children[i]->GetComponent<Image>()) {
            star->SetSprite(
                CGameSpriteMgr::GetUICommon(i < gold ? "icon_shop_star_01" : "icon_shop_star_02"));
        }
        // Children past the count are hidden, so a node used again for a lower level loses its
        // extra stars.
        children[i]->SetActive(i < shown);
    }
}
