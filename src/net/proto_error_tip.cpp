/*
 * Turns return codes into player-facing text and shows it as one of two kinds of tip.
 */
#include "net/proto_error_tip.h"

#include "config/data_table_mgr.h"
#include "net/net_links.h"

namespace ProtoErrorTip {

std::string GetErrorText(int code) {
    const std::string text = DataTableMgr::Instance().GetCommonTextById(code);
    // A code without a configured text still shows its number, so 123 gives "123错误码未配置".
    return text.empty() ? std::to_string(code) + "错误码未配置" : text;
}

void ShowTips(int code) {
    net_links::ShowFloatTip(GetErrorText(code));
}

void showTipsFloat(int code) {
    net_links::ShowMiddleTip(GetErrorText(code));
}

bool Failed(int code) {
    if (code != 0) ShowTips(code);
    return code != 0;
}

}  // namespace ProtoErrorTip
