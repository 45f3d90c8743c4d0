#include "features/shop/box_open_scroll_ctrl.h"

#include "features/shop/not_built.h"

REGISTER_COMPONENT(BoxOpenScrollCtrl);

void BoxOpenScrollCtrl::SetTenOpensData(const GameClient::TOpenBoxRsp&, bool) {
    NOT_BUILT("features/shop");
}

void BoxOpenScrollCtrl::ResetEffect() {
    NOT_BUILT("features/shop");
}

void BoxOpenScrollCtrl::ShowEffect(int) {
    NOT_BUILT("features/shop");
}

void BoxOpenScrollCtrl::Launch() {
    NOT_BUILT("features/shop");
    // With no reel to spin, the opening's result shows at once.
    if (finishCallback) finishCallback();
}

void BoxOpenScrollCtrl::InitEquipIdCollection() {
    NOT_BUILT("features/shop");
}

void BoxOpenScrollCtrl::InitScroll() {
    NOT_BUILT("features/shop");
    scrollInited = true;
}
