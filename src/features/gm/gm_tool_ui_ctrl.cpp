/*
 * Runs a console of text commands against the server, the current battle and the module's flags.
 * `InitRegisterGmMsg` files each command under a label and a key, and `InitMsgNameDropList` then
 * makes one row per label. A tapped row passes its label and hints to `SetMsgInfo`, which picks
 * the action; the send button splits the typed text at '|' and hands the parts to that action.
 * Searching keeps a stack of narrowing results over the same rows. A separate component measures
 * the frame rate, and one of the commands shows or hides it.
 */
#include "features/gm/gm_tool_ui_ctrl.h"

#include <fmt/format.h>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/relique_tables.h"
#include "core/env/build.h"
#include "core/util/common_function.h"
#include "core/web/log_report_mgr.h"
#include "engine/loop/time.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "features/heroes/role_module.h"
#include "features/main/limit_time_module.h"
#include "login/login_module.h"
#include "net/protocol/router/envelope.h"
#include "tools/gm_tool_proxy.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_PLAIN_CONTROL(GMTool_Control);
REGISTER_COMPONENT(GMToolUICtrl);
REGISTER_COMPONENT(GmMsgItem);
REGISTER_COMPONENT(ShowFPS);

namespace {

using Params = std::vector<std::string>;

constexpr float kNewHeroDropZ = -10;

/// The parameter as a number; nothing for another text, which ends the command.
std::optional<int> Parse(const Params& params, size_t index) {
    // A missing parameter and one that is not a number give the same empty result, so callers need
    // not check the count first.
    return index < params.size() ? parse::TryInt(params[index]) : std::nullopt;
}

/// The parameter as a number, 0 for another text.
int TryParse(const Params& params, size_t index) {
    // For commands that go ahead with 0 instead of stopping; the others use `Parse`.
    return Parse(params, index).value_or(0);
}

// Gives the module's own data by reference, so that a command's change lasts after the command
// ends.
GMToolProxy::ModuleData& Flags() {
    return GMToolProxy::GetModule().GetModuleData();
}

// May be empty, so the commands here test it before they use it.
Ref<CEntityHero> Hero() {
    return CGameBattleMgr::Instance().EntSelf();
}

void AddBuff(const Params& params) {
    const std::optional<int> buff = Parse(params, 0);
    if (!buff) return;
    // The hero stands as both of the buff's entities.
    if (const Ref<CEntityHero> hero = Hero()) CBattleGame::SendBuff(hero, hero, *buff);
}

void AddEquip(const Params& params) {
    if (params.size() < 2) return;
    const std::optional<int> id = Parse(params, 0);
    const std::optional<int> count = Parse(params, 1);
    // Both must be numbers or nothing is sent: "30101|50" asks for 50 of item 30101, while
    // "30101|x" asks for nothing. Parameters after the second are ignored.
    if (id && count) GMToolProxy::SendAddEquipReq(*id, *count);
}

void CatchSoldier(const Params& params) {
    // Checked here because `SendGMCatchSoldierReq` does not check, and would store the ids even
    // without a login.
    if (!GMToolProxy::LoginCheck()) return;
    std::vector<int> ids;
    for (size_t index = 0; index < params.size(); ++index) {
        const std::optional<int> id = Parse(params, index);
        // All or nothing: one part that is not a number drops the whole list, so "12|x" catches
        // nobody, not even 12.
        if (!id) return;
        ids.push_back(*id);
    }
    GMToolProxy::SendGMCatchSoldierReq(ids);
}

void HeroSkill(const Params& params, bool add) {
    // Exactly one skill id: "7|8" does nothing rather than taking the first.
    if (params.size() != 1) return;
    const std::optional<int> skill = Parse(params, 0);
    const Ref<CEntityHero> hero = Hero();
    if (!skill || !hero) return;
    if (add) {
        hero->AddSkill(*skill);
    } else {
        hero->SkillAgent->RemoveSkill(*skill);
    }
}

/// Each relique by its own id: its group names the suit it belongs to, which the server would
/// refuse as a relique, once for each of the suit's reliques.
void AddAllReliques(const Params& params) {
    // One level for all the reliques, 0 when the parameter is missing or not a number.
    const int level = TryParse(params, 0);
    for (const auto& row : CDTMgr::Instance().DT_Relique_Relique.GetAllItems()) {
        logging::Info("Relique {} of group {}", row->iID, row->iGroupID);
        GMToolProxy::SendAddNaturalSkillReq(row->iID, level);
    }
}

/// Logs in on a channel's account. The password stays in memory for this login only: it is
/// neither stored with the account list nor logged.
void LoginChannel(const Params& params) {
    // Exactly three parts, the first two being the credentials. As the console splits at '|', a
    // password that holds one gives four parts and ends here, before the login data is touched.
    if (params.size() != 3) return;
    Login_Module::ModuleData& login = Login_Module::GetModule().GetModuleData();
    // Set before the request, so that the login data already matches the account when the request
    // starts.
    login.SetCredentialsForOneLogin(params[0], params[1]);
    login.SetIsPhoneNumber(false);
    Login_Module::SendLoginReq(params[0], params[1], RouterClient::E_LOGIN_TYPE_USERNAME, "",
                               params[2], "");
}

void NewEntity(const Params& params) {
    // The state is tested before the map manager is reached, so outside a battle the command does
    // nothing.
    if (params.size() != 1 || CGameBattleMgr::ScenceState() != EGameSceneState::eBattle) return;
    if (const std::optional<int> id = Parse(params, 0))
        CGameBattleMgr::Instance().MapMgr().CreateHero(*id, kNewHeroDropZ);
}

/// Client side only: the current hero looks up another hero's row from now on.
void ChangeRole(const Params& params) {
    const std::optional<int> id = Parse(params, 0);
    Role_Module::Role* role = Role_Module::CurRole();
    if (!id || !role) return;
    // A hero without a row would break every window that shows it.
    if (auto row = CDTMgr::Instance().DT_Character_Char.GetItemByID(*id)) role->SetBean(row);
}

void SendLocalLogFile(const Params&) {
    const Login_Module::ModuleData& login = Login_Module::GetModule().GetModuleData();
    RoDurir::LogReportMgr::Instance().ReportLogFileToServer(
        RoDurir::Build::versionNumber(), std::to_string(login.GetUin()), login.GetOpenId());
}

}  // namespace

void GMToolUICtrl::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("input_SearchName", input_SearchName)("input_Param", input_Param);
    fields("m_MsgItem", m_MsgItem)("btn_send", btn_send)("txt_msgName", txt_msgName);
    fields("tras_sendContent", tras_sendContent)("btn_open", btn_open);
    fields("root_content", root_content);
}

void GMToolUICtrl::OnInitialize() {
    // The containers are emptied before `InitializeUI` fills them: `RegisterGmMsg` appends to
    // `_msgNamekeys`, so a second run without this would list each label twice.
    InitData();
    CPanelBase::OnInitialize();
    InitializeUI();
}

void GMToolUICtrl::InitData() {
    _gmMsgDic.clear();
    _sendMsgActionDic.clear();
    _gmMsgItemArray.clear();
    _allSearchResult.clear();
    _msgNamekeys.clear();
}

void GMToolUICtrl::InitializeUI() {
    AddListeners();
    // Must come before the list is built, which reads the labels and hints registered here.
    InitRegisterGmMsg();
    InitMsgNameDropList();
}

void GMToolUICtrl::AddListeners() {
    btn_send->onClick = {this, &GMToolUICtrl::OnClickSendMsg};
    input_SearchName->onValueChanged += {this, &GMToolUICtrl::OnValueChanged_search};
    btn_open->onClick = {this, &GMToolUICtrl::OnClickOpen};
}

void GMToolUICtrl::RegisterGmMsg(const std::string& label, MsgInfo information, SendAction action) {
    // The key is read before `information` is moved away on the next line, so these two must keep
    // their order. `at` throws for a command without a key. A repeated key replaces the earlier
    // action, and a repeated label replaces the earlier hints yet still adds a second row.
    _sendMsgActionDic[information.at(0)] = std::move(action);
    _gmMsgDic[label] = std::move(information);
    _msgNamekeys.push_back(label);
}

void GMToolUICtrl::InitRegisterGmMsg() {
    // Takes a pointer to one of the module's flags and makes an action that flips it, whatever the
    // parameters. Sending the command twice therefore restores the flag.
    const auto toggle = [this](bool GMToolProxy::ModuleData::*flag) {
        return SendAction{this, [flag](const Params&) { Flags().*flag = !(Flags().*flag); }};
    };
    // Wraps a plain function as an action owned by this panel. It takes a function pointer, so the
    // lambdas passed to it below cannot capture anything.
    const auto plain = [this](void (*action)(const Params&)) {
        return SendAction{this, [action](const Params& params) { action(params); }};
    };
    using Data = GMToolProxy::ModuleData;
    RegisterGmMsg("发送日志", {"OnSendLocalLogFile"}, plain(SendLocalLogFile));
    RegisterGmMsg("一击必杀", {"HackAttack"}, toggle(&Data::mHackAttack));
    RegisterGmMsg("英雄免伤", {"HeroDamageReduct"}, toggle(&Data::mHeroDamageReduct));
    RegisterGmMsg("怪物免伤", {"MonsterDamageReduct"}, toggle(&Data::mMonsterDamageReduct));
    RegisterGmMsg("新增buff", {"AddBuff"}, plain(AddBuff));
    RegisterGmMsg("新增装备", {"AddEquip", "equipID", "equipLevel"}, plain(AddEquip));
    RegisterGmMsg("清空背包", {"ClearBag"},
                  plain([](const Params&) { GMToolProxy::SendClearBagReq(); }));
    // Bound directly, not through `plain`, because it is a member that needs the panel's own node.
    RegisterGmMsg("隐藏/显示FPS", {"ShowFPS"}, {this, &GMToolUICtrl::GmShowFps});
    RegisterGmMsg("捕捉怪物", {"CatchSoldier", "soldierId"}, plain(CatchSoldier));
    RegisterGmMsg("通过关卡", {"MaxLevel"}, plain([](const Params& params) {
                      // Here a text that is not a number sends nothing.
                      if (const std::optional<int> stage = Parse(params, 0))
                          GMToolProxy::SendUnlockStage(*stage);
                  }));
    RegisterGmMsg("玩家不攻击", {"HeroNoAttack"}, toggle(&Data::mHeroNoAttack));
    RegisterGmMsg("屏蔽对话", {"NoDialog"}, toggle(&Data::mDiasbleDialog));
    RegisterGmMsg("增加技能", {"OnAddSkill"},
                  plain([](const Params& params) { HeroSkill(params, true); }));
    RegisterGmMsg("删除技能", {"OnRemoveSkill"},
                  plain([](const Params& params) { HeroSkill(params, false); }));
    RegisterGmMsg("增加遗物", {"OnAddNaturalSkill"}, plain([](const Params& params) {
                      // Needs two parameters, but one that is not a number counts as 0 and the
                      // request still goes out.
                      if (params.size() >= 2)
                          GMToolProxy::SendAddNaturalSkillReq(TryParse(params, 0),
                                                              TryParse(params, 1));
                  }));
    RegisterGmMsg("解锁全遗物", {"OnAddSkillAll"}, plain(AddAllReliques));
    RegisterGmMsg("修改离线收益时间", {"OnAddOfflineTime"}, plain([](const Params& params) {
                      // A text that is not a number is sent as 0.
                      if (params.size() == 1)
                          GMToolProxy::SendAddOfflineTimeReq(TryParse(params, 0));
                  }));
    RegisterGmMsg("游戏加速(倍数：5)", {"OnSpeedUp"}, plain([](const Params& params) {
                      // Stores the factor in the module's data; a text that is not a number stores
                      // 0.
                      if (params.size() == 1)
                          Flags().mSpeedUp = parse::TryFloat(params[0]).value_or(0);
                  }));
    RegisterGmMsg("一键解锁(1~6)", {"OnOneKeyUnLock"}, plain([](const Params& params) {
                      // A text that is not a number becomes 0, which `OnOneKeyUnLock` refuses as
                      // outside 1 to 6.
                      if (params.size() == 1) GMToolProxy::OnOneKeyUnLock(TryParse(params, 0));
                  }));
    RegisterGmMsg("一键熔炼装备", {"OnOneKeyMelt"},
                  plain([](const Params&) { GMToolProxy::OnOneKeyMelt(); }));
    RegisterGmMsg("一键致富", {"OnOneKey2Rich"}, plain([](const Params&) {
                      // Through the command above, so that each request checks the login:
                      // every kind of piece at each of the six qualities.
                      for (int quality = 1; quality <= 6; ++quality) {
                          // The numbers are turned into text because `AddEquip` takes parameters
                          // as they are typed; it parses them back, one piece per request.
                          for (const int kind : GMToolProxy::kEquipKinds)
                              AddEquip({std::to_string(GMToolProxy::EquipId(kind, quality)), "1"});
                      }
                      // Only the first entry spells out `std::pair`; the element type is deduced
                      // from it, so whichever entry stands first must spell it.
                      for (const auto& [item, count] : {std::pair{1, 9999999},
                                                        {2, 9999999},
                                                        {5, 888},
                                                        {30101, 90000},
                                                        {30102, 90000},
                                                        {30103, 90000},
                                                        {30104, 90000}})
                          AddEquip({std::to_string(item), std::to_string(count)});
                  }));
    RegisterGmMsg("指定渠道登录", {"OnLoginChannel"}, plain(LoginChannel));
    RegisterGmMsg("创建角色", {"OnNewEntity"}, plain(NewEntity));
    // The second entry is a sample that shows in the empty field as a hint. It is not a default:
    // what is typed goes out as text, without being parsed here.
    RegisterGmMsg(
        "修改时间", {"OnChangeTime", "2019-09-01 05:00:00"},
        plain([](const Params& params) { GMToolProxy::SendChangeTimeReq(params.at(0)); }));
    RegisterGmMsg("修改当前角色", {"ChangeRole"}, plain(ChangeRole));
    // Sent as typed, but only up to the first '|', since the console has split the text by then.
    RegisterGmMsg("GM字符串指令", {"StringGM"}, plain([](const Params& params) {
                      GMToolProxy::SendStringDefineGMReq(params.at(0));
                  }));
    RegisterGmMsg("悬赏任务数据刷新", {"OnLimitTime"}, plain([](const Params&) {
                      LimitTime_Module::GetModule().UpdateDateByDayTime();
                  }));
}

void GMToolUICtrl::InitMsgNameDropList() {
    // The rows are clones of `m_MsgItem` placed beside it. The template itself never enters
    // `_gmMsgItemArray`, so a search neither matches nor moves it.
    const Ref<SceneObject> parent = m_MsgItem->Node()->Parent();
    // Goes through the keys rather than `_gmMsgDic`, because the map is sorted by label while the
    // keys keep the order of registration.
    for (const std::string& label : _msgNamekeys) {
        const Ref<GmMsgItem> item =
            RoDurir::Utility::CommonFunction::CloneToParent<GmMsgItem>(m_MsgItem->Node(), parent);
        item->Node()->SetName(label);
        // Makes the row visible even where the template it was cloned from is hidden.
        item->Node()->SetActive(true);
        item->SetMsgInfo(this, label, _gmMsgDic.at(label));
        _gmMsgItemArray.push_back(item);
    }
}

void GMToolUICtrl::SetMsgInfo(const std::string& label, const MsgInfo& information) {
    txt_msgName->SetText(label);
    // Clears what was typed for the command before, so that it is not sent to this one and the
    // hints can show.
    input_Param->SetText("");
    if (input_Param->placeholder) {
        // The key at the front is left out and the hints are joined by the separator that
        // `OnClickSendMsg` splits at: the command `AddEquip` shows "equipID|equipLevel".
        // `information` must hold at least its key.
        input_Param->placeholder->SetText(
            text::Join(std::vector(information.begin() + 1, information.end()), "|"));
    }
    // The action is looked up by key, not by label, and `at` throws for a key that was never
    // registered. It stays chosen after a send, so the button can repeat it.
    _curSendAction = _sendMsgActionDic.at(information.at(0));
    tras_sendContent->SetActive(true);
}

void GMToolUICtrl::OnClickSendMsg() {
    // Empty until a row has been tapped.
    if (!_curSendAction) return;
    // Empty parts are kept so that later ones hold their positions: "5||7" gives three parameters
    // with the 7 still third.
    _curSendAction(text::Split(input_Param->GetText(), '|', text::Empties::Keep));
}

void GMToolUICtrl::OnClickOpen() {
    // One button both opens and closes, going by the content's current state.
    root_content->SetActive(!root_content->ActiveSelf());
}

void GMToolUICtrl::OnValueChanged_search(const std::string& text) {
    // Lengths are in characters rather than bytes, which matters for labels in Chinese: one typed
    // character must count as one step.
    const int length = text::Length(text);
    const int lastLength = text::Length(_searchName);
    // An empty field drops all the levels at once, so the next character searches the whole list
    // again.
    if (text.empty()) {
        _allSearchResult.clear();
    } else if (_searchName.empty() || length > lastLength) {
        // Only the last character is looked for, within the rows found so far. Typing "增" finds
        // four labels, and "技" after it leaves just "增加技能". Deleting "技" drops that level, so the
        // next character searches the four again; dropping a level moves no row.
        SortGmMsgItem(text::Encode(text::Decode(text).substr(length - 1)));
    } else if (length < lastLength && !_allSearchResult.empty()) {
        _allSearchResult.pop_back();
    }
    // The empty text too, so that the next first character counts as a longer text.
    _searchName = text;
}

void GMToolUICtrl::SortGmMsgItem(const std::string& character) {
    logging::Info("OnValueChanged_search---{}", character);
    // A reference into the stack, not a copy. It must not be used after the `push_back` at the
    // end, which may move the stack's storage.
    const std::vector<Ref<GmMsgItem>>& candidates =
        _allSearchResult.empty() ? _gmMsgItemArray : _allSearchResult.back();
    std::vector<Ref<GmMsgItem>> found;
    for (const Ref<GmMsgItem>& item : candidates) {
        if (item->GetMsgName().find(character) == std::string::npos) continue;
        // Each match goes above the one before, and rows that do not match stay visible below
        // them.
        item->Node()->MoveToFirst();
        found.push_back(item);
    }
    // Pushed even when nothing matched, so that each typed character has a level for a deletion to
    // take off. After an empty level, longer texts find nothing either.
    _allSearchResult.push_back(std::move(found));
}

void GMToolUICtrl::GmShowFps(const std::vector<std::string>&) {
    // The frame rate component is looked for on the panel's parent node; without a parent or the
    // component the command does nothing. Only the flag changes here, and the label follows in
    // `ShowFPS::OnFrame`.
    const Ref<SceneObject> parent = Node()->Parent();
    if (!parent) return;
    if (const Ref<ShowFPS> fps = parent->GetComponent<ShowFPS>()) fps->b_showIt = !fps->b_showIt;
}

void GmMsgItem::Describe(Fields& fields) {
    fields("txt_name", txt_name)("btn_select", btn_select);
}

void GmMsgItem::OnCreated() {
    // The handler is set before the row has been given its command, so it reads the fields when
    // tapped. Until `SetMsgInfo` supplies a panel, as with the template, a tap does nothing.
    btn_select->onClick = {this, [this] {
                               if (_gmPanel) _gmPanel->SetMsgInfo(_name, _msgInfo);
                           }};
}

void GmMsgItem::SetMsgInfo(const Ref<GMToolUICtrl>& console, const std::string& label,
                           const GMToolUICtrl::MsgInfo& information) {
    _gmPanel = console;
    // The label is both what the row shows and what the search compares against.
    _name = label;
    _msgInfo = information;
    txt_name->SetText(label);
}

void ShowFPS::Describe(Fields& fields) {
    fields("label", label)("f_UpdateInterval", f_UpdateInterval)("b_showIt", b_showIt);
}

void ShowFPS::OnStarted() {
    // The first measurement starts here; from the field's initial 0 it would spread its few frames
    // over all the time before the start.
    f_LastInterval = Time::RealNow();
    i_Frames = 0;
}

void ShowFPS::OnFrame() {
    // Counted while hidden too, so a recent rate is ready as soon as the label is shown.
    ++i_Frames;
    const float now = Time::RealNow();
    // The time must be strictly past the interval, which keeps the divisor above zero even for an
    // interval of 0. Dividing by the time that really passed allows for the overshoot: 31 frames
    // in 0.52 seconds give 59.6, where dividing by 0.5 would give 62.
    if (now > f_LastInterval + f_UpdateInterval) {
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
    // Tested after the measuring, which goes on without a label.
    if (!label) return;
    label->Node()->SetActive(b_showIt);
    if (b_showIt) label->SetText(Label());
}

std::string ShowFPS::Label() const {
    // One decimal, next to the loop's own frame rate constant. Until the first interval has passed
    // the rate reads 0.0.
    return fmt::format("FPS:{:.1f},Max:{}", f_Fps, Time::kFramesPerSecond);
}
