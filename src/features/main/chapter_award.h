#pragma once

#include <optional>
#include <vector>

#include "config/row.h"
#include "config/schema/stage.h"
#include "net/protocol/battle.h"
#include "ui/frame/windows/panel_base.h"
#include "ui/widgets/scroll/scroll_control.h"

class AwardOne_Panel;
class CButtonQel;
class GameObjectPool;
class Text;
class UiRect;

/// A layer of the award strip: its chapter and the layer within it.
struct ChapterOne {
    int Stage = 0;
    int Level = 0;
    bool operator==(const ChapterOne&) const = default;
};

/// A cell of the award strip: the highlighted box in its "Unlocked" look, the others "Locked".
class ChapterOneCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(bool highlighted);

    int Stage = 0;
    int Level = 0;
    Ref<CButtonQel> Tap;  // brings the cell to the middle

private:
    Ref<SceneObject> Locked;
    Ref<SceneObject> Unlocked;
};

/// The strip of box layers, settling on one; the middle one is drawn largest.
class ScrollIntChapterCtrl final : public Scroll_Control<ChapterOneCtrl> {
public:
    void OnCreated() override;
};

/// One cell of a strip of chapter gifts; the strip's owner draws it through the strip's callbacks.
class ChapterAwardOne_Panel final : public Component {};

/// A strip of chapter gifts that settles on one, at the carousel's own scales: the middle gift
/// half as large again as those a cell away or more.
class ScrollGift_Control final : public Scroll_Control<ChapterAwardOne_Panel> {};

/// The chapter boxes as a strip of layers, with the rewards of the box that can be claimed now,
/// or of the next one to reach, and the button that claims it.
class ChapterAward_Panel final : public CPanelBase {
public:
    /// A box of the table: its id (0 when no row matches), chapter and layer.
    struct Box {
        int id = 0;
        int chapter = 0;
        int layer = 0;
    };

    ChapterAward_Panel();
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;

    /// The first box of the awards map, in the order its keys came, that is reached and not
    /// claimed.
    std::optional<Box> GetReceivableBox() const;
    /// The first box past the player's progress; once every box is reached, the last one, which
    /// marks the window finished.
    Box GetNextBox();

    const std::optional<ChapterOne>& CurrentLayer() const { return currentLayer; }
    int CurrentLayerIndex() const { return currentLayerIndex; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    /// Whether the box it shows is on the strip, which then highlights it.
    bool UpdateAwardUI();
    void ShowRewards(int boxId);
    /// The rewards, condition and claim of the box of that layer, as the strip settles on it.
    void ShowLayer(const ChapterOne& layer);
    void DrawCell(int index, const Ref<ChapterOneCtrl>& cell);
    void OnScrollEnd(int index, const Ref<ChapterOneCtrl>& cell);
    void ToNextLayer();
    void AnnounceReward(const GameClient::TBoxAwardRsp& rsp);
    void ShowNextReward();

    std::vector<ChapterOne> mLayers;
    RowList<cfg::TBox_ChapterBox> mDataList;
    std::optional<ChapterOne> currentLayer;
    int currentLayerIndex = 0;
    bool finished = false;  // every box reached; stays set while the view lives
    std::vector<Ref<AwardOne_Panel>> mRewards;
    Ref<GameObjectPool> mRewardPool;
    std::optional<GameClient::TBoxAwardRsp> _rewardRsp;
    size_t _nShowRewardIndex = 0;

    Ref<UiRect> window;
    Ref<Text> Text_Title;
    Ref<Text> Text_RewardsContent;
    Ref<CButtonQel> Button_Close;
    Ref<CButtonQel> Button_Get;
    Ref<Text> Text_Get;
    Ref<Text> Text_Condition;
    Ref<SceneObject> Text_Rewards;
    Ref<Text> Text_Target;
    Ref<ScrollIntChapterCtrl> mLayerScrollInt;
    Ref<SceneObject> mScrollChild;
    Ref<SceneObject> copyLayer;
    Ref<SceneObject> copyBox;
    Ref<SceneObject> copyReward;
    Ref<SceneObject> DescPopup;
};
