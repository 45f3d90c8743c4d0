#pragma once

#include <vector>

#include "base/delegate.h"
#include "battle/session/events/game_form_manager.h"
#include "config/row.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/control_base.h"

namespace QELGameDataConfig {
struct TEvent_Custom_Turn;
}  // namespace QELGameDataConfig

class CButtonQel;
class Image;
class Text;

/// The prize wheel's window. A choice that could not be reported while the connection was down
/// waits here for the next login.
class GameDialControl final : public CControlBase {
public:
    GameDialControl() : CControlBase({NotifyStrings::BattleUI::NET_RECONNECT_SUCCUSS}) {}

    static void SetResendCb(Delegate<> cb);
    /// Sends the waiting report, once.
    static void TryResend();
    static Delegate<>& ResendCb();
};

/// One slot of the wheel: the prize's icon and count, and the highlight that runs round.
class GameTurnTableOneCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void Init(const GameDialData& data);
    void SetSelect(bool select);
    const GameDialData& Data() const { return mData; }
    bool Selected() const;

private:
    void OnClick();

    Ref<SceneObject> child;
    Ref<Image> Image_Icon;
    Ref<Text> Text_Value;
    Ref<SceneObject> mSelectImg;
    Ref<CButtonQel> mBtn;
    GameDialData mData;
};

/// The wheel of eight slots. The highlight runs about three seconds, fast in the middle, then on
/// to the slot that the server chose, where it stops.
class GameAirDropCtrl final : public Component {
public:
    static constexpr int TableCount = 8;
    static constexpr int kFramesPerMove = 5;
    static constexpr float turnendupdatetime = 0.4f;  // seconds from the stop to the end

    void Describe(Fields& fields) override;
    void OnFrame() override;

    void InitGood(std::vector<GameDialData> goods);
    void StartTurn();
    void ChooseIndex(int index);
    void SelectItem(int index);
    void CheckResult();
    void OnReconnectSuc();
    bool IsStart() const { return bStart || bDelayTurnEnd; }

    Delegate<void(const GameDialData&)> TurnEnd;
    int mCfgID = 0;
    int CurIdx() const { return mCurIdx; }
    int DestIdx() const { return mDestIdx; }
    const std::vector<Ref<GameTurnTableOneCtrl>>& Slots() const { return mList; }

private:
    void Stop();
    void Restart();

    std::vector<Ref<GameTurnTableOneCtrl>> mList;
    int speed = 1;
    float starttime = 0;
    bool bStart = false;
    GameDialData resultData;
    GameDialData resultGet{.type = GameDialType::Get};
    std::vector<GameDialData> list;
    std::vector<Ref<GameTurnTableOneCtrl>> chooseBoxList;
    int mCurIdx = 0;
    int mDestIdx = 0;
    int playCount = 0;
    bool bDelayTurnEnd = false;
    float turnendstarttime = 0;
    bool mInFinalState = false;
};

/// The prize wheel: its title, its slots, and the button that spins it. The game waits while it
/// is up.
class GameTurnTableUICtrl final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;

    /// Whether the wheel should offer another skill in place of this one.
    static bool GetRerandom(int skillid);
    static bool ContainsArrow(int skillid);

    const Ref<GameAirDropCtrl>& Wheel() const { return mTurnCtrl; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnClickStart();

    Ref<SceneObject> gameturnparent;
    Ref<CButtonQel> Button_Start;
    Ref<GameAirDropCtrl> mTurnCtrl;
    Ref<Text> Text_Title;
    Ref<Text> Text_Start;
    GameDialType resultType = GameDialType::eInvalid;
    Row<cfg::TEvent_Custom_Turn> mTurnCfg;
    int mOption = -1;
};
