#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/frame/windows/red_point_module.h"

class CButtonQel;
class Image;
class ProductionDetails;
class RedPointCtrl;
class ScrollRecttransformtBase;
class Slider;
class Sprite;
class SoldierCatchProgress;
class Text;

/// The camp: the machine that the caught soldiers keep working while the player is away, with
/// its production time, the claim and the countdown to the next one, and a jail for each chapter
/// with its atlas progress, bonus and activation. The lobby's soldier page, and in a battle the
/// window that its soldier button opens.
class CatchSoldierUICtrl final : public CPanelBase, public IRedPointListener {
public:
    /// The chapter of the jail last tapped, which the cage window shows.
    static int& Strength();

    void OnStarted() override;
    void OnDestroyed() override;

    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;
    std::optional<std::vector<RedPointType>> ListRedPoint() const override;
    void OnUpdateRedPoint(RedPointType type) override;

protected:
    void OnSetParams(const AnyValue& params) override;
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct ShownStrength {
        int chapter = 0;
    };

    /// One chapter's jail on the page.
    class SoldierJail {
    public:
        int strength = 0;
        Ref<SceneObject> go;
        Ref<Text> txtProgress, txtType;
        Ref<Image> background;
        Ref<SceneObject> transProperties, activedSign, btnActive, prefProperty;
        Ref<SceneObject> bubbleShort, bubbleLong;
        Ref<RedPointCtrl> redPoint;
        Ref<Slider> slider;
        Ptr<Sprite> btnActiveEnabled, btnActiveDisabled;
        Ref<Image> background_left, background_right;
        std::vector<Ref<Text>> txtProperties;

        void InitAttries();
        void UpdateUI();
        void UpdateAfterDraw();
    };

    void UpdateUI();
    void UpdateCatchCount();
    void UpdateJails();
    void UpdateButtons();
    void UpdateRedPoints();
    SoldierJail& AddJail(int chapter);
    void OpenJail(int chapter);
    void OnTimerMachine();
    void OnTimerGet();
    void ShowBubble();
    void RefreshProduceGuideShow();
    Routine CreateItem(std::vector<int> chapters);
    /// The timers' keys, this page's own, so that the lobby's page and the battle's window never
    /// cancel each other's.
    std::string TimerKey(std::string_view name) const;

    Ref<SoldierCatchProgress> _soldierProgress;
    Ptr<SceneObject> _prefabSoldierJail;
    std::map<int, std::unique_ptr<SoldierJail>> _jails;
    Ref<ScrollRecttransformtBase> _mainUIScrollView;
    std::vector<int> strengths;
    float WorkTimes_Width = 0;

    Ref<SceneObject> _jailsParent, _bubble, WorkedTimes;
    Ref<CButtonQel> _btnExit, btn_produce, btn_getAward, btn_canNotGetAward;
    Ref<Text> _txtCatchCount, _txtTitle, _txtTime, text_canNotGetAward;
    Ref<RedPointCtrl> _redPointGetAward;
    Ref<SceneObject> WorkTimes_FG;
    Ref<ProductionDetails> ProductionDetails_;
};
