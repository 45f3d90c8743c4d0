#include "features/shop/ad_slot_scroll_ctrl.h"

#include "engine/scene/scene_object.h"
#include "features/shop/not_built.h"

REGISTER_COMPONENT(AdSlotScrollCtrl);

void AdSlotScrollCtrl::OnInit() {
    NOT_BUILT("features/shop");
}

void AdSlotScrollCtrl::UpdateUI() {
    NOT_BUILT("features/shop");
}

void AdSlotScrollCtrl::UpdateBattleOrderItem() {
    NOT_BUILT("features/shop");
}

bool AdSlotScrollCtrl::IsLinkedListEmpty() const {
    NOT_BUILT("features/shop");
    return true;
}
