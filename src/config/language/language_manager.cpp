/*
 * Holds one language number and derives every choice of text from it. The constructor settles the
 * number from the build, the save or the device, and `ChangeLanguage` replaces it later.
 * `GetLanguageString` turns the number into a code through `m_LanguageIDMap`, and
 * `getLanguagePrefix` narrows that code to one of five column prefixes. The helpers in `language`
 * branch on the prefix at each call, so they follow a change at once, while texts already copied
 * into rows have to be rewritten.
 */
#include "config/language/language_manager.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/data_table_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/game/game_state.h"
#include "core/env/build.h"
#include "core/storage/save_local_data.h"
#include "core/timing/time_util.h"
#include "engine/device/device.h"

namespace {

using Manager = LanguageManager;

constexpr int kChinese = 6;
constexpr int kSkinNameText = 700001;  // "{0} skin ♦ {1}"
constexpr int kEnglish = 10;
constexpr int kChineseSimplified = 40;

// Lookups go by `number` or by `code`; `name` serves the log line of a change.
struct Language {
    int number;
    const char* code;
    const char* name;
};

/// The device's language numbers and the code that each reads. A code is stored as the first
/// number that has it, so the order matters. Hindi (42) has none.
constexpr Language m_LanguageIDMap[] = {
    {kChinese, Manager::CN_s, "Chinese"},
    {kChineseSimplified, Manager::CN_s, "ChineseSimplified"},
    {41, Manager::CN_t, "ChineseTraditional"},
    {kEnglish, Manager::EN, "English"},
    {0, Manager::EN, "Afrikaans"},
    {1, Manager::EN, "Arabic"},
    {2, Manager::EN, "Basque"},
    {3, Manager::RU, "Belarusian"},
    {4, Manager::EN, "Bulgarian"},
    {5, Manager::EN, "Catalan"},
    {7, Manager::EN, "Czech"},
    {8, Manager::EN, "Danish"},
    {9, Manager::EN, "Dutch"},
    {11, Manager::EN, "Estonian"},
    {12, Manager::EN, "Faroese"},
    {13, Manager::EN, "Finnish"},
    {14, Manager::FR, "French"},
    {15, Manager::DE, "German"},
    {16, Manager::EN, "Greek"},
    {17, Manager::EN, "Hebrew"},
    {18, Manager::EN, "Hungarian"},
    {19, Manager::EN, "Icelandic"},
    {20, Manager::ID, "Indonesian"},
    {21, Manager::EN, "Italian"},
    {22, Manager::JP, "Japanese"},
    {23, Manager::KR, "Korean"},
    {24, Manager::EN, "Latvian"},
    {25, Manager::EN, "Lithuanian"},
    {26, Manager::EN, "Norwegian"},
    {27, Manager::EN, "Polish"},
    {28, Manager::PT_BR, "Portuguese"},
    {29, Manager::EN, "Romanian"},
    {30, Manager::RU, "Russian"},
    {31, Manager::EN, "SerboCroatian"},
    {32, Manager::EN, "Slovak"},
    {33, Manager::EN, "Slovenian"},
    {34, Manager::ES_ES, "Spanish"},
    {35, Manager::EN, "Swedish"},
    {36, Manager::EN, "Thai"},
    {37, Manager::EN, "Turkish"},
    {38, Manager::EN, "Ukrainian"},
    {43, Manager::EN, "Unknown"},
    {39, Manager::EN, "Vietnamese"},
};

// A set, so a text that is picked on every redraw is still noted once.
struct UntranslatedTexts {
    std::unordered_set<std::string> texts;
};

// The China build decides before the save is read, so a stored choice has no effect there.
// Elsewhere a stored 14 stays 14, while a stored or detected 6 or 40 becomes 10, English.
int StartUpLanguage() {
    if (RoDurir::Build::IsChinaVer()) return kChineseSimplified;
    // The default is -1 because 0 is a real entry of the map and could not mark an absent choice.
    int number = SaveLocalData::GetInt(Manager::SAVE_KEY, -1);
    if (number < 0)
        number = GameState::Current().IsChinaChannel() ? kChinese : Device::Instance().language;
    // Only the China edition starts in simplified Chinese.
    return number == kChinese || number == kChineseSimplified ? kEnglish : number;
}

/// Counts follow the language that the texts are shown in.
void SetPluralRule(std::string_view prefix) {
    using text::PluralRule;
    // The rule hangs on the prefix, not the device's number: German has no columns of its own,
    // reads "sEN" and so counts as English does.
    text::SetPluralRule(prefix == "sPT"                      ? PluralRule::ZeroAndOneSingular
                        : prefix == "sCN" || prefix == "sID" ? PluralRule::NoSingular
                                                             : PluralRule::OneIsSingular);
}

}  // namespace

// The number found at start-up is not stored here. Until `ChangeLanguage` writes a choice, the
// next start looks at the channel and the device again.
LanguageManager::LanguageManager() : current(StartUpLanguage()) {
    SetPluralRule(getLanguagePrefix());
}

// A number outside the map, such as 42, falls back to the edition's own language instead of
// failing.
std::string LanguageManager::GetLanguageString() const {
    const auto* found = std::ranges::find(m_LanguageIDMap, current, &Language::number);
    if (found != std::end(m_LanguageIDMap)) return found->code;
    return RoDurir::Build::IsChinaVer() ? CN_s : EN;
}

// Codes without columns end at "sEN". That includes CN_t, so device number 41 shows English texts
// and `IsChinese` is false for it. `code` is a std::string, so these comparisons go by characters
// and not by pointer.
std::string_view LanguageManager::getLanguagePrefix() {
    const std::string code = Instance().GetLanguageString();
    if (code == CN_s) return "sCN";
    if (code == ID) return "sID";
    if (code == PT_BR) return "sPT";
    if (code == ES_ES) return "sES";
    return "sEN";
}

// The keys are codes that `ChangeLanguage` finds in the map, and each has a prefix of its own, so
// no choice offered here ends in the "sEN" fallback by accident.
OrderedMap<std::string, std::string> LanguageManager::languagedic() {
    if (RoDurir::Build::IsChinaVer()) return {{CN_s, "简体中文"}};
    return {{EN, "English"}, {ID, "Bahasa Indonesia"}, {PT_BR, "Português"}, {ES_ES, "Español"}};
}

// The first map entry with the code gives the number: "EN" stores 10 and not 0, though Afrikaans
// reads EN too. An unknown code returns before anything is changed or stored.
void LanguageManager::ChangeLanguage(std::string_view language) {
    const auto* found = std::ranges::find(m_LanguageIDMap, language, &Language::code);
    if (found == std::end(m_LanguageIDMap)) return;
    current = found->number;
    logging::Info("change language -> {}", found->name);
    SaveLocalData::SetInt(SAVE_KEY, current);
    // The order matters from here on. The prefix is read from `current`, so that must be set
    // already, and the rows must hold the new texts before the windows are told, or a window that
    // redraws at once would show the old ones.
    SetPluralRule(getLanguagePrefix());
    DataTableMgr::Instance().OnLanguageChange();
    GameState::Current().AnnounceLanguage();
}

// No language is chosen here: the row's field already holds the current language's text, copied in
// by `CDT_Skill_Skill::OnLangueChange`.
std::string LanguageManager::GetSkillName(int skillId) {
    const auto skill = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skillId);
    return skill ? skill->sSkillName : "";
}

std::string LanguageManager::GetSkillContent(int skillId) {
    const auto skill = CDTMgr::Instance().DT_Skill_Skill.GetItemByID(skillId);
    return skill ? skill->sSkillDesc : "";
}

std::string LanguageManager::GetSecond(int second) {
    return text::Replace(CommonText(ECommonText::eText_1700073), "%s1", ToText(second));
}

// Replacing in two passes works because the first puts in only a number, which can't contain
// "%s2".
std::string LanguageManager::GetStageLayer(int MaxLevel) {
    const auto [chapter, layer] = GameState::Current().SplitLayer(MaxLevel);
    const std::string pattern = CommonText(ECommonText::eText_1700074);
    return text::Replace(text::Replace(pattern, "%s1", ToText(chapter)), "%s2", ToText(layer));
}

namespace language {

bool IsChinese() {
    return LanguageManager::getLanguagePrefix() == "sCN";
}

// The result refers to one of the strings behind `texts` and is no copy, so those strings must
// outlive its use.
const std::string& Pick(const Translations& texts) {
    const std::string_view prefix = LanguageManager::getLanguagePrefix();
    if (prefix == "sCN") return texts.chinese;
    const std::string& chosen = prefix == "sID"   ? texts.indonesian
                                : prefix == "sPT" ? texts.portuguese
                                : prefix == "sES" ? texts.spanish
                                                  : texts.english;
    // With both texts empty there is nothing to stand in, so the empty one is returned and nothing
    // is noted. In Spanish, an empty text beside the English "Sword" returns "Sword" and notes it.
    if (!chosen.empty() || texts.english.empty()) return chosen;
    PerBoot<UntranslatedTexts>().texts.insert(texts.english);
    return texts.english;
}

std::string NarrowCommas(std::string_view source) {
    return text::Replace(source, "，", ",");
}

// Returns a string of its own, so unlike the result of `Pick` it may outlive the texts.
std::string Localise(const Translations& texts) {
    return IsChinese() ? texts.chinese : NarrowCommas(Pick(texts));
}

// This is the live set, which grows as `Pick` meets further gaps.
const std::unordered_set<std::string>& Untranslated() {
    return PerBoot<UntranslatedTexts>().texts;
}

std::string Labelled(std::string_view label, std::string_view value) {
    std::string joined(label);
    joined += IsChinese() ? "：" : ": ";
    return joined += value;
}

std::string Dated(const DateTime& date) {
    if (IsChinese())
        return TimeUtil::GetDateString(date, /*includeTime=*/false, /*includeYear=*/true);
    struct Months {
        std::string_view prefix;
        std::string_view names[12];
    };
    // Each language's own short month names; any other reads English.
    static constexpr Months kMonths[] = {
        {"sEN",
         {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
        {"sID",
         {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"}},
        {"sPT",
         {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"}},
        {"sES",
         {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"}},
    };
    // English must stay first in `kMonths`, since a prefix without an entry takes the first one.
    // "sCN" has returned above.
    const auto* found =
        std::ranges::find(kMonths, LanguageManager::getLanguagePrefix(), &Months::prefix);
    const auto& months = (found == std::end(kMonths) ? kMonths[0] : *found).names;
    // Months count from 1, so 12 reads `names[11]`, "Dec". The index is not checked, so the date
    // must hold a month from 1 to 12.
    return Format("{0} {1} {2}", date.Day(), months[date.Month() - 1], date.Year());
}

// The value is not scaled here: 35.5 is passed for "35.5%", not 0.355. The pattern is set into a
// format item, "0.#" making "{0:0.#}".
std::string Percent(double percent, std::string_view pattern) {
    const std::string_view prefix = LanguageManager::getLanguagePrefix();
    std::string number = Format("{0:" + std::string(pattern) + "}", percent);
    // English and Chinese write a decimal point; the others a comma, and Spanish sets the sign
    // apart by a space.
    if (prefix != "sEN" && prefix != "sCN") std::ranges::replace(number, '.', ',');
    return number += prefix == "sES" ? " %" : "%";
}

std::string HeroName(std::string_view first, std::string_view name) {
    std::string joined(first);
    joined += " ♦ ";
    return joined += name;
}

// If the common text is missing, the two names are joined plainly: "Classic ♦ Wren" instead of
// "Classic skin ♦ Wren".
std::string SkinName(std::string_view skin, std::string_view hero) {
    const std::string pattern = CommonText(kSkinNameText);
    return pattern.empty() ? HeroName(skin, hero) : Format(pattern, skin, hero);
}

}  // namespace language
