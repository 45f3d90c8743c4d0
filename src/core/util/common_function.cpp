/*
 * Helpers for tips, weapon and clone set-up, line breaking, input checks, award strings and event
 * texts. The tip functions differ only in the type they hand to ShowItemTipInternal.
 * ParseDropItemList cuts its text and leaves each piece to ParseDropItemOne, while the Pack
 * functions all finish in WithTime, which puts the time last.
 */
#include "core/util/common_function.h"

#include <re2/re2.h>

#include <chrono>
#include <random>

#include "base/numbers.h"
#include "base/parse.h"
#include "core/env/build.h"
#include "engine/loop/time.h"
#include "engine/render/mesh_renderer.h"
#include "net/protocol/item.h"

namespace RoDurir::Utility::CommonFunction {
namespace {

constexpr int kFlyingRenderQueue = 3000;
constexpr int kHeldRenderQueue = 2000;

constexpr int kKeywordLength = 8;
constexpr std::string_view kKeywordAlphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr int kIdRegions[] = {11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34,
                              35, 36, 37, 41, 42, 43, 44, 45, 46, 50, 51, 52,
                              53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 91};
// ISO 7064 MOD 11-2.
constexpr int kIdWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr std::string_view kIdCheckCharacters = "10x98765432";

// U+3000 is the full-width space of Chinese text. Other spaces, such as the no-break space, count
// as part of a word.
bool IsBlank(char32_t character) {
    return character == ' ' || character == '\t' || character == '\n' || character == U'\u3000';
}

/// Where the line that has reached its length at `end` may really end: after the word it is in
/// and the blanks that follow. A word is everything between blanks, so "demon's", "8s" and "+5%"
/// stay whole.
size_t EndOfWordAndTrail(const std::u32string& characters, size_t end) {
    while (end < characters.size() && !IsBlank(characters[end])) ++end;
    while (end < characters.size() && IsBlank(characters[end])) ++end;
    return end;
}

std::string WithTime(const std::string& event) {
    return Format("{0}:time={1}", event, Time::UnixSeconds());
}

}  // namespace

void ShowSkillTip(int id, const Ref<SceneObject>& target, float offset) {
    ShowItemTipInternal(id, target, offset, ItemTipType::Skill);
}

void ShowItemTip(int id, const Ref<SceneObject>& target, float offset) {
    ShowItemTipInternal(id, target, offset, ItemTipType::Item);
}

void ShowEquipTip(int id, const Ref<SceneObject>& target, float offset) {
    ShowItemTipInternal(id, target, offset, ItemTipType::Equip);
}

void ShowBuffTip(int id, const Ref<SceneObject>& target, float offset) {
    ShowItemTipInternal(id, target, offset, ItemTipType::Buff);
}

void ShowSkinTip(int id, const Ref<SceneObject>& target, float offset) {
    ShowItemTipInternal(id, target, offset, ItemTipType::Skin);
}

void ShowHeroTip(int id, const Ref<SceneObject>& target, float offset) {
    ShowItemTipInternal(id, target, offset, ItemTipType::Char);
}

int GetCurRoomID(int stage, int level) {
    // Stage 3, level 12 gives 103012. Levels must stay below 1000, or they run into the next
    // stage's keys: stage 1, level 1000 would equal stage 2, level 0.
    return 100'000 + stage * 1000 + level;
}

void SetWeaponFly(const Ref<SceneObject>& weaponGo, bool bFly) {
    if (!weaponGo) return;
    if (const Ref<MeshRenderer> renderer = weaponGo->GetComponentInChildren<MeshRenderer>()) {
        renderer->OwnMaterial()->SetRenderQueue(bFly ? kFlyingRenderQueue : kHeldRenderQueue);
    }
}

Vec2 Bezier(std::vector<Vec2> points, float t) {
    // Each pass blends neighbouring points and drops the last, until one is left. For (0,0),
    // (1,2), (2,0) at t = 0.5, the first pass gives (0.5,1), (1.5,1) and the second (1,1). Working
    // in place is sound because `points[i + 1]` is read before it is overwritten, and the caller's
    // list is untouched because `points` is a copy.
    for (; points.size() > 1; points.pop_back()) {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            points[i] = points[i] * (1 - t) + points[i + 1] * t;
        }
    }
    return At(points, 0);
}

Ref<SceneObject> CloneToParent(const Ref<SceneObject>& go, const Ref<SceneObject>& parent) {
    Ref<SceneObject> copy = go->Instantiate();
    // The parent comes first, so that the scale and position set below count relative to it. The
    // rotation is not reset.
    copy->SetParent(parent);
    copy->SetLocalScale(Vec3::One());
    copy->SetLocalPosition(Vec3::Zero());
    copy->SetActive(true);
    return copy;
}

std::string SplitStrToLines(std::string_view str, int oneLineMaxCnt) {
    const std::u32string characters = text::Decode(str);
    std::vector<std::string> lines;
    for (size_t start = 0, end = 0; start < characters.size(); start = end) {
        // At least one character per line, since a length of 0 could leave `end` at `start` and
        // the loop would not finish.
        end = start + std::max(oneLineMaxCnt, 1);
        // This can make a line longer than the limit: "hello big world" at 5 becomes "hello " and
        // "big world", because position 11 falls inside "world".
        if (!Build::IsChinaVer()) end = EndOfWordAndTrail(characters, end);
        // `end` may lie past the text on the last line; substr then stops at the end of the text.
        lines.push_back(text::Encode(characters.substr(start, end - start)));
    }
    return text::Join(lines, "\n");
}

bool CheckIsEnch(char32_t character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

bool IsIdNumbValid(std::string_view sIdNum) {
    // The groups are region, year, month and day. The first 17 characters must be digits, which
    // the checksum below relies on when it subtracts '0'.
    static const RE2 pattern(R"((\d\d)\d{4}(\d{4})(\d\d)(\d\d)\d{3}[\dx])");
    // Lower case lets a final "X" match both the pattern and the check characters.
    const std::string number = text::ToLower(text::TrimView(sIdNum));
    int region = 0, year = 0, month = 0, day = 0;
    if (!RE2::FullMatch(number, pattern, &region, &year, &month, &day)) return false;
    if (std::ranges::count(kIdRegions, region) == 0) return false;
    // ok() refuses days such as 30 February, or 29 February outside leap years. Year 0 exists in
    // chrono's calendar and so needs its own test. Dates in the future pass.
    if (year < 1 || !(std::chrono::year(year) / month / day).ok()) return false;
    int sum = 0;
    // There are 17 weights, so the check character itself stays out of the sum. A sum of 189
    // leaves 2 when divided by 11, and index 2 calls for "x".
    for (size_t i = 0; i < std::size(kIdWeights); ++i) sum += (number[i] - '0') * kIdWeights[i];
    return number.back() == kIdCheckCharacters[sum % kIdCheckCharacters.size()];
}

bool IsInputAccountValid(std::string_view sInput) {
    // In RE2 `\w` is ASCII only, so accented or Chinese letters are refused. The whole name has 6
    // to 18 characters.
    static const RE2 pattern(R"(^[a-zA-Z]\w{5,17}$)");
    return RE2::FullMatch(sInput, pattern);
}

std::string CreateRandKeyword() {
    // A source of its own, seeded from the clock, so that a keyword never moves the game's own
    // random sequence on which battles depend.
    std::mt19937 source(static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<int> pick(0, CountOf(kKeywordAlphabet) - 1);
    std::string keyword(kKeywordLength, ' ');
    for (char& each : keyword) each = kKeywordAlphabet[pick(source)];
    return keyword;
}

std::string GetSkillIconPath(SkillIconType iconType) {
    switch (iconType) {
        case SkillIconType::Role: return "Images/atlas/UICommon/bg_skill_role_128.png";
        case SkillIconType::Normal: return "Images/atlas/UICommon/bg_skill_blue_128.png";
        case SkillIconType::Recover: return "Images/atlas/UICommon/bg_skill_green_128.png";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return {};
}

GameClient::TDropItem ParseDropItemOne(std::string_view strAward) {
    const std::vector<std::string> parts = text::Split(strAward, ';');
    // "2;1001" gives type 2, id 1001 and count 1; "2;1001;5" gives count 5.
    return {.iType = parse::Int(parts[0]),
            .iID = parse::Int(At(parts, 1)),
            .iCount = parts.size() > 2 ? parse::Int(parts[2]) : 1};
}

std::vector<GameClient::TDropItem> ParseDropItemList(std::string_view strAward) {
    std::vector<GameClient::TDropItem> items;
    for (const std::string& one : text::Split(strAward, '|'))
        items.push_back(ParseDropItemOne(one));
    return items;
}

std::string PackVector3(float x, float y) {
    return WithTime(Format("x={0}:y={1}", x, y));
}

std::string PackFunc(std::string_view funcName, std::initializer_list<text::Argument> args) {
    // The arguments are joined on after formatting, so their text is never read as a format
    // string. "Buy" with "a" and "b" gives "funcName=Buy:args=a,b", followed by the time.
    return WithTime(Format("funcName={0}:args=", funcName) + text::Join(args, ","));
}

std::string PackCallback(std::string_view callbackName, std::string_view retStr) {
    return WithTime(Format("callbackName={0}:retStr={1}", callbackName, retStr));
}

std::string PackUIClick(std::string_view panelName, std::string_view widgetName) {
    return WithTime(Format("panelName={0}:widgetName={1}", panelName, widgetName));
}

}  // namespace RoDurir::Utility::CommonFunction

std::string RoDurir::CodingUtils::ConvertToUTF8(std::string_view source) {
    return text::Encode(text::Decode(source));
}
