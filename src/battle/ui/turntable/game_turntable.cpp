/*
 * Shows the prize wheel of an event, runs its highlight round to the chosen slot and reports the
 * choice to the server. Opening turns the event's award text into slot data, and the start button
 * begins a spin whose target is already known. OnFrame moves the highlight and then calls Stop,
 * which settles it, and CheckResult, which sends the report or leaves it in the control while the
 * connection is down. Afterwards the wheel either waits for another click or fires TurnEnd, which
 * closes the window. The game is paused meanwhile, so all timing here uses unscaled time.
 */
#include "battle/ui/turntable/game_turntable.h"

#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/room_tables.h"
#include "config/facades/skill_tables.h"
#include "config/schema/item.h"
#include "config/schema/room.h"
#include "config/schema/skill.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"
#include "engine/loop/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "net/net_work_mgr.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_CONTROL(GameDialControl);
REGISTER_COMPONENT(GameTurnTableOneCtrl);
REGISTER_COMPONENT(GameAirDropCtrl);
REGISTER_COMPONENT(GameTurnTableUICtrl);

namespace {

constexpr int kOpenSound = 1000004;
constexpr int kMoveSound = 1000005;
constexpr int kTitleText = 400016;
constexpr int kStartText = 400017;
constexpr int kAttrIcon = 1000018;
constexpr char kBuffIcon[] = "GameTurn_Empty";
constexpr int kGoldItem = 1;
constexpr int kTurnEventType = 2;
constexpr float kItemTipOffset = 10;
constexpr float kSkillTipOffset = 50;
constexpr std::string_view kArrowGoods[] = {"BulletForward", "BulletBackward", "BulletContinue",
                                            "BulletForSide", "BulletSide"};

Ref<CEntityHero> Hero() {
    return CGameBattleMgr::Instance().EntSelf();
}

}  // namespace

// Holds one report at a time: a newer one replaces whatever was still waiting.
Delegate<>& GameDialControl::ResendCb() {
    struct Waiting {
        Delegate<> report;
    };
    return PerBoot<Waiting>().report;
}

void GameDialControl::SetResendCb(Delegate<> cb) {
    ResendCb() = std::move(cb);
}

void GameDialControl::TryResend() {
    // The slot is emptied before the call, so the report goes out once, and a new one stored
    // during the call is not wiped afterwards.
    if (const Delegate<> report = std::exchange(ResendCb(), {})) report();
}

void GameTurnTableOneCtrl::Describe(Fields& fields) {
    fields("child", child)("Image_Icon", Image_Icon)("Text_Value", Text_Value);
    fields("mSelectImg", mSelectImg)("mBtn", mBtn);
}

void GameTurnTableOneCtrl::OnCreated() {
    if (mBtn) mBtn->onClick = {this, &GameTurnTableOneCtrl::OnClick};
}

// Attribute and buff prizes have no tip, and neither has a slot whose prize was already taken.
void GameTurnTableOneCtrl::OnClick() {
    if (mData.type == GameDialType::Goods) {
        if (CDTMgr::Instance().DT_Item.GetItemByID(mData.id))
            CommonFunction::ShowItemTip(mData.id, Node(), kItemTipOffset);
        else
            logging::Info("[GameTurnTableOneCtrl] mBtn click itemCfg == null, itemID = {}",
                          mData.id);
    } else if (mData.type == GameDialType::Skill) {
        CommonFunction::ShowSkillTip(mData.id, Node(), kSkillTipOffset);
    }
}

void GameTurnTableOneCtrl::Init(const GameDialData& data) {
    // Stored before any table lookup, so Data() and the tap handler know the prize even when its
    // row is missing and the icon stays as it was.
    mData = data;
    child->SetLocalScale(Vec3::One());
    Text_Value->SetText("");
    switch (data.type) {
        case GameDialType::Goods: {
            const auto item = CDTMgr::Instance().DT_Item.GetItemByID(data.id);
            if (!item) {
                logging::Info("[GameTurnTableOneCtrl] Init itemCfg == null, itemID = {}", data.id);
                return;
            }
            Image_Icon->SetSprite(CGameSpriteMgr::GetSprite(
                static_cast<ItemAtlasType>(item->iAtlasType), item->sIcon));
            // The count is the second argument of the effect; a missing or unreadable one shows as
            // 0.
            int count =
                data.value.mArg.size() > 1 ? parse::TryInt(data.value.mArg[1]).value_or(0) : 0;
            const Ref<CEntityHero> hero = Hero();
            if (data.id == kGoldItem && hero && hero->DataEntity) {
                // Gold is shown with the hero's bonus, the bonus rounded up and the sum then cut
                // down to a multiple of ten. With 50 gold and a share of 0.25 the bonus is
                // ceil(12.5) = 13, the sum 63 and the label 60. The cut applies without a bonus
                // too: 57 shows as 50. Only the label changes; mData keeps the configured value.
                const float share = hero->DataEntity->attribute->BoxAwardPercent.Value();
                count = (count + static_cast<int>(std::ceil(share * static_cast<float>(count)))) /
                        10 * 10;
            }
            Text_Value->SetText(Times(count));
            break;
        }
        case GameDialType::Attr:
            Image_Icon->SetSprite(CGameSpriteMgr::GetSkillIcon(kAttrIcon));
            break;
        case GameDialType::Buff: Image_Icon->SetSprite(CGameSpriteMgr::GetBattle(kBuffIcon)); break;
        case GameDialType::Skill:
            if (const auto skill = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(data.id))
                Image_Icon->SetSprite(CGameSpriteMgr::GetSkillIcon(skill->iSkillIcon));
            break;
        // Reached by the Get data that CheckResult writes into a won slot: the count has been
        // cleared above and the icon is left alone.
        default: break;
    }
}

void GameTurnTableOneCtrl::SetSelect(bool select) {
    mSelectImg->SetActive(select);
}

bool GameTurnTableOneCtrl::Selected() const {
    return mSelectImg->ActiveSelf();
}

void GameAirDropCtrl::Describe(Fields& fields) {
    fields("mList", mList);
}

void GameAirDropCtrl::InitGood(std::vector<GameDialData> goods) {
    if (Hero()) {
        playCount = 0;
        list = std::move(goods);
        // Prizes go to slots by position. Prizes beyond the last slot are not shown, and slots
        // beyond the last prize keep their former content.
        for (size_t i = 0; i < list.size() && i < mList.size(); ++i) mList[i]->Init(list[i]);
    }
    // No slot has index -1, so this turns every highlight off, and it makes no sound.
    SelectItem(-1);
}

// The result is fixed before the first move; the spin is only a display that has to end on
// mDestIdx.
void GameAirDropCtrl::StartTurn() {
    mDestIdx = GameBattle_Module::GetModule().GetTurnOption();
    logging::Info("[Turn dest]==>> {}", mDestIdx);
    // An option outside 0 to 7 falls back to the last slot, so the final run always has a slot to
    // stop at.
    if (mDestIdx < 0 || mDestIdx >= TableCount) mDestIdx = TableCount - 1;
    ChooseIndex(mDestIdx);
    speed = 1;
    mInFinalState = false;
    starttime = Time::UnscaledNow();
    // The starting slot is random and has no bearing on the result.
    mCurIdx = CGameMgr::Random(0, static_cast<int>(mList.size()));
    bStart = true;
}

void GameAirDropCtrl::ChooseIndex(int index) {
    // Collects the slots from the first up to the given one, so the last element is the target
    // itself: index 2 gives slots 0, 1 and 2. Stop relies on that.
    chooseBoxList.assign(mList.begin(), mList.begin() + std::min<int>(index + 1, mList.size()));
}

void GameAirDropCtrl::SelectItem(int index) {
    for (int i = 0; i < static_cast<int>(mList.size()); ++i) mList[i]->SetSelect(i == index);
    if (index >= 0 && index < TableCount) SoundManager::Instance().PlayUI(kMoveSound);
}

void GameAirDropCtrl::OnFrame() {
    if (bStart) {
        // The highlight moves on every fifth frame only, so the number of moves in the three
        // seconds depends on the frame rate.
        if (Time::FrameCount() % kFramesPerMove != 0) return;
        const float t = Time::UnscaledNow() - starttime;
        if (t < 3) {
            // One slot per move in the first and third second, two in the second between them.
            speed = t >= 1 && t < 2 ? 2 : 1;
            mCurIdx = (mCurIdx + speed) % TableCount;
            SelectItem(mCurIdx);
        } else if (!mInFinalState) {
            // The last run goes on until the target is met. At one slot per move, a highlight on 6
            // with target 2 passes 7, 0 and 1 and lands after four moves, and no target is more
            // than eight away.
            mCurIdx = (mCurIdx + speed) % TableCount;
            SelectItem(mCurIdx);
            // Landing only sets the flag. Stop follows at the next move, so the highlight rests
            // five frames on the target first.
            if (mCurIdx == mDestIdx) mInFinalState = true;
        } else {
            Stop();
        }
    } else if (bDelayTurnEnd && Time::UnscaledNow() - turnendstarttime > turnendupdatetime) {
        // Lowered before the call, so TurnEnd fires once per stop.
        bDelayTurnEnd = false;
        TurnEnd(resultData);
    }
}

void GameAirDropCtrl::Stop() {
    bStart = false;
    if (!chooseBoxList.empty()) {
        // Puts the highlight on the target even when a reconnect cuts the spin short and the run
        // never got there.
        const auto last = std::ranges::find(mList, chooseBoxList.back());
        SelectItem(static_cast<int>(last - mList.begin()));
    }
    // Raised before CheckResult, which lowers it again when another spin is due; in the reverse
    // order the window would close despite the spin left.
    bDelayTurnEnd = true;
    turnendstarttime = Time::UnscaledNow();
    CheckResult();
}

void GameAirDropCtrl::CheckResult() {
    if (mDestIdx < 0 || mDestIdx >= static_cast<int>(mList.size())) return;
    // Copied here because the slot's own data is overwritten with the Get data further down, while
    // TurnEnd still needs the prize.
    resultData = mList[static_cast<size_t>(mDestIdx)]->Data();
    switch (resultData.type) {
        case GameDialType::Goods:
        case GameDialType::Attr:
        case GameDialType::Buff:
        case GameDialType::Skill: {
            // The room is taken now, the event when the report goes out.
            const int room = CommonFunction::GetCurRoomID();
            const EventEffectData effect = resultData.value;
            const Ref<GameAirDropCtrl> self(this);
            // Built whether or not there is a connection, so the same report can go out now or
            // later. The effect is not applied here but handed to the request as its callback.
            Delegate<> report{self, [room, effect] {
                                  GameBattle_Module& battle = GameBattle_Module::GetModule();
                                  battle.SendChooseEventOptionReq(
                                      room, kTurnEventType, battle.GetEventID(),
                                      battle.GetTurnOption(),
                                      {&battle, [effect] { effect.Apply({}); }});
                              }};
            // A direct send first clears any report still waiting; without a connection this one
            // takes its place and stays until TryResend.
            if (NetWorkMgr::IsConnected()) {
                GameDialControl::SetResendCb({});
                report();
            } else {
                GameDialControl::SetResendCb(std::move(report));
            }
            break;
        }
        default: break;
    }
    mList[static_cast<size_t>(mDestIdx)]->Init(resultGet);
    ++playCount;
    const Ref<CEntityHero> hero = Hero();
    // Compared after the increment, so TurnTableCount is the number of extra spins. With 1, the
    // first spin gives 1 >= 1 and the window stays; the second gives 1 >= 2, which fails, and
    // TurnEnd follows.
    if (hero && hero->DataEntity && hero->DataEntity->TurnTableCount >= playCount) {
        bDelayTurnEnd = false;
        tween::Delay(turnendupdatetime, {this, &GameAirDropCtrl::Restart}).Unscaled();
    }
}

// Prepares the next spin without starting it: bStart stays false until the player presses the
// button again.
void GameAirDropCtrl::Restart() {
    starttime = Time::UnscaledNow();
    speed = 1;
    bDelayTurnEnd = false;
}

// Cuts a running spin short, which settles the highlight and makes the report at once. A wheel
// that is hidden or not spinning is left alone.
void GameAirDropCtrl::OnReconnectSuc() {
    if (Node()->ActiveInHierarchy() && bStart) Stop();
}

void GameTurnTableUICtrl::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("gameturnparent", gameturnparent)("Button_Start", Button_Start)("mTurnCtrl", mTurnCtrl);
    fields("Text_Title", Text_Title)("Text_Start", Text_Start);
}

void GameTurnTableUICtrl::OnInitialize() {
    // Bound once for the panel's life; the prize passed along is not needed for closing.
    mTurnCtrl->TurnEnd = {
        this, [](const GameDialData&) { App_Panel::CloseWindow(WindowID_GameTurnTable); }};
    UiRect::Of(gameturnparent)->SetSize(UiRect::Of(Node())->Size());
}

void GameTurnTableUICtrl::OnOpen() {
    gameturnparent->SetLocalPosition({});
    SoundManager::Instance().PlayUI(kOpenSound);
    CGameMgr::SetPause(true);
    Button_Start->onClick = {this, &GameTurnTableUICtrl::OnClickStart};
    Button_Start->Node()->SetActive(true);
    SwitchLanguage();

    GameBattle_Module& battle = GameBattle_Module::GetModule();
    mTurnCfg = CDTMgr::Instance().DT_Event_Custom_Turn.GetItemByID(battle.GetEventID());
    mOption = battle.GetTurnOption();
    std::vector<GameDialData> goods;
    if (mTurnCfg) {
        mTurnCtrl->mCfgID = mTurnCfg->iEventID;
        // Awards are parted by semicolons and their fields by bars, so "a|b;;c|d" gives two
        // prizes. Empty entries are dropped before places are given, which means that the turn
        // option counts only the kept ones.
        for (const std::string& entry : text::Split(mTurnCfg->sAwards, ';')) {
            if (entry.empty()) continue;
            EventEffectData effect;
            effect.Init(text::Split(entry, '|'));
            goods.push_back(GameFormManager::TranslateEventEffToTableData(effect));
        }
    }
    // Called even without a row, since it also resets the spin count and clears the highlight left
    // from the last time.
    mTurnCtrl->InitGood(std::move(goods));
}

void GameTurnTableUICtrl::OnClickStart() {
    // True during the spin and also during the short wait before TurnEnd, so a second click cannot
    // restart a wheel that is about to close.
    if (mTurnCtrl->IsStart()) return;
    mTurnCtrl->StartTurn();
}

void GameTurnTableUICtrl::SwitchLanguage() {
    Text_Title->SetText(CommonText(kTitleText));
    Text_Start->SetText(CommonText(kStartText));
}

void GameTurnTableUICtrl::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::BattleUI::NET_RECONNECT_SUCCUSS && mTurnCtrl)
        mTurnCtrl->OnReconnectSuc();
}

void GameTurnTableUICtrl::OnClose() {
    CGameMgr::SetPause(false);
    if (const Ptr<CreateRoomBase>& rooms = CGameBattleMgr::Instance().CreateRoomInst())
        rooms->EventClose({.windowid = WindowID_GameTurnTable, .data = resultType});
}

bool GameTurnTableUICtrl::GetRerandom(int skillid) {
    if (CDT_Skill_Slotin::IsWeaponSkillID(skillid)) return true;
    // Needed besides ContainsArrow, which answers false for an unknown skill; here such a skill
    // has to be replaced.
    if (!CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skillid)) return true;
    return ContainsArrow(skillid);
}

bool GameTurnTableUICtrl::ContainsArrow(int skillid) {
    const auto row = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skillid);
    if (!row) return false;
    // A skill may carry several attributes, and one arrow type among them is enough. The type has
    // to match a listed name exactly.
    for (const std::string& attribute : text::Split(row->sAttributes, '|')) {
        const std::string type = CDT_Goods_Goods::GetGoodData(attribute).goodType;
        if (std::ranges::find(kArrowGoods, type) != std::end(kArrowGoods)) return true;
    }
    return false;
}
