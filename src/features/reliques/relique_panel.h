#pragma once

#include <vector>

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class RectMask;
class RedPointCtrl;
class ScrollRecttransformtBase;
class Text;
class UIHorizontal_Vertical;
class UIScrollItemBase;
class UiRect;

/// The relique page of the lobby: the chapters with their stars and locks, the chosen chapter's
/// three draw pools and its suits, the relique coins and the reliques' combat power.
class Relique_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    void BtnClickDetailInfo();
    void BtnClickDrawInfo();
    void BtnClickChapter(int chapterId);
    void BtnClickDraw(int position);
    void OnBtnDrawAllGold();
    void OnBtnDrawAllDiamond();

protected:
    void OnSetParams(const AnyValue& params) override;
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;
    void OnFrame() override;

private:
    void InitChapterBtn();
    void RefreshChapterBtn(int chapterId);
    void RefreshChapterSelect(int chapterId);
    void RefreshOpenChapterBtn(int chapterId);
    void RefreshChapterContent(int chapterId);
    void ShowChapterButton(int index, bool locked);
    void RefreshDrawBtn(int chapterId);
    void RefreshDrawByDrawId(int drawId);
    void RefreshDrawButton(int index, int drawId);
    void ShowDrawButtons(bool shown);
    /// Whether the pool of this position can be drawn from now, asking for gold or gems if not.
    bool CanDraw(int position, int& drawId);
    /// Whether the request went.
    bool Draw(int position, bool once, int disable);
    void UpdateBtnAgainEnableState();
    void ShowGuide(int step, int position);
    /// Lowers the draws for a draw's bubble while it stands, and keeps it beside their title.
    void KeepDrawGuideRoom();
    void RefreshCoin();
    void RefreshBattleNum();
    void InitSuitUI(int chapterId);
    void RefreshSuitUI(int chapterId, bool isBackToTop);
    void BindSuit(const Ref<UIScrollItemBase>& item, int index);
    void PositionNewRelique();
    void OpenSuitChange(const char* name, int suitId);
    void RefreshChapterRedPoint();
    void RefreshDrawRedPoint();
    void OnSuitChanged(int chapterId, const char* error, int id);

    Ref<Text> txtTitle, txtReliqueCoinNum, txtReliqueCoinName, txtBattleNum, txtDetailInfo;
    Ref<CButtonQel> btnDetailInfo, btnDrawInfo, BtnDrawAll;
    std::vector<Ref<CButtonQel>> btnChapterArr, btnDrawArr;
    std::vector<Ref<Text>> txtChapterNameArr, txtChapterStarNumArr;
    std::vector<Ref<Image>> imgChapterStarArr;
    std::vector<Ref<SceneObject>> imgChapterLockArr, imgChapterActiveArr, imgChapterSelectArr;
    std::vector<Ref<RedPointCtrl>> mChapterRedPointCtrl, mDrawRedPointCtrl;
    Ref<Text> txtDrawTitle, txtDrawTip, txtChapter4Tip;
    std::vector<Ref<Text>> txtLevelOpenArr, txtDrawNameArr, txtDrawTipArr, txtBuyDrawNumArr;
    std::vector<Ref<SceneObject>> objBuyArr;
    std::vector<Ref<Image>> buyDrawIconArr;
    Ref<UiRect> titleRect;
    Ref<ScrollRecttransformtBase> _mainUIScrollView;
    Ref<UIHorizontal_Vertical> verticalList;
    Ref<RectMask> rectMask2d;
    Ref<SceneObject> _suitContent;
    int listedChapter = 0;    // the chapter whose suits the list shows
    float drawGuideRoom = 0;  // design units that the draws stand lower for a draw's bubble
};
