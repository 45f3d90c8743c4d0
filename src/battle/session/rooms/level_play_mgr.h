#pragma once

#include <string>

#include "base/boot.h"
#include "engine/scene/scene_object.h"

class CEntityBase;
class CEntityHero;

/// Directs the three rooms of the tutorial battle. The battle asks a `Check` at the right moment,
/// and plays the step when it is due.
class LevelPlayMgr final : public Object, public Singleton<LevelPlayMgr> {
public:
    static constexpr int GUIDE_HERO_ID = 1002;
    /// The boss that carries the guide hero off.
    static constexpr int MONS_ID_CALL = 101407;
    static constexpr char ANIM_NAME_MONS[] = "SkillEnd";
    static constexpr char ANIM_NAME_MONS_END[] = "AttackPrev";
    /// The map style of the tutorial's rooms.
    static constexpr char PREFIX_GUIDE_SCENE[] = "0601";
    static constexpr Vec3 GuideLevelCamPos{0, 125, -80};

    /// At log-out.
    void Reset() { mGuide3Played = mGuide3Running = false; }

    /// The dialog before the hero enters.
    static bool CheckGuide1();
    static void PlayGuide1(const Delegate<>& finishCb);

    /// The finger on the joystick, until the first touch.
    static bool CheckGuideJoy(int heroID);
    void PlayJoyGuide();
    void RemoveJoyGuide();

    /// The monsters summoned in the last room.
    static bool CheckLevelTick();
    void StartLevelTick();

    /// The guide hero's fall, at that room's third kill.
    static bool CheckGuide2(int dieIndex);
    void PlayGuide2();

    /// The scene, once that room is clear, in which the guide hero is netted and carried off.
    bool CheckGuide3() const;
    void PlayGuide3();

    // The boss's part in that scene, as it runs through the water.
    static bool CheckNeedCacheWater();
    static void ShowWaterBombEff();
    void CheckMonsDisappear();
    void HideNet();
    static void SetGuideHeroFollowMons(const Ref<CEntityBase>& entMons);

    /// Whether it is one of the tutorial's maps, whose monsters are weakened.
    static bool CheckNeedModifyMonsAttr(const std::string& sMapID);
    static void CheckAndModifyMonsAttr(const std::string& sMapID, const Ref<CEntityBase>& entMons);
    /// Whether the current room takes the tutorial's style. It also places the scene camera.
    bool CheckShowGuideScene(int roomID);

    /// Switches the hero's attack and the joystick, for a scripted scene.
    static void SetPlayerEnable(bool bEnable);

    static bool NeedShowHeroGuideTip();
    static void ShowHeroGuideTip(bool bShow);
    /// The white flash that covers the screen.
    Ref<SceneObject> ShowUIEff(const Ref<SceneObject>& parent);

    /// Holds the guide hero in place, or along z only.
    static void FreezeGuideHeroPos(const Ref<CEntityHero>& hero, bool alongZ);
    /// The guide hero and the boss go; the closing dialog follows.
    void GuideHeroMonsDisappear();

    static constexpr int CALL_MONS_MAX_ROUND = 3;

private:
    void ShowFinger();
    void OnLevelTick(float delta);
    void RemoveLevelTick();
    void CallOneRound();
    void CallOneMons();
    void IntroduceGuideHero();
    void ShootNet();
    void OnNetHit(Vec3 where);
    void CallBoss();
    void OnTick(float delta);
    void ShowGuide4();
    void OnGuide4End();

    bool mGuide3Played = false;
    // From the room's clearing to the closing dialog's end: deaths meanwhile neither start the
    // scene again nor open the door under it.
    bool mGuide3Running = false;
    int mCallRound = 0;
    int mRandX = -1;  // the cell and kind of the round's last summoned monster
    int mRandY = -1;
    int mMonsIdx = -1;
    Ref<SceneObject> mNetBullet;
    float mPastTime = 0;  // since the last summoning
    bool mNeedCheckCamPos = true;
    Ref<SceneObject> mUIEffGo;
    Ref<SceneObject> mFingerGo;
    Ref<SceneObject> mSelfGantanEff;  // the exclamation mark over the player's hero
    Ref<SceneObject> mNetEffGo;
    Ref<CEntityBase> mEntityMonsterBase;
};
