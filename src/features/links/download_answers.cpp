// The windows' answers to what a download shows the player (net/download/download_links.h).

#include <string>

#include "config/data_table_mgr.h"
#include "net/download/download_links.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kDialogTitle = 800030;
constexpr int kConfirm = 200001;

/// The name of the last download dialog shown. The one-button dialog is shared with other callers
/// and opens at once, so the name and the open window together say that it is on screen.
std::string& ShownId() {
    static std::string id;
    return id;
}

bool IsShown(const std::string& id) {
    return !id.empty() && ShownId() == id && App_Panel::IsWindowOpened(WindowID_PopWindowOne);
}

const bool answered =
    download_links::ShowRetryDialog.Answer(
        [](const std::string& id, const std::string& text, const Delegate<>& confirm) {
            ShownId() = id;
            App_Panel::ShowPopWindowOneUI(CommonText(kDialogTitle), text, CommonText(kConfirm),
                                          /*closebuttonshow=*/false, Delegate<>::Unowned([confirm] {
                                              ShownId().clear();
                                              confirm();
                                          }));
        }) &&
    download_links::IsRetryDialogOpen.Answer(IsShown) &&
    download_links::CloseRetryDialog.Answer([](const std::string& id) {
        if (IsShown(id)) App_Panel::CloseWindow(WindowID_PopWindowOne);
        if (ShownId() == id) ShownId().clear();
    });

}  // namespace
