#pragma once

#include <map>
#include <string>
#include <string_view>

#include "net/protocol/soldier.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/lists/cell_pool.h"

class DescriptionPop_Panel;
class Image;
class Text;

/// The camp's report: what the machine has made and waits to be collected, each item with its
/// description on a tap, the monsters at work, how long the machine has run since the last
/// collection, and the collect button or the countdown to the next collection.
class OfflineAwardUICtrl final : public CPanelBase {
public:
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    struct OfflineAwardIcon {
        GameClient::TItemInfo data;
        Ref<SceneObject> go;
        Ref<Image> icon;
        Ref<Text> count;
    };

    void Refresh();
    void RefreshButtons();
    OfflineAwardIcon& TakeIcon();
    void DrawIcon(const OfflineAwardIcon& icon) const;
    void ShowDescription(const OfflineAwardIcon& icon) const;
    void OnTimerGet();
    void OnTimerMachine();
    /// The timers' keys, this window's own.
    std::string TimerKey(std::string_view name) const;

    CellPool<OfflineAwardIcon> iconCells;
    std::map<int, OfflineAwardIcon*> _icons;  // by item id
    Ptr<SceneObject> _prefabIcon;
    Ref<Text> _txtCatchCount, _txtStatement, _txtReport, _txtTime, _txtCantGet;
    Ref<SceneObject> _awards, _iconPool, _btnCantGet, _btnGet;
    Ref<DescriptionPop_Panel> mDescPopup;
};
