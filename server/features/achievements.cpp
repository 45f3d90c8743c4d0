// The achievements' progress: monsters defeated in battle and days of play, each pushed as it
// grows. Claiming a goal is the tasks' (tasks.cpp), which pays the goal's own rewards, the
// achievement experience among them.

#include "server/features/achievements.h"

#include <algorithm>
#include <cmath>

#include "base/parse.h"
#include "base/text.h"

#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "net/protocol/session.h"
#include "net/protocol/task.h"
#include "server/features/calendar.h"
#include "server/features/heroes.h"
#include "server/features/tasks.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

constexpr int kHunterTask = 10001;    // monsters defeated
constexpr int kFaithfulTask = 10002;  // days on which the player came
constexpr int kTamerTask = 10003;     // monsters caught for the camp
constexpr int kSmelterTask = 10004;   // pieces of gear melted

/// Adds to an achievement's progress, and tells the client when `tell`; nothing for a task that
/// the tables do not hold as an achievement.
void Count(Call& call, int taskId, int amount, bool tell = true) {
    const auto& infos = call.Tables().reptTaskInfo;
    if (std::ranges::none_of(infos, [&](const auto& row) {
            return row.iID == taskId && row.iTaskType == E_TASK_TYPE_ACHIEVEMENT;
        }))
        return;
    auto& tasks = call.State<TTaskRecords>().reptTask;
    auto task = std::ranges::find(tasks, taskId, &TTaskCommonData::ID);
    if (task == tasks.end()) task = tasks.insert(tasks.end(), {.ID = taskId});
    task->iTargetProcess = static_cast<int>(
        std::min<int64_t>(static_cast<int64_t>(task->iTargetProcess) + amount, INT32_MAX));
    if (tell) call.NotifyTasks({.iTaskType = E_TASK_TYPE_ACHIEVEMENT, .reptTaskData = {*task}});
}

/// A day of play counts once, at the first entry of the day or as the day turns while on. An
/// entry tells nothing: the client asks for the whole list once it has entered.
void CountDay(Call& call, bool tell) {
    TTaskRecords& records = call.State<TTaskRecords>();
    if (records.lLastLoginDay == Today(call)) return;
    records.lLastLoginDay = Today(call);
    Count(call, kFaithfulTask, 1, tell);
}

/// "HPMax + 50|Attack% + 0.01" as the client reads a title's bonuses: a signed whole amount each,
/// a percent in hundredths of its fraction, rounded up.
void AppendTitleProperties(std::string_view cell, std::vector<TProperty>& properties) {
    for (const std::string& entry : text::Split(cell, '|', text::Empties::Drop)) {
        const std::vector<std::string> parts =
            text::Split(text::Trim(entry), ' ', text::Empties::Drop);
        const auto value = parts.size() == 3 ? parse::TryFloat(parts[2]) : std::nullopt;
        if (!value) continue;
        const bool percent = text::Contains(parts[0], "%");
        const int sign = parts[1] == "+" ? 1 : parts[1] == "-" ? -1 : 0;
        properties.push_back({.sPropName = parts[0],
                              .iPropValue = std::ceil(*value * (percent ? 100.0f : 1.0f)) * sign,
                              .oper = E_PROPERTIES_OPER_ADD});
    }
}

std::vector<TProperty> TitleProperties(Call& call) {
    const auto& titles = call.Tables().reptTask_Achievement_Level;
    const auto title = [&](int level) {
        const auto found =
            std::ranges::find(titles, level, &QELGameDataConfig::TTask_Achievement_Level::iLevel);
        return found == titles.end() ? nullptr : &*found;
    };
    std::vector<TProperty> properties;
    int64_t rest = call.State<TBasic>().iAchiExp;
    for (int level = 1;; ++level) {
        const auto* reached = title(level);
        if (!reached) break;
        AppendTitleProperties(reached->sDesc, properties);
        const auto* next = title(level + 1);
        if (!next || rest < next->iExp) break;
        rest -= next->iExp;
    }
    return properties;
}

void CountDayAtEntry(Call& call, TEnterGameRsp&) {
    CountDay(call, false);
}

void CountDayAsItTurns(Call& call) {
    CountDay(call, true);
}

const bool registered[] = {
    Extend(msg::E_SVR_MSG_ENTER_GAME, CountDayAtEntry),
    OnNewDay(CountDayAsItTurns),
};

}  // namespace

void CountAchievementKill(Call& call) {
    Count(call, kHunterTask, 1);
}

void CountAchievementCatch(Call& call, int caught) {
    Count(call, kTamerTask, caught);
}

void CountAchievementMelt(Call& call, int pieces) {
    Count(call, kSmelterTask, pieces);
}

void KeepTitleProperties(Call& call) {
    const std::vector<TProperty> properties = TitleProperties(call);
    for (THeroInfo& hero : call.State<THeroRecords>().reptHero)
        hero.reptAchiProperties = properties;
}

}  // namespace server
