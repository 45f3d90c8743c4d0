/*
 * Pauses the game while the prompt exists, plays the show clips of its title and buttons, and
 * resumes the game when the window is deleted. A click only asks for the window to be closed; the
 * pause is lifted in OnDeleteAfter, not in the click handler.
 */
#include "features/main/like_this_game.h"

#include "config/data_table_mgr.h"
#include "core/game/game_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/text/text.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_CONTROL(LikeThisGame_Control);

namespace {

constexpr int kTitleText = 1700016;
constexpr int kConfirmText = 1700017;
constexpr int kRefuseText = 1700018;

struct AnimatedPart {
    const char* path;
    const char* clip;
};
constexpr AnimatedPart kAnimated[] = {{"Middle/Text_Title", "RateUITitleShow"},
                                      {"Middle/ok", "RateUIButtonShow"},
                                      {"Middle/cancel", "RateUIButtonShow"}};

void CloseSelf() {
    App_Panel::CloseWindow(WindowID_LikeThisGame);
}

}  // namespace

LikeThisGame_Control::LikeThisGame_Control() {
    SetControlerName("LikeThisGame_Control");
}

void LikeThisGame_Control::OnCreateEvery() {
    CControlBase::OnCreateEvery();
    CGameMgr::SetPause(true);
    for (const char* button : {"Middle/ok/Button_ok", "Middle/cancel/Button_Cancel"})
        ViewObj()->Require<CButtonQel>(button)->onClick = {this, &CloseSelf};
    // Each player is enabled before Play because OnDeleteAfter switches it off, and a node that is
    // used again would otherwise still have its player disabled.
    for (const AnimatedPart& part : kAnimated) {
        if (const Ref<ClipPlayer> player =
                ViewObj()->Require(part.path)->GetComponent<ClipPlayer>()) {
            player->SetEnabled(true);
            player->Play(part.clip);
        }
    }
}

void LikeThisGame_Control::OnDeleteAfter() {
    for (const AnimatedPart& part : kAnimated) {
        // The nodes are looked up with a check here, so a part that has already gone is skipped
        // and the pause is still lifted below.
        if (const Ref<SceneObject> node = ViewObj()->Find(part.path)) {
            if (const Ref<ClipPlayer> player = node->GetComponent<ClipPlayer>())
                player->SetEnabled(false);
        }
    }
    CGameMgr::SetPause(false);
    CControlBase::OnDeleteAfter();
}

void LikeThisGame_Control::SwitchLanguage() {
    CControlBase::SwitchLanguage();
    ViewObj()->Require<Text>("Middle/Text_Title")->SetText(CommonText(kTitleText));
    ViewObj()->Require<Text>("Middle/ok/Button_ok/fg/Text")->SetText(CommonText(kConfirmText));
    ViewObj()
        ->Require<Text>("Middle/cancel/Button_Cancel/fg/Text")
        ->SetText(CommonText(kRefuseText));
}
