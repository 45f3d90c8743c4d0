#pragma once

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Text;

/// The regional publisher's accounts, to log in with or to link the account to.
class Zorvan_Panel final : public CPanelBase {
public:
    enum class Opener { eUnknown = 0, eLogin = 1, eBind = 2 };
    /// How the next opening shows it; its opener sets it first.
    static Opener& s_opener();

    void Describe(Fields& fields) override;
    void SwitchLanguage() override {}

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    Ref<Text> txtTitle;
    Ref<CButtonQel> btnClose, btnZorvan, btnFacebook, btnGoogle, btnGooglePlay, btnTwitter;
    std::string _strTitleLogin, _strTitleBind;
    // What each button does in each mode. The publisher's own account and Twitter have no action,
    // and Google Play links nothing.
    Delegate<> _funcLoginFacebook, _funcLoginGoogle, _funcLoginGooglePlay, _funcBindFacebook,
        _funcBindGoogle, _funcBindGooglePlay;
};
