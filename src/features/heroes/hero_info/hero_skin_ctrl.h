#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "config/row.h"
#include "config/schema/hero.h"
#include "engine/scene/component.h"
#include "features/heroes/skin_module.h"
#include "net/protocol/hero.h"
#include "net/protocol/shop.h"

class CButtonQel;
class Image;
class Text;

/// One skin of a hero in a list: its portrait, its name, and whether it is worn, owned (with its
/// spare copies against the next level's cost) or how it is obtained.
class RoleSkinItem final : public Component {
public:
    enum class ESkinStateType { Using = 0, Owned = 1, NotOwned = 2 };

    void Describe(Fields& fields) override;
    void OnCreated() override;

    void initSelf(const Skin_Module::Skin_Suit& suit, Delegate<void(Ref<RoleSkinItem>)> callback,
                  const GameClient::TSkinInfo* skinInfo);
    void LoadBeanNData();
    void UpdateState();
    void UpdateUI();

    ESkinStateType State() const { return state; }
    const Skin_Module::Skin_Suit& Suit() const { return _suit; }
    const Row<cfg::TCharacter_Skin>& Bean() const { return _bean; }
    const std::optional<GameClient::TSaleItem>& DataSale() const { return _dataSale; }
    const std::optional<GameClient::TSkinInfo>& SkinInfoItem() const { return skinInfoItem; }

private:
    void onMaskClicked();
    void SetSkinInfoItem(const GameClient::TSkinInfo* skinInfo);
    void UpdateUIState();
    void UpdateUILihui();
    void UpdateUITitle();

    ESkinStateType state = ESkinStateType::NotOwned;
    Skin_Module::Skin_Suit _suit;
    Ref<Text> textTitle, textState;
    Ref<Image> imgBg, imgLihui, imgCurrency;
    Ref<CButtonQel> btnMask;
    Row<cfg::TCharacter_Skin> _bean;
    std::optional<GameClient::TSaleItem> _dataSale;
    Delegate<void(Ref<RoleSkinItem>)> _maskCallBack;
    std::optional<GameClient::TSkinInfo> skinInfoItem;
};

/// The skin page of the hero window: a list of the shown hero's skins, its default one first. A
/// tap on a cell shows that skin on the window's model.
class HeroSkinCtrl final : public Component {
public:
    void LoadResources();
    void InitializeUI();
    void OnInit();
    void UpdateUI(int showSkinIDOnOpen);
    /// Only while the page shows.
    void UpdateData();
    void ClearSkinItems();
    void OnOpen(int id) { UpdateUI(id); }
    void OnClose() { ClearSkinItems(); }
    void OnLastOrNextRole() { UpdateUI(0); }
    void SwitchLanguage() {}

    const std::vector<Ref<RoleSkinItem>>& SkinItems() const { return _skinItems; }

private:
    void AddSkinItem(int skinId);
    void onSkinItemClicked(Ref<RoleSkinItem> cell);

    std::vector<Ref<RoleSkinItem>> _skinItems;
    std::deque<Ref<RoleSkinItem>> _poolQueue;
    Ptr<SceneObject> _prefabSkinItem;
    Ref<SceneObject> _skinItemPool, _transSkinItems;
};
