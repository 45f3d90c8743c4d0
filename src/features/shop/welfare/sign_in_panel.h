#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class Sprite;
class Text;

/// The welfare window's sign-in page: a row for each day of the period, taken, today's or to
/// come, the claim buttons, plain or doubled after an advert, and the time to the next day.
class Welfare_SignInPanel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnInitialize();
    void OnOpen();
    void OnClose() {}
    void SwitchLanguage();
    void UpdateUI();

private:
    void ComputeCountdown();
    void Tick();
    void AddItem(int itemType, int itemId, int count, int day, int signDay);
    void UpdateButtons();
    void ClaimDoubled();
    /// What a claim does with the row just signed, once the view is built again.
    std::function<void(const Ref<SceneObject>&)> OnSigned();
    void PlaySignInAnimation(const Ref<SceneObject>& row);
    Ref<SceneObject> TakeRow();

    Ref<SceneObject> _itemPref, _transItems, _tranBtnGet, _tranBtnGetAd, _pool;
    std::deque<Ref<SceneObject>> _itemsPool;
    Ptr<Sprite> _btnImage_enable, _btnImage_disable;
    Ptr<Sprite> _gridImg_normal, _gridImg_got, _gridImg_today;
    Ptr<Sprite> _txtImg_normal, _txtImg_got, _txtImg_today;
    Ref<SceneObject> _signinEff;
    Ref<SceneObject> _toastPlace;  // where a claim's toast stands; the window has none
    std::vector<std::string> nameColors;
    Ref<SceneObject> currentDayItem;
    Ref<Text> _txtNextTime;
    int64_t _currentTime = 0;
    int64_t _remainSecs = 0;
    bool timing = false;
    /// The stand-alone sign-in window's look and ways, which differ from the page's in a few.
    bool windowLook = false;
};

/// The stand-alone sign-in window, the sign-in page's rows and claims in a window of their own.
class SignIn_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    Ref<Welfare_SignInPanel> board;
};
