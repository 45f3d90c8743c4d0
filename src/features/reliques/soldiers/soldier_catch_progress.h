#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "net/protocol/soldier.h"
#include "ui/frame/windows/red_point_module.h"
#include "ui/widgets/lists/cell_pool.h"

class CButtonQel;
class Image;
class RedPointCtrl;
class Slider;
class Text;

/// The camp machine's pending award: the items made so far as icons with their counts, marked
/// while they can be claimed, and a tap on one claims them. It asks the server again at a fixed
/// period while the page is open.
class SoldierCatchProgress final : public Component {
public:
    void Describe(Fields& fields) override;

    void InitUI();
    void OnOpen();
    void OnClose();
    void UpdateUI();
    void UpdateAwardInfos(const std::optional<std::vector<GameClient::TItemInfo>>& infos);
    void UpdateGetAwards(bool bCanGet);
    void OnLanguageChange();

    /// The page shows one of them each second.
    Ref<SceneObject> Producing, Completed;

private:
    struct ProgressItem {
        Ref<SceneObject> _go;
        Ref<Image> itemIcon;
        Ref<Text> itemCount;
        Ref<SceneObject> selectedBG;
    };

    void OnTimerAwards();
    ProgressItem& TakeItem();
    static void Fill(ProgressItem& item, const GameClient::TItemInfo& info);

    Ref<SceneObject> transAwards, transEmpty, pool;
    Ref<SceneObject> goPref;
    CellPool<ProgressItem> itemCells;
    std::vector<ProgressItem*> _awardList;
    std::optional<std::vector<GameClient::TItemInfo>> awardInfos;
};

/// The collection's four steps in view, each with its soldier count, a bar filled by the soldiers
/// caught, its box, closed or open once claimed, and its claim mark; and the count caught with
/// what the next step still needs.
class SoldierProgress final : public Component, public IRedPointListener {
public:
    static constexpr int _numNode = 4;

    struct ProgressNode {
        int progress;  // 0 once made: emplace() value-initialises the node
        Ref<SceneObject> go;
        Ref<Image> box;
        Ref<Text> txtCatchCount;
        Ref<Image> background;
        Ref<Slider> slider;
        Ref<RedPointCtrl> redPoint;

        void UpdateUI();
        void UpdateRedPoint();
        void SetCallback(const Delegate<>& click);
    };

    static int NumNode() { return _numNode; }

    void OnStarted() override;
    void OnDestroyed() override;
    std::optional<std::vector<RedPointType>> ListRedPoint() const override;
    void OnUpdateRedPoint(RedPointType type) override;

    void InitializeUI();
    ProgressNode* InitializeNode(const Ref<SceneObject>& go, int index);
    void UpdateUI();

private:
    void UpdateProgresses();
    void UpdateCatchCount();

    std::array<std::optional<ProgressNode>, _numNode> _nodes;
    Ref<Text> _txtCurProgress;
};
