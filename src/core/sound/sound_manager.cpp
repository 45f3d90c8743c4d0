/*
 * Plays effects, footsteps and music, each effect channel pairing one audio source with one map of
 * loaded clips under the same index. An id is looked up as a row, whose path, kind and volume go
 * on to `PlayAtPoint`, where the sound switch is checked and the clip loaded or taken from the
 * map. Music runs on a separate source, though its clips share the effect channel's map. The music
 * switch acts through the volume alone, so a track keeps running while muted.
 */
#include "core/sound/sound_manager.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_links.h"
#include "core/game/game_mgr.h"
#include "core/storage/save_local_data.h"
#include "core/util/game_common_funs.h"
#include "engine/audio/audio_source.h"

REGISTER_COMPONENT(SoundManager);

namespace {

constexpr char kSoundKey[] = "Sound";
constexpr char kMusicKey[] = "Music";
struct BGMusicData {
    const char* path;  // cached under this, and loaded from under sound/sfx_ubgro/
    float volume;      // while music is on
};

/// By `SoundManager::BackgroundMusicType`.
constexpr BGMusicData kBackgroundMusic[] = {{.path = "background", .volume = 1}};

constexpr float kStepSeconds = 0.3f;
constexpr float kStepVolume = 0.5f;
// Footsteps pass this as their kind too, so they play in the hit group.
constexpr int kHitKind = 3;

std::string EffectPath(const std::string& name) {
    return "sound/" + name + ".wav";
}

// Kinds are the numbers in a sound row's type; one not listed here falls to the music group.
AudioGroup GroupOfKind(int kind) {
    switch (kind) {
        case 1: return AudioGroup::UI;
        case 2: return AudioGroup::ACT;
        case kHitKind: return AudioGroup::HIT;
        default: return AudioGroup::BGM;
    }
}

/// The clip cached under `key`, loaded from `path` when it is not. When nothing loads, nothing is
/// cached, so that the next call tries again.
Ptr<AudioClip> Cached(std::map<std::string, Ptr<AudioClip>>& cache, const std::string& key,
                      const std::string& path) {
    if (const auto cached = cache.find(key); cached != cache.end()) return cached->second;
    Ptr<AudioClip> clip = game_links::LoadClip(path);
    if (clip) cache.emplace(key, clip);
    return clip;
}

Ref<AudioSource> MusicSource() {
    return CGameMgr::ObjNode().BackgroundMusic();
}

}  // namespace

SoundManager& SoundManager::Instance() {
    // Nothing here fills the slot: `OnCreated` of the new component does, and the return relies on
    // it.
    if (!PerBoot<Ref<SoundManager>>())
        SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
    return *PerBoot<Ref<SoundManager>>();
}

void SoundManager::Describe(Fields& fields) {
    fields("audioSourceEffectList", audioSourceEffectList);
}

void SoundManager::OnCreated() {
    PerBoot<Ref<SoundManager>>() = this;
    // Sources already in the list are kept and only the shortfall is added, so that each of the
    // two channel maps has a source at its index.
    while (audioSourceEffectList.size() < soundDictionary.size()) {
        audioSourceEffectList.push_back(Node()->AddComponent<AudioSource>());
    }
    IsPlaySound = SaveLocalData::GetBool(kSoundKey, true);
    bMusic = SaveLocalData::GetBool(kMusicKey, true);
    SetBackgroundVolume(bMusic ? 1 : 0);
}

void SoundManager::OnFrame() {
    if (IsPlaySound) WalkUpdate();
}

void SoundManager::SetSound(bool on) {
    SaveLocalData::SetBool(kSoundKey, on);
    IsPlaySound = on;
}

bool SoundManager::ChangeSound() {
    SetSound(!IsPlaySound);
    return IsPlaySound;
}

void SoundManager::SetMusic(bool on) {
    SaveLocalData::SetBool(kMusicKey, on);
    bMusic = on;
    // Music comes back at 1, whatever volume its track was given. That agrees with the tracks as
    // long as theirs is 1 too.
    SetBackgroundVolume(on ? 1 : 0);
}

bool SoundManager::ChangeMusic() {
    SetMusic(!bMusic);
    return bMusic;
}

void SoundManager::PlayHitted(int id, float volume) {
    if (!game_links::SoundOf(id)) logging::Error("SoundManager PlayHitted error id:{}", id);
    PlayRow(id, false, kEffectChannel, volume);
}

void SoundManager::PlayBattleSpecial(int id, bool loop, int channel, bool record) {
    // Recorded before playing and whatever the sound switch says, so a loop asked for while sound
    // is off can start at a later `ResumeLoopAudio`.
    if (channel == kLoopChannel && loop && record) RecordPlayingLoopAudio(id, channel);
    PlayRow(id, loop, channel);
}

void SoundManager::PlayRow(int id, bool loop, int channel, float volume) {
    const std::optional<game_links::Sound> row = game_links::SoundOf(id);
    if (!row) return;
    // The row holds its volume as text, which is parsed only when the caller gave a negative one.
    PlayAtPoint(row->path, row->type, volume < 0 ? parse::Float(row->volume) : volume, loop,
                channel);
}

void SoundManager::PlayAtPoint(const std::string& name, int kind, float volume, bool loop,
                               int channel) {
    if (!IsPlaySound) return;
    const std::string path = EffectPath(name);
    // `at` throws for a channel other than 0 or 1, before that number is used to index the sources
    // below.
    const Ptr<AudioClip> clip = Cached(soundDictionary.at(channel), path, path);
    if (!clip) return;

    AudioSource& source = *audioSourceEffectList[channel];
    source.clip = clip;
    source.loop = loop;
    source.group = GroupOfKind(kind);
    source.SetVolume(volume);
    loop ? source.Play() : source.PlayOneShot(clip);
}

void SoundManager::StopUI(int id, int channel) {
    if (const auto row = game_links::SoundOf(id)) StopAtPoint(row->path, channel);
}

void SoundManager::StopAtPoint(const std::string& name, int channel) {
    const ClipCache& cache = soundDictionary.at(channel);
    const auto cached = cache.find(EffectPath(name));
    if (cached == cache.end()) return;
    AudioSource& source = *audioSourceEffectList[channel];
    source.clip = cached->second;
    source.Stop();
}

void SoundManager::StopBattleSpecial(int id, int channel, bool record) {
    if (channel == kLoopChannel && record) RemovePlayingLoopAudio(id);
    StopUI(id, channel);
}

void SoundManager::PauseLoopAudio() {
    for (const auto& [id, channel] : listSound) StopUI(id, channel);
}

void SoundManager::ResumeLoopAudio() {
    // The record stays: emptying it here would leave every resumed loop playing through the next
    // pause and past the battle's end, which stop only what is recorded.
    for (const auto& [id, channel] : listSound) PlayRow(id, true, channel);
}

void SoundManager::WalkUpdate() {
    // The last step's time outlives `StopWalk`, so stopping and starting quickly cannot bring
    // steps closer than 0.3 seconds: after a step at 10.0, one at 10.2 is held back.
    if (!walking || Time::Now() - lastStepTime <= kStepSeconds) return;
    PlayAtPoint(NextFootstep(), kHitKind, kStepVolume, false, kEffectChannel);
    lastStepTime = Time::Now();
}

void SoundManager::PlayBackgroundMusic(BackgroundMusicType kind) {
    const BGMusicData& music = kBackgroundMusic[static_cast<size_t>(kind)];
    ClipCache& cache = soundDictionary[kEffectChannel];
    // Must be asked before `Cached`, which adds the clip: on the first load the track's volume is
    // set, later the source's stays.
    const bool loaded = cache.contains(music.path);
    const Ptr<AudioClip> clip =
        Cached(cache, music.path, Format("sound/sfx_ubgro/{0}.wav", music.path));
    if (!clip) return MusicSource()->Stop();
    PlayMusic(clip, loaded ? -1 : music.volume);
}

void SoundManager::PlayChapterMusic(int chapter) {
    const std::string key = Format("chapter{0}", chapter);
    ClipCache& cache = soundDictionary[kEffectChannel];
    const bool loaded = cache.contains(key);
    Ptr<AudioClip> clip = loaded ? cache.at(key) : nullptr;
    if (!loaded) {
        // Most chapters have none: the lobby's theme plays on through their battles.
        clip = game_links::LoadClipIfAny(Format("sound/sfx_ubgro/{0}.wav", key));
        if (!clip) return;
        cache.emplace(key, clip);
    }
    // A clip that the source already has is left as it is, so the music does not start over.
    if (!clip || MusicSource()->clip == clip) return;
    PlayMusic(clip, loaded ? -1 : 1);
}

void SoundManager::PlayMusic(const Ptr<AudioClip>& clip, float volume) {
    AudioSource& source = *MusicSource();
    // A clip that was cached already keeps the source's volume as it is.
    if (volume >= 0) source.SetVolume(bMusic ? volume : 0);
    source.clip = clip;
    source.group = AudioGroup::BGM;
    source.Play();
}

void SoundManager::PauseBackgroundMusic() {
    MusicSource()->Pause();
}
void SoundManager::ResumeBackgroundMusic() {
    MusicSource()->Resume();
}
void SoundManager::StopBackgroundMusic() {
    MusicSource()->Stop();
}

void SoundManager::SetBackgroundVolume(float volume) {
    // `OnCreated` comes through here, so a missing source is tolerated; the other music calls need
    // one.
    if (const Ref<AudioSource> source = MusicSource()) source->SetVolume(volume);
}

void SoundManager::Dispose() {
    // The music's clips go too, so the next track counts as newly loaded and sets its volume
    // again.
    soundDictionary = {};
    GameCommonFuns::DestroyChildren(CGameMgr::ObjNode().SoundNode());
}
