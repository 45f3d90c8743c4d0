#pragma once

#include "engine/scene/scene_object.h"
#include "net/protocol/shop.h"

class CButtonQel;

/// A cell of an offer of the shop, made from a template: the item's icon, its name and its price.
class ShoppingOfferCell {
public:
    ShoppingOfferCell(const Ptr<SceneObject>& prefab, const Ref<SceneObject>& parent);
    virtual ~ShoppingOfferCell() = default;

    void SetParent(const Ref<SceneObject>& parent);
    void InitializeUI(const GameClient::TSaleItem& sale);

    Ref<SceneObject> go;

protected:
    virtual void OnClick() = 0;
    virtual std::string PriceText() const = 0;

    GameClient::TSaleItem saleItem;
};

namespace ShoppingGolds {

/// An offer of gold for gems. Its purchase is confirmed first, by the currency guide while that
/// is open, else by the shop page.
class ShoppingGold final : public ShoppingOfferCell {
public:
    using ShoppingOfferCell::ShoppingOfferCell;

private:
    void OnClick() override;
    std::string PriceText() const override;
};

}  // namespace ShoppingGolds

namespace ShoppingDiamonds {

/// An offer of gems for money. A purchase keeps the others from starting until
/// "SetDiamondClick" has let them again.
class ShoppingDiamond final : public ShoppingOfferCell {
public:
    using ShoppingOfferCell::ShoppingOfferCell;

    /// Whether a click starts a purchase; for this boot.
    static bool& clickEnabled();

private:
    void OnClick() override;
    std::string PriceText() const override;
};

}  // namespace ShoppingDiamonds
