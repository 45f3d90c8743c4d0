#pragma once

#include <memory>
#include <optional>

#include "engine/math/vector.h"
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
