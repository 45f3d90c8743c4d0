#pragma once

#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "ui/frame/mvc/module.h"
#include "ui/frame/windows/panel_base.h"

/// The combat-power rise over the lobby's windows. Its senders open window 80 and then tell it the
/// old power as the body and the new one, in decimal, as the type.
class BattleNumFloat_Module final : public FeatureModule<BattleNumFloat_Module> {};

///
/// The notification does not say which window the rise came from, nor can it tell which will open
/// while it plays, so the rise finds its own place: the first, from the top of the screen down,
/// where it covers no word, control or picture of the windows under it, at its size or smaller,
/// and it moves again when a window opens over the place it stands on. It never stands over a
/// dialog: while one dims the lobby the rise waits, and plays once the dialog has closed.
class BattleNumFloat_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override {}
    void OnControlNotify(const Notification& notification) override;
    void OnFrame() override;

protected:
    void OnOpen() override { SwitchLanguage(); }

private:
    /// A rise of power, from `before` to `after`.
    struct Change {
        int before = 0, after = 0;
    };

    void RefreshZhanliUI(int mOldFight, int fighting);
    void Play(Change change);
    /// Whether a dialog dims the lobby, which the rise stands over.
    static bool DialogOverLobby();
    /// What the windows under the rise show, in the world, where the rise must not stand.
    std::vector<Rect> Taken() const;
    /// Puts the rise where it covers none of `taken`, or leaves it where it stood.
    void PlaceRise(const std::vector<Rect>& taken);
    /// The rise's numbers as they stand.
    Rect RiseBounds() const;

    Ref<SceneObject> ZhanliUpObject;  // carries the rise's EquipFightUpCtrl
    std::vector<Rect> placedAmong;    // what was in sight when the rise last took its place
    std::optional<Change> waiting;    // for a dialog to close
    std::optional<Change> playing;    // the rise last begun
};
