#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/boot.h"
#include "engine/scene/component.h"

class CEntityMonster;
class Image;
class Text;

enum class ECatchCondType { eNone, eKillInLimitTime };

/// Decides whether the room's boss can be captured as a soldier, and times the fight.
class SoldierCatchMgr final : public Singleton<SoldierCatchMgr> {
public:
    /// Works the members below out anew, and restarts the countdown.
    bool CheckBossCanCatch();
    /// Whether the kill came in time for a capture.
    bool checkSendCatchSoldierReqAfterKilled() const;
    /// The fight's length in seconds. It stops the fight's clock.
    int getCatchTime();
    /// The time in the pause window does not count.
    void setFightPause(bool pause);

    /// From "type|value;type|value". An unknown type is left out.
    static std::map<ECatchCondType, std::string> ParseCondi(const std::string& condi);

    Ref<CEntityMonster> currentBoss;
    bool currentBossCanCatch = false;
    bool reachPowerThreshold = true;
    int powerThresholdNum = 0;  // the fighting power that is missing
    ECatchCondType catchCondType = ECatchCondType::eNone;
    int totalLimitTime = 0;      // seconds
    int lastLimitTime = 0;       // seconds left, which the HUD counts down; -1 once run out
    int64_t startFightTime = 0;  // Unix time; 0 while no fight runs

private:
    Ref<CEntityMonster> FindCatchableBoss();
    bool initCatchCondition(int stage, int level);
    bool checkCurrentBossPowerThreshold(CEntityMonster& boss);

    int64_t startPauseTime = 0;
};

/// The condition that a boss dies within so many seconds of its arrival.
class CatchConditonTimeLimit {
public:
    /// A limit of "0" always holds, and one that is no number never.
    static bool Judge(CEntityMonster& boss, const std::string& value);
    static float getCatchTime(CEntityMonster& boss);
    /// Keeps the limit, and gives its text for the player.
    std::string Condition2String(const std::string& param);
    const std::string& getCatchCondition() const { return catchParams; }

private:
    std::string catchParams;
};

/// The HUD's panel that shows a capture's outcome for a moment.
class BossCatchResult final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnFrame() override;

    void showSelfWithLiHuiID(const std::string& title);

    static constexpr float showTime = 2.0f;  // seconds on screen

private:
    Ref<Text> mTipsLabel;
    Ref<Image> mMonsterHead;
    float mDelayPastTime = 0;  // seconds shown so far
    bool mStartDelay = false;  // counting down to hiding
};
