#include "features/shop/shopping_boxes.h"

#include "features/shop/not_built.h"

ShoppingBoxes::ShoppingBoxes() {
    NOT_BUILT("features/shop");
}

ShoppingBoxes::~ShoppingBoxes() = default;

void ShoppingBoxes::UpdateBoxState() {
    NOT_BUILT("features/shop");
}

void ShoppingBoxes::OnLanguageChange() {
    NOT_BUILT("features/shop");
}

void ShoppingBoxes::GetKeyCount(int, int& keycount) {
    NOT_BUILT("features/shop");
    keycount = 0;
}
