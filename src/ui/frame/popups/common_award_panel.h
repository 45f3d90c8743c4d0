#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "config/row.h"
#include "engine/scene/component.h"
#include "net/protocol/item.h"
#include "net/protocol/mail.h"

namespace QELGameDataConfig {
struct TItem;
struct TEquip;
}  // namespace QELGameDataConfig

class CButtonQel;
class Image;
class Text;

/// One cell of an award list: an item's or an equipment's icon on its quality back, and a count.
class MailAwardItem final : public Component {
public:
    using ClickCallback = Delegate<void(const Ref<MailAwardItem>&)>;

    void InitMailItemInfo(const GameClient::TItemInfo& itemInfo, ClickCallback cb);
    /// A mail's attachment; the reading view passes itself, for its own use.
    void InitMailAccessory(const GameClient::TAccessoryData& accessoryData, ClickCallback cb,
                           const Ref<Component>& readPanel);
    /// The click.
    void ShowAwardInfo();
    void SetSelected(bool selected);
    /// Names and describes what the cell holds, and puts it on its quality's back.
    void ShowDetails(Text& title, Text& description);

    Row<cfg::TItem> mItem;
    Row<cfg::TEquip> mEquip;
    Ref<Component> mMailReadPanel;
    GameClient::TAccessoryData mAccessoryData;

private:
    friend class CommonAwardPanel;

    void SetUp();
    void Fill(int id, int count);

    Ref<Image> mail_dow_award_image;
    Ref<SceneObject> award_select_bg;
    Ref<Image> award_bg;
    Ref<Text> mail_award_count;
    ClickCallback clickCb;
    bool isInit = false;
};

/// A list of received items as cells, with the name and description of the selected one. Its
/// parts are found by name; the cells are copies of "mail_down_award_item", kept and reused.
class CommonAwardPanel final : public Component {
public:
    /// Shows the list; the caller has activated the panel.
    void InitAwardInfo(const std::vector<GameClient::TItemInfo>& itemList,
                       const Delegate<>& okBtnCallBack);
    /// Selects a cell and shows its item.
    void ShowAwardItemInfo(const Ref<MailAwardItem>& cell);
    /// The OK button: runs the caller's action and hides the panel.
    void OnAwardBtnCallBack();

    const std::vector<Ref<MailAwardItem>>& Cells() const { return mTaskAwardItemList; }

private:
    void FindParts();

    Ref<SceneObject> mMailAwardItem;
    Ref<SceneObject> award_all_bar;
    Ref<SceneObject> award_all_grid;
    Ref<CButtonQel> award_btn;
    Ref<Text> award_title_text;
    Ref<Text> txt_awardItemInfo_title;
    Ref<Text> txt_awardItemInfo_des;
    Delegate<> OnAwardBtnClickHandler;
    std::vector<GameClient::TItemInfo> mItemInfoList;
    std::vector<Ref<MailAwardItem>> mTaskAwardItemList;
    Ref<MailAwardItem> mSelectItem;
};
