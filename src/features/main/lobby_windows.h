#pragma once

#include <memory>
#include <optional>

#include "core/timing/date_time.h"
#include "engine/math/vector.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/frame/windows/panel_type.h"

class CanvasGroup;
class ClipPlayer;
class CButtonQel;
class ProgressEvent;
class Text;
namespace RoDurir {
class Timer;
}
class WalletEff_Panel;
enum class WalletEnum;

/// The player's level on the currency bar, with the experience towards the next.
class WalletLevel_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void Refresh();

private:
    Ref<Text> Text_Level;
    Ref<ProgressEvent> mProgressCtrl;
};

/// The currency bar over the lobby: the level, vitality with its ceiling and the time to the
/// next point, gold and gems, each with a plus that leads to where more is had.
class Wallet_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override {}
    void UpdateCurrency();
    /// Where the flying currency lands: "GetEvent_GetGoldPosition" and its like.
    AnyValue OnGetEvent(std::string_view eventName) override;
    ~Wallet_Panel() override;

protected:
    void OnInitialize() override;
    void OnOpen() override { UpdateCurrency(); }
    void OnClose() override;
    /// The countdown lives on the shared timer object, and would keep this bar alive with it.
    void OnDestroyed() override;

private:
    /// Starts or stops the countdown to the next vitality point.
    void OnKeyChange();
    void OnKeyTick();
    /// Whole seconds from now to the end of the countdown.
    int SecondsToEnd() const;
    void PlayUseKey();
    /// The slot's icon; an error for a kind without a slot.
    Ref<SceneObject> SlotIcon(WalletEnum type) const;
    /// A spend flies from the slot, a gain into it.
    void PlayCurrency(WalletEnum type, int64_t count, std::optional<Vec3> start,
                      std::optional<Vec3> end, const Delegate<>& callback);

    std::unique_ptr<WalletEff_Panel> mFlyCtrl;
    Ref<WalletLevel_Panel> mLevelCtrl;
    Ref<Text> txtVit;  // current over maximum
    Ref<Text> Text_Gold;
    Ref<Text> Text_Diamond;
    Ref<Text> Text_Time;
    Ref<SceneObject> Image_Key;
    Ref<SceneObject> Image_Gold;
    Ref<SceneObject> Image_Diamond;
    Ref<CButtonQel> Button_Key;
    Ref<CButtonQel> Button_Gold;
    Ref<CButtonQel> Button_Diamond;
    Ref<CanvasGroup> mUseKey;  // shown only while the cost of a battle rises from the slot
    Ref<Text> Text_UseKey;
    Ref<ClipPlayer> keyrotate;  // optional
    Ref<RoDurir::Timer> _keyTimer;
    Ref<SceneObject> _timerObj;
    int keyTime = 0;  // whole seconds still to show
    DateTime KeyCountDownEndTime;
    bool isPlayingAddGoldAnimation = false;  // the gold shown waits for the flying coins
};
