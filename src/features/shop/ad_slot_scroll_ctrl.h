#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "core/timing/date_time.h"
#include "engine/math/vector.h"
#include "net/protocol/item.h"
#include "net/protocol/shop.h"
#include "ui/widgets/common/small_widgets.h"

class CButtonQel;
namespace VuzavErizevo {
class Gradient;
}
using VuzavErizevo::Gradient;
class Image;
class RedPointCtrl;
class SceneObject;
class Sprite;
class Text;
class AdSlotScrollCtrl;

enum class AdSlotType { BattleOrder_Privilege = 0, Chapter_Open = 1 };

/// What the shop's pack buy panel shows of a pack of the strip.
struct AdSlotInfo {
    struct ChapterInfo {
        std::vector<GameClient::TItemInfo> subAwards;
        int chapterID = 0;
        Vec2 iconSize;
    };

    AdSlotType adSlotType = AdSlotType::BattleOrder_Privilege;
    std::string title;
    Ptr<Sprite> itemImg;
    std::string desc;
    std::string price;
    std::function<void()> buyCallback;
    ChapterInfo chapterInfo;
};

/// A pack of the strip: the Gold Pass while the player lacks it, or a chapter's opening pack, with
/// its picture, name, price, countdown and a red point until it is first tapped.
class AdSlotPanel final : public ScrollPanel {
public:
    AdSlotType adSlotType() const { return m_AdSlotType; }
    void SetAdSlotType(AdSlotType type) { m_AdSlotType = type; }
    int SaleType() const { return m_SaleType; }
    void SetSaleType(int type) { m_SaleType = type; }
    const std::optional<GameClient::TSaleItem>& SaleData() const { return m_SaleData; }
    void SetSaleData(const GameClient::TSaleItem& sale) { m_SaleData = sale; }
    const AdSlotInfo& buyInfo() const { return _buyInfo; }

    /// Fills the panel again from its data.
    void InitUI();
    /// Shows the panel in the strip's wide view, the only one of the strip.
    void ExpandPanel();
    void InitTimer();
    void UpdateTimer();
    const std::string& TimeText() const;

    std::list<std::shared_ptr<AdSlotPanel>>::iterator linkedList_Node;
    bool bShowRedpoint = true;
    bool bIsExpand = false;
    bool bTimerInited = false;
    Ref<SceneObject> m_expandPanel;
    AdSlotScrollCtrl* _adSlotCtrl = nullptr;

protected:
    void Init() override;
    void Update() override { InitUI(); }

private:
    void InitBOPrivilegeUI();
    void InitChapterOpenUI();
    void SetTime(const std::string& text);
    void ShowRedPoints();
    void OnBuyClick();
    void Expire();

    int m_SaleType = 0;
    AdSlotType m_AdSlotType = AdSlotType::BattleOrder_Privilege;
    std::optional<GameClient::TSaleItem> m_SaleData;
    int64_t m_remainTime = 0;
    DateTime m_CountDownEndTime;
    bool bSendUpdateReq = false;
    bool counting = false;  // a pack without an end, or past it, shows no time
    Ref<Image> m_BackIcon, m_Icon;
    Ref<Text> m_slogan, m_txtPrice, m_txtTime;
    Ref<CButtonQel> m_BtnBuy;
    Ref<Gradient> m_TimeGradient;
    Ref<RedPointCtrl> redPointCtrl;
    Ref<Image> ep_BackIcon, ep_Icon;
    Ref<Text> ep_Title, ep_txtPrice, ep_txtTime;
    Ref<SceneObject> m_timePlate, ep_timePlate;
    Ref<CButtonQel> ep_BtnBuy;
    Ref<Gradient> ep_TimeGradient, ep_TitleGradient;
    Ref<RedPointCtrl> exRedPointCtrl;
    std::function<void()> buycallback;
    AdSlotInfo _buyInfo;
    std::vector<GameClient::TItemInfo> subAwards;
};

/// The strip of packs at the top of the shop: the Gold Pass's privilege while the player lacks
/// it, then the chapters' opening packs of the sale lists, laid side by side; a lone pack shows in
/// the strip's wide view.
class AdSlotScrollCtrl final : public ScrollPanelCtrl<AdSlotPanel> {
public:
    using Node = std::list<std::shared_ptr<AdSlotPanel>>::iterator;

    void Describe(Fields& fields) override;

    void UpdateBattleOrderItem();
    bool IsLinkedListEmpty() const { return m_linkedList.empty(); }
    /// The first panel of that kind, or the end.
    Node FindLinkedListNodeByAdSlotType(AdSlotType type);
    Node InsertPanelAtRear(const std::shared_ptr<AdSlotPanel>& panel, int number);
    /// Returns the node after it.
    Node RemovePanel(Node node);
    void UpdateTimer();
    const std::list<std::shared_ptr<AdSlotPanel>>& Panels() const { return m_linkedList; }

    /// A chapter's picture size in the buy panel.
    static Vec2 ChapterIconSize(int chapter);
    static std::string Uin();

protected:
    void Init() override;
    void OnUpdate() override;

private:
    std::shared_ptr<AdSlotPanel> NewPanel(AdSlotType type);
    void UpdatePrivilegePanel();
    void ApplyExpandRule();

    std::vector<int> m_SaleTypeLst;
    Ref<SceneObject> expandPanel;
    Delegate<> timerHandler;
};
