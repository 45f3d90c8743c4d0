/*
 * Colours the tiles of a debug grid map and keeps the map's list of states in step with them.
 * `TileView::SetState` looks the colour up in one shared table and tints the sprite on its own
 * node. Unless the change is for debugging, it then stores the state in the tile and in the tile's
 * `MapView`.
 */
#include "tools/grid_map_view.h"

#include "base/log.h"
#include "engine/render/effects/sprite_renderer.h"

REGISTER_COMPONENT(MapView);
REGISTER_COMPONENT(TileView);

const std::map<int, Color>& KoMapData::GridColorDic() {
    static const std::map<int, Color> colours = [] {
        using enum MapGridState;
        std::map<int, Color> byState{
            {static_cast<int>(Walk), {0, 1, 0, 0.3f}},
            {static_cast<int>(Block), {1, 0, 0, 0.3f}},
            {static_cast<int>(Plat1), {0.5f, 0, 1, 0.3f}},
            {static_cast<int>(Plat2), {0, 1, 0.5f, 0.3f}},
            {static_cast<int>(Plat3), {0.5f, 0.5f, 1, 0.3f}},
            {static_cast<int>(Fur), {1, 0, 0.2f, 0.3f}},
            {static_cast<int>(WaitFeed), {1, 0, 0.6f, 0.3f}},
            {static_cast<int>(CatSeat), {1, 0, 0.6f, 0.6f}},
            {static_cast<int>(Debug), {0, 0, 0, 0.5f}},
        };
        // Six of each kind share their kind's colour.
        for (int n = 0; n < 6; ++n) {
            // This relies on the six values of a kind being consecutive in the enum: `Farm1` is 5,
            // so n from 0 to 5 fills 5 to 10.
            byState[static_cast<int>(Farm1) + n] = {0, 0, 0.3f, 0.3f};
            byState[static_cast<int>(Pad1) + n] = {0.2f, 1, 1, 0.3f};
            byState[static_cast<int>(Ore1) + n] = {0, 1, 1, 0.3f};
        }
        return byState;
    }();
    return colours;
}

void MapView::Describe(Fields& fields) {
    fields("mapID", mapID)("row", row)("column", column)("tileWidth", tileWidth);
    fields("tileHeight", tileHeight)("data", data);
    fields("mSpWalk", mSpWalk)("mSpBlock", mSpBlock)("mSpFarmWork", mSpFarmWork);
    fields("mSpOreWork", mSpOreWork)("mSpPadWork", mSpPadWork);
}

void MapView::OnDestroyed() {
    mSpWalk = mSpBlock = mSpFarmWork = mSpOreWork = mSpPadWork = nullptr;
}

void TileView::Describe(Fields& fields) {
    fields("mapView", mapView)("mIdx", mIdx)("mState", mState).Cloned(mIsDebug);
}

void TileView::SetState(int state, bool isDebug) {
    const auto colour = KoMapData::GridColorDic().find(state);
    if (colour == KoMapData::GridColorDic().end()) {
        logging::Warning("TileView :: SetState : no colour for state {}", state);
        return;
    }
    if (const Ref<SpriteRenderer> sprite = Node()->GetComponent<SpriteRenderer>())
        sprite->color = colour->second;
    mIsDebug = isDebug;
    // A tile in `Block` (1) that is shown as `Debug` (26) keeps `mState` at 1, so `ResetPrevState`
    // finds the colour of `Block` again.
    if (isDebug) return;
    mState = state;
    // The index comes with the template, so it is checked against the map's tiles.
    if (mapView && mIdx >= 0 && mIdx < static_cast<int>(mapView->data.size()))
        mapView->data[static_cast<size_t>(mIdx)] = state;
}
