/*
 * Fills a page with one cell for each configured skin of the shown hero and reuses those cells
 * between fillings. HeroSkinCtrl::UpdateUI first parks the old cells in a queue, then asks
 * RoleInfo_Panel::ShowRole for the hero and adds a cell per skin id, taken from the queue or made
 * from the prefab. A cell keeps its own copies of the suit and the player's skin record, works out
 * its state and paints itself. A tap leaves as a BrowseSkin notification, so the page never
 * touches the model itself. LoadResources and InitializeUI must have run before the first filling.
 */
#include "features/heroes/hero_info/hero_skin_ctrl.h"

#include <algorithm>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/hero_tables.h"
#include "config/language/language_manager.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/hero_info/role_info_panel.h"
#include "features/heroes/role_module.h"
#include "features/shop/shopping_proxy.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(RoleSkinItem);
REGISTER_COMPONENT(HeroSkinCtrl);

using State = RoleSkinItem::ESkinStateType;

namespace {

constexpr char kCellPath[] = "uipanel/role/SkinItem.prefab";
constexpr int kSkinSaleType = GameClient::EN_SALE_TYPE_SKIN;
constexpr int kRecruitFirst = 700025, kNotOwned = 700106;
constexpr int kShopWay = 1, kEventWay = 2;
constexpr char kCanLevel[] = "<color=#28E455>";
constexpr char kCannotLevel[] = "<color=#FF0000>";

const char* StateName(State state) {
    switch (state) {
        case State::Using: return "Using";
        case State::Owned: return "Owned";
        case State::NotOwned: return "NotOwned";
    }
    return "";
}

void SetActive(const Ref<Image>& image, bool active) {
    if (image) image->Node()->SetActive(active);
}

}  // namespace

// ---- A skin's cell ----

void RoleSkinItem::Describe(Fields& fields) {
    fields("textTitle", textTitle)("textState", textState)("imgBg", imgBg)("imgLihui", imgLihui)(
        "imgCurrency", imgCurrency)("btnMask", btnMask);
}

// Wired once in a cell's life. A reused cell needs no new wiring, because the tap goes through
// _maskCallBack, which initSelf replaces.
void RoleSkinItem::OnCreated() {
    if (btnMask) btnMask->onClick = {this, &RoleSkinItem::onMaskClicked};
}

void RoleSkinItem::onMaskClicked() {
    if (_maskCallBack) _maskCallBack(Ref<RoleSkinItem>(this));
}

// Copies the record, so the cell keeps the level and count it had at initSelf until it is filled
// again. Null clears what a reused cell held for its previous skin.
void RoleSkinItem::SetSkinInfoItem(const GameClient::TSkinInfo* skinInfo) {
    skinInfoItem = skinInfo ? std::optional(*skinInfo) : std::nullopt;
}

// The suit has to be stored first: LoadBeanNData and UpdateState both look things up by _suit.id.
void RoleSkinItem::initSelf(const Skin_Module::Skin_Suit& suit,
                            Delegate<void(Ref<RoleSkinItem>)> callback,
                            const GameClient::TSkinInfo* skinInfo) {
    _suit = suit;
    _maskCallBack = std::move(callback);
    SetSkinInfoItem(skinInfo);
    LoadBeanNData();
    UpdateState();
}

void RoleSkinItem::LoadBeanNData() {
    _bean = CDTMgr::Instance().DT_Character_Skin.GetItemByID(_suit.id);
    // Reset before the search, or a reused cell would keep the sale of its former skin when the
    // new one is not sold.
    _dataSale.reset();
    if (const auto* sales = ShoppingProxy::GetModule().GetModuleData().SaleList(kSkinSaleType)) {
        const auto found = std::ranges::find(*sales, _suit.id, &GameClient::TSaleItem::iItemId);
        if (found != sales->end()) _dataSale = *found;
    }
}

// Ownership is decided before wearing, so a skin the player lacks is NotOwned whatever the hero
// wears. A missing config row counts as hero 0.
void RoleSkinItem::UpdateState() {
    const int heroId = _bean ? _bean->iHeroId : 0;
    const int worn = Role_Module::GetRoleCurSkinID(heroId);
    if (Role_Module::IsHadSkin(_suit.id))
        state = worn == _suit.id ? State::Using : State::Owned;
    else
        state = State::NotOwned;
    logging::Info("UpdateState charID:{},curSkinID:{},state:{},skinID:{}", heroId, worn,
                  StateName(state), _suit.id);
}

// The state is worked out afresh first, because UpdateUIState picks its text by it.
void RoleSkinItem::UpdateUI() {
    UpdateState();
    UpdateUIState();
    UpdateUILihui();
    UpdateUITitle();
}

void RoleSkinItem::UpdateUIState() {
    if (!textState) return;
    const int heroId = _bean ? _bean->iHeroId : 0;
    if (state != State::NotOwned) {
        SetActive(imgCurrency, false);
        if (!skinInfoItem) return;
        const int cost = CDTMgr::Instance().DT_Skin_lvl.GetCost(_suit.id, skinInfoItem->iLvl);
        // One copy is the skin itself and is not counted as spare. With iCount 4 and a cost of 5
        // the cell reads "3/5", and only the 3 takes the colour that tells whether a level-up is
        // possible.
        textState->SetText((Role_Module::IsCanLvUp(_suit.id) ? kCanLevel : kCannotLevel) +
                           std::to_string(skinInfoItem->iCount - 1) + "</color>/" +
                           std::to_string(cost));
        return;
    }
    // A default skin without a record has its own text, so its configured way of gain is not read.
    if (_suit.id == CDTMgr::Instance().DT_Hero_Info.GetDefaultSkinId(heroId) && !skinInfoItem) {
        SetActive(imgCurrency, false);
        textState->SetText(CommonText(kRecruitFirst));
        textState->SetColor(Color::White());
        return;
    }
    SetActive(imgCurrency, false);
    // The way has the form "number|text": "1|x" shows the common text for kNotOwned and ignores x,
    // while "2|Festival" shows "Festival".
    const std::vector<std::string> parts =
        CDTMgr::SpliteStrToString(_bean ? _bean->sGainWay : std::string(), '|');
    if (parts.size() == 2) {
        const int way = parse::TryInt(parts[0]).value_or(0);
        if (way == kShopWay) textState->SetText(CommonText(kNotOwned));
        if (way == kEventWay) textState->SetText(parts[1]);
    }
    textState->SetColor(Color::White());
}

void RoleSkinItem::UpdateUILihui() {
    if (!imgLihui) return;
    const std::string name = _bean ? _bean->sLihui : std::string();
    // An empty name clears the sprite, so that a reused cell does not show another skin's
    // portrait.
    imgLihui->SetSprite(name.empty() ? nullptr : CGameSpriteMgr::GetCharUI(name));
}

void RoleSkinItem::UpdateUITitle() {
    if (!textTitle || !_bean) return;
    const auto hero = CDTMgr::Instance().DT_Character_Char.GetItemByID(_bean->iHeroId);
    textTitle->SetText(language::SkinName(_bean->sName, hero ? hero->sName : std::string()));
}

// ---- The page ----

void HeroSkinCtrl::LoadResources() {
    _prefabSkinItem = ResourceManager::Load<SceneObject>(kCellPath);
}

void HeroSkinCtrl::InitializeUI() {
    _skinItemPool = Node()->Find("SkinPool");
    // The pool stays inactive, so the cells parked under it are not drawn.
    if (_skinItemPool) _skinItemPool->SetActive(false);
    _transSkinItems = Node()->Find("Content/SkinItems/Viewport/Content");
}

void HeroSkinCtrl::OnInit() {
    LoadResources();
    InitializeUI();
}

void HeroSkinCtrl::UpdateData() {
    if (Node()->ActiveInHierarchy()) UpdateUI(0);
}

// Cells are moved, not destroyed: each goes under the inactive pool node and into the queue from
// which AddSkinItem draws.
void HeroSkinCtrl::ClearSkinItems() {
    for (const Ref<RoleSkinItem>& cell : _skinItems) {
        cell->Node()->SetParent(_skinItemPool, Keep::LocalPose);
        _poolQueue.push_back(cell);
    }
    _skinItems.clear();
}

// Rebuilds the whole list. A nonzero id also acts as a tap on that skin's cell once the list is
// complete; 0 browses nothing. With no hero to show, the list stays empty.
void HeroSkinCtrl::UpdateUI(int showSkinIDOnOpen) {
    ClearSkinItems();
    const Role_Module::Role* hero = RoleInfo_Panel::ShowRole();
    if (!hero || !hero->Bean()) return;
    if (const auto info = DataTableMgr::Instance().GetHeroInfoCfgByHeroID(hero->Bean()->iID);
        info && info->iDefaultSkin != 0)
        AddSkinItem(info->iDefaultSkin);
    for (const std::string& part : CDTMgr::SpliteStrToString(hero->Bean()->sSkin, '|')) {
        // A part that is not a number is logged and skipped, so one bad entry does not cost the
        // hero the rest of its skins.
        if (const std::optional<int> id = parse::TryInt(part))
            AddSkinItem(*id);
        else
            logging::Error("【皮肤】皮肤id：{}解析失败，请检查配置！:", part);
    }
    if (showSkinIDOnOpen == 0) return;
    // The loop walks a copy, since onSkinItemClicked sends a notification and a listener that
    // refilled _skinItems would invalidate the iteration.
    const std::vector<Ref<RoleSkinItem>> cells = _skinItems;
    for (const Ref<RoleSkinItem>& cell : cells) {
        if (cell->Suit().id == showSkinIDOnOpen) onSkinItemClicked(cell);
    }
}

void HeroSkinCtrl::AddSkinItem(int skinId) {
    const Skin_Module::Skin_Suit* suit = Skin_Module::GetModule().GetSuit(skinId);
    if (!suit) {
        logging::Error("【皮肤】Skin_Module找不到指定id = {}的皮肤数据，请检查配置！", skinId);
        return;
    }
    Ref<RoleSkinItem> cell;
    if (!_poolQueue.empty()) {
        cell = _poolQueue.front();
        _poolQueue.pop_front();
    } else {
        const Ref<SceneObject> made = _prefabSkinItem->Instantiate(_skinItemPool);
        // The copy is born under the inactive pool, so its own flag is set here and it shows as
        // soon as it moves under the list's content.
        made->SetActive(true);
        cell = made->GetComponent<RoleSkinItem>();
    }
    cell->initSelf(*suit, {this, &HeroSkinCtrl::onSkinItemClicked},
                   Role_Module::GetSkinInfo(skinId));
    GameCommonFuns::SetParentNormal(cell->Node(), _transSkinItems);
    // Moving between parents may leave another scale, so it is set back to 1 each time.
    cell->Node()->SetLocalScale({1, 1, 1});
    cell->UpdateUI();
    _skinItems.push_back(cell);
}

void HeroSkinCtrl::onSkinItemClicked(Ref<RoleSkinItem> cell) {
    if (!cell) return;
    CUIFrame::SendNotification(NotifyStrings::Mode_Role::BrowseSkin, cell->Suit().id);
}
