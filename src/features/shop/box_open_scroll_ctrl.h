#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/tween/tween.h"
#include "net/protocol/shop.h"
#include "ui/widgets/common/small_widgets.h"

class Image;

/// A page of the chest's reel: a picture that grows as it passes the middle.
class BoxOpenScrollPanel final : public ScrollPanel {
public:
    /// The page's x in the reel's visible area, where the middle is 0.
    float PosX() const;

    float resize_Distance = 0;
    float centerArea_PosX = 0;
    float maxScale = 1;

protected:
    void Init() override;
    void Update() override;
};

/// What a chest's opening gave. One piece: a reel of gear pictures runs through the panel and
/// stops with the piece in the middle under a highlight, in a glow of its quality. Ten: the pieces
/// come into a list one after another.
class BoxOpenScrollCtrl final : public ScrollPanelCtrl<BoxOpenScrollPanel> {
public:
    void Describe(Fields& fields) override;

    void SetTenOpensData(const GameClient::TOpenBoxRsp& rsp, bool isTenOpens);
    void ShowEffect(int quality);
    /// Parks the effects shown.
    void ResetEffect();
    void Launch();
    /// The gear pictures of the player's level band.
    void InitEquipIdCollection();
    const std::vector<int>& EquipIds() const { return equipIdCollection; }

    bool bIsInited = false;
    int m_winningItemID = 0;

protected:
    void Init() override;

private:
    void InsertPanelAtRear(const std::shared_ptr<BoxOpenScrollPanel>& page, int no);
    void SetPanelImg(int no, BoxOpenScrollPanel& page);
    void MoveFirstPanelToRear();
    void OnReelUpdate();
    void ResetScrollPanel();
    float StartX() const;
    Routine TenOpensList(GameClient::TOpenBoxRsp rsp);

    int WINNING_ITEM_NO = 0;
    int offset = 0;
    float panel_Width = 0;
    float scroll_Time = 0;
    Ref<SceneObject> transBaseEff, transExEff;
    Ref<Image> winningBG;
    std::map<std::string, Ref<SceneObject>> m_effectGameObjs;
    Ref<SceneObject> m_EffTemp, m_exEffTemp;
    float resizeDistance = 0;
    std::optional<GameClient::TOpenBoxRsp> openBoxRsp;
    bool isTenOpens = false;
    Ref<SceneObject> TenListRoot, TenItemContent, TenItemTmp;
    std::vector<int> equipIdCollection;
    Tween run;
};
