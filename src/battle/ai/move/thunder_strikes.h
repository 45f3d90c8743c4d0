#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"

class CEntityBase;

/// Timed series of strikes that monster skills rain on the room: for each a warning marker flies
/// from the caster to a spot, and after a while bullets come down there. A series runs on its own
/// tweens; the caller keeps it and disposes of it when its skill ends.
namespace ActionThunder {

struct ThunderPartDownData {
    Ref<CEntityBase> entity;  // the caster, who owns the bullets
    int bulletid = 0;
    int count = 0;
    float delay = 0;       // seconds between strikes, and of each marker's flight
    float prev_scale = 1;  // the marker's size, times its model's
    int radius = 3;        // cells round the target, for the second builder
    std::string prev_effect = "Assets/DynamicAssets/Resource/preveffect/BulletPrev_1083.tpl";
    std::vector<float> AngelList;  // the bullets' yaws; empty is one bullet at yaw 0
    int fxid = 0;                  // an effect row shown before the bullets, or none
    float fxDelay = 0;             // seconds from the effect to the bullets
};

/// A running series. Its strikes hold it, so a series that nobody keeps still strikes to its end;
/// its markers stay where they landed until it is disposed.
struct ThunderPartDown {
    std::vector<Tween> seqs;
    std::vector<Ref<SceneObject>> prev_effects;

    /// Cancels the strikes not yet made, and hands the markers back.
    void Dispose();
    /// For a series that its caster has replaced or left: the strikes still due all fall, and
    /// the markers go back after the last of them, or now when that has fallen.
    void DisposeAfterLastStrike();

    /// Each strike calls this as it ends.
    void StrikeEnded();

private:
    void GiveBackMarkers();

    size_t strikesEnded = 0;
    bool letGo = false;
};

/// Strikes over the room's four quarters in turn, with an optional effect and fan of bullets.
std::shared_ptr<ThunderPartDown> GetThunderContinue(const ThunderPartDownData& data);
/// Strikes round the caster's target, each firing at once.
std::shared_ptr<ThunderPartDown> GetThunderContinue2(const ThunderPartDownData& data);
/// As the first, one bullet a strike.
std::shared_ptr<ThunderPartDown> GetThunderContinue3(const ThunderPartDownData& data);

}  // namespace ActionThunder
