#pragma once

#include <vector>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "features/shop/ad_turn_table_module.h"
#include "login/ads/ko_ad_manager.h"
#include "ui/frame/mvc/notification.h"

class CButtonQel;
class Image;
class Text;

/// One prize slot of the wheel: its picture, its name and count, and its highlight.
class MainUIAdTurnTableOneCtrl final : public Component {
public:
    struct AdItemData {
        int type = 0;  // 1 or 2 an item, 3 equipment
        int id = 0;    // the prize's row of the wheel table
        int num = 0;
    };

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void Init(const AdItemData& data);
    void SetSelected(bool selected);
    const std::optional<AdItemData>& mData() const { return data; }

private:
    Ref<SceneObject> child;
    Ref<Image> Image_Icon;
    Ref<Text> Text_Value;
    Ref<SceneObject> mSelectImg;
    Ref<CButtonQel> mBtn;
    std::optional<AdItemData> data;
};

/// The wheel: eight slots and the highlight that runs round them, three turns and then slot by
/// slot to the prize that the server drew.
class MainUIAdTurnTableCtrl final : public Component {
public:
    using AdItemData = MainUIAdTurnTableOneCtrl::AdItemData;
    static constexpr int TableCount = 8;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrame() override;

    void Init();
    void InitGood(std::vector<AdItemData> items, bool needRandom, bool isOpenPanel);
    void SelectItem(int index);
    void StartTurn();
    void CheckResult();
    void Dispose();
    int mDestIdx() const;

    bool Spinning() const { return bStart; }
    bool ResultPending() const { return bDelayTurnEnd; }
    bool CanStart() const { return canStart; }
    bool HasList() const { return !list.empty(); }

    Delegate<void(const AdItemData&)> TurnEnd;

private:
    std::vector<Ref<MainUIAdTurnTableOneCtrl>> mList;
    int speed = 1;
    float starttime = 0;
    bool bStart = false;
    bool canStart = true;
    AdItemData resultData;
    std::vector<AdItemData> list;
    int mCurIdx = 0;
    float mPastTime = 0;
    bool bDelayTurnEnd = false;
    float turnendstarttime = 0;
    float turnendupdatetime = 0.4f;
    bool mInFinalState = false;
};

/// The welfare window's prize-wheel page: the wheel, its start button with the spins left or the
/// cooldown, and the time to the next day.
class MainUIAdTurnTableUICtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnInitialize();
    void OnOpen();
    void OnClose();
    void SwitchLanguage();
    void OnControlNotify(const Notification& notification);

private:
    void InitUI(bool needRandom, bool isOpenPanel);
    void InitCDTimer();
    void UpdateCD();
    void UpdateCoolingTime();
    void OnStart();
    void OnVideoAdFinished(KoAdManager::AdPlayState state);
    void SaveNextCoolingTimeToLocal();
    void OnTurnEnd(const MainUIAdTurnTableOneCtrl::AdItemData& data);
    void OnCloseHarvestPanel();
    void ShowDrawsLeft();

    Ref<SceneObject> gameturnparent;
    Ref<CButtonQel> Button_Start;
    Ref<MainUIAdTurnTableCtrl> mTurnCtrl;
    Ref<Text> Text_Title, Text_Start, CD_Time;
    Ref<SceneObject> objLunPanEffect;
    Ref<Image> imgTip;
    Ref<Text> txtTip;
    std::vector<MainUIAdTurnTableProxy::Award> mAwardPool;
    int shownPool = -1;  // the pool whose prizes the slots show
    bool timing = false;
};
