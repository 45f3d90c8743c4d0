#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/seam.h"

/// What the tables need to know of the layers above them. The answers come from the running game,
/// unless a test has put its own in their place: a test's state answers what it overrides, and the
/// running game the rest.
class GameState {
public:
    struct Place {
        int chapter = 0;
        int layer = 0;
    };

    static const GameState& Current();
    /// For the rest of this boot.
    static void Replace(std::shared_ptr<const GameState> state);
    /// The running game's state, which answers every question; given at start-up by the layer that
    /// sees the game (features/links/game_state_answers.cpp).
    static inline constinit Seam<const GameState&()> Running{"GameState::Running"};

    virtual ~GameState() = default;

    virtual bool IsChinaChannel() const;
    virtual int PlayerLevel() const;
    /// Earned within the current level.
    virtual int64_t PlayerExp() const;
    virtual uint32_t PlayerGold() const;
    virtual int BestChapter() const;
    /// The account's best layer as it stood before the current battle.
    virtual int BestLayer() const;
    virtual bool NeedsTutorial() const;
    virtual int PassSeason() const;

    /// Whether the current battle is a chapter rather than a reward mode.
    virtual bool IsChapterMode() const;
    virtual int Chapter() const;
    /// The layer that the battle has on record as reached.
    virtual int ChapterLevel() const;
    /// The row of the reward mode being played.
    virtual int Activity() const;
    /// Nothing while no room is built.
    virtual std::optional<int> Room() const;
    virtual int Revives() const;

    /// Where a layer lies that is counted across all chapters.
    virtual Place SplitLayer(int overallLayer) const;
    /// Tells every window that the language has changed.
    virtual void AnnounceLanguage() const;
};
