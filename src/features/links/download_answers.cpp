// The windows' answers to what a download shows the player (net/download/download_links.h).

#include <string>
#include <string_view>
#include <utility>

#include "base/format.h"
#include "config/data_table_mgr.h"
#include "net/download/download_links.h"
#include "ui/frame/popups/layouts/dialog.h"
#include "ui/frame/popups/layouts/pop_manager.h"

namespace {

/// A download words its failures as the texts below, which its log keeps; the player reads the
/// common text of each, in their own language.
constexpr std::pair<std::string_view, int> kPlayerTexts[] = {
    {"网络响应异常,请检查网络后重试。", 200101},
    {"很遗憾下载出现了异常，验证CRC失败，请重新尝试！", 200102},
    {"下载的文件无法保存，请检查存储空间后重试！", 200103},
    {"网络多次异常，请重试！", 200104},
    {"网络异常，可能是弹出了页面需要您登录认证，建议您打开浏览器检查状态。", 200105},
    {"网络请求异常，请重试！", 200106},
    {"发现服务器错误，请重试！", 200107},
    {"网络未知异常，请重试！", 200108},
    {"网络响应异常，请重试！", 200109},
};
// The text that asks for room carries the megabytes to free between these two.
constexpr std::string_view kNoRoomHead = "存储空间不足,请清理";
constexpr std::string_view kNoRoomTail = "M以上，然后重试！";
constexpr int kNoRoomText = 200110;

std::string PlayerText(const std::string& text) {
    for (const auto& [worded, id] : kPlayerTexts) {
        if (text == worded) return CommonText(id);
    }
    if (text.size() > kNoRoomHead.size() + kNoRoomTail.size() && text.starts_with(kNoRoomHead) &&
        text.ends_with(kNoRoomTail)) {
        const std::string megabytes =
            text.substr(kNoRoomHead.size(), text.size() - kNoRoomHead.size() - kNoRoomTail.size());
        return Format(CommonText(kNoRoomText), megabytes);
    }
    return text;
}

// The system's text dialog over a blurred screen, with a confirm button only and no cancel, named
// by the download so that it is asked for once and found again to be closed.
const bool answered = download_links::ShowRetryDialog.Answer([](const std::string& id,
                                                                const std::string& text,
                                                                const Delegate<>& confirm) {
    if (const auto dialog = RoDurir::Item::DefaultDialogUtils::ShowTxtDialog(
            PlayerText(text), true, confirm, {}, /*isSystemDialog=*/true,
            /*isBlurBg=*/true, /*only_confirm=*/true))
        dialog->id = id;
}) && download_links::IsRetryDialogOpen.Answer([](const std::string& id) {
    return static_cast<bool>(RoDurir::Item::PopManager::FindSystemPopup(id));
}) && download_links::CloseRetryDialog.Answer([](const std::string& id) {
    if (const auto dialog = RoDurir::Item::PopManager::FindSystemPopup(id)) dialog->dispose();
});

}  // namespace
