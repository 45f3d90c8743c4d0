#pragma once

#include "ui/frame/windows/control_base.h"

/// The prompt that asks, in a battle, whether the player likes the game. It holds the battle while
/// it is up, and both its buttons only close it.
class LikeThisGame_Control final : public CControlBase {
public:
    LikeThisGame_Control();

protected:
    void OnCreateEvery() override;
    void OnDeleteAfter() override;
    void SwitchLanguage() override;
};
