#pragma once

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Text;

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

protected:
    void OnInitialize() override;
    void OnOpen() override { Refresh(); }

private:
    Ref<Text> txtVit;
    Ref<Text> txtGold;
    Ref<Text> txtDiamond;
    Ref<CButtonQel> btnVit;
    Ref<CButtonQel> btnGold;
    Ref<CButtonQel> btnDiamond;
    bool isPlayingAddGoldAnimation = false;  // the gold shown waits for the flying coins
};

/// The chests of the chosen chapter, each claimable once its room is reached.
class ChapterAward_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override { Refresh(); }

private:
    void Refresh();

    Ref<Text> txtTitle;
    Ref<CButtonQel> btnClose;
    Ref<SceneObject> content;
    Ref<SceneObject> copyItem;
};

/// The chapters, one card each; a reached one can be chosen.
class GameStage_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override { Refresh(); }

private:
    void Refresh();

    Ref<Text> txtTitle;
    Ref<CButtonQel> btnClose;
    Ref<SceneObject> content;
    Ref<SceneObject> copyItem;
};
