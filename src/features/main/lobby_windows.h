#pragma once

#include <memory>
#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/routine.h"
#include "net/protocol/battle.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/frame/windows/panel_type.h"

class CButtonQel;
class Text;
class WalletEff_Panel;
enum class WalletEnum;

/// The currency bar over the lobby: vitality with its ceiling, gold and gems, each with a plus
/// that leads to where more is had.
class Wallet_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override {}
    void Refresh();
    /// Where the flying currency lands: "GetEvent_GetGoldPosition" and its like.
    AnyValue OnGetEvent(std::string_view eventName) override;
    ~Wallet_Panel() override;

protected:
    void OnInitialize() override;
    void OnOpen() override { Refresh(); }
    void OnClose() override;

private:
    /// The slot's icon; an error for a kind without a slot.
    Ref<SceneObject> SlotIcon(WalletEnum type) const;
    /// A spend flies from the slot, a gain into it.
    void PlayCurrency(WalletEnum type, int64_t count, std::optional<Vec3> start,
                      std::optional<Vec3> end, const Delegate<>& callback);

    std::unique_ptr<WalletEff_Panel> mFlyCtrl;
    Ref<Text> txtVit;
    Ref<Text> txtGold;
    Ref<Text> txtDiamond;
    Ref<CButtonQel> btnVit;
    Ref<CButtonQel> btnGold;
    Ref<CButtonQel> btnDiamond;
    bool isPlayingAddGoldAnimation = false;  // the gold shown waits for the flying coins
};

/// A lobby window that lists one entry a copy of `copyItem` under `content`, made again at each
/// opening, under a title and with a close button.
class LobbyListPanel : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    LobbyListPanel(PanelType window, int titleText) : window(window), titleText(titleText) {}

    void OnInitialize() override;
    void OnOpen() override { Refresh(); }
    /// Fills `content` anew.
    virtual void Refresh() = 0;

    Ref<SceneObject> content;
    Ref<SceneObject> copyItem;

private:
    PanelType window;
    int titleText;
    Ref<Text> txtTitle;
    Ref<CButtonQel> btnClose;
};

/// The chests of the chosen chapter, each claimable once its room is reached.
class ChapterAward_Panel final : public LobbyListPanel {
public:
    ChapterAward_Panel();
    void OnControlNotify(const Notification& notification) override;

private:
    void Refresh() override;
    /// Names each item of a claimed chest in a note, one after another.
    Routine Announce(GameClient::TBoxAwardRsp reply);

    RoutineHandle announcing;
};
