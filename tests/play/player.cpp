#include "play/player.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string_view>
#include <typeinfo>

#include "base/object.h"
#include "base/object_kinds.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/ui/skill/skill_select.h"
#include "battle/ui/turntable/game_turntable.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/stage_tables.h"
#include "config/facades/task_tables.h"
#include "config/schema/task.h"
#include "config/schema/tuning.h"
#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/text/text.h"
#include "features/heroes/equip/equip_melt_panel.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/role_module.h"
#include "features/main/buy_vit.h"
#include "features/main/limit_time_module.h"
#include "features/main/main_panel.h"
#include "features/main/player_module.h"
#include "net/login_identity.h"
#include "net/protocol/hero.h"
#include "net/protocol/player.h"
#include "play/bot.h"
#include "play/census.h"
#include "play/shots.h"
#include "play/veteran.h"
#include "server/call.h"
#include "server/features/chapters.h"
#include "server/features/heroes.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/game_panel_list.h"
#include "ui/widgets/button/button_qel.h"

namespace {

/// The battles that the planned mishaps take, after the tutorial.
constexpr int kMishaps = 4;

/// A player reads a window for a moment before touching it, and its pictures are taken then.
constexpr float kReadingSeconds = 0.8f;
/// For a window that closes at any touch, or one that the bot knows nothing of.
constexpr float kPatientReadingSeconds = 2;
constexpr float kRoomPictureSeconds = 2.5f;
constexpr float kEmptyRoomPictureSeconds = 6;
constexpr float kStartRoomPictureSeconds = 0.5f;
constexpr float kLateRoomPictureSeconds = 45;

/// How the bot answers a window: the first of its buttons that it can tap, or else a tap beside
/// the board for a window that closes at any touch.
struct WindowRule {
    PanelType id;
    const char* kind;  // the picture's name
    std::array<const char*, 4> buttons;
    bool tapAnywhere = false;
    // A child that shows once the window has finished its show and listens; until then the
    // window is only read.
    const char* ready = nullptr;
};

constexpr WindowRule kRules[] = {
    {WindowID_BossDialog, "dialog", {"BtnDialog"}},
    {WindowID_ChooseSkill, "skill_choice", {"Reel1/Button", "Reel0/Button", "Reel2/Button"}},
    {WindowID_EventFire, "event_angel", {"Gift1/Choose", "Gift2/Choose"}},
    {WindowID_GameTurnTable, "event_wheel", {"Wheel/Start"}, true},
    {WindowID_EventTaskFinish, "event_task_finish", {}, true},
    {WindowID_LevelUp, "level_up", {"Tap/child/Button_Close"}},
    {WindowID_GameOver,
     "settlement",
     {"Tap/child/Button_Close", "Button_Close"},
     true,
     "Text_Close"},
    {WindowID_FunctionUnLock, "function_unlock", {"btnEventClose"}},
    {WindowID_HarvestWindow, "harvest", {"btn_ok", "Button_Close"}},
    {WindowID_CheckBattleIn, "resume", {"Button_Sure"}},
    {WindowID_UnlockStage, "unlock_stage", {"Button_Close"}},
};

/// Skills that the bot passes over while another is offered: Nine Lives leaves the hero on one
/// point of health, which the bot's dodging cannot keep through twenty rooms.
constexpr int kShunnedSkills[] = {1012701};

/// Whether the reel of a skill-choice button ("Reel1/Button") offers a skill the bot shuns.
bool Shunned(std::string_view button) {
    const Ref<SceneObject> target = Bot::Find(WindowID_ChooseSkill, button);
    const Ref<SkillSelectPanel> panel =
        target ? target->GetComponentInParents<SkillSelectPanel>() : nullptr;
    if (!panel || button.size() < 5) return false;
    const int skill = panel->OfferedSkill(button[4] - '0');
    return std::ranges::find(kShunnedSkills, skill) != std::end(kShunnedSkills);
}

/// Whether the skill choice's reels have all settled on their rows.
bool ReelsAtRest() {
    const Ref<SceneObject> reel = Bot::Find(WindowID_ChooseSkill, "Reel0");
    const Ref<SkillSelectPanel> panel =
        reel ? reel->GetComponentInParents<SkillSelectPanel>() : nullptr;
    return !panel || panel->ReelsAtRest();
}

/// A player taps the wheel's start once and watches it turn.
bool WheelTurns() {
    const Ref<SceneObject> wheel = Bot::Find(WindowID_GameTurnTable, "Wheel");
    const Ref<GameAirDropCtrl> turn = wheel ? wheel->GetComponent<GameAirDropCtrl>() : nullptr;
    return turn && turn->IsStart();
}

/// Open while a battle or the lobby runs, and answered by playing on.
constexpr PanelType kBackdrops[] = {WindowID_Main,
                                    WindowID_Battle,
                                    WindowID_Mask,
                                    WindowID_Loading,
                                    WindowID_BattleLoad,
                                    WindowID_Currency,
                                    WindowID_CurrencyBattleKey,
                                    WindowID_CurrencyEquip,
                                    WindowID_BattleNumFloat,
                                    WindowID_Login};

/// The battle type of a chapter's battle.
constexpr int kChapterMode = static_cast<int>(EBattleModeType::eChapter);

/// The function lock that opens the reward dungeons.
constexpr int kDungeonsLock = 11;

/// Enough to revive a few times, which the first battles do.
constexpr uint32_t kDiamonds = 2000;
/// What the hero is given for the battles that are to win: its skins' bonus, as the server
/// stores it.
const GameClient::TProperty kStrength[] = {
    {.sPropName = "Attack", .iPropValue = 1500, .oper = GameClient::E_PROPERTIES_OPER_ADD},
    {.sPropName = "HPMax", .iPropValue = 20000, .oper = GameClient::E_PROPERTIES_OPER_ADD},
};

/// The names of the pictures of windows that have no rule.
struct WindowName {
    PanelType id;
    const char* kind;
};
constexpr WindowName kWindowNames[] = {
    {WindowID_EventNpc, "event_demon"},
    {WindowID_EventTask, "event_task"},
    {WindowID_EventBody, "event_body"},
};

/// Of a window without a rule, the buttons that a player would take first, and those last.
constexpr const char* kLikely[] = {"Sure", "Certain", "Choose", "Draw", "Start", "ok", "Btn"};
constexpr const char* kUnlikely[] = {"Close", "Refuse", "Home", "Sound", "Ad"};

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// The pieces of equipment that no hero wears.
int64_t SpareEquipment() {
    const std::vector<Ptr<Equip_Module::Equip>>& pool =
        Equip_Module::GetModule().GetModuleData().Equips;
    return std::ranges::count_if(pool, [](const Ptr<Equip_Module::Equip>& piece) {
        return piece->Data() && Role_Module::AnyWearEquip(piece->Data()->sUniqueID).empty();
    });
}

/// The bytes of the process that lie in memory, or 0 where the system does not say.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// A part of the count, or "?" where it could not be told.
std::string Told(std::optional<size_t> count) {
    return count ? std::to_string(*count) : "?";
}

}  // namespace

Player::Player(Bot& bot) : bot(bot), pilot(bot) {
    bot.describe = [this] { return pilot.Describe() + Obstacles(); };
}

std::string Player::Obstacles() const {
    std::string text;
    for (const WindowRule& rule : kRules) {
        if (!Bot::IsOpen(rule.id)) continue;
        for (const char* button : rule.buttons) {
            if (!button) continue;
            const Ref<SceneObject> target = Bot::Find(rule.id, button);
            text += fmt::format("; window {} {}: {}", +rule.id, button,
                                target ? bot.Finger().Obstacle(target) : "not there");
            if (target && bot.Finger().CanTap(target)) text += "can be tapped";
        }
    }
    return text;
}

void Player::Play() {
    if (!bot.Options().fault.empty()) return PlayFaults();
    bot.Boot();
    LogIn();
    const int total = bot.Options().battles;
    // A run of its own chapter plays each try to win, and ends with the win; a climb then goes
    // on to the next chapter, with as many tries again.
    climbed = std::max(bot.Options().chapter, 1);
    const bool chapterRun = ChapterRun();
    const bool mishaps = !chapterRun && !bot.Options().standStill && total >= kMishaps;
    int firstTry = 1;  // the battle number of the chapter's first try
    for (int number = 0;; ++number) {
        if (wonChapter && climbed < bot.Options().climb) {
            ++climbed;
            wonChapter = false;
            firstTry = number;
        }
        if (wonChapter || number - firstTry >= total) break;
        // The planned mishaps come first, in a run long enough for them and a win after.
        constexpr Plan kPlans[] = {Plan::Play, Plan::PauseAndLeave, Plan::DieAndRevive,
                                   Plan::QuitAndResume};
        const Plan plan = mishaps && number < std::ssize(kPlans) ? kPlans[number] : Plan::Play;
        if (number == 1 &&
            (bot.Options().hero != 0 || bot.Options().chapter > 1 || bot.Options().climb > 0)) {
            // The tutorial has made the account; the client hears of its new hero, of the
            // chapters won and of its strength at the next login.
            if (bot.Options().hero != 0) ChooseHero();
            bot.Restart(0, [&] {
                if (bot.Options().chapter > 1) MakeVeteran(bot.Server(), uin, Chapter());
                // A climb is a run of wins, one chapter after another in this one process with
                // no new start: the hero is given the strength for it.
                if (bot.Options().climb > 0) Strengthen();
            });
            LogIn();
        }
        if (number > 0) {
            RequireRooms(bot.Server(), uin, Chapter());
            // A win opens the next chapter, which the lobby then offers, and a login offers the
            // chapter last chosen: the run goes back to its own.
            if (run.won || Battle().BattleData().ChapterStage() != Chapter())
                ChooseChapter(Chapter());
            StartBattle(plan);
        }
        // The tutorial is played as ever: it makes the account.
        pilot.standStill = bot.Options().standStill && number > 0;
        if (!pilot.standStill) {
            PlayBattle(number, plan);
            continue;
        }
        try {
            PlayBattle(number, plan);
        } catch (const BotStuck& stuck) {
            // Monsters that keep out of the weapon's reach, and a hero that never goes after
            // them: nobody wins, which is as far as standing still gets.
            fmt::print("battle {}: a stalemate, the hero standing still: {}\n", number,
                       stuck.what());
            return;
        }
    }
    if (!bot.Options().language.empty()) GoThroughTheLobby();
    if (bot.Options().randomFrames > 0) {
        PlayAtRandom();
        return;
    }
    if (bot.Options().camp) {
        TendTheCamp();
        return;
    }
    if (bot.Options().shop) {
        ShopAndPass();
        return;
    }
    if (bot.Options().welfare) {
        WalkTheWelfare();
        return;
    }
    if (bot.Options().feats) {
        WalkTheFeats();
        return;
    }
    if (bot.Options().reliques) {
        DrawTheReliques();
        return;
    }
    if (const int type = bot.Options().dungeon; type != 0) {
        if (bot.Pictures()) bot.Pictures()->SetPrefix("dungeon_");
        EnterDungeon();
        // A dungeon of several rooms, the chief's, is left in its second as when the game is
        // killed, and gone back into at the next login.
        const bool chief = type == static_cast<int>(EBattleModeType::eReward_Chief);
        PlayBattle(total + 1, chief ? Plan::QuitAndResume : Plan::Play);
        // Chief ends with its last boss beaten; none ends with the hero fallen.
        if (!heroStanding || (chief && !won))
            throw BotFailure(fmt::format("the dungeon {} was lost", type));
        if (chief && !restarted)
            throw BotFailure(fmt::format("the dungeon {} was never left and resumed", type));
        // The mode's own end is a settlement that the server paid.
        bool settled = false;
        bot.Server().AsPlayer(uin, [&](server::Call& call) {
            const auto& run = call.State<server::TChapterRecord>().stDungeonRun;
            settled =
                run && run->bSettled &&
                CDTMgr::Instance().DT_Stage_Multi_Mode.GetBattleModeById(run->iActivityID) == type;
        });
        if (!settled) throw BotFailure(fmt::format("the dungeon {} was never settled", type));
    }
    if (bot.Options().standStill) {
        if (standingWins > 0)
            throw BotFailure(fmt::format("a hero that stood still won {} battles", standingWins));
        return;
    }
    if (chapterRun && total > 0 && !wonChapter)
        throw BotFailure(fmt::format("chapter {} was not won in {} battles", Chapter(), total));
    // A run long enough for the planned mishaps must have come through each, and won.
    if (!mishaps) return;
    std::string missing;
    if (!run.left) missing += ", a pause and leave";
    if (!run.revived) missing += ", a death with a revive";
    if (!run.resumed) missing += ", a quit with a resume";
    if (!run.won) missing += ", a win over chapter 1's last boss";
    if (!missing.empty()) throw BotFailure("the run never came through" + missing.substr(1));
}

void Player::StartBattle(Plan plan) {
    PictureTheLobby();
    bool later = false;
    bot.Await("the lobby's Play button", [&] {
        if (Bot::IsOpen(WindowID_KeyBuy)) return later = !BuyVitality();
        if (!AnswerWindows(plan) && !bot.TryTap(WindowID_Main, "Button_Start")) bot.Frame();
        return InBattle();
    });
    if (!later) return;
    // Short of vitality with nothing to buy it with: the player leaves the phone on the lobby and
    // comes back when time has filled the bar, within a day.
    constexpr double kDay = 86400;
    pilot.LetGo();
    bot.LeaveOn("the currency bar to show its vitality full", kDay, [] {
        const Ref<SceneObject> shown = Bot::Find(WindowID_Currency, "Vit/Text");
        if (!shown) return false;
        const std::vector<std::string> parts =
            text::Split(shown->GetComponent<Text>()->GetText(), '/');
        if (parts.size() != 2) return false;
        const std::optional<int> vitality = parse::TryInt(parts[0]);
        const std::optional<int> ceiling = parse::TryInt(parts[1]);
        return vitality && ceiling && *vitality >= *ceiling;
    });
    StartBattle(plan);
}

bool Player::BuyVitality() {
    pilot.LetGo();
    if (OpenFor(WindowID_KeyBuy) < kReadingSeconds) return bot.Frame(), true;
    const BuyVit_Module& shop = BuyVit_Module::GetModule();
    const Player_Module& player = Player_Module::GetModule();
    const int price = shop.CurrentPrice(std::numeric_limits<int>::max());
    if (shop.GetModuleData().leftBuyNum < 1 || player.Diamond() < static_cast<uint32_t>(price)) {
        if (!Press(WindowID_KeyBuy, "Button_Close", "stamina")) return bot.Frame(), true;
        return false;
    }
    if (!Press(WindowID_KeyBuy, "Button_Buy", "stamina")) return bot.Frame(), true;
    // The window closes at the tap; the bar fills when the shop's answer comes.
    const int vitality = player.nVit();
    bot.Await("the vitality bought", [&] {
        bot.Frame();
        return player.nVit() > vitality;
    });
    return true;
}

void Player::PictureTheLobby() {
    if (!bot.Pictures() || std::exchange(lobbyPictured, true)) return;
    bot.Await("the lobby", [&] {
        if (!AnswerWindows(Plan::Play)) bot.Frame();
        return Bot::IsOpen(WindowID_Main) && !InBattle() &&
               OpenFor(WindowID_Main) >= kPatientReadingSeconds;
    });
    bot.Pictures()->Take("lobby");
    TurnToPage("TabbarDown/ToggleEquip", MainPanel_Control::kEquip);
    bot.Pictures()->Take("equipment");
    const Ptr<MainPanel_Control> lobby = MainPanel_Control::GetControl();
    if (lobby && !lobby->IsPageLocked(MainPanel_Control::kSoldier)) {
        TurnToPage("TabbarDown/Toggle", MainPanel_Control::kSoldier);
        bot.Pictures()->Take("camp");
    }
    TurnToPage("TabbarDown/ToggleBattle", MainPanel_Control::kBattle);
}

void Player::TurnToPage(std::string_view tab, int page) {
    bot.Await(fmt::format("the lobby's page {}", page), [&] {
        const Ptr<MainPanel_Control> lobby = MainPanel_Control::GetControl();
        if (lobby && lobby->CurrentPage() == page) return true;
        if (!AnswerWindows(Plan::Play) && !bot.TryTap(WindowID_Main, tab)) bot.Frame();
        return false;
    });
    // A page slides in from the side; it is read once it stands still.
    bot.Seconds(kPatientReadingSeconds);
}

void Player::GoThroughTheLobby() {
    constexpr std::pair<const char*, int> kPages[] = {
        {"TabbarDown/ToggleBattle", MainPanel_Control::kBattle},
        {"TabbarDown/ToggleEquip", MainPanel_Control::kEquip},
        {"TabbarDown/Toggle", MainPanel_Control::kSoldier},
        {"TabbarDown/ToggleRelique", MainPanel_Control::kRelique},
        {"TabbarDown/ToggleShopping", MainPanel_Control::kShop},
    };
    // What would start a battle, spend what the account has or leave the lobby.
    constexpr const char* kLeaves[] = {"Start",  "Play",   "Fight", "Buy",     "Draw",
                                       "Open",   "Toggle", "Melt",  "Upgrade", "Wear",
                                       "Charge", "Pay",    "Logout"};
    for (const auto& [tab, page] : kPages) {
        const Ptr<MainPanel_Control> lobby = MainPanel_Control::GetControl();
        if (!lobby || lobby->IsPageLocked(page)) continue;
        TurnToPage(tab, page);
        bot.Seconds(kPatientReadingSeconds);
        std::vector<Ref<SceneObject>> buttons;
        for (std::deque<Ref<SceneObject>> level{App_Panel::ControlOf(WindowID_Main)->ViewObj()};
             !level.empty(); level.pop_front()) {
            const Ref<SceneObject>& object = level.front();
            if (!object->ActiveInHierarchy()) continue;
            const bool leaves = std::ranges::any_of(
                kLeaves, [&](const char* part) { return Contains(object->Name(), part); });
            if (leaves) continue;
            const bool taps =
                object->GetComponent<CButtonQel>() || object->GetComponent<ClickHandler>();
            if (taps && bot.Finger().CanTap(object)) buttons.push_back(object);
            level.insert(level.end(), object->Children().begin(), object->Children().end());
        }
        for (const Ref<SceneObject>& button : buttons) {
            if (!button || !button->ActiveInHierarchy() || !bot.Finger().CanTap(button)) continue;
            bot.Tap(button);
            bot.Seconds(kPatientReadingSeconds);
            if (bot.Pictures()) bot.Pictures()->Take(fmt::format("lobby_{}", button->Name()));
            CloseWindowsOverTheLobby();
            if (InBattle()) throw BotFailure("a button of the lobby started a battle");
        }
    }
    TurnToPage("TabbarDown/ToggleBattle", MainPanel_Control::kBattle);
}

void Player::CloseWindowsOverTheLobby() {
    constexpr const char* kClosers[] = {"Button_Close", "CloseBtn",      "btnClose", "Close",
                                        "close",        "Button_Shadow", "Back",     "back"};
    constexpr int kLastId = 120;
    for (int number = 1; number <= kLastId; ++number) {
        const auto id = static_cast<PanelType>(number);
        bool open = false;
        try {
            // The bars and layers that stand under every window stay, as the lobby keeps them.
            open = std::ranges::find(kBackdrops, id) == std::end(kBackdrops) && Bot::IsOpen(id);
        } catch (const std::out_of_range&) {
            continue;
        }
        if (!open) continue;
        const bool tapped = std::ranges::any_of(
            kClosers, [&](const char* closer) { return bot.TryTap(id, closer); });
        bot.Seconds(kReadingSeconds);
        // A window with no way out that a finger finds is closed as its back key would.
        if (!tapped && Bot::IsOpen(id)) App_Panel::CloseWindow(id);
        bot.Frames(2);
    }
    bot.Progress();
}

void Player::SettleInTheLobby() {
    bot.Await("the lobby after the battle", [&] {
        if (!AnswerWindows(Plan::Play)) bot.Frame();
        return Bot::IsOpen(WindowID_Main) && !InBattle() &&
               OpenFor(WindowID_Main) >= kReadingSeconds;
    });
    // Pieces may come while the lobby stands, with a late window's award.
    do {
        if (!bot.Options().keepEquipment) MeltSpareEquipment();
        StandUntilSwept();
    } while (!bot.Options().keepEquipment && SpareEquipment() > 0);
}

void Player::MeltSpareEquipment() {
    const int64_t pieces = SpareEquipment();
    if (pieces == 0) return;
    TurnToPage("TabbarDown/ToggleEquip", MainPanel_Control::kEquip);
    bot.Await("the equipment page's furnace", [&] {
        if (!AnswerWindows(Plan::Play) &&
            !Press(WindowID_Main, "Pages/1_equip/Buttons/BtnMelt", "equipment"))
            bot.Frame();
        return Bot::IsOpen(WindowID_EquipMelt);
    });
    // The quality filter's last choice, the highest, ticks every piece that no hero wears. A choice
    // stays checked from the furnace's last use, and checking it again does nothing, so then the
    // first, any quality, comes before it.
    const std::string optionsPath = "Image_Center/SelectQuality/Options";
    bot.Await("the furnace's quality filter", [&] {
        const Ref<SceneObject> options = Bot::Find(WindowID_EquipMelt, optionsPath);
        if (OpenFor(WindowID_EquipMelt) < kReadingSeconds) {
            bot.Frame();
        } else if (!options || options->Children().empty()) {
            if (!Press(WindowID_EquipMelt, "Image_Center/SelectQuality", "melt")) bot.Frame();
        } else {
            const Ref<SceneObject> highest = options->Children().back();
            const Ref<Toggle> checked = highest->GetComponent<Toggle>();
            const Ref<SceneObject> choice =
                checked && checked->IsOn() ? options->Children().front() : highest;
            if (bot.Finger().CanTap(choice)) {
                bot.Tap(choice);
                bot.Progress();
            } else {
                bot.Frame();
            }
        }
        const Ref<SceneObject> view = Bot::Find(WindowID_EquipMelt, "offset");
        const Ref<EquipMeltUICtrl> furnace = view ? view->GetComponent<EquipMeltUICtrl>() : nullptr;
        return !Bot::Find(WindowID_EquipMelt, optionsPath) && furnace &&
               std::ssize(furnace->Selected()) == SpareEquipment();
    });
    bot.Seconds(kReadingSeconds);
    bot.Await("the spare equipment melted", [&] {
        if (Bot::IsOpen(WindowID_MeltConfirm)) {
            if (OpenFor(WindowID_MeltConfirm) < kReadingSeconds ||
                !Press(WindowID_MeltConfirm, "background/BtnOK", "melt_confirm"))
                bot.Frame();
        } else if (Equip_Module::waitSaleEquipRsp ||
                   !Press(WindowID_EquipMelt, "Image_Bottom/Button_Melt", "melt_ticked")) {
            bot.Frame();
        }
        return SpareEquipment() == 0;
    });
    melted += pieces;
    // The pieces fly into the furnace, which then works for a while.
    constexpr float kFurnaceSeconds = 6;
    bot.Seconds(kFurnaceSeconds);
    bot.Await("the furnace to close", [&] {
        if (!Press(WindowID_EquipMelt, "Button_Close", "melt_done")) bot.Frame();
        return !Bot::IsOpen(WindowID_EquipMelt);
    });
    TurnToPage("TabbarDown/ToggleBattle", MainPanel_Control::kBattle);
}

void Player::StandUntilSwept() {
    // The game's sweep takes one closed window's view a tick, once its last opening lies the
    // idle time back; the reading is of the lobby with none left.
    const auto closedViews = [] {
        return std::ranges::count_if(CControlBase::CachedViews(), [](const auto& entry) {
            return entry.second.obj && !CUIFrame::GetControl(entry.first);
        });
    };
    const float most = App_Panel::kViewIdleSeconds + 2 * App_Panel::kSweepInterval;
    bot.WaitFor("the sweep of the closed windows' views");
    auto left = closedViews();
    float since = bot.Now();
    while (left > 0) {
        if (!AnswerWindows(Plan::Play)) bot.Frame();
        if (const auto now = closedViews(); now != left) {
            left = now;
            since = bot.Now();
        }
        if (bot.Now() - since > most)
            throw BotStuck(
                fmt::format("the sweep left {} closed windows' views for {:.0f} s", left, most));
        bot.Progress();
    }
    // What the last sweep let go is freed between frames.
    bot.Frames(2);
}

void Player::PlayAtRandom() {
    const int total = bot.Options().randomFrames;
    // A battle left before it earned anything has an empty settlement, which the game notes.
    bot.Tolerate("【战场结算】无战场结算数据");
    // The settings' Producer button opens the one window whose control the game leaves without
    // a class: it opens nothing, and the window manager logs the missing class by its name. Any
    // other missing control fails the run.
    bot.Tolerate(
        fmt::format("找不到指定Control脚本：{}", GamePanelList::Row(WindowID_Producer).ClassName));
    bot.Await("the lobby after the tutorial", [&] {
        if (!AnswerWindows(Plan::Play)) bot.Frame();
        return Bot::IsOpen(WindowID_Main) && !InBattle();
    });
    TapAtRandom(total / 2);
    // Wherever the taps led, a new start brings back the login and the lobby.
    pilot.LetGo();
    bot.Restart();
    LogIn();
    StartBattle(Plan::Play);
    TapAtRandom(total - total / 2);
}

void Player::TapAtRandom(int frames) {
    std::mt19937_64 random(bot.Options().seed);
    const auto chance = [&](double probability) {
        return std::bernoulli_distribution(probability)(random);
    };
    const auto frameCount = [&](int least, int most) {
        return std::uniform_int_distribution(least, most)(random);
    };
    const auto point = [&] {
        return Vec2{std::uniform_real_distribution(0.f, Screen::Width() - 1.f)(random),
                    std::uniform_real_distribution(0.f, Screen::Height() - 1.f)(random)};
    };
    PointerDriver& finger = bot.Finger();
    bot.WaitFor("random taps");
    for (const int64_t end = bot.FrameCount() + frames; bot.FrameCount() < end; bot.Progress()) {
        if (chance(0.5)) {
            finger.TapAt(point());
        } else if (chance(0.6)) {
            // A drag, often held still at its end as the stick is.
            finger.PressAt(point());
            finger.MoveTo(point(), frameCount(1, 30));
            if (chance(0.5)) bot.Frames(frameCount(1, 120));
            finger.Release();
        } else {
            bot.Frames(frameCount(1, 60));
        }
    }
}

void Player::LogIn() {
    bot.Await("the login window", [] { return Bot::IsOpen(WindowID_Login); });
    bot.Await("the device login button", [&] {
        if (OpenFor(WindowID_Login) < kReadingSeconds ||
            !bot.Find(WindowID_Login, "btn_oneKeyRegInMain")) {
            bot.Frame();
            return false;
        }
        return Press(WindowID_Login, "btn_oneKeyRegInMain", "login");
    });
    if (uin != 0) return;
    bot.Await("the new account", [&] {
        uin = LoginIdentity::Instance().GetUin();
        if (uin == 0) bot.Frame();
        return uin != 0;
    });
    bot.Server().AsPlayer(
        uin, [](server::Call& call) { call.State<GameClient::TBasic>().nDiamonds = kDiamonds; });
}

void Player::ChooseHero() {
    const int chosen = bot.Options().hero;
    bot.Server().AsPlayer(uin, [chosen](server::Call& call) {
        server::THeroRecords& records = call.State<server::THeroRecords>();
        if (std::ranges::find(records.reptHero, chosen, &GameClient::THeroInfo::iRoleID) ==
            records.reptHero.end())
            records.reptHero.push_back({.iRoleID = chosen, .bLock = true});
        records.iCurHeroID = chosen;
    });
}

void Player::Strengthen() {
    bot.Server().AsPlayer(uin, [](server::Call& call) {
        // A hero's worn properties are what its worn skin gives, so the strength goes on that skin,
        // where the server keeps it; a hero that wears none yet takes it on its own record.
        server::THeroRecords& records = call.State<server::THeroRecords>();
        for (GameClient::THeroInfo& hero : records.reptHero) {
            const auto skin =
                std::ranges::find(records.reptSkin, hero.iSkinId, &GameClient::TSkinInfo::iSkinID);
            auto& properties = hero.iSkinId != 0 && skin != records.reptSkin.end()
                                   ? skin->reptWearProperties
                                   : hero.reptWearProperties;
            properties.insert(properties.end(), std::begin(kStrength), std::end(kStrength));
        }
    });
}

bool Player::InBattle() const {
    return App_Panel::SceneState() == EGameSceneState::eBattle && Bot::IsOpen(WindowID_Battle);
}

float Player::OpenFor(PanelType id) {
    if (!Bot::IsOpen(id)) {
        openedAt.erase(id);
        return 0;
    }
    return bot.Now() - openedAt.try_emplace(id, bot.Now()).first->second;
}

void Player::PlayBattle(int number, Plan plan) {
    bot.Await(fmt::format("battle {} to begin", number), [&] {
        if (!AnswerWindows(plan)) bot.Frame();
        return InBattle();
    });
    battleStart = bot.Now();
    // Read as it begins: a win's settlement moves the choice on to the chapter that it opens.
    chapter = Battle().BattleData().ChapterStage();
    deaths = revives = skills = events = maxRoom = 0;
    melted = 0;
    heroDead = reviving = paused = restarted = won = false;
    lastFall.clear();
    std::string outcome = "settled";
    bot.WaitFor(fmt::format("battle {} to end", number));
    while (InBattle() || !Bot::IsOpen(WindowID_Main)) {
        if (InBattle()) {
            harm.Watch();
            const Ref<CEntityHero> hero = Battle().EntSelf();
            if (hero) heroId = hero->IDEntity;
            const bool dead = hero && hero->GetIsDead();
            heroStanding = hero && !dead;
            if (dead && !heroDead) {
                ++deaths;
                lastFall = harm.LastHarm();
                fmt::print("battle {}: the hero fell in {}\n", number, lastFall);
            }
            if (!dead && heroDead && reviving) ++revives, reviving = false;
            heroDead = dead;
            won = won || Battle().BattleData().IsWinTheGame;
            mode = static_cast<int>(Battle().BattleData().GetMode());
        }
        if (AnswerWindows(plan)) continue;
        if (!InBattle()) {
            bot.Frame();
            continue;
        }
        const int room = Battle().GetCurrentRoomID();
        if (room > maxRoom) {
            maxRoom = room;
            bot.WaitFor(fmt::format("room {} of battle {} to be cleared", room, number));
        }
        // The clock of a room stands still through a boss's lines and the fight's title, and the
        // boss bar rises as they close: a picture is taken that long into the fight itself.
        if (!Battle().IsRunning() || CGameMgr::Paused()) runningSince = bot.Now();
        // Once the camera has followed the hero in and the monsters have come.
        const float running = bot.Now() - runningSince;
        // Not while the curtain of a scene change covers the room. A dungeon's start room is
        // taken before the hero leaves it, for the board of the dungeon's rules.
        const bool dungeonStart = Battle().BattleData().IsRewardMode() && room == 0;
        if (bot.Pictures() && Battle().CreateRoomInst() && !Bot::IsOpen(WindowID_BattleLoad) &&
            (dungeonStart ? running > kStartRoomPictureSeconds
                          : running > kRoomPictureSeconds &&
                                (Pilot::MonsterCount() > 0 || running > kEmptyRoomPictureSeconds)))
            bot.Pictures()->Take("room_" + Battle().CreateRoomInst()->GetCurrentRoomMapID());
        // A dungeon's room again late in its clock, for what the clock and the counters show.
        if (bot.Pictures() && Battle().BattleData().IsRewardMode() && room > 0 &&
            running > kLateRoomPictureSeconds && !Bot::IsOpen(WindowID_BattleLoad))
            bot.Pictures()->Take("room_" + Battle().CreateRoomInst()->GetCurrentRoomMapID() +
                                 "_late");
        Mischief(plan);
        pilot.reckless = plan == Plan::DieAndRevive && deaths == 0;
        pilot.Step();
    }
    pilot.LetGo();
    run.left = run.left || paused;
    run.revived = run.revived || revives > 0;
    run.resumed = run.resumed || restarted;
    run.won = run.won || won;
    if (ChapterRun() && won && number > 0 && chapter == Chapter() && mode == kChapterMode)
        wonChapter = true;
    if (paused) outcome = "left";
    if (won) outcome = "won";
    if (won && number > 0 && bot.Options().standStill) ++standingWins;
    if (!lastFall.empty()) outcome += ", fell in " + lastFall;
    if (mode >= static_cast<int>(EBattleModeType::eReward_Gold))
        outcome = fmt::format("dungeon {} {}", mode, outcome);
    if (restarted) outcome += fmt::format(" after resuming in room {}", resumedIn);
    const float seconds = bot.Now() - battleStart;
    if (bot.Options().fault.empty()) SettleInTheLobby();
    // The lobby that a chapter's win leads to, which offers the next chapter or says that the
    // list is at its end.
    if (bot.Pictures() && wonChapter && number > 0)
        bot.Pictures()->Take(fmt::format("lobby_after_chapter_{}", chapter));
    Report(number, outcome, seconds);
}

int Player::Chapter() const {
    return std::max(climbed, 1);
}

bool Player::ChapterRun() const {
    return bot.Options().chapter > 0 || bot.Options().climb > 0;
}

void Player::ChooseChapter(int chapter) {
    bot.Await("the lobby's chapter button", [&] {
        if (!AnswerWindows(Plan::Play) && !bot.TryTap(WindowID_Main, "mStageItem")) bot.Frame();
        return Bot::IsOpen(WindowID_StageList);
    });
    // The strip starts on the chapter last played: it is swiped towards the one wanted, whose
    // card is told by its title.
    const auto& chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter;
    const std::string wanted = chapters.GetChapterFullName(chapter);
    const auto shown = [&](const std::string& title) {
        for (int number = 1; number <= chapters.GetMaxChapter(); ++number)
            if (chapters.GetChapterFullName(number) == title) return number;
        return 0;
    };
    // A drag of this length, let go at rest, moves the strip by one card.
    constexpr float kCardDrag = 290;
    constexpr int kMostDrags = 20;
    int drags = 0;
    bot.Await(fmt::format("chapter {} in the chapter list", chapter), [&] {
        const Ref<SceneObject> title = Bot::Find(WindowID_StageList, "Text_Title");
        if (OpenFor(WindowID_StageList) < kReadingSeconds || !title) {
            bot.Frame();
        } else if (const std::string text = title->GetComponent<Text>()->GetText();
                   text != wanted) {
            if (++drags > kMostDrags)
                throw BotFailure(
                    fmt::format("the chapter list never came to chapter {}: it "
                                "shows \"{}\"",
                                chapter, text));
            const float towards = shown(text) > chapter ? kCardDrag : -kCardDrag;
            bot.Finger().Drag(Bot::Find(WindowID_StageList, "mScrollInt"), {towards, 0});
            bot.Progress();
            for (int frame = 0; frame < 45; ++frame) bot.Frame();
        } else if (!Press(WindowID_StageList, "Button_Change", "chapters")) {
            bot.Frame();
        }
        return !Bot::IsOpen(WindowID_StageList);
    });
}

void Player::ComeBack(double awaySeconds) {
    bot.Restart(awaySeconds);
    LogIn();
    bot.Await(fmt::format("the dungeon {} in the lobby", bot.Options().dungeon), [&] {
        if (!AnswerWindows(Plan::Play)) bot.Frame();
        return Bot::IsOpen(WindowID_Main) &&
               LimitTime_Module::GetModule().GetLimitTimeVoSingle(bot.Options().dungeon);
    });
}

void Player::EnterDungeon() {
    const int type = bot.Options().dungeon;
    // The player reaches the level that opens the dungeons and this one, with a hero strong
    // enough for it; the client hears of both at the next login.
    const auto global = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, type);
    const auto lock = CDTMgr::Instance().DT_SystemLock.GetItemByID(kDungeonsLock);
    if (!global || !lock) throw BotFailure(fmt::format("the tables have no dungeon {}", type));
    const int level = std::max(parse::TryInt(global->sParam3).value_or(0), lock->iLvl);
    bot.Server().AsPlayer(uin, [level](server::Call& call) {
        auto& basic = call.State<GameClient::TBasic>();
        basic.nLevel = std::max<int>(basic.nLevel, level);
    });
    // The hero first, and a login that gives it its skin, so that it is made strong too.
    if (bot.Options().hero != 0) {
        ChooseHero();
        ComeBack(0);
    }
    Strengthen();
    ComeBack(0);
    // Each dungeon opens on some weekdays only: the player comes back a day later until it is.
    constexpr double kDay = 86400;
    for (int day = 0; LimitTime_Module::GetModule().GetLimitTimeVoSingle(type)->state ==
                      LimitTimeState::TimeNoOpen;
         ++day) {
        if (day == 7) throw BotFailure(fmt::format("the dungeon {} opens on no weekday", type));
        ComeBack(kDay);
    }
    if (const LimitTimeState state =
            LimitTime_Module::GetModule().GetLimitTimeVoSingle(type)->state;
        state != LimitTimeState::OpenState)
        throw BotFailure(fmt::format("the dungeon {} cannot be entered: state {}", type,
                                     static_cast<int>(state)));

    bot.Await("the lobby's dungeon button", [&] {
        if (!AnswerWindows(Plan::Play) && !bot.TryTap(WindowID_Main, "btnLimitTime")) bot.Frame();
        return static_cast<bool>(Bot::Find(WindowID_Main, "_suitItemsParent"));
    });
    // The dungeons slide in.
    bot.Seconds(kReadingSeconds);
    // The list is in the order of the battle types.
    const std::vector<LimitTimeVo> list = LimitTime_Module::GetModule().GetLimitTimeVoList();
    const auto index = std::ranges::find(list, type, &LimitTimeVo::id) - list.begin();
    bot.Await(fmt::format("the dungeon {} in the list", type), [&] {
        const Ref<SceneObject> items = Bot::Find(WindowID_Main, "_suitItemsParent");
        const Ref<SceneObject> item =
            items && std::ssize(items->Children()) > index ? items->Children()[index] : nullptr;
        const Ref<SceneObject> button = item ? item->Find("btnBg") : nullptr;
        if (AnswerWindows(Plan::Play)) return false;
        if (OpenFor(WindowID_Main) < kReadingSeconds || !button || !bot.Finger().CanTap(button)) {
            bot.Frame();
        } else if (LimitTime_Module::GetModule().GetCurrentBattleType() != type) {
            bot.Tap(button);
            bot.Progress();
        }
        return LimitTime_Module::GetModule().GetCurrentBattleType() == type;
    });
    bot.Await("the dungeon's start button", [&] {
        if (!AnswerWindows(Plan::Play) && !Press(WindowID_Main, "btnStart", "dungeons"))
            bot.Frame();
        return InBattle();
    });
}

void Player::Mischief(Plan plan) {
    if (maxRoom < 2 || !Battle().IsRunning()) return;
    if (roomMischief) std::exchange(roomMischief, nullptr)();
    if ((plan == Plan::PauseAndLeave || (plan == Plan::CatchAndLeave && CaughtAndOut())) &&
        !paused) {
        pilot.LetGo();
        if (bot.TryTap(WindowID_Battle, "Button_Pause")) paused = true;
    }
    if (plan == Plan::QuitAndResume && !restarted) {
        pilot.LetGo();
        restarted = true;
        // The hero grows strong while the client is away, and learns of it at the next login.
        Strengthen();
        const int left = Battle().GetCurrentRoomID();
        bot.Restart();
        LogIn();
        bot.Await("the battle to resume", [&] {
            if (!AnswerWindows(plan)) bot.Frame();
            return InBattle() && Battle().IsRunning();
        });
        // It resumes in the last room cleared, whose door stands open.
        if (Battle().GetCurrentRoomID() < left - 1)
            throw BotFailure(fmt::format("the battle left in room {} resumed in room {}", left,
                                         Battle().GetCurrentRoomID()));
        resumedIn = Battle().GetCurrentRoomID();
    }
}

bool Player::Press(PanelType id, std::string_view button, const std::string& kind) {
    const Ref<SceneObject> target = Bot::Find(id, button);
    if (!target) return false;
    if (!bot.Finger().CanTap(target)) {
        // Something still covers the button, such as the skill reels' blocker while they spin.
        if (bot.Pictures()) bot.Pictures()->Take(kind + "_waiting");
        return false;
    }
    // The picture shows the window as the player sees it when it acts, its animations over.
    if (bot.Pictures()) bot.Pictures()->Take(kind);
    bot.Tap(target);
    bot.Progress();
    return true;
}

bool Player::AnswerWindows(Plan plan) {
    for (const PanelType dialog : {WindowID_PopWindow, WindowID_PopWindowOne}) {
        if (!Bot::IsOpen(dialog)) continue;
        pilot.LetGo();
        const std::string kind = dialog == WindowID_PopWindow ? "confirm" : "notice";
        if (OpenFor(dialog) < kReadingSeconds ||
            (!Press(dialog, "Button_Sure", kind) && !Press(dialog, "Button_Close", kind)))
            bot.Frame();
        return true;
    }
    if (Bot::IsOpen(WindowID_Pause)) {
        pilot.LetGo();
        if (OpenFor(WindowID_Pause) < kReadingSeconds ||
            !Press(WindowID_Pause, paused ? "Buttons/Home" : "Buttons/Continue", "pause"))
            bot.Frame();
        return true;
    }
    if (Bot::IsOpen(WindowID_BattleReborn)) {
        pilot.LetGo();
        const bool revive = plan == Plan::DieAndRevive && revives == 0;
        if (OpenFor(WindowID_BattleReborn) >= kReadingSeconds &&
            Press(WindowID_BattleReborn, revive ? "Button_Buy" : "Button_Close", "revive")) {
            reviving = revive;
        } else {
            bot.Frame();
        }
        return true;
    }
    // A window in front may hide the buttons of another: the first that can be answered is.
    bool waiting = false;
    for (const WindowRule& rule : kRules) {
        if (!Bot::IsOpen(rule.id)) continue;
        pilot.LetGo();
        waiting = true;
        if (OpenFor(rule.id) < kReadingSeconds) continue;
        // Nothing can be read under the curtain of a scene change.
        if (Bot::IsOpen(WindowID_BattleLoad)) continue;
        if (rule.ready) {
            // Read once it has shown for as long as any window is read.
            if (!Bot::Find(rule.id, rule.ready)) {
                readyAt.erase(rule.id);
                continue;
            }
            if (bot.Now() - readyAt.try_emplace(rule.id, bot.Now()).first->second < kReadingSeconds)
                continue;
        }
        if (rule.id == WindowID_GameTurnTable && WheelTurns()) continue;
        // Its buttons listen while the last reel still settles; a picture waits for the reels.
        if (rule.id == WindowID_ChooseSkill && bot.Pictures() && !ReelsAtRest()) continue;
        // A shunned skill is taken only when no other can be.
        const bool choosing = rule.id == WindowID_ChooseSkill;
        const bool another = choosing && std::ranges::any_of(rule.buttons, [&](const char* b) {
                                 return b && Bot::Find(rule.id, b) && !Shunned(b);
                             });
        for (const char* button : rule.buttons) {
            if (!button || (another && Shunned(button))) continue;
            if (!Press(rule.id, button, rule.kind)) continue;
            if (choosing) ++skills;
            if (rule.id == WindowID_EventFire || rule.id == WindowID_GameTurnTable) ++events;
            return true;
        }
        if (rule.tapAnywhere && OpenFor(rule.id) > kPatientReadingSeconds) {
            if (bot.Pictures()) bot.Pictures()->Take(rule.kind);
            bot.Finger().TapAt({Screen::Width() / 2.f, 20});
            return true;
        }
    }
    if (waiting) return bot.Frame(), true;
    constexpr int kLastId = 120;
    for (int number = 1; number <= kLastId; ++number) {
        const auto id = static_cast<PanelType>(number);
        bool open = false;
        try {
            open = Bot::IsOpen(id);
        } catch (const std::out_of_range&) {
            continue;
        }
        if (!open || std::ranges::find(kBackdrops, id) != std::end(kBackdrops)) continue;
        pilot.LetGo();
        if (OpenFor(id) < kPatientReadingSeconds || !TapSomeButton(id)) return bot.Frame(), true;
        if (id == WindowID_EventNpc || id == WindowID_EventTask || id == WindowID_EventBody)
            ++events;
        return true;
    }
    return false;
}

bool Player::TapSomeButton(PanelType id) {
    const Ptr<CControlBase> control = App_Panel::ControlOf(id);
    if (!control || !control->ViewObj()) return false;
    std::vector<Ref<SceneObject>> buttons;
    for (std::deque<Ref<SceneObject>> level{control->ViewObj()}; !level.empty();
         level.pop_front()) {
        const Ref<SceneObject>& object = level.front();
        if (!object->ActiveInHierarchy()) continue;
        const bool pressable =
            object->GetComponent<ClickHandler>() || object->GetComponent<PressHandler>();
        if (pressable && bot.Finger().CanTap(object)) buttons.push_back(object);
        level.insert(level.end(), object->Children().begin(), object->Children().end());
    }
    const auto rank = [](const Ref<SceneObject>& button) {
        const std::string& name = button->Name();
        for (const char* part : kUnlikely) {
            if (Contains(name, part)) return 2;
        }
        for (const char* part : kLikely) {
            if (Contains(name, part)) return 0;
        }
        return 1;
    };
    std::ranges::stable_sort(buttons, {}, rank);
    if (buttons.empty()) return false;
    const auto named = std::ranges::find(kWindowNames, id, &WindowName::id);
    if (bot.Pictures())
        bot.Pictures()->Take(named != std::end(kWindowNames) ? named->kind
                                                             : fmt::format("window_{}", +id));
    bot.Tap(buttons.front());
    bot.Progress();
    return true;
}

void Player::Report(int number, const std::string& outcome, float seconds) {
    // The live objects and the memory held show a leak: in a long run they stay level. The parts
    // tell what of the count stays for the run, what follows the pools' most and what is left.
    const Census census = TakeCensus();
    fmt::print(
        "battle {}: {}, chapter {}, hero {}, reached room {}, {} skills, {} events, {} deaths, {} "
        "revives, "
        "{:.0f} s, {} objects, {:.1f} MB, {} pieces melted; objects: {} content, {} pooled, {} "
        "rest\n",
        number, outcome, chapter, heroId, maxRoom, skills, events, deaths, revives, seconds,
        census.total, static_cast<double>(ResidentBytes()) / (1 << 20), melted, census.content,
        Told(census.pooled), Told(census.Rest()));
    std::fflush(stdout);
    if (bot.Options().kindsFile.empty()) return;
    std::ofstream kinds(bot.Options().kindsFile, std::ios::app);
    for (const auto& [kind, count] : CountLiveObjectsByKind())
        kinds << number << '\t' << count << '\t' << kind << '\n';
    for (const auto& [kind, count] : CountLiveObjectsByKind(Origin::Content))
        kinds << number << '\t' << count << '\t' << "content:" << kind << '\n';
    for (const auto& [kind, count] : census.pooledKinds)
        kinds << number << '\t' << count << '\t' << "pooled:" << kind << '\n';
    // Scene objects by the first names of their path, to tell where they hang.
    std::map<std::string, size_t> places;
    for (const Object* object : TrackedLiveObjects()) {
        if (const auto* component = dynamic_cast<const Component*>(object);
            component && (!component->Node() || component->Node()->IsDestroyed()))
            ++places[fmt::format("~{} [no node]", typeid(*component).name())];
        const auto* node = dynamic_cast<const SceneObject*>(object);
        if (!node) continue;
        std::vector<std::string> names;
        for (Ref<SceneObject> at = node->Parent(); at; at = at->Parent())
            names.push_back(at->Name());
        std::string place = names.empty() ? "(root)" : "";
        for (size_t k = names.size(); k-- > 0 && names.size() - k <= 12;) place += "/" + names[k];
        ++places[place + (node->IsDestroyed() ? " [destroyed]" : "")];
    }
    for (const auto& [place, count] : places)
        kinds << number << '\t' << count << '\t' << "@" << place << '\n';
}
