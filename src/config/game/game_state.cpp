/*
 * Keeps one replaceable game state per boot and supplies the fallback answer to each of its
 * questions. A fallback passes the question to the running game's state, so a state put in by
 * `Replace` need only override what it wants to answer differently. The running state itself has
 * nobody to pass a question to and must answer them all.
 */
#include "config/game/game_state.h"

#include <stdexcept>

#include "base/boot.h"

namespace {

struct Holder {
    // A plain `GameState` overrides nothing, so until `Replace` is called every answer comes from
    // the running game.
    std::shared_ptr<const GameState> state = std::make_shared<GameState>();
};

/// The running game's state, which must answer each question itself rather than ask this class.
const GameState& Game(const GameState& asking) {
    const GameState& game = GameState::Running();
    // Without this check, a question the running state leaves open would call itself until the
    // stack ran out.
    if (&game == &asking) throw std::logic_error("The running game's state leaves a question open");
    return game;
}

}  // namespace

const GameState& GameState::Current() {
    return *PerBoot<Holder>().state;
}

void GameState::Replace(std::shared_ptr<const GameState> state) {
    // The state must not be null, since `Current` dereferences it unchecked. A reference obtained
    // from `Current` earlier may dangle once the old state is released here.
    PerBoot<Holder>().state = std::move(state);
}

bool GameState::IsChinaChannel() const {
    return Game(*this).IsChinaChannel();
}

int GameState::PlayerLevel() const {
    return Game(*this).PlayerLevel();
}

int64_t GameState::PlayerExp() const {
    return Game(*this).PlayerExp();
}

uint32_t GameState::PlayerGold() const {
    return Game(*this).PlayerGold();
}

int GameState::BestChapter() const {
    return Game(*this).BestChapter();
}

int GameState::BestLayer() const {
    return Game(*this).BestLayer();
}

bool GameState::NeedsTutorial() const {
    return Game(*this).NeedsTutorial();
}

int GameState::PassSeason() const {
    return Game(*this).PassSeason();
}

bool GameState::IsChapterMode() const {
    return Game(*this).IsChapterMode();
}

int GameState::Chapter() const {
    return Game(*this).Chapter();
}

int GameState::ChapterLevel() const {
    return Game(*this).ChapterLevel();
}

int GameState::Activity() const {
    return Game(*this).Activity();
}

std::optional<int> GameState::Room() const {
    return Game(*this).Room();
}

int GameState::Revives() const {
    return Game(*this).Revives();
}

GameState::Place GameState::SplitLayer(int overallLayer) const {
    return Game(*this).SplitLayer(overallLayer);
}

void GameState::AnnounceLanguage() const {
    Game(*this).AnnounceLanguage();
}
