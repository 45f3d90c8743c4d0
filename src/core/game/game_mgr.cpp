/*
 * Answers global questions from one state object that `PerBoot` hands out, and passes battle and
 * window work on through `game_links`. Pausing counts pushes and pops and sets the time scale from
 * the count. For drawing, the saved quality gives a width, the logical size gives its height and
 * its limit, and the screen is resized only when the width differs from the last one.
 */
#include "core/game/game_mgr.h"

#include "base/log.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_links.h"
#include "core/storage/save_local_data.h"
#include "engine/render/screen.h"

namespace {

constexpr char kQualityKey[] = "SettingQuality";
constexpr int kHighQuality = 2;
constexpr int kHighWidth = 1080;
constexpr int kLowWidth = 720;
/// The width to draw at for each quality that the settings offer.
constexpr std::pair<int, int> mQualitys[] = {
    {1, kLowWidth}, {kHighQuality, kHighWidth}, {3, kLowWidth}};

struct Game {
    int bPause = 0;  // not clamped: one pop too many swallows the next push
    Event<bool> onGamePauseActions;
    bool inGame = false;
    CGameMgr::EGameState state = CGameMgr::EGameState::Main;

    int screenWidth = Screen::Width();
    int screenHeight = Screen::Height();
    // Taken from the real size when the state is made. `MeasureScreen` need not renew it, as the
    // logical size keeps the same shape.
    float screenRatio = static_cast<float>(screenHeight) / screenWidth;
    // Matches no real width, so the first resize goes through.
    int mBeforeWidth = -1;
};

Game& State() {
    return PerBoot<Game>();
}

}  // namespace

void CGameMgr::Reset() {
    game_links::ResetTables();
    game_links::StartWindows();
    SaveLocalDataMgr::Init();
    game_links::LoadLobby();
}

CommonGameObj& CGameMgr::ObjNode() {
    return PerBoot<CommonGameObj>();
}

void CGameMgr::SetPause(bool pause) {
    if (pause) game_links::ClearFloatTips();
    OnGamePauseActions()(pause);
    // Two pushes and one pop leave 1, so time still stands; the second pop gives 0 and scale 1.
    State().bPause += pause ? 1 : -1;
    Time::SetScale(Paused() ? 0 : 1);
}

bool CGameMgr::Paused() {
    return State().bPause > 0;
}
Event<bool>& CGameMgr::OnGamePauseActions() {
    return State().onGamePauseActions;
}

bool CGameMgr::IsInGame() {
    return State().inGame;
}

void CGameMgr::SetInGame(bool gaming) {
    State().inGame = gaming;
    if (const Ref<SceneObject> light = ObjNode().m_Light()) light->SetActive(gaming);
}

CGameMgr::EGameState CGameMgr::GetGameState() {
    return State().state;
}

void CGameMgr::SetGameState(EGameState state) {
    // Stored first, so that `GetGameState()` already gives the new state while the battle starts
    // or ends.
    State().state = state;
    if (state == EGameState::Gaming) game_links::StartBattle();
    if (state == EGameState::Over) game_links::EndBattle();
}

void CGameMgr::MeasureScreen() {
    State().screenWidth = DesignWidth;
    // A real screen of 1080 by 2400 becomes 720 by 1600.
    State().screenHeight =
        static_cast<int>(static_cast<float>(Screen::Height()) * DesignWidth / Screen::Width());
}

int CGameMgr::ScreenWidth() {
    return State().screenWidth;
}
int CGameMgr::ScreenHeight() {
    return State().screenHeight;
}
float CGameMgr::ScreenRatio() {
    return State().screenRatio;
}
bool CGameMgr::IsShortScreen() {
    // Single precision, so that a 16:9 screen is not taken for a shorter one.
    return ScreenRatio() < 16.f / 9;
}
float CGameMgr::WidthScale() {
    return static_cast<float>(ScreenWidth()) / DesignWidth;
}
float CGameMgr::HeightScale() {
    return static_cast<float>(ScreenHeight()) / DesignHeight;
}
float CGameMgr::WidthScaleAll() {
    // At 720 by 1600 the scales are 1 and 1.25, which gives 0.8. A screen shorter than the design
    // would give more than 1 and is held at 1.
    return std::min(WidthScale() / HeightScale(), 1.f);
}

int CGameMgr::QualityID() {
    if (!SaveLocalData::HasKey(kQualityKey)) SetQualityID(kHighQuality);
    return SaveLocalData::GetInt(kQualityKey, kHighQuality);
}

void CGameMgr::SetQualityID(int id) {
    SaveLocalData::SetInt(kQualityKey, id);
}

void CGameMgr::UpdateResolution() {
    // A quality that the settings never store draws at the low width.
    const int quality = QualityID();
    const auto* found = std::ranges::find(mQualitys, quality, &std::pair<int, int>::first);
    SetResolution(found == std::end(mQualitys) ? kLowWidth : found->second);
}

bool CGameMgr::SetResolution(int res) {
    // With a logical size of 1440 by 3200, 1080 asks for a height of 2400 and fits. With 720 by
    // 1600 it does not, and 720 by 1600 is drawn.
    const int height = static_cast<int>(static_cast<float>(res) * ScreenHeight() / ScreenWidth());
    const bool fits = res <= ScreenWidth() && height <= ScreenHeight();
    SetResolution(fits ? res : ScreenWidth(), fits ? height : ScreenHeight());
    return fits;
}

void CGameMgr::SetResolution(int width, int height) {
    if (std::exchange(State().mBeforeWidth, width) == width) return;
    logging::Info("SetResolution w {} h {}", width, height);
    Screen::SetSize(width, height);
}

void CGameMgr::ResetMaxResolution() {
    SetResolution(kHighWidth);
}

int CGameMgr::Random(int min, int max) {
    // The leading `::` is needed, as the method's own name hides the global `Random` here.
    return ::Random::Int(min, max);
}
float CGameMgr::Random(float min, float max) {
    return ::Random::Float(min, max);
}

int64_t CGameMgr::Random(int64_t min, int64_t max) {
    return Random(static_cast<int>(min), static_cast<int>(max));
}
