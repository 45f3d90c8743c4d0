#pragma once

#include <optional>
#include <vector>

#include "engine/physics/contact_listener.h"
#include "net/protocol/battle.h"
#include "net/protocol/item.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class PropOneEquip;
class SphereCollider;
class Text;

/// One award of the fallen body's window: its cell, its name and its count.
class EventAwardItem final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetDropItem(const GameClient::TDropItem& itemCfg);
    void SwitchLanguage() { Refresh(); }

private:
    void Refresh();

    Ref<Text> mTxtName;
    Ref<Text> mTxtNum;
    Ref<PropOneEquip> mAward;
    GameClient::TDropItem mDropItem;
};

/// The body of a hero that fell here before. Once the room is clear, the hero's touch opens its
/// window; a successful collection removes it.
class EventBodyTrigger final : public Component, public ContactListener {
public:
    void OnCreated() override;
    void OnDisabled() override { mTrigged = false; }
    void OnTriggerEnter(const Ref<Collider>& other) override;
    void OnTriggerStay(const Ref<Collider>& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    void SetBodyInfo(const GameClient::TBodyInfo& body) { mBodyInfo = body; }
    void Enter(const Ref<SceneObject>& other);
    void OnMeetEventOver();

private:
    GameClient::TBodyInfo mBodyInfo;
    Ref<SphereCollider> mSphere;
    bool mTrigged = false;
};

/// The fallen body's awards and the button that collects them. The window waits for the server,
/// and the awards are the hero's only if the server agrees.
class GameEventBody_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification&) override {}
    AnyValue OnGetEvent(std::string_view) override { return {}; }
    void SwitchLanguage() override;

    int RowCount() const { return static_cast<int>(mItemList.size()); }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void Collect();
    void RemoveRows();
    void Grant();

    Ref<Text> _TxtTit;
    Ref<CButtonQel> BtnDrawAward;
    Ref<Text> TxtDrawAward;
    Ref<Image> _ImgCent;
    Ref<EventAwardItem> mEffItem;
    Ref<SceneObject> Trans_Content;
    int mEventID = 0;  // of the body's row, 0 without one
    std::vector<GameClient::TDropItem> mDropItemList;
    std::vector<GameClient::TDropItem> mDropSkills;
    std::vector<GameClient::TDropItem> mDropBuffs;
    std::vector<Ref<EventAwardItem>> mItemList;
    int mSkillPoint = 0;
    int mBattleExp = 0;
    int mAddGold = 0;
};

/// The dust mode's prize in the first room: the first touch flies its rewards to the HUD and
/// starts the mode's clock.
class EventModeDustReward final : public Component, public ContactListener {
public:
    void OnCreated() override;
    void OnTriggerEnter(const Ref<Collider>&) override { Enter(); }
    void OnCollisionEnter(const Collision&) override { Enter(); }

    void Enter();
    void Dispose();

private:
    Ref<SphereCollider> mSphere;
    bool _isRewarded = false;
};
