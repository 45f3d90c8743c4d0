#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "net/protocol/item.h"

class SceneObject;
class Sprite;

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

/// The strip of packs at the top of the shop: the pass's privilege and the chapters' packs.
class AdSlotScrollCtrl final : public Component {
public:
    void OnInit();
    void UpdateUI();
    void UpdateBattleOrderItem();
    bool IsLinkedListEmpty() const;

    Ptr<SceneObject> copyPanel;  // the template of one pack's panel
};
