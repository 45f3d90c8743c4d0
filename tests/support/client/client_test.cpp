/*
 * Boots the client against a local server and brings it to the state a test starts from: the login
 * window, an entered account or the open lobby. `EnterLobby` builds on `EnterAccount`, and a
 * restart goes through the same boot as the first start. The lookups work on the live scene, so a
 * window's objects are found only while it is open and they are active.
 */
#include "support/client/client_test.h"

#include "app/client.h"
#include "core/env/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/text.h"
#include "features/main/player_module.h"
#include "login/login_module.h"
#include "net/protocol/item.h"
#include "net/protocol/player.h"
#include "net/protocol/shop.h"
#include "server/call.h"
#include "server/features/profile.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"

namespace {

constexpr int kBootFrames = 3;
constexpr float kNoticesSeconds = 2;
constexpr int kTutorialPlayed = 3;  // the main tutorial's last step

}  // namespace

// With `Later` the test calls `BootClient` itself, and the login window is closed then too; only
// `AtLogin` keeps it.
ClientTest::ClientTest(Boot boot)
    : LoopbackTest(Accounts::Kept), keepLoginWindow(boot == Boot::AtLogin) {
    StartServer();
    if (boot != Boot::Later) BootClient();
}

void ClientTest::BootClient() {
    app::StartClient();
    RunFrames(kBootFrames);
    if (keepLoginWindow) return;
    // The login window asks for the notices as it opens; their answer, when a server is there to
    // give it, ends what it started.
    static_cast<void>(
        RunUntil([] { return !Login_Module::Statics().isFistReqSystemNotify; }, kNoticesSeconds));
    // Reached after the notices' two seconds at the latest, so a client whose server never answers
    // still gets past the login window.
    App_Panel::CloseWindow(WindowID_Login);
    CControlBase::RemoveCache("Login_Control");
}

void ClientTest::RestartClient() {
    RestartEngine();
    // Set between the restart and the boot, so that the new client starts with the running
    // server's port.
    if (server) Settings::Instance().serverPort = server->Port();
    BootClient();
}

void ClientTest::EnterAccount(const std::function<void(server::Call&)>& prepare) {
    const GameClient::TEnterGameRsp entry = LogInAndEnter(prepare);
    Ask(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST, {.eSaleType = GameClient::EN_SALE_TYPE_ALL});
    Ask(msg::E_SVR_MSG_ID_GET_ITEM_INFO);
    ASSERT_TRUE(entry.stAccountInfo);
    Player_Module::GetModule().SetAccountInfo(*entry.stAccountInfo);
}

void ClientTest::EnterLobby(const std::function<void(server::Call&)>& prepare) {
    EnterAccount(prepare);
    App_Panel::ShowWindow(WindowID_Main);
    ASSERT_TRUE(AwaitWindow(WindowID_Main));
    RunFrames(5);
}

void ClientTest::PassTutorial(server::Call& call) {
    std::vector<int32_t>& steps = call.State<server::TProfileRecord>().reptFinishedStep;
    // Only a short list grows, filled up with zeros, so steps already recorded are kept.
    if (steps.size() < GameClient::E_NEWBIE_TYPE_MAXT - 1) {
        steps.resize(GameClient::E_NEWBIE_TYPE_MAXT - 1, 0);
    }
    steps[GameClient::E_NEWBIE_TYPE_MAIN] = kTutorialPlayed;
}

bool ClientTest::AwaitWindow(PanelType id, float seconds) {
    return RunUntil([=] { return App_Panel::IsWindowOpened(id); }, seconds);
}

Ref<SceneObject> ClientTest::ViewOf(PanelType id) {
    const Ptr<CControlBase> control = App_Panel::ControlOf(id);
    if (!control) throw std::runtime_error(fmt::format("Window {} is not open", +id));
    return control->ViewObj();
}

Ref<SceneObject> ClientTest::Find(PanelType id, std::string_view path) {
    // Breadth first: the path is tried from each object in turn, those nearer the top before
    // deeper ones, and an inactive match is passed over rather than ending the search.
    for (std::deque<Ref<SceneObject>> level{ViewOf(id)}; !level.empty(); level.pop_front()) {
        const Ref<SceneObject> found = level.front()->Find(path);
        if (found && found->ActiveInHierarchy()) return found;
        level.insert(level.end(), level.front()->Children().begin(),
                     level.front()->Children().end());
    }
    throw std::runtime_error(fmt::format("Window {} shows no \"{}\"", +id, path));
}

bool ClientTest::ShowsText(std::string_view fragment) {
    bool shown = false;
    Scene::Instance().Broadcast([&](Component& component) {
        const auto* text = dynamic_cast<const Text*>(&component);
        // `|=` keeps an earlier match while the broadcast goes on to other components.
        shown |= text && text->GetText().find(fragment) != std::string::npos;
    });
    return shown;
}
