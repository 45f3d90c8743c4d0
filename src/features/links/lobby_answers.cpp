// The login's and the lobby's answers to what the battle reads of them
// (battle/session/lobby_links.h).

#include "base/text.h"
#include "battle/session/lobby_links.h"
#include "features/heroes/role_condi.h"
#include "features/heroes/role_module.h"
#include "features/heroes/skin_module.h"
#include "features/main/function_unlock.h"
#include "features/main/player_module.h"
#include "features/main/wallet_eff.h"
#include "features/main/wallet_guide.h"
#include "features/reliques/offline_award_module.h"
#include "features/reliques/relique_module.h"
#include "features/social/fault_guide/fault_guide_module.h"
#include "features/social/guide/func_guide_tip_module.h"
#include "features/social/settings/game_setting_control.h"
#include "login/ads/ko_ad_manager.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/track_manager.h"

namespace {

// Answers the battle's questions about progress, the player, heroes, relics, adverts and settings
// from the login and lobby modules, and carries the battle's requests back to them. Most answers
// forward straight to a module at the time of the call; the functions ahead of the constants
// translate between the battle's own types and those of the skin and role modules. A missing skin,
// relic or guide step comes back as nullopt. The constants register the links in groups during
// static initialisation, each group a chain that stops at its first failure.
Login_Module::ModuleData& Progress() {
    return Login_Module::GetModule().GetModuleData();
}

// Maps the battle's name for a look to the skin module's, so that the battle need not include that
// module. The two enums are matched by name and not by number, and may therefore be ordered
// differently.
Skin_Module::SkinType SkinTypeOf(lobby_links::Look look) {
    using enum lobby_links::Look;
    using Type = Skin_Module::SkinType;
    // There is no default case, which lets the compiler warn when a new Look is left out of the
    // switch.
    switch (look) {
        case Debut: return Type::eDebut;
        case Revive: return Type::eRevive;
        case ModelRole: return Type::eModelRole;
        case ModelWeapon: return Type::eModelWeapon;
        case TextureRole: return Type::eTextureRole;
        case TextureWeapon: return Type::eTextureWeapon;
    }
    // Reached only by a value outside the listed looks, which is then treated as the debut look.
    return Type::eDebut;
}

/// A hero whom reaching a room gives for nothing, and whose room the player has not reached.
bool AwaitsRoom(int heroId, const Role_Module::Role& role) {
    // Cheap tests first: an unlocked hero has nothing left to wait for, and without its table row
    // there is no condition to parse.
    if (role.IsUnlock() || !role.Bean()) return false;
    // The condition text is split at '|', so "a|b" reaches the parser as the two parts "a" and
    // "b". The rule is owned here and freed on return.
    const std::unique_ptr<RoleCondiBase> rule =
        RoleCondiMgr::ParseCondi(heroId, text::Split(role.Bean()->sCondi, '|'));
    // The order matters: the pointer is tested first, then the kind of rule, then the way the hero
    // is obtained, and only then whether the condition is met. A hero tied to a room but obtained
    // in another way is not counted, nor is one whose room has already been reached.
    return rule && dynamic_cast<const RoleCondiRoom*>(rule.get()) &&
           dynamic_cast<const RoleWayGet*>(&rule->GetWay()) && !rule->CondiJudge();
}

// Lets the three look links below share one treatment of a missing skin, which becomes nullopt.
std::optional<lobby_links::HeroLook> LookOf(const Skin_Module::SkinData* skin) {
    if (!skin) return std::nullopt;
    return lobby_links::HeroLook{skin->ID, skin->Path};
}

// Progress() is called inside each lambda, so the login module is looked up when the battle asks
// and not while statics are still being built.
const bool progressAnswered =
    lobby_links::MaxStage.Answer([] { return Progress().GetMaxStage(); }) &&
    lobby_links::MaxLevel.Answer([] { return Progress().GetMaxLevel(); }) &&
    lobby_links::CurStage.Answer([] { return Progress().GetCurStage(); }) &&
    lobby_links::CurLevel.Answer([] { return Progress().GetCurLevel(); }) &&
    lobby_links::MaxLevelWhileStartBattle.Answer(
        [] { return Progress().GetMaxLevelWhileStartBattle(); }) &&
    lobby_links::SetMaxLevelLast.Answer([](int level) { Progress().SetMaxLevelLast(level); }) &&
    lobby_links::ResetMaxLevelLast.Answer([] { Progress().ResetMaxLevelLast(); }) &&
    lobby_links::FirstInChapter.Answer([] { return Progress().IsFirstInChapter(); }) &&
    lobby_links::SetFirstInChapter.Answer([](bool first) { Progress().SetFirtInChapter(first); }) &&
    lobby_links::SendUserBaseInfoReq.Answer(&Login_Module::SendUserBaseInfoReq) &&
    lobby_links::ReportDataPoint.Answer(&Login_Module::ReportDataPoint) &&
    lobby_links::NeedReportData.Answer(&SDKManager::NeedReportData) &&
    lobby_links::TrackRevive.Answer(&TrackManager::TrackRevive) &&
    lobby_links::TrackFirstTimeClickAds.Answer(&TrackManager::TrackFirstTimeClickAds);

const bool playerAnswered =
    lobby_links::UserInfo.Answer([]() -> const std::optional<GameClient::TQueryUserInfoRsp>& {
        // The return type is written out because a lambda would otherwise return the optional by
        // value. The battle gets a reference to the module's own reply, which is empty until one
        // is stored there and changes when it is replaced.
        return Player_Module::GetModule().GetModuleData().QueryUserInfoRsp;
    }) &&
    lobby_links::PlayerLevel.Answer([] { return Player_Module::GetModule().nLevel(); }) &&
    lobby_links::PlayerExp.Answer([] { return Player_Module::GetModule().nExp(); }) &&
    lobby_links::Diamond.Answer([] { return Player_Module::GetModule().Diamond(); });

// Despite its name, this group also holds the diamond purchase prompt and the guide steps.
const bool advertsAnswered = lobby_links::ChannelHasAd.Answer([] {
    return Login_Module::GetModule().IsChannelHasAd();
}) && lobby_links::HasFreeAdPrivilege.Answer([] {
    return Player_Module::GetModule().HasFreeAdPriviledge();
}) && lobby_links::ShowAd.Answer([](Delegate<void(bool)> done) {
    // The callback is captured by value, since the advert's state may be reported after this call
    // has returned. Success alone becomes true; every other state the advert reports becomes
    // false.
    KoAdManager::ShowAd(KoAdManager::Callback::Unowned(
        [done](KoAdManager::AdPlayState state) { done(state == KoAdManager::AdPlayState::Suc); }));
}) && lobby_links::AskToBuyDiamond.Answer([](const Delegate<>& confirm, const Delegate<>& close) {
    WalletGuide_Control::PopWindowOneToBuyDiamond(confirm, close);
}) && lobby_links::ServerGuideStep.Answer([](int guideType) -> std::optional<int> {
    // Having no current step for this guide type gives nullopt, which differs from a step whose
    // config id is 0.
    if (const auto* step = FuncGuideTip_Module::GetModule().GetCurSeverStepVo(guideType))
        return step->configID;
    return std::nullopt;
}) && lobby_links::SendGuideStepReq.Answer(&Player_Module::SendGuideStepReq);

const bool heroAnswered = lobby_links::CurrentHero.Answer([] {
    lobby_links::ChosenHero chosen;
    // Without a current role the defaults of ChosenHero are returned. The id and the info are
    // filled independently, so a role may supply one without the other, and the battle has to
    // check each.
    if (const Role_Module::Role* role = Role_Module::CurRole()) {
        if (role->Bean()) chosen.id = role->Bean()->iID;
        // Takes the address of the role's own data, so the result is valid only as long as the
        // role keeps that data.
        if (role->Data()) chosen.info = &*role->Data();
    }
    return chosen;
}) && lobby_links::HeroInBattle.Answer([] {
    return Role_Module::GetModule().GetModuleData().playerState ==
           Role_Module::E_PHASE_STATE::E_PHASE_STATE_BATTLE;
}) && lobby_links::HeroAwaitsRoom.Answer([] {
    // Stops at the first hero that qualifies. Every hero tested before it has its condition text
    // parsed again, so this is costlier than a plain flag.
    const auto& roles = Role_Module::GetModule().GetModuleData().roles;
    return std::ranges::any_of(
        roles, [](const auto& entry) { return AwaitsRoom(entry.first, entry.second); });
}) && lobby_links::HeroAttributes.Answer([](int heroId, const CHeroAttribute* self) {
    // A hero that the player lacks has no role, and nothing to add.
    const Role_Module::Role* role = Role_Module::GetModule().GetModuleData().roles.Find(heroId);
    return role ? Role_Module::GetAttributeAll(role, self) : std::vector<std::string>();
}) && lobby_links::WornLook.Answer([](lobby_links::Look look, int heroId) {
    // This link looks up by hero, whereas SuitLook just below looks up by skin id. Both numbers
    // are plain ints, so the compiler will not catch a mix-up.
    return LookOf(Skin_Module::GetModule().GetSkin(SkinTypeOf(look), heroId));
}) && lobby_links::SuitLook.Answer([](lobby_links::Look look, int skinId) {
    return LookOf(Skin_Module::GetModule().GetSkinBySuit(SkinTypeOf(look), skinId));
}) && lobby_links::BreakLook.Answer([](lobby_links::Look look, int breakLevel, int heroId) {
    // The set of looks for a break level may be missing altogether, or may lack this one kind;
    // LookOf turns both cases into nullopt.
    const Skin_Module::Skin_Intensify* looks =
        Skin_Module::GetModule().GetIntensify(breakLevel, heroId);
    return LookOf(looks ? looks->GetSkin(SkinTypeOf(look)) : nullptr);
}) && lobby_links::WornSkinId.Answer(&Role_Module::GetRoleCurSkinID);

const bool reliquesAnswered =
    lobby_links::ReliqueAttributes.Answer(&Relique_Module::AddAllAttribute) &&
    lobby_links::ReliqueLevel.Answer([](int reliqueId) -> std::optional<int> {
        // A relic that is not found gives nullopt, so level 0 stays distinct from having no relic.
        if (const ReliqueVo* relique = Relique_Module::GetSingleReliqueVoData(reliqueId))
            return relique->curLv;
        return std::nullopt;
    }) &&
    lobby_links::ActiveSuits.Answer([] {
        std::vector<lobby_links::ReliqueSuit> suits;
        for (const int suitId : Relique_Module::GetAllActiveSuitId()) {
            const ReliqueSuitVo* suit = Relique_Module::GetSingleSuitData(suitId);
            // A suit without data or without its table row is skipped, so the list can be shorter
            // than the list of active ids. Three active suits of which one has no row give two
            // entries, and positions therefore do not match between the lists.
            if (suit && suit->Bean) suits.push_back({suit->Bean->sAttributes, suit->curLv});
        }
        return suits;
    });

const bool soldiersAnswered =
    lobby_links::IsSoldierCatched.Answer(&OfflineAwardModuleProxy::IsSoldierCatched) &&
    lobby_links::SendCatchSoldierReq.Answer(
        [](const std::vector<int>& soldiers, int stage, int level, int useTime) {
            OfflineAwardModuleProxy::SendCatchSoldierReq(soldiers, stage, level, useTime);
        }) &&
    lobby_links::SendCatchSoldierStageReq.Answer(
        &OfflineAwardModuleProxy::SendCatchSoldierStageReq);

const bool windowsAnswered =
    lobby_links::FlyCurrency.Answer(
        [](WalletEnum type, int64_t count, Vec3 start, const Delegate<>& onFinish, bool showMask) {
            // No end point is given here, and the caller's callback is passed on to the flight.
            WalletEff_Panel::PlayGet(type, count, start, {}, onFinish, showMask);
        }) &&
    lobby_links::FlyCurrencyTo.Answer(
        [](WalletEnum type, int64_t count, Vec3 start, Vec3 end, bool showMask) {
            // The counterpart with a fixed end point: both callback places are left empty, so the
            // battle is not told when this flight lands.
            WalletEff_Panel::PlayGet(type, count, start, end, {}, {}, showMask);
        }) &&
    lobby_links::StopCurrencyFlights.Answer(&WalletEff_Panel::StopAll) &&
    lobby_links::HasFunctionUnlock.Answer(
        [] { return FunctionUnLock_Module::GetModule().GetUnLockInfo() != nullptr; }) &&
    lobby_links::FaultGuideFirstClear.Answer(
        [] { return FaultGuide_Module::GetModule().GetModuleData().isFirstClearAward; }) &&
    lobby_links::SetFaultGuideFirstClear.Answer([](bool firstClear) {
        // Writes the same flag that the login sets through login_links::SetFirstClearAward; the
        // later write wins.
        FaultGuide_Module::GetModule().GetModuleData().isFirstClearAward = firstClear;
    });

const bool controlsAnswered = lobby_links::Controls.Answer([] {
    // A snapshot of the five settings. Later changes do not reach it, so the battle has to ask
    // again when its listener is called.
    return lobby_links::ControlSettings{.doubleClickSeconds = CGameSetting_Control::DoubleClick(),
                                        .absorbDelayMs = CGameSetting_Control::AbsorbDelay(),
                                        .joyScaleBG = CGameSetting_Control::JoyScaleBG(),
                                        .joyScaleTouch = CGameSetting_Control::JoyScaleTouch(),
                                        .joyRadius = CGameSetting_Control::JoyRadius()};
}) && lobby_links::OnControlsChange.Answer([](Delegate<> listener) {
    // Assignment replaces the previous listener, so there is room for one at a time. Registering
    // an empty delegate is the way to drop it.
    CGameSetting_Control::OnValueChange() = std::move(listener);
});

}  // namespace
