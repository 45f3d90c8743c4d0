/*
 * Plays one short clip through a source and checks what the output is told and how long the clip
 * counts as playing.
 */
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "support/engine_test.h"
#include "support/recordings.h"

namespace {

class AudioTest : public EngineTest {
protected:
    const Ref<AudioSource> source = SceneObject::Create("speaker")->AddComponent<AudioSource>();
    const Ptr<AudioClip> coin = assets::Load<AudioClip>("sound/ui/coin.wav");
};

TEST_F(AudioTest, OneShotsOverlapALoopAndShareItsVolume) {
    const auto output = InstallRecording<RecordingAudio>();
    source->clip = coin;
    source->loop = true;
    // Each round adds two sounds, not three, because the same clip started twice within a frame is
    // heard once. Sounds 0 and 2 are thus the loops, 1 and 3 the one-shots, and the second Play
    // stops only loop 0.
    for (int round = 0; round < 2; ++round) {
        source->Play();
        RunFrames();
        source->PlayOneShot(coin);
        source->PlayOneShot(coin);
    }
    source->SetVolume(0.5f);

    ASSERT_EQ(output->sounds.size(), 4u);
    EXPECT_TRUE(output->sounds[0].loop && output->sounds[0].stopped);
    EXPECT_FALSE(output->sounds[1].loop || output->sounds[1].stopped);
    EXPECT_EQ(output->sounds[1].volume, 0.5f);
    source->Node()->SetActive(false);
    EXPECT_TRUE(output->sounds[2].stopped && output->sounds[3].stopped);
}

TEST_F(AudioTest, AClipLastsItsLengthNotCountingPauses) {
    AudioOutput::Install(AudioOutput::OpenDevice());
    EXPECT_NEAR(coin->Length(), 0.36f, 0.01f);
    source->PlayOneShot(coin);
    source->Pause();
    // The paused second must not count: 0.3 s of the 0.36 have then been played, and 0.1 s more
    // passes the end.
    RunSeconds(1);
    source->Resume();
    RunSeconds(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    RunSeconds(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
