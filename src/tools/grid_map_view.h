#pragma once

#include <map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

class Sprite;

/// What a tile of a grid map is: walkable, blocked, a platform, a farm, a pad, an ore and the
/// like. `Debug` only marks a tile for a while.
enum class MapGridState {
    Walk = 0,
    Block,
    Plat1,
    Plat2,
    Plat3,
    Farm1,
    Farm2,
    Farm3,
    Farm4,
    Farm5,
    Farm6,
    Pad1,
    Pad2,
    Pad3,
    Pad4,
    Pad5,
    Pad6,
    Ore1,
    Ore2,
    Ore3,
    Ore4,
    Ore5,
    Ore6,
    Fur,
    WaitFeed,
    CatSeat,
    Debug,
};

struct KoMapData {
    /// The colour that shows each state, by the state's number.
    static const std::map<int, Color>& GridColorDic();
};

/// A grid map as a debug scene stores it: where it lies, its tiles' size, and each tile's state.
struct MapVo {
    int mapID = 0;
    Vec2 worldPos;
    float tileWidth = 0;
    float tileHeight = 0;
    int row = 0;
    int column = 0;
    std::vector<int> data;  // one state for each tile, row by row
};

/// A debug view of a grid map: a sprite for each tile, coloured by the tile's state.
class MapView final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnDestroyed() override;

    int mapID = 0;
    int row = 0;
    int column = 0;
    float tileWidth = 0;
    float tileHeight = 0;
    std::vector<int> data;                               // each tile's state, by its index
    int mStartX = 0, mStartY = 0, mEndX = 0, mEndY = 0;  // a selection
    int newRow = 0, newColumn = 0;                       // a size still to take
    std::vector<Ref<SceneObject>> tileList;
    std::vector<Ref<SceneObject>> mSelectedTiles;
    Ptr<Sprite> mSpWalk, mSpBlock, mSpFarmWork, mSpOreWork, mSpPadWork;
};

/// One tile of a `MapView`, whose sprite shows its state. A debug colour leaves the state as it
/// was, to come back with `ResetPrevState`.
class TileView final : public Component {
public:
    void Describe(Fields& fields) override;
    /// A tile placed with a state shows it from the start.
    void OnStarted() override { SetState(mState, false); }

    /// A state without a colour changes nothing.
    void SetState(int state, bool isDebug);
    void ResetPrevState() { SetState(mState, false); }
    bool IsDebug() const { return mIsDebug; }
    int State() const { return mState; }

    Ref<MapView> mapView;
    int mIdx = 0;

private:
    int mState = 0;
    bool mIsDebug = false;
};
