#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"

class AudioClip;
class AudioSource;

/// Plays the sound effects, by the id of their row, the footsteps and the music. Sounds have no
/// position, and an unknown id or a missing clip plays nothing.
class SoundManager final : public Component {
public:
    enum class BackgroundMusicType { eMain };

    static constexpr int kEffectChannel = 0;
    static constexpr int kLoopChannel = 1;  // for the battle's looping sounds

    /// The boot scene's. Where there is no such scene, one with channels of its own.
    static SoundManager& Instance();

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrame() override;

    // The two switches are stored preferences. `Change` flips one and returns its new state.
    bool GetSound() const { return IsPlaySound; }
    void SetSound(bool on);
    bool ChangeSound();
    bool GetMusic() const { return bMusic; }
    void SetMusic(bool on);
    bool ChangeMusic();

    void PlayUI(int id, bool loop = false) { PlayRow(id, loop, kEffectChannel); }
    void PlayEntityDead(int id) { PlayUI(id); }
    void PlayGetGoods(int id) { PlayUI(id); }
    void PlayBulletHitWall(int id) { PlayUI(id); }
    void PlayBulletDead(int id) { PlayUI(id); }
    void PlayBulletCreate(int id) { PlayUI(id); }
    void PlayMonsterSkill(int id) { PlayUI(id); }
    /// A negative volume means the row's. An unknown id is logged.
    void PlayHitted(int id, float volume = -1);
    /// With `record`, a loop on the loop channel is paused and resumed with the battle.
    void PlayBattleSpecial(int id, bool loop = false, int channel = kEffectChannel,
                           bool record = false);
    /// By the clip's name. The volume is the whole channel's.
    void PlayAtPoint(const std::string& name, int kind, float volume, bool loop, int channel);

    /// These stop the whole channel, if the sound has ever played on it.
    void StopUI(int id, int channel = kEffectChannel);
    void StopAtPoint(const std::string& name, int channel);
    void StopBattleSpecial(int id, int channel, bool record);

    void RecordPlayingLoopAudio(int id, int channel) { listSound.emplace(id, channel); }
    void RemovePlayingLoopAudio(int id) { listSound.erase(id); }
    void PauseLoopAudio();
    void ResumeLoopAudio();
    void ClearLoopAudio() { listSound.clear(); }

    void PlayWalk() { walking = true; }
    void StopWalk() { walking = false; }

    /// With music off it still plays, at volume 0.
    void PlayBackgroundMusic(BackgroundMusicType kind);
    /// The chapter's own music, "sfx_ubgro/chapter<N>", where it has one; else what plays goes on.
    void PlayChapterMusic(int chapter);
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();
    void StopBackgroundMusic();
    void SetBackgroundVolume(float volume);

    /// At a battle's release: forgets the loaded clips.
    void Dispose();

private:
    using ClipCache = std::map<std::string, Ptr<AudioClip>>;

    void PlayRow(int id, bool loop, int channel, float volume = -1);
    /// On the music's source; a volume below 0 keeps the source's own.
    void PlayMusic(const Ptr<AudioClip>& clip, float volume);
    void WalkUpdate();
    /// One of the player's hero's footsteps, picked at random: heavier for the flame thrower.
    static std::string NextFootstep();

    std::vector<Ref<AudioSource>> audioSourceEffectList;
    std::array<ClipCache, 2> soundDictionary;
    std::map<int, int> listSound;  // the recorded loops' channels, by id
    bool IsPlaySound = true;
    bool bMusic = true;
    bool walking = false;
    float lastStepTime = 0;
};
