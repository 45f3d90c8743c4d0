/*
 * Holds the player's reliques, suits and chapters and keeps them in step with the server. InitData
 * builds the three layers from the configuration tables, and the response handlers then fill in
 * levels and states. A changed relique is passed upward: its level sets the suit's level and
 * state, the active suits set the chapter's level, and that level can open the next chapter. From
 * the same data come the attribute sums, the battle capacity and the red point. Windows learn of
 * changes through notifications, which are held back while a full query is being applied.
 */
#include "features/reliques/relique_module.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/relique_tables.h"
#include "core/env/build.h"
#include "core/sound/sound_manager.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "features/reliques/relique_draw_module.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/red_point_module.h"

using namespace GameClient;
namespace Relique = NotifyStrings::Mode_Relique;

namespace {

// Stands in for the current hero as long as no role is available.
constexpr int kDefaultHero = 1001;
constexpr int kAttributeType = 12;
// Base of a run of sound ids; the relique's quality is added, so quality 3 plays 1000018.
constexpr int kQualitySound = 1000015;
constexpr int kBoughtText = 600078;
constexpr float kTipTime = 1.5f;

// Keeps the order of the cell, drops pieces that are not numbers and lists a repeated id once:
// "101|102|101|x" gives 101, 102. The callers add each id to a map as a new key.
std::vector<int> Ids(std::string_view cell) {
    std::vector<int> ids;
    for (const std::string& piece : CDTMgr::SpliteStrToString(cell, '|')) {
        if (const auto id = parse::TryInt(piece); id && std::ranges::find(ids, *id) == ids.end())
            ids.push_back(*id);
    }
    return ids;
}

int CurrentHero() {
    const Role_Module::Role* role = Role_Module::CurRole();
    return role ? role->Bean()->iID : kDefaultHero;
}

// A hero id of 0, or a suit without a table row, counts as serving every hero.
bool ServesCurrentHero(const ReliqueSuitVo& suit) {
    const int hero = suit.Bean ? suit.Bean->iHeroIcon : 0;
    return hero == 0 || hero == CurrentHero();
}

std::string PlainNumber(float value) {
    return ToText(value);
}

void Notify(const char* name, AnyValue body = {}, std::string type = {}) {
    CUIFrame::SendNotification(name, std::move(body), std::move(type));
}

}  // namespace

// Bean is null if the table has no row for the id, so code that reads it has to test it.
ReliqueVo::ReliqueVo(int id)
    : id(id), Bean(CDTMgr::Instance().DT_Relique_Relique.GetItemByID(id)) {}

// Gives the progress needed to leave the given level: with steps "3|5|8", level 2 needs 5. There
// is no limit below level 1, at the top level, or where the cell has too few steps or no number.
std::optional<int> ReliqueVo::ProgressLimit(const Row<cfg::TRelique_Relique>& bean, int level) {
    if (!bean || level < 1 || level >= bean->iLevelLimit) return std::nullopt;
    const std::vector<std::string> steps = CDTMgr::SpliteStrToString(bean->sLevelUp, '|');
    if (static_cast<int>(steps.size()) < level) return std::nullopt;
    return parse::TryInt(steps[level - 1]);
}

// A level of 0 or less is refused and changes nothing. When the new level has no limit of its own,
// as at the top level, the previous limit stays.
bool ReliqueVo::UpdateGetRelique(int level, int newProgress) {
    if (level <= 0) return false;
    curLv = level;
    progressLimit = ProgressLimit(Bean, level).value_or(progressLimit);
    progress = newProgress;
    return true;
}

ReliqueSuitVo::ReliqueSuitVo(int id)
    : id(id), Bean(CDTMgr::Instance().DT_Relique_Suit.GetItemByID(id)) {
    if (!Bean) return;
    // The reliques are stored by value inside the suit. The pointers handed out by the lookups
    // below point into this map.
    for (const int relique : Ids(Bean->sSuitGroup)) dicReliqueVo.Add(relique, ReliqueVo(relique));
}

// The row must not be null. Members are initialised in the order of their declaration, so Bean has
// to stay declared after id and isLock: once the row is moved into it, the parameter can no longer
// be read. An iOpenFlag of 0 means the chapter is open from the start.
ReliqueChapterVo::ReliqueChapterVo(Row<cfg::TRelique_Tab> bean)
    : id(bean->iID), isLock(bean->iOpenFlag != 0), Bean(std::move(bean)) {}

void Relique_Module::OnCreate() {
    using Self = Relique_Module;
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL,
                                     {this, &Self::QueryAllNaturalRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_DRAW_NATURAL, {this, &Self::DrawNaturalRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_ACTIVATE_NATURAL,
                                     {this, &Self::NaturalActivateRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BUY_NATURAL, {this, &Self::NaturalBuyRsp});
}

// The ids are nested: relique 10203 belongs to suit 102, and suit 102 to chapter 1. New table rows
// must follow this scheme or the lookups miss them. The pointer is null for an unknown id and is
// no longer valid once InitData rebuilds the maps.
ReliqueVo* Relique_Module::GetSingleReliqueVoData(int reliqueId) {
    ReliqueSuitVo* suit = GetSingleSuitData(reliqueId / 100);
    return suit ? suit->dicReliqueVo.Find(reliqueId) : nullptr;
}

ReliqueSuitVo* Relique_Module::GetSingleSuitData(int suitId) {
    auto* suits = GetModule().moduleData.reliqueChapterDic.Find(suitId / 100);
    return suits ? suits->Find(suitId) : nullptr;
}

ReliqueChapterVo* Relique_Module::GetChapterData(int chapterId) {
    return GetModule().moduleData.chapterVoDic.Find(chapterId);
}

std::vector<ReliqueChapterVo*> Relique_Module::GetChapterData() {
    std::vector<ReliqueChapterVo*> chapters;
    for (auto& [id, chapter] : GetModule().moduleData.chapterVoDic) chapters.push_back(&chapter);
    return chapters;
}

// An unknown chapter gives an empty list, so callers can loop over the result without a check.
std::vector<ReliqueSuitVo*> Relique_Module::GetSuitData(int chapterId) {
    std::vector<ReliqueSuitVo*> list;
    if (auto* suits = GetModule().moduleData.reliqueChapterDic.Find(chapterId)) {
        for (auto& [id, suit] : *suits) list.push_back(&suit);
    }
    return list;
}

std::vector<ReliqueVo*> Relique_Module::GetReliqueVoData(int suitId) {
    std::vector<ReliqueVo*> list;
    if (ReliqueSuitVo* suit = GetSingleSuitData(suitId)) {
        for (auto& [id, relique] : suit->dicReliqueVo) list.push_back(&relique);
    }
    return list;
}

bool Relique_Module::HasDrawFreeTime(int chapterId) {
    return std::ranges::any_of(ReliqueDraw_Module::GetDrawData(chapterId),
                               [](const ReliqueDrawVo* pool) { return pool->freeTimes > 0; });
}

bool Relique_Module::HasCanActiveRedPoint(int chapterId) {
    return std::ranges::any_of(GetSuitData(chapterId), [](const ReliqueSuitVo* suit) {
        return suit->state == ReliqueSuitState::CanActive;
    });
}

// Locked chapters are left out, even if they hold a free draw or a suit ready for activation.
bool Relique_Module::IsShowRedPoint() {
    for (const ReliqueChapterVo* chapter : GetChapterData()) {
        if (!chapter->isLock && (HasDrawFreeTime(chapter->id) || HasCanActiveRedPoint(chapter->id)))
            return true;
    }
    return false;
}

// Must run before any server answer is applied, because updates for ids that are not in the maps
// are dropped. It discards all levels and states, which have to be queried again afterwards.
void Relique_Module::InitData() {
    moduleData.chapterVoDic.Clear();
    moduleData.reliqueChapterDic.Clear();
    for (const Row<cfg::TRelique_Tab>& row : CDTMgr::Instance().DT_Relique_Tab.GetAllItems()) {
        moduleData.chapterVoDic.TryAdd(row->iID, ReliqueChapterVo(row));
        OrderedMap<int, ReliqueSuitVo> suits;
        for (const int suit : Ids(row->sSuitID)) suits.Add(suit, ReliqueSuitVo(suit));
        moduleData.reliqueChapterDic.TryAdd(row->iID, std::move(suits));
    }
}

void Relique_Module::SendQueryReliqueReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL);
}

void Relique_Module::SendDrawReliqueReq(int tabId, int drawId, bool bOnsale, bool once) {
    ProtoController::sendMsg(
        msg::E_SVR_MSG_ID_DRAW_NATURAL,
        {.iTabID = tabId, .iDrawID = drawId, .bOnSale = bOnsale, .iType = once ? 0 : 1});
    logging::Info("DrawNaturalRsp:{}", tabId);
}

void Relique_Module::SendReliqueActivateReq(int tabId, int suitId) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_ACTIVATE_NATURAL,
                             {.iTabID = tabId, .iSuitID = suitId});
}

void Relique_Module::SendReliqueBuyReq(int reliqueId) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BUY_NATURAL, {.iID = reliqueId});
}

// Applies one relique from the server. With isInitAll the data changes silently, and the caller
// recalculates the capacity itself; otherwise the gain is announced and the capacity updated at
// once.
void Relique_Module::UpdateReliqueData(const TNatural& reliqueVo, bool isInitAll) {
    ReliqueVo* relique = GetSingleReliqueVoData(reliqueVo.iID);
    if (!relique) return;
    if (!relique->UpdateGetRelique(reliqueVo.iLvl, reliqueVo.iProgress)) {
        if (RoDurir::Build::IsDev())
            logging::Error("{}遗物等级：{}", reliqueVo.iID, reliqueVo.iLvl);
        return;
    }
    // The order matters: the suit's level is derived from the relique levels just stored, and the
    // chapter's level from the suits.
    UpdateSuitData(reliqueVo.iID / 100, isInitAll);
    UpdateChapterData(reliqueVo.iID / 10000, isInitAll);
    if (isInitAll) return;
    // Has to be read before the recalculation, which resets and rebuilds the stored value.
    const int before = moduleData.curBattleCapacity;
    SetCurNewReliqueId(reliqueVo.iID);
    CalculateAllReliqueFightingNum();
    Notify(NotifyStrings::Relique::GET_RELIQUE, reliqueVo.iID);
    ShowCapacityRise(before);
}

// The old value travels as the body and the new one as the type string, so the window can show the
// change from one to the other.
void Relique_Module::ShowCapacityRise(int before) {
    App_Panel::ShowWindow(WindowID_BattleNumFloat);
    Notify(Relique::ReliqueZhanli, before, std::to_string(moduleData.curBattleCapacity));
}

// Moves the new mark to a relique that has just reached level 1; a higher level leaves the mark
// where it is. An id with no relique is stored as it is, so no slot matches it any more.
void Relique_Module::SetCurNewReliqueId(int id) {
    const ReliqueVo* relique = GetSingleReliqueVoData(id);
    if (!relique) {
        moduleData.curNewRelique = id;
        Notify(NotifyStrings::Relique::HIDE_NEW_GAIN, id);
        return;
    }
    if (relique->curLv != 1) return;
    // Sent while the old id is still stored, so that the mark is taken from the previous relique.
    // The second notification follows the assignment, so its listeners read the new id.
    Notify(NotifyStrings::Relique::HIDE_NEW_GAIN, moduleData.curNewRelique);
    moduleData.curNewRelique = id;
    Notify(NotifyStrings::Relique::POSITION_NEW_GAIN);
}

// An empty AnyValue, not false, switches the red point off.
void Relique_Module::SetRedPointState() {
    RedPoint_Module::SetRedPoint(RedPointType::CanExploreNormal,
                                 IsShowRedPoint() ? AnyValue(true) : AnyValue());
    Notify(Relique::REFRESH_REDPOINT);
}

// Derives the suit's level and state from its reliques. A suit whose reliques are all owned
// becomes ready for activation, but only the server's answer to an activation request, or a full
// query, makes it active.
void Relique_Module::UpdateSuitData(int suitId, bool isInitAll) {
    ReliqueSuitVo* suit = GetSingleSuitData(suitId);
    if (!suit) return;
    const std::vector<std::string> levels =
        suit->Bean ? CDTMgr::SpliteStrToString(suit->Bean->sSuitLv, '|')
                   : std::vector<std::string>();
    // Starts from the last level in the table as a ceiling and takes the lowest relique level.
    // With "1|2|3|4|5" and reliques at 4, 2 and 3 the suit is at level 2; one relique not owned
    // brings it to 0.
    int newLv = levels.empty() ? 0 : parse::TryInt(levels.back()).value_or(0);
    bool allOwned = true;
    for (const auto& [id, relique] : suit->dicReliqueVo) {
        newLv = std::min(newLv, relique.curLv);
        allOwned = allOwned && relique.curLv != 0;
    }
    const bool drawOpen = App_Panel::IsWindowOpened(WindowID_ReliqueDraw);
    if (allOwned && suit->state == ReliqueSuitState::WaitActive) {
        suit->state = ReliqueSuitState::CanActive;
        suit->curLv = newLv;
        if (!isInitAll) {
            // While the draw window is open it is told of the change itself, and no second window
            // is opened over it.
            if (drawOpen) {
                Notify(Relique::REFRESH_SuitAchieve, suitId);
            } else {
                App_Panel::ShowWindow(WindowID_ReliqueSuitChange);
                Notify(NotifyStrings::ReliqueSuitChange::SUIT_ACHIEVE, suitId);
            }
            SetRedPointState();
        }
        return;
    }
    // Only a rise from a level above 0 counts as an added star. A suit that is not yet active
    // takes the new level without an announcement.
    if (newLv > suit->curLv && suit->curLv != 0) {
        suit->curLv = newLv;
        if (!isInitAll && suit->state == ReliqueSuitState::HasActive) {
            if (drawOpen) {
                Notify(Relique::REFRESH_SuitAddLevel, suitId);
            } else {
                App_Panel::ShowWindow(WindowID_ReliqueSuitChange);
                Notify(NotifyStrings::ReliqueSuitChange::SUIT_ADDLEVEL, suitId);
            }
        }
    }
    if (allOwned && suit->state != ReliqueSuitState::HasActive)
        suit->state = ReliqueSuitState::CanActive;
    // Covers the remaining cases, such as a suit the query has marked active whose curLv is still
    // 0: it gets its level here without an announcement.
    suit->curLv = newLv;
}

// Accepts nothing but the change to HasActive, and only once, so a repeated answer does not arm
// the effect again. The flag is used up by the suit item's next UpdateUI.
void Relique_Module::UpdateSuitData(int suitId, ReliqueSuitState state) {
    ReliqueSuitVo* suit = GetSingleSuitData(suitId);
    if (!suit || state != ReliqueSuitState::HasActive || suit->state == ReliqueSuitState::HasActive)
        return;
    suit->state = ReliqueSuitState::HasActive;
    suit->isShowEffectDaoda = true;
}

void Relique_Module::UpdateChapterData(int chapterId, bool isInitAll) {
    ReliqueChapterVo* chapter = GetChapterData(chapterId);
    if (!chapter) return;
    // Rebuilt from zero on each call, so repeated calls do not add up. Active suits at levels 3
    // and 2 and a waiting one at 4 give 5.
    chapter->curLv = 0;
    for (const ReliqueSuitVo* suit : GetSuitData(chapterId)) {
        if (suit->state == ReliqueSuitState::HasActive) chapter->curLv += suit->curLv;
    }
    // The iOpenFlag of a locked chapter names the chapter that opens it, so this finds the
    // successor. It opens once this chapter's level reaches the successor's iOpenStar.
    const auto opened = CDTMgr::Instance().DT_Relique_Tab.GetAllItems().Find(
        &cfg::TRelique_Tab::iOpenFlag, chapterId);
    if (!opened) return;
    ReliqueChapterVo* next = GetChapterData(opened->iID);
    if (!next || !next->isLock || chapter->curLv < opened->iOpenStar) return;
    next->curLv = 0;
    next->isLock = false;
    if (isInitAll) return;
    App_Panel::ShowWindow(WindowID_ReliqueChapterOpen);
    Notify(NotifyStrings::ReliqueChapterOpen::ChapterOpen, next->id);
    SetRedPointState();
}

// Adds up the attributes of the owned reliques and then the suit's level bonuses. The reliques
// count for any hero and in any suit state; the bonuses need the current hero and, unless isAddAll
// is set, an active suit.
Relique_Module::AttributeMap Relique_Module::AddSuitAttribute(const ReliqueSuitVo& suitVo,
                                                              bool isAddAll) {
    AttributeMap map;
    for (const auto& [id, relique] : suitVo.dicReliqueVo) {
        if (relique.curLv < 1 || !relique.Bean) continue;
        const auto base = CDTMgr::SpliteStrToString(relique.Bean->sBaseAttributes, '|');
        const auto values = CDTMgr::SpliteStrToString(relique.Bean->sProp, '|');
        const auto ups = CDTMgr::SpliteStrToString(relique.Bean->sPropUp, '|');
        // The three cells are parallel lists, so a relique whose lists differ in length is left
        // out entirely.
        if (base.empty() || base.size() != values.size() || base.size() != ups.size()) continue;
        for (size_t i = 0; i < base.size(); ++i) {
            const std::vector<std::string> parts = text::Split(base[i], '+');
            if (parts.size() != 2) continue;
            // Level 1 gives the base value and each further level adds one step: base 100 and step
            // 20 at level 3 give 140. A piece that is not a number counts as 0.
            const float value =
                parse::TryFloat(values[i]).value_or(0) +
                parse::TryFloat(ups[i]).value_or(0) * static_cast<float>(relique.curLv - 1);
            map[text::Trim(parts[0])] += value;
        }
    }
    if (!suitVo.Bean || !ServesCurrentHero(suitVo)) return map;
    if (!isAddAll && suitVo.state != ReliqueSuitState::HasActive) return map;
    // Bonuses accumulate: at curLv 2 the cells at 0 and 1 are both added. At curLv 0 the index is
    // -1 and no bonus applies.
    const int top = suitVo.curLv - 1;
    const auto levels = CDTMgr::SpliteStrToString(suitVo.Bean->sSuitLv, '|');
    if (top < 0 || top >= static_cast<int>(levels.size())) return map;
    const auto cells = CDTMgr::SpliteStrToString(suitVo.Bean->sAttributes, '|');
    for (int level = 0; level <= top && level < static_cast<int>(cells.size()); ++level) {
        if (cells[level] == "0") continue;
        for (const std::string& entry : text::Split(cells[level], ';')) {
            const std::vector<std::string> typed = text::Split(entry, '*');
            // Skill entries have no number to sum, so only attribute entries go on from here.
            if (typed.size() != 2 || parse::TryInt(typed[0]) != kAttributeType) continue;
            const std::vector<std::string> pair = text::Split(typed[1], '+');
            if (pair.size() != 2) continue;
            if (const auto value = parse::TryFloat(text::Trim(pair[1])))
                map[text::Trim(pair[0])] += *value;
        }
    }
    return map;
}

Relique_Module::AttributeMap Relique_Module::AddAllAttribute() {
    AttributeMap all;
    for (const ReliqueChapterVo* chapter : GetChapterData()) {
        if (chapter->isLock) continue;
        for (const ReliqueSuitVo* suit : GetSuitData(chapter->id)) {
            // Passing false keeps the bonuses of suits not yet activated out of the totals, which
            // the battle capacity is built on.
            for (const auto& [name, value] : AddSuitAttribute(*suit, false)) all[name] += value;
        }
    }
    return all;
}

std::string Relique_Module::GetAllAtrributeShowStr() {
    std::string shown;
    DataTableMgr& tables = DataTableMgr::Instance();
    for (const auto& [name, value] : AddAllAttribute()) {
        std::string label = tables.getCommonAttrTextBySTID("Attr_" + name);
        if (label.empty()) label = tables.getCommonAttrTextBySTID("Up_" + name);
        shown += label + "+" + PlainNumber(value) + (text::Contains(name, "%") ? "%\n" : "\n");
    }
    return shown;
}

std::vector<int> Relique_Module::GetAllActiveSuitId() {
    std::vector<int> ids;
    for (const ReliqueChapterVo* chapter : GetChapterData()) {
        if (chapter->isLock) continue;
        for (const ReliqueSuitVo* suit : GetSuitData(chapter->id)) {
            // Suits made for another hero are left out although they are active, in line with the
            // bonuses counted in AddSuitAttribute.
            if (suit->state == ReliqueSuitState::HasActive && ServesCurrentHero(*suit))
                ids.push_back(suit->id);
        }
    }
    return ids;
}

// Ownership alone decides here: the state of the suit and the hero it serves play no part.
std::vector<ReliqueVo*> Relique_Module::GetAllActiveRelique() {
    std::vector<ReliqueVo*> owned;
    for (const ReliqueChapterVo* chapter : GetChapterData()) {
        if (chapter->isLock) continue;
        for (const ReliqueSuitVo* suit : GetSuitData(chapter->id)) {
            for (ReliqueVo* relique : GetReliqueVoData(suit->id)) {
                if (relique->curLv >= 1) owned.push_back(relique);
            }
        }
    }
    return owned;
}

void Relique_Module::CalculateAllReliqueFightingNum() {
    // The calls below add to this value, so without the reset each recalculation would count
    // everything again.
    moduleData.curBattleCapacity = 0;
    for (const auto& [name, value] : AddAllAttribute())
        CalculateReliqueFightingNum(name + " + " + PlainNumber(value));
}

void Relique_Module::CalculateReliqueFightingNum(const std::string& attributeStr) {
    CDT_Goods_Goods::GoodData data = CDT_Goods_Goods::GetGoodData(attributeStr);
    // Text that yields no goods type contributes nothing to the capacity.
    if (data.goodType.empty()) return;
    // A percent value counts as its whole percents, the fraction cut off.
    if (data.percent) data.value = static_cast<int64_t>(static_cast<float>(data.value) / 100.0f);
    // Each attribute gets a fresh set, so it is scored on its own and the capacity is the plain
    // sum of the scores.
    const Ptr<CAttributeBase> set = New<CAttributeBase>();
    set->Excute(CDT_Goods_Goods::GoodData2String(data));
    moduleData.curBattleCapacity += Fighting::CalculateFighting(*set, 0);
}

void Relique_Module::QueryAllNaturalRsp(const TQueryAllNaturalRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // The active suits have to be marked before the reliques are applied. Otherwise UpdateSuitData
    // would take a complete suit for one still to be activated, and the chapter levels would miss
    // it.
    for (const int suit : rsp.reptSuitID) {
        if (ReliqueSuitVo* found = GetSingleSuitData(suit))
            found->state = ReliqueSuitState::HasActive;
    }
    for (const TNatural& relique : rsp.reptNatural) UpdateReliqueData(relique, true);
    // The silent updates above leave the capacity untouched, so it is calculated once here for the
    // whole answer to a query.
    if (!rsp.bServerAutoSend) {
        CalculateAllReliqueFightingNum();
        if (App_Panel::IsWindowOpened(WindowID_Relique)) Notify(Relique::ReliqueInitRefresh);
    }
    if (!rsp.reptPoolInfo.empty()) {
        ReliqueDraw_Module::GetModule().UpdateData(rsp.reptPoolInfo);
        SetRedPointState();
    }
    if (rsp.bServerAutoSend) {
        Notify(NotifyStrings::Relique::DRAW_FREE, moduleData.curChapterId);
        SetRedPointState();
        Notify(NotifyStrings::Relique::DRAW_FREE, moduleData.curChapterId);
        // Data pushed by the server closes an open draw window, and a tip is shown in its place.
        if (App_Panel::IsWindowOpened(WindowID_ReliqueDraw)) {
            App_Panel::CloseWindow(WindowID_ReliqueDraw);
            FloatTipsManager::Instance().Show(CommonText(600046) + CommonText(1700203));
        }
    }
}

// Stores the answer for the windows and adds the coins. The drawn reliques are not applied to the
// suits in this handler.
void Relique_Module::DrawNaturalRsp(const TDrawNaturalRsp& rsp) {
    logging::Info("DrawNaturalRsp:{}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    moduleData.curTDrawNaturalRsp = rsp;
    for (const TNatural& relique : rsp.stNatural)
        logging::Info("DrawNaturalRsp idx: {}", relique.iID);
    ReliqueDraw_Module::GetModule().UpdateData(rsp);
    App_Panel::ShowWindow(WindowID_ReliqueDraw);
    Notify(NotifyStrings::ReliqueDraw::DRAW_RELIQUE, rsp.iDrawID, std::to_string(rsp.iGetCoin));
    Notify(NotifyStrings::Relique::DRAW_BTNCHANGE, rsp.iDrawID);
    Player_Module& player = Player_Module::GetModule();
    // The answer carries the coins gained and not the new balance, so they are added to the local
    // amount before the notification goes out.
    player.nReliqueCoin(player.nReliqueCoin() + rsp.iGetCoin);
    Notify(NotifyStrings::Relique::RELIQUE_COIN);
    // Only the first relique of the draw chooses the sound, also when several were drawn.
    if (!rsp.stNatural.empty()) {
        if (const auto bean =
                CDTMgr::Instance().DT_Relique_Relique.GetItemByID(rsp.stNatural[0].iID))
            SoundManager::Instance().PlayUI(kQualitySound + bean->iQuality);
    }
    // Using up the last free draw can put out the red point, so it is evaluated again.
    if (rsp.iFreeTimes == 0) SetRedPointState();
}

void Relique_Module::NaturalActivateRsp(const TNaturalActivateRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet) || rsp.iSuitID == 0) return;
    // Remembered first, since the activation adds the suit's bonuses to the capacity. The suit
    // must then be active before the chapter is updated, because only active suits count towards
    // its level.
    const int before = moduleData.curBattleCapacity;
    UpdateSuitData(rsp.iSuitID, ReliqueSuitState::HasActive);
    UpdateChapterData(rsp.iSuitID / 100, false);
    CalculateAllReliqueFightingNum();
    Notify(NotifyStrings::Relique::ACTIVE_SUIT, rsp.iSuitID);
    if (App_Panel::IsWindowOpened(WindowID_ReliqueSuitChange))
        App_Panel::CloseWindow(WindowID_ReliqueSuitChange);
    ShowCapacityRise(before);
    SetRedPointState();
}

void Relique_Module::NaturalBuyRsp(const TNaturalBuyRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet) || !rsp.stNatural) return;
    // A purchase is handled like any single gain, with false for isInitAll, so it can complete or
    // raise a suit, open a chapter and update the capacity.
    UpdateReliqueData(*rsp.stNatural, false);
    if (const auto bean = CDTMgr::Instance().DT_Relique_Relique.GetItemByID(rsp.stNatural->iID))
        FloatTipsManager::Instance().ShowImmediately(Format(CommonText(kBoughtText), bean->sName),
                                                     {}, kTipTime);
    Notify(NotifyStrings::ReliqueBuy::BuyRefresh, rsp.stNatural->iID, "Opening");
}

REGISTER_MODULE(Relique_Module);
