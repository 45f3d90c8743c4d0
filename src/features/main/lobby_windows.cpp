#include "features/main/lobby_windows.h"

#include "base/format.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/reward_tables.h"
#include "config/facades/stage_tables.h"
#include "config/schema/item.h"
#include "config/schema/stage.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/log/diagnostic.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/main/chapter_progress.h"
#include "features/main/player_module.h"
#include "features/main/wallet_eff.h"
#include "features/main/wallet_guide.h"
#include "login/login_module.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/fixed_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

// The three bars share one view: the lobby's, the equipment page's and the battle's energy bar.
#define WALLET_NOTIFICATIONS                                                                     \
    "Mode_Player_UpdateData", "Mode_Player_ChangeData", "PUB_UI_UPDATE_CURRENCY", "UseCurrency", \
        "GetCurrency", "CurrencyUI_StartAddGold", "CurrencyUI_EndAddGold"
REGISTER_PLAIN_CONTROL(Wallet_Control, WALLET_NOTIFICATIONS);
REGISTER_PLAIN_CONTROL(WalletEquip_Control, WALLET_NOTIFICATIONS);
REGISTER_PLAIN_CONTROL(WalletVit_Control, WALLET_NOTIFICATIONS);
#undef WALLET_NOTIFICATIONS
REGISTER_PLAIN_CONTROL(ChapterAward_Control, "BATTLE_UI_UPDATE_AWARD", "Chapter_Reward_UpdateData");
REGISTER_PLAIN_CONTROL(GameStage_Control, "MainUI_LayerUpdate");
REGISTER_COMPONENT(Wallet_Panel);
REGISTER_COMPONENT(ChapterAward_Panel);

namespace {

constexpr int kChapterRowBase = 100;
constexpr int kBoxKeyBase = 100000;
constexpr int kClaimed = 2;
constexpr int kRewardCells = 4;      // of a chest's row
constexpr int kEquipmentReward = 3;  // the reward type of a piece of equipment
constexpr int kFirstEquipmentId = 100000;
constexpr int kReceivedText = 400024;
constexpr float kAnnounceSeconds = 0.5f;  // before each item's note
constexpr int kChestsTitle = 1600011;
constexpr int kRoomText = 1300001;  // {0} the chapter, {1} the room
constexpr int kClaimText = 1800001;
constexpr int kClaimedText = 1800002;

GameBattleData& Battle() {
    return CGameBattleMgr::Instance().BattleData();
}

void SetText(const Ref<SceneObject>& root, std::string_view path, const std::string& value) {
    root->Require<Text>(path)->SetText(value);
}

}  // namespace

void Wallet_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("txtVit", txtVit)("txtGold", txtGold)("txtDiamond", txtDiamond);
    fields("btnVit", btnVit)("btnGold", btnGold)("btnDiamond", btnDiamond);
}

void Wallet_Panel::OnInitialize() {
    btnVit->onClick = {this, [] { App_Panel::ShowWindow(WindowID_KeyBuy); }};
    btnGold->onClick = {
        this, [] { WalletGuide_Control::OpenGuide("Mode_CurrencyGuide_Open_Gold_Guide"); }};
    btnDiamond->onClick = {
        this, [] { WalletGuide_Control::OpenGuide("Mode_CurrencyGuide_Open_Diamond_Guide"); }};
    Player_Module::GetModule().keyChangeCallback = [panel = Ref<Wallet_Panel>(this)] {
        if (panel) panel->Refresh();
    };
}

void Wallet_Panel::Refresh() {
    const Player_Module& player = Player_Module::GetModule();
    txtVit->SetText(Format("{0}/{1}", player.nVit(), player.nUpVit()));
    if (!isPlayingAddGoldAnimation) txtGold->SetText(std::to_string(player.Gold()));
    txtDiamond->SetText(std::to_string(player.Diamond()));
}

void Wallet_Panel::OnClose() {
    if (mFlyCtrl) mFlyCtrl->Dispose();
}

Wallet_Panel::~Wallet_Panel() = default;

Ref<SceneObject> Wallet_Panel::SlotIcon(WalletEnum type) const {
    const Ref<Text> amount = type == WalletEnum::Gold      ? txtGold
                             : type == WalletEnum::Diamond ? txtDiamond
                             : type == WalletEnum::Key     ? txtVit
                                                           : Ref<Text>();
    const Ref<SceneObject> icon = amount ? amount->Node()->Parent()->Find("Icon") : nullptr;
    if (!icon) {
        Diagnostic::Error("currencyui dont have CurrencyType.{0} in CurrencyUICtrl",
                          static_cast<int>(type));
    }
    return icon;
}

void Wallet_Panel::PlayCurrency(WalletEnum type, int64_t count, std::optional<Vec3> start,
                                std::optional<Vec3> end, const Delegate<>& callback) {
    static const std::map<WalletEnum, const char*> mCurrencyPathList{
        {WalletEnum::Gold, "AwardType_Gold"},
        {WalletEnum::Diamond, "AwardType_Diamond"},
        {WalletEnum::Key, "AwardType_Key"},
    };
    const Ref<SceneObject> slot = SlotIcon(type);
    if (!slot) return;
    if (!mFlyCtrl) mFlyCtrl = std::make_unique<WalletEff_Panel>();
    mFlyCtrl->UseAction(mCurrencyPathList.at(type), Node(), start.value_or(slot->Position()),
                        end.value_or(slot->Position()), count, callback);
}

void Wallet_Panel::OnControlNotify(const Notification& notification) {
    if (const auto* use = notification.Body.If<WalletEff_Panel::CurrencyUseStruct>();
        use && notification.Name == "UseCurrency") {
        PlayCurrency(use->type, use->count, std::nullopt, use->endpos, use->callback);
        return;
    }
    if (const auto* get = notification.Body.If<WalletEff_Panel::CurrencyGetStruct>();
        get && notification.Name == "GetCurrency") {
        PlayCurrency(get->type, get->count, get->startpos, std::nullopt, {});
        return;
    }
    if (notification.Name == "CurrencyUI_StartAddGold") {
        isPlayingAddGoldAnimation = true;
        if (const auto* before = notification.Body.If<std::string>()) txtGold->SetText(*before);
        return;
    }
    if (notification.Name == "CurrencyUI_EndAddGold") isPlayingAddGoldAnimation = false;
    Refresh();
}

AnyValue Wallet_Panel::OnGetEvent(std::string_view eventName) {
    const auto iconOf = [&](WalletEnum type) -> AnyValue {
        const Ref<SceneObject> icon = SlotIcon(type);
        return icon ? AnyValue(icon->Position()) : AnyValue();
    };
    if (eventName == "GetEvent_GetGoldPosition") return iconOf(WalletEnum::Gold);
    if (eventName == "GetEvent_GetDiamondPosition") return iconOf(WalletEnum::Diamond);
    if (eventName == "GetEvent_GetKeyPosition") return iconOf(WalletEnum::Key);
    return {};
}

void LobbyListPanel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("txtTitle", txtTitle)("btnClose", btnClose)("content", content)("copyItem", copyItem);
}

void LobbyListPanel::OnInitialize() {
    btnClose->onClick = {this, [this] { App_Panel::CloseWindow(window); }};
}

void LobbyListPanel::SwitchLanguage() {
    txtTitle->SetText(CommonText(titleText));
}

ChapterAward_Panel::ChapterAward_Panel() : LobbyListPanel(WindowID_LayerBox, kChestsTitle) {}

namespace {

/// A piece of equipment shows its own icon on the plate of its quality, an item its icon.
void ShowReward(const Ref<SceneObject>& cell, const CDT_Box_ChapterBox::ChapterReward& reward) {
    const Ref<Image> icon = cell->Require<Image>("Icon");
    std::string name;
    if (reward.type == kEquipmentReward) {
        if (const auto piece = CDTMgr::Instance().DT_Equip.GetItemByID(reward.itemID)) {
            icon->SetSprite(CGameSpriteMgr::GetEquip(piece->iEquipIcon));
            cell->GetComponent<Image>()->SetSprite(CGameSpriteMgr::GetSprite(
                ItemAtlasType::Equip, "BG00" + std::to_string(piece->iQuality)));
            name = piece->sName;
        }
    } else if (const auto item = CDTMgr::Instance().DT_Item.GetItemByID(reward.itemID)) {
        icon->SetSprite(CGameSpriteMgr::GetItemUI(item->sIcon));
        name = item->sName;
    }
    SetText(cell, "Count", std::to_string(reward.count));
    SetText(cell, "Name", name);
}

}  // namespace

void ChapterAward_Panel::Refresh() {
    GameCommonFuns::DestroyChildren(content);
    const int stage = Battle().ChapterStage();
    const int row = kChapterRowBase + stage;
    const auto& awards = GameBattle_Module::GetModule().GetModuleData().awardsState;
    const auto& boxes = CDTMgr::Instance().DT_Box_ChapterBox;
    for (const auto& box : boxes.GetAllItems()) {
        if (box->iChapter != row) continue;
        const int key = kBoxKeyBase + stage * 1000 + box->iLayer;
        const bool reached = row < FurthestChapterRow() ||
                             (row == FurthestChapterRow() && FurthestLayer() >= box->iLayer);
        // The entry lists every reached chest not yet claimed, so a reached chest without a
        // state was claimed before it.
        const auto state = awards.find(key);
        const bool claimed = state == awards.end() ? reached : state->second == kClaimed;

        const Ref<SceneObject> entry = copyItem->Instantiate(content);
        entry->SetActive(true);
        SetText(entry, "Title", Format(CommonText(kRoomText), stage, box->iLayer));
        const auto rewards = boxes.GetRewards(box->iID);
        for (int slot = 0; slot < kRewardCells; ++slot) {
            const Ref<SceneObject> cell = entry->Require("Reward" + std::to_string(slot));
            const bool shown = slot < static_cast<int>(rewards.size());
            cell->SetActive(shown);
            if (shown) ShowReward(cell, rewards[slot]);
        }
        const Ref<CButtonQel> claim = entry->Require<CButtonQel>("btnClaim");
        SetText(claim->Node(), "fg/Text", CommonText(claimed ? kClaimedText : kClaimText));
        const bool claimable = reached && !claimed;
        claim->SetGray(claimable);  // false greys it
        claim->onClick = {this, [key, claimable] {
                              if (claimable) GameBattle_Module::GetModule().SendBoxAwardReq(key);
                          }};
    }
}

void ChapterAward_Panel::OnControlNotify(const Notification& notification) {
    Refresh();
    if (notification.Name != NotifyStrings::Chapter_Reward::Chapter_Reward_UpdateData) return;
    if (const auto* reply = notification.Body.If<GameClient::TBoxAwardRsp>()) {
        if (announcing) StopRoutine(announcing);
        announcing = StartRoutine(Announce(*reply));
    }
}

Routine ChapterAward_Panel::Announce(GameClient::TBoxAwardRsp reply) {
    for (const GameClient::TItemInfo& item : reply.reptItemInfo) {
        co_await Seconds(kAnnounceSeconds);
        std::string name;
        if (item.iItemId < kFirstEquipmentId) {
            if (const auto row = CDTMgr::Instance().DT_Item.GetItemByID(item.iItemId))
                name = row->sName;
        } else if (const auto row = CDTMgr::Instance().DT_Equip.GetItemByID(item.iItemId)) {
            name = row->sName;
        }
        FixedTipsManager::Instance().Show(CommonText(kReceivedText) + name + "x" +
                                          std::to_string(item.iItemCount));
    }
    announcing = nullptr;
}
