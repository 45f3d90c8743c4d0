#include "net/proto_error_tip.h"

#include "config/data_table_mgr.h"
#include "ui/frame/overlay/ui_overlay.h"
#include "ui/frame/tips/float_tips_manager.h"

namespace ProtoErrorTip {

std::string GetErrorText(int code) {
    const std::string text = DataTableMgr::Instance().GetCommonTextById(code);
    return text.empty() ? std::to_string(code) + "错误码未配置" : text;
}

void ShowTips(int code) {
    FloatTipsManager::Instance().Show(GetErrorText(code));
}

void showTipsFloat(int code) {
    RoDurir::UIOverlay::ShowTipsFloat(GetErrorText(code), /*isShowMiddle=*/true);
}

bool Failed(int code) {
    if (code != 0) ShowTips(code);
    return code != 0;
}

}  // namespace ProtoErrorTip
