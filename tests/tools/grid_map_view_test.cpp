// The debug view of a grid map: each tile's sprite shows its state, and a debug colour leaves the
// state to come back.

#include "tools/grid_map_view.h"
#include "engine/render/effects/sprite_renderer.h"
#include "support/ui_test.h"

namespace {

/// Three tiles of a map one row high, the middle one blocked.
constexpr std::string_view kMap = R"(
MapView: {row: 1, column: 3, tileWidth: 1, tileHeight: 1, data: [0, 1, 0]}
+Tile$i:
  for: {i: [0, 1, 2]}
  position: [$i, 0, 0]
  SpriteRenderer: {shape: square, size: [0.96, 0.96]}
  TileView: {mapView: .., mIdx: $i, mState: $(1 if i == 1 else 0)}
)";

using GridMapView = UiTest;

Color ColourOf(const Ref<SceneObject>& tile) {
    return tile->GetComponent<SpriteRenderer>()->color;
}

}  // namespace

// Walks one tile through a debug colour and back, then through a lasting change. The flag passed
// to `SetState` makes the difference: with true the map's data keeps the old state, with false the
// new state is written to it.
TEST_F(GridMapView, ADebugColourKeepsTheStateThatComesBackAfterIt) {
    const Ref<SceneObject> map = AddView(kMap);
    RunFrames(1);
    const Ref<SceneObject> tile = map->Require("Tile0");
    const Ref<TileView> view = tile->GetComponent<TileView>();
    // The template gives state 0 to the outer tiles and 1 to the middle one, hence green here and
    // red for Tile1.
    EXPECT_EQ(ColourOf(tile), Color(0, 1, 0, 0.3f));
    EXPECT_EQ(ColourOf(map->Require("Tile1")), Color(1, 0, 0, 0.3f));

    view->SetState(static_cast<int>(MapGridState::Debug), true);
    EXPECT_EQ(ColourOf(tile), Color(0, 0, 0, 0.5f));
    EXPECT_TRUE(view->IsDebug());
    // The sprite is black by now, yet the map still holds the walkable state, which is what the
    // reset goes back to.
    EXPECT_EQ(map->GetComponent<MapView>()->data[0], static_cast<int>(MapGridState::Walk));

    view->ResetPrevState();
    EXPECT_EQ(ColourOf(tile), Color(0, 1, 0, 0.3f));
    EXPECT_FALSE(view->IsDebug());

    view->SetState(static_cast<int>(MapGridState::Ore3), false);
    // Ore3 is 19, written at the tile's index 0; the entries of the other two tiles must not
    // change.
    EXPECT_EQ(map->GetComponent<MapView>()->data, (std::vector<int>{17 + 2, 1, 0}));
    EXPECT_EQ(ColourOf(tile), Color(0, 1, 1, 0.3f));
}

// Checks the size of the whole table but the colours of only four states, then tries a number just
// outside the states.
TEST_F(GridMapView, EveryStateHasItsColourAndNoOtherHasOne) {
    const std::map<int, Color>& colours = KoMapData::GridColorDic();
    EXPECT_EQ(colours.size(), 27u);
    for (const auto& [state, colour] : std::vector<std::pair<MapGridState, Color>>{
             {MapGridState::Plat2, {0, 1, 0.5f, 0.3f}},
             {MapGridState::Farm6, {0, 0, 0.3f, 0.3f}},
             {MapGridState::Pad1, {0.2f, 1, 1, 0.3f}},
             {MapGridState::CatSeat, {1, 0, 0.6f, 0.6f}},
         }) {
        // `at` throws for a state without a colour, which fails the test too; the number is
        // printed to tell which state differs.
        EXPECT_EQ(colours.at(static_cast<int>(state)), colour) << static_cast<int>(state);
    }

    const Ref<SceneObject> map = AddView(kMap);
    RunFrames(1);
    const Ref<TileView> view = map->Require("Tile2")->GetComponent<TileView>();
    view->SetState(27, false);  // no such state: the tile stays as it was
    EXPECT_EQ(view->State(), 0);
    EXPECT_EQ(ColourOf(map->Require("Tile2")), Color(0, 1, 0, 0.3f));
}
