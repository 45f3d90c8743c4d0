#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/session/events/event_effect_data.h"
#include "config/row.h"
#include "engine/physics/contact_listener.h"
#include "engine/tween/tween.h"
#include "ui/frame/windows/panel_base.h"

class ClipPlayer;
class CButtonQel;
class Image;
class SphereCollider;
class Text;

namespace QELGameDataConfig {
struct TEvent_Custom_Angel;
struct TEvent_Custom_Demon;
struct TEvent_Custom_Task;
}  // namespace QELGameDataConfig

/// The kinds of room event, as the server counts them.
enum EN_EVENT_TYPE {
    EN_EVENT_TYPE_ANGEL = 1,
    EN_EVENT_TYPE_TURN = 2,
    EN_EVENT_TYPE_DEMON = 3,
    EN_EVENT_TYPE_TASK = 4,
    EN_EVENT_TYPE_BODY = 5,
};

/// One option of a demon or task window. Choosing it sends the choice, whose effects the hero gets
/// when the server agrees, and closes the window at once.
class UISliderEffectEvent_Panel final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetData(DemonEffectItemData data, int idx);
    void SetEventType(int type) { mEventType = type; }
    void SwitchLanguage();
    void OnSelfClick();

    const DemonEffectItemData& Data() const { return mData; }

private:
    Ref<Text> mTxt;
    Ref<CButtonQel> mBtn;
    DemonEffectItemData mData;
    bool hasData = false;
    int mIdx = 0;
    int mEventType = EN_EVENT_TYPE_DEMON;
};

/// What an event window has in common: a pause while it is open, the rows of its options, and
/// the room told when it closes. A window whose event has no row closes again at once.
class GameEventPanelBase : public CPanelBase {
public:
    void OnControlNotify(const Notification&) override {}
    AnyValue OnGetEvent(std::string_view) override { return {}; }

protected:
    /// The event that the server rolled last.
    static int EventID();
    /// The window's sound, and the battle paused while it is open.
    static void PauseForEvent();
    /// Ends a pending close and the pause, and tells the room that the window is gone.
    void ResumeAfterEvent(PanelType window);
    /// Logs the missing row and closes the window on the next frame, as a player would.
    void CloseForMissingRow(const char* table, PanelType window);
    void ShowPicture(const Ref<Image>& picture, const std::string& sImg);

    /// An option window's opening: the pause, with the row template hidden. False when the event
    /// has no row in `table`: the window then has no rows and closes again.
    bool OpenOptions(bool found, const char* table, PanelType window);
    /// A row for each option but those `left` leaves out, the corner below the last of them.
    void ShowOptions(std::vector<DemonEffectItemData> options, int eventType, float initY,
                     float step, const std::function<bool(const DemonEffectItemData&)>& left = {});
    /// An option window's closing: the pause ends, the room is told and the rows go.
    void CloseOptions(PanelType window);
    void RemoveRows();

    Ref<Text> _TxtTit1;
    Ref<Text> _TxtTit2;
    Ref<SceneObject> ImgCorner;
    Ref<Image> _ImgCent;
    Ref<UISliderEffectEvent_Panel> mEffItem;
    Ref<SceneObject> _TransCont;
    std::vector<Ref<UISliderEffectEvent_Panel>> mItemList;
    Tween closing;
};

/// The demon's bargain: several options, and perhaps a way to walk away.
class GameEventNpc_Panel final : public GameEventPanelBase {
public:
    static constexpr float mInitCornerY = 150.9f;
    static constexpr float kRowStep = 95;

    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    Row<QELGameDataConfig::TEvent_Custom_Demon> _NpcCfg;
};

/// The task giver's request: each option may hand the hero a task.
class GameEventTask_Panel final : public GameEventPanelBase {
public:
    static constexpr float mInitCornerY = 118.8f;
    static constexpr float kRowStep = 90;

    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    Row<QELGameDataConfig::TEvent_Custom_Task> mTaskCfg;
};

/// The angel's two gifts. The window waits for the server's answer, whose effect closes it.
class GameEventFire_Panel final : public GameEventPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Choose(int option);
    void ShowSkill(int option);

    std::array<Ref<Text>, 2> _TxtContList;
    std::array<Ref<Image>, 2> _ImgList;
    std::array<Ref<CButtonQel>, 2> _SkBtnList;
    Ref<CButtonQel> _BtnCertain1;
    Ref<CButtonQel> _BtnCertain2;
    std::array<Ref<Text>, 2> _TxtBtnList;
    Row<QELGameDataConfig::TEvent_Custom_Angel> _FireCfg;
    std::array<EventEffectData, 2> mEffData;
};

/// An event in a room: once armed, the hero's touch asks the server for an event of its kind,
/// whose window then opens. Afterwards it plays its end and goes.
class GameEvent_Panel final : public Component, public ContactListener {
public:
    static constexpr float kArmDelay = 0.5f;
    static constexpr float kRemoveDelay = 1.0f;
    static constexpr Vec3 mReverseDir{-1, 1, 1};

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnTriggerEnter(const Ref<Collider>& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    void Enter(const Ref<SceneObject>& other);
    /// The server has answered: the event is over here.
    void OnMeetEventOver();
    /// Starts the countdown to its removal.
    void Meet();

    bool Taken() const { return _IsEvt; }

private:
    int EventType() const;
    Ref<SceneObject> Body() const;

    bool _IsEvt = false;
    bool _IsDelay = false;
    float _TmDelay = 0;
    float _TmStart = 0;
    float _AnimSpd = 1;
    std::string Action_Meet;
    int panelId = 0;  // as the template gives it
    PanelType _PanelID = WindowID_Invaild;
    Ref<SceneObject> _ShadGo;
    Ref<SphereCollider> _SphereColid;
    Ref<ClipPlayer> _AniTmp;
    Tween meetLater;
};
