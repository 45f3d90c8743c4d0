/*
 * Runs the events that a hero meets in a room. GameEvent_Panel sits on the event's object, notices
 * the hero's touch and asks the server for the event; the windows of the demon, the task giver and
 * the angel show the row of the event id held by GameBattle_Module and send the chosen option
 * back. GameEventPanelBase gives them the pause, the option rows, the way out when a row is
 * missing and the return to the room. The effects of an option are applied only in the callback
 * sent along with the choice, which must therefore outlive the window.
 */
#include "battle/ui/events/event_windows.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/room_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"
#include "engine/animation/clip_player.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "net/net_work_mgr.h"
#include "net/protocol/item.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(GameEventNpc_Control);
REGISTER_PLAIN_CONTROL(GameEventFire_Control);
REGISTER_PLAIN_CONTROL(GameEventTask_Control);
REGISTER_COMPONENT(UISliderEffectEvent_Panel);
REGISTER_COMPONENT(GameEventNpc_Panel);
REGISTER_COMPONENT(GameEventFire_Panel);
REGISTER_COMPONENT(GameEventTask_Panel);
REGISTER_COMPONENT(GameEvent_Panel);

namespace {

namespace CommonFunction = RoDurir::Utility::CommonFunction;
using Ko::Util::CGameUpdater;

constexpr int kOpenSound = 1000004;
constexpr int kQuickLeaveText = 400020;
constexpr int kChooseText = 300022;
constexpr float kSkillTipOffset = 10;
// `{0}` is the picture name from the event's row.
constexpr char kEventPicture[] = "Assets/DynamicAssets/Images/atlas/EventUI/{0}.png";

// Data points of the event windows.
constexpr int kDemonOpened = 72;
constexpr int kDemonClosed = 73;
constexpr int kAngelOpened = 74;
constexpr int kAngelFirst = 75;  // and 76 for the second gift
constexpr int kTaskOpened = 77;
constexpr int kTaskChosen = 78;

/// In chapter battles only, but for the task's, which go out in every mode.
void Report(int id, int eventType, bool always = false) {
    if (always || CGameBattleMgr::Instance().BattleData().IsChapter())
        lobby_links::ReportDataPoint(id, 1, eventType, 0, -1, -1);
}

// The text "7|101|2" gives the fields "7", "101" and "2", the type first.
std::vector<std::string> EffectFields(std::string_view effect) {
    return text::Split(effect, '|');
}

/// Option `i`'s effects, from the i-th of up to four cells, each "effect;effect", an effect
/// "type|argument|...".
std::vector<EventEffectData> OptionEffects(const std::array<const std::string*, 4>& cells,
                                           size_t i) {
    // The cell "7|101;8|5" gives two effects of two fields each, and a trailing ';' adds none. An
    // option beyond the fourth, or one with an empty cell, gets an empty list and is still shown.
    std::vector<EventEffectData> effects;
    if (i >= cells.size() || cells[i]->empty()) return effects;
    for (const std::string& effect : text::Split(*cells[i], ';')) {
        if (effect.empty()) continue;
        effects.emplace_back().Init(EffectFields(effect));
    }
    return effects;
}

/// A demon's or task's four cells of option effects.
template <class EventRow>
std::array<const std::string*, 4> EffectCells(const EventRow& row) {
    // The pointers lead into the row itself, so the row must stay alive while they are used. The
    // windows hold it in a member.
    return {&row.sOpEffects1, &row.sOpEffects2, &row.sOpEffects3, &row.sOpEffects4};
}

// The tables write a line break as '*'.
std::string Lines(std::string_view text) {
    return text::Replace(text, "*", "\n");
}

/// A bargain that teaches a skill the hero holds already, as it does once the bargain is taken:
/// a skill is learned once, so it would take its price and give nothing. The hero keeps its
/// skills from room to room and into a battle taken up again, and so does this.
bool Taken(const DemonEffectItemData& option) {
    // Without a hero or its skills nothing counts as taken, and every bargain is offered.
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero || !hero->SkillAgent) return false;
    // One skill already held is enough to leave out the whole option, whatever else it would give.
    return std::ranges::any_of(option.mDataList, [&hero](const EventEffectData& effect) {
        if (effect.mType != GameClient::E_SERVER_ITEM_TYPE_SKILL || effect.mArg.empty())
            return false;
        // An argument that is not a number counts as a skill not held, so the option stays.
        const std::optional<int> skill = parse::TryInt(effect.mArg[0]);
        return skill && hero->SkillAgent->Holds(*skill);
    });
}

}  // namespace

// ---- An option row ------------------------------------------------------------------------------

void UISliderEffectEvent_Panel::Describe(Fields& fields) {
    fields("mTxt", mTxt)("mBtn", mBtn);
}

// `idx` is the option's place in the table and not its place on the screen. It goes to the server
// as the choice, so it must not be renumbered when rows are left out.
void UISliderEffectEvent_Panel::SetData(DemonEffectItemData data, int idx) {
    mBtn->onClick = {this, &UISliderEffectEvent_Panel::OnSelfClick};
    mData = std::move(data);
    hasData = true;
    mIdx = idx;
    mTxt->SetText(mData.mDesc);
}

void UISliderEffectEvent_Panel::SwitchLanguage() {
    mTxt->SetText(mData.mDesc);
}

// An option that merely leaves sends nothing. The others send their request and close the window
// at once, without waiting for the answer.
void UISliderEffectEvent_Panel::OnSelfClick() {
    if (!hasData) return;
    // Read now, because closing the window destroys this row, and the effects start from this
    // point when the answer comes.
    const Vec3 p = Node()->Position();
    if (!mData.mCanLeave) {
        // The row is gone by the time the answer comes, so the effects travel by value.
        const std::vector<EventEffectData> effects = mData.mDataList;
        GameBattle_Module& module = GameBattle_Module::GetModule();
        // The callback has no owner on purpose: tied to this row, it would go with the row before
        // the answer arrived. For the same reason it captures copies and not `this`.
        module.SendChooseEventOptionReq(
            CommonFunction::GetCurRoomID(), mEventType, module.GetEventID(), mIdx,
            Delegate<>::Unowned([effects, p] {
                for (const EventEffectData& effect : effects) {
                    // Property effects are skipped unless `TrigAttr` is set. The flag is read when
                    // the answer comes, not at the click.
                    if (effect.mType == GameClient::E_SERVER_ITEM_TYPE_PROP &&
                        !GameBattle_Module::GetModule().TrigAttr)
                        continue;
                    effect.Apply(p);
                }
            }));
    }
    // The row does not know its window, so the event type decides which one to close; for a type
    // not listed here none is closed.
    switch (mEventType) {
        case EN_EVENT_TYPE_DEMON: App_Panel::CloseWindow(WindowID_EventNpc); break;
        case EN_EVENT_TYPE_BODY: App_Panel::CloseWindow(WindowID_EventBody); break;
        case EN_EVENT_TYPE_TASK:
            Report(kTaskChosen, EN_EVENT_TYPE_TASK, true);
            App_Panel::CloseWindow(WindowID_EventTask);
            break;
        default: break;
    }
}

// ---- What the windows share ---------------------------------------------------------------------

int GameEventPanelBase::EventID() {
    return GameBattle_Module::GetModule().GetEventID();
}

// Called while the window is still opening, so the closing is put off to a tween of zero length
// and does not run inside OnOpen. It is unscaled because the game is paused by then.
void GameEventPanelBase::CloseForMissingRow(const char* table, PanelType window) {
    logging::Error("[{}] no row for event {}", table, EventID());
    closing.Kill();
    closing = tween::Delay(0, {this, [window] { App_Panel::CloseWindow(window); }}).Unscaled();
}

// With an empty name, or a sprite that does not load, the picture stays as it was.
void GameEventPanelBase::ShowPicture(const Ref<Image>& picture, const std::string& sImg) {
    if (!picture || sImg.empty()) return;
    if (const Ptr<Sprite> sprite = ResourceManager::LoadAsset<Sprite>(Format(kEventPicture, sImg)))
        picture->SetSprite(sprite);
}

// Each window calls this as it opens, even when its row is missing, because its OnClose lifts the
// pause in any case.
void GameEventPanelBase::PauseForEvent() {
    SoundManager::Instance().PlayUI(kOpenSound);
    CGameMgr::SetPause(true);
}

// A closing still pending from CloseForMissingRow is dropped first, or it could shut the window at
// its next opening. The room, if there is one, learns which window was closed.
void GameEventPanelBase::ResumeAfterEvent(PanelType window) {
    closing.Kill();
    CGameMgr::SetPause(false);
    if (const Ptr<CreateRoomBase>& room = CGameBattleMgr::Instance().CreateRoomInst())
        room->EventClose(EventCloseTransfer{.windowid = window});
}

// Returns whether the caller may read its row. On false, the rows of an earlier opening are gone
// and the closing is already under way, so the caller has only to return.
bool GameEventPanelBase::OpenOptions(bool found, const char* table, PanelType window) {
    PauseForEvent();
    // `mEffItem` is just the pattern that ShowOptions clones and is not an option itself.
    mEffItem->Node()->SetActive(false);
    if (found) return true;
    RemoveRows();
    CloseForMissingRow(table, window);
    return false;
}

// Builds the rows anew from `options`, leaving out those for which `left` returns true; an empty
// `left` keeps them all.
void GameEventPanelBase::ShowOptions(std::vector<DemonEffectItemData> options, int eventType,
                                     float initY, float step,
                                     const std::function<bool(const DemonEffectItemData&)>& left) {
    RemoveRows();
    for (size_t i = 0; i < options.size(); ++i) {
        // A row left out keeps its index for those after it: the server knows them by it.
        if (left && left(options[i])) continue;
        // Of options 0, 1 and 2 with option 1 left out, the two rows carry the indices 0 and 2.
        const Ref<UISliderEffectEvent_Panel> row =
            CommonFunction::CloneToParent<UISliderEffectEvent_Panel>(mEffItem->Node(), _TransCont);
        // The row needs its event type before it can be clicked, since the type goes into the
        // request and picks the window to close.
        row->SetEventType(eventType);
        // The option is moved from here, so `left` has to be asked before this line.
        row->SetData(std::move(options[i]), static_cast<int>(i));
        mItemList.push_back(row);
    }
    if (!ImgCorner) return;
    Vec3 at = ImgCorner->LocalPosition();
    const int rows = static_cast<int>(mItemList.size());
    // The corner goes down one step for each row after the first: three rows put it two steps
    // below `initY`, while one row or none leaves it there. Counting from `initY` and not from the
    // current position keeps repeated openings from adding up.
    at.y = initY - step * static_cast<float>(std::max(rows - 1, 0));
    ImgCorner->SetLocalPosition(at);
}

void GameEventPanelBase::CloseOptions(PanelType window) {
    ResumeAfterEvent(window);
    RemoveRows();
}

void GameEventPanelBase::RemoveRows() {
    // Destroys whatever lies under `_TransCont`, so the pattern `mEffItem` must be kept outside
    // it. A row's own click can lead here, which is why OnSelfClick touches no member after
    // closing the window.
    for (const Ptr<SceneObject>& child : _TransCont->Children()) child->Destroy();
    mItemList.clear();
}

// ---- The demon ----------------------------------------------------------------------------------

void GameEventNpc_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("_TxtTit1", _TxtTit1)("_TxtTit2", _TxtTit2)("ImgCorner", ImgCorner);
    fields("_ImgCent", _ImgCent)("mEffItem", mEffItem)("_TransCont", _TransCont);
}

// The texts and the effect cells are matched by position: the second text between the '|' belongs
// to `sOpEffects2`.
void GameEventNpc_Panel::OnOpen() {
    _NpcCfg = CDTMgr::Instance().DT_Event_Custom_Demon.GetItemByID(EventID());
    if (!OpenOptions(static_cast<bool>(_NpcCfg), "GameEventNpc_Panel", WindowID_EventNpc)) return;
    ShowPicture(_ImgCent, _NpcCfg->sImg);
    const auto cells = EffectCells(*_NpcCfg);
    std::vector<DemonEffectItemData> options;
    const std::vector<std::string> texts = text::Split(_NpcCfg->sOpTexts, '|');
    for (size_t i = 0; i < texts.size(); ++i)
        options.push_back({.mDesc = texts[i], .mDataList = OptionEffects(cells, i)});
    // With every bargain taken, the way out stays, so that the window can be left.
    if (_NpcCfg->iCanLeave > 0 || std::ranges::all_of(options, Taken))
        options.push_back({.mDesc = CommonText(kQuickLeaveText), .mCanLeave = true});
    // The way out has no effects, so Taken is false for it and it is not filtered away. Being
    // last, it does not shift the indices of the bargains.
    ShowOptions(std::move(options), EN_EVENT_TYPE_DEMON, mInitCornerY, kRowStep, Taken);
    Report(kDemonOpened, EN_EVENT_TYPE_DEMON);
}

// The row is looked up again by its id, so that the title and description come from the table as
// it now stands.
void GameEventNpc_Panel::SwitchLanguage() {
    if (!_NpcCfg) return;
    const auto row = CDTMgr::Instance().DT_Event_Custom_Demon.GetItemByID(_NpcCfg->iEventID);
    if (!row) return;
    _TxtTit1->SetText(row->sTitle);
    _TxtTit2->SetText(Lines(row->sDesc));
}

void GameEventNpc_Panel::OnClose() {
    CloseOptions(WindowID_EventNpc);
    Report(kDemonClosed, EN_EVENT_TYPE_DEMON);
}

// ---- The task giver -----------------------------------------------------------------------------

void GameEventTask_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("_TxtTit1", _TxtTit1)("_TxtTit2", _TxtTit2)("_ImgCorner", ImgCorner);
    fields("_CenterImg", _ImgCent)("mEffItem", mEffItem)("_TransCont", _TransCont);
}

void GameEventTask_Panel::OnOpen() {
    mTaskCfg = CDTMgr::Instance().DT_Event_Custom_Task.GetItemByID(EventID());
    if (!OpenOptions(static_cast<bool>(mTaskCfg), "GameEventTask_Panel", WindowID_EventTask))
        return;
    ShowPicture(_ImgCent, mTaskCfg->sImg);
    const auto cells = EffectCells(*mTaskCfg);
    std::vector<DemonEffectItemData> options;
    // An empty cell still gives one row.
    const std::vector<std::string> texts = text::Split(mTaskCfg->sOpTexts, '|');
    for (size_t i = 0; i < std::max<size_t>(texts.size(), 1); ++i)
        options.push_back({.mDesc = i < texts.size() ? texts[i] : std::string(),
                           .mDataList = OptionEffects(cells, i)});
    // No filter is passed, so each option of the task gets a row.
    ShowOptions(std::move(options), EN_EVENT_TYPE_TASK, mInitCornerY, kRowStep);
    Report(kTaskOpened, EN_EVENT_TYPE_TASK, true);
}

void GameEventTask_Panel::SwitchLanguage() {
    if (!mTaskCfg) return;
    _TxtTit1->SetText(mTaskCfg->sTitle);
    // The task's description goes through Unescape, where the demon's and the angel's mark their
    // line breaks with '*'.
    _TxtTit2->SetText(text::Unescape(mTaskCfg->sDesc));
    for (const Ref<UISliderEffectEvent_Panel>& row : mItemList) row->SwitchLanguage();
}

void GameEventTask_Panel::OnClose() {
    CloseOptions(WindowID_EventTask);
}

// ---- The angel ----------------------------------------------------------------------------------

void GameEventFire_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("_TxtCont1", _TxtContList[0])("_TxtCont2", _TxtContList[1]);
    fields("_Img1", _ImgList[0])("_Img2", _ImgList[1]);
    fields("_SkBtn1", _SkBtnList[0])("_SkBtn2", _SkBtnList[1]);
    fields("_BtnCertain1", _BtnCertain1)("_BtnCertain2", _BtnCertain2);
    fields("_TxtTit1", _TxtTit1)("_TxtTit2", _TxtTit2);
    fields("_TxtBtn1", _TxtBtnList[0])("_TxtBtn2", _TxtBtnList[1]);
}

// The angel's two choices have fixed buttons, so their handlers are set once and not at each
// opening. They count from 1, and the arrays are read at `option - 1`. The skill buttons are
// optional.
void GameEventFire_Panel::OnInitialize() {
    _BtnCertain1->onClick = {this, [this] { Choose(1); }};
    _BtnCertain2->onClick = {this, [this] { Choose(2); }};
    if (_SkBtnList[0]) _SkBtnList[0]->onClick = {this, [this] { ShowSkill(1); }};
    if (_SkBtnList[1]) _SkBtnList[1]->onClick = {this, [this] { ShowSkill(2); }};
}

void GameEventFire_Panel::OnOpen() {
    _FireCfg = CDTMgr::Instance().DT_Event_Custom_Angel.GetItemByID(EventID());
    PauseForEvent();
    // Emptied before the row is tested, so that the gifts of an earlier event cannot be chosen
    // when the row is missing.
    mEffData = {};
    if (!_FireCfg) {
        CloseForMissingRow("GameEventFire_Panel", WindowID_EventFire);
        return;
    }
    // Handed to both effects with their fields. Choose sends the request but does not close the
    // window itself.
    const Delegate<> close{[] { App_Panel::CloseWindow(WindowID_EventFire); }};
    const std::array<const std::string*, 2> effects{&_FireCfg->sOp1Effect, &_FireCfg->sOp2Effect};
    const std::array<const std::string*, 2> texts{&_FireCfg->sOp1Text, &_FireCfg->sOp2Text};
    const std::array<const std::string*, 2> icons{&_FireCfg->sOp1Icon, &_FireCfg->sOp2Icon};
    for (size_t k = 0; k < 2; ++k) {
        mEffData[k].Init(EffectFields(*effects[k]), close);
        _TxtContList[k]->SetText(Lines(*texts[k]));
        // The icon cell must have two parts around a '|', which together name the sprite; with
        // fewer, the picture is left alone.
        const std::vector<std::string> icon = text::Split(*icons[k], '|');
        if (icon.size() >= 2 && _ImgList[k])
            if (const Ptr<Sprite> sprite = ResourceManager::GetSprite(icon[0], icon[1]))
                _ImgList[k]->SetSprite(sprite);
    }
    Report(kAngelOpened, EN_EVENT_TYPE_ANGEL);
}

void GameEventFire_Panel::SwitchLanguage() {
    // The button labels do not depend on the event, so they are set even without a row.
    for (const Ref<Text>& label : _TxtBtnList)
        if (label) label->SetText(CommonText(kChooseText));
    if (!_FireCfg) return;
    _TxtTit1->SetText(_FireCfg->sTitle);
    _TxtTit2->SetText(Lines(_FireCfg->sDesc));
}

// Only a gift that is a skill has a tip; its first argument is the skill's id.
void GameEventFire_Panel::ShowSkill(int option) {
    const EventEffectData& effect = mEffData[static_cast<size_t>(option - 1)];
    if (effect.mType != GameClient::E_SERVER_ITEM_TYPE_SKILL) return;
    CommonFunction::ShowSkillTip(
        effect.IntArg(0), _SkBtnList[static_cast<size_t>(option - 1)]->Node(), kSkillTipOffset);
}

// The buttons count from 1 and the server from 0: the second gift reports data point 75 + 2 - 1 =
// 76 and is sent as option 1.
void GameEventFire_Panel::Choose(int option) {
    Report(kAngelFirst + option - 1, EN_EVENT_TYPE_ANGEL);
    GameBattle_Module& module = GameBattle_Module::GetModule();
    // A copy, because the answer comes later and the next opening empties `mEffData`.
    const EventEffectData effect = mEffData[static_cast<size_t>(option - 1)];
    module.SendChooseEventOptionReq(CommonFunction::GetCurRoomID(), EN_EVENT_TYPE_ANGEL, EventID(),
                                    option - 1, Delegate<>::Unowned([effect] {
                                        effect.Apply({0, 0, 0});
                                    }));
}

void GameEventFire_Panel::OnClose() {
    ResumeAfterEvent(WindowID_EventFire);
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf())
        hero->DispatchEvent("13", {});
}

// ---- The event in the room ----------------------------------------------------------------------

void GameEvent_Panel::Describe(Fields& fields) {
    fields("_IsEvt", _IsEvt)("_AnimSpd", _AnimSpd)("_PanelID", panelId);
}

void GameEvent_Panel::OnCreated() {
    // The field is read as a plain int into `panelId`; the rest of the class works with
    // `_PanelID`, which is valid only from here on.
    _PanelID = static_cast<PanelType>(panelId);
    // Any of these parts can be missing from the object, which is why the later methods test them
    // before use.
    _SphereColid = Node()->GetComponent<SphereCollider>();
    _ShadGo = Node()->Find("child/shadow");
    if (const Ref<SceneObject> child = Node()->Find("child"))
        _AniTmp = child->GetComponent<ClipPlayer>();
    _TmStart = CGameUpdater::TimeAlive();
    Action_Meet = _PanelID == WindowID_EventFire   ? "Event_FireCome"
                  : _PanelID == WindowID_EventTask ? "AniTabMove"
                                                   : "AniTabMeet";
}

Ref<SceneObject> GameEvent_Panel::Body() const {
    return Node()->Find("child/child/body");
}

void GameEvent_Panel::OnEnabled() {
    // The task giver and the angel can be met again when their object is switched back on. The
    // other kinds keep the flag as it was.
    if (_PanelID == WindowID_EventTask || _PanelID == WindowID_EventFire) _IsEvt = false;
    if (!_AniTmp) return;
    _AniTmp->SetEnabled(true);
    if (_ShadGo) _ShadGo->SetActive(true);
    if (_AniTmp->Has(Action_Meet)) {
        if (_PanelID == WindowID_EventFire)
            if (const Ref<SceneObject> body = Body()) body->SetLocalScale({1, 1, 1});
        // Its end first, backward: the event comes in.
        _AniTmp->Play(Action_Meet);
        ClipState& state = _AniTmp->State(Action_Meet);
        state.time = state.Length();
        state.speed = -_AnimSpd;
    }
    if (_PanelID == WindowID_EventNpc) {
        // The demon goes on to a second clip after a wait of the first one's length. The older
        // timer is killed so that switching the object off and on does not leave two running.
        meetLater.Kill();
        meetLater = tween::Delay(_AniTmp->Length(Action_Meet),
                                 {this, [this] {
                                      if (_AniTmp && _AniTmp->Has("AniFireMeet"))
                                          _AniTmp->Play("AniFireMeet");
                                  }});
    }
}

void GameEvent_Panel::OnDisabled() {
    if (_AniTmp) _AniTmp->SetEnabled(false);
}

// Two clocks run here: one removes the object `kRemoveDelay` after Meet, the other switches the
// collider on once `kArmDelay` has passed since creation.
void GameEvent_Panel::OnFrame() {
    const float now = CGameUpdater::TimeAlive();
    if (_IsDelay && now - _TmDelay > kRemoveDelay) {
        _IsDelay = false;
        Node()->Destroy();
        return;
    }
    // `_IsEvt` also keeps the collider off after OnMeetEventOver has disabled it; without this
    // test it would be switched on again in the next frame.
    if (!_IsEvt && now - _TmStart > kArmDelay && _SphereColid && !_SphereColid->Enabled())
        _SphereColid->SetEnabled(true);
}

void GameEvent_Panel::OnTriggerEnter(const Ref<Collider>& other) {
    if (other) Enter(other->Node());
}

void GameEvent_Panel::OnCollisionEnter(const Collision& collision) {
    Enter(collision.object);
}

int GameEvent_Panel::EventType() const {
    switch (_PanelID) {
        case WindowID_EventFire: return EN_EVENT_TYPE_ANGEL;
        case WindowID_EventNpc: return EN_EVENT_TYPE_DEMON;
        case WindowID_EventTask: return EN_EVENT_TYPE_TASK;
        // The wheel's window lays out the prizes of the wheel that the server rolled.
        case WindowID_GameTurnTable: return EN_EVENT_TYPE_TURN;
        default: return -1;
    }
}

// Only the hero's own object counts. For the task giver and the angel the flag is set before the
// request, so that further touches while the answer is pending send no second one.
void GameEvent_Panel::Enter(const Ref<SceneObject>& other) {
    if (_IsEvt || !other || !CGameBattleMgr::Instance().Entity().IsSelfObject(other)) return;
    // The demon may be asked again before its answer comes.
    if (_PanelID == WindowID_EventTask || _PanelID == WindowID_EventFire) _IsEvt = true;
    if (!NetWorkMgr::IsConnected()) {
        // Undone, so that a later touch can try again once the connection is back.
        _IsEvt = false;
        return;
    }
    GameBattle_Module& module = GameBattle_Module::GetModule();
    // The window and the callback are set before the request goes out, so that both are in place
    // whenever the answer comes. The callback is tied to this object.
    module.SetWindowID(_PanelID);
    module.SetEventOverCb({this, &GameEvent_Panel::OnMeetEventOver});
    module.SendRequestRandomEventReq(CommonFunction::GetCurRoomID(), EventType());
}

// Ends the meeting for good: the flag is now set for every kind, the demon included, and the
// removal clock starts. The clip that brought the event in backward now runs forward from 0 and
// takes it out.
void GameEvent_Panel::OnMeetEventOver() {
    if (_PanelID == WindowID_EventFire) {
        // OnEnabled sets this scale back to 1 when the angel comes in.
        if (const Ref<SceneObject> body = Body()) body->SetLocalScale(mReverseDir);
        if (_SphereColid) _SphereColid->SetEnabled(false);
    } else if (_PanelID == WindowID_EventTask) {
        if (_SphereColid) _SphereColid->SetEnabled(false);
    }
    _IsEvt = true;
    Meet();
    if (_ShadGo) _ShadGo->SetActive(false);
    if (_AniTmp && _AniTmp->Has(Action_Meet)) {
        _AniTmp->Play(Action_Meet);
        ClipState& state = _AniTmp->State(Action_Meet);
        state.time = 0;
        state.speed = _AnimSpd;
    }
}

// Starts the clock that OnFrame watches; the object stays for `kRemoveDelay`, in which its leaving
// clip can play.
void GameEvent_Panel::Meet() {
    _IsDelay = true;
    _TmDelay = CGameUpdater::TimeAlive();
}
