#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "base/boot.h"
#include "base/ordered_map.h"

class DateTime;

/// The language that every text is shown in. It starts as the stored choice or else the device's.
class LanguageManager : public Singleton<LanguageManager> {
public:
    static constexpr const char* CN_s = "CN_s";
    static constexpr const char* CN_t = "CN_t";
    static constexpr const char* EN = "EN";
    static constexpr const char* FR = "FR";
    static constexpr const char* DE = "DE";
    static constexpr const char* ID = "ID";
    static constexpr const char* JP = "JP";
    static constexpr const char* KR = "KR";
    static constexpr const char* PT_BR = "PT_BR";
    static constexpr const char* RU = "RU";
    static constexpr const char* ES_ES = "ES_ES";
    static constexpr const char* SAVE_KEY = "CurLang";

    LanguageManager();

    /// In the device's numbering of languages.
    int CurrentLanguage() const { return current; }
    /// One of the codes above.
    std::string GetLanguageString() const;
    /// How the current language's text columns begin, such as "sEN".
    static std::string_view getLanguagePrefix();
    /// The codes that the player may choose from, each with the language's own name.
    static OrderedMap<std::string, std::string> languagedic();

    /// Stores the choice, rewrites the rows' texts and tells the windows. Ignores an unknown code.
    void ChangeLanguage(std::string_view language);

    /// These two give "" for a skill without a row.
    static std::string GetSkillName(int skillId);
    static std::string GetSkillContent(int skillId);
    static std::string GetSecond(int second);
    /// Names the chapter and layer of a layer that is counted across all chapters.
    static std::string GetStageLayer(int MaxLevel);

private:
    int current;
};

/// Choosing among the text columns that the tables carry.
namespace language {

/// One text in each language that has a column.
struct Translations {
    const std::string& chinese;
    const std::string& english;
    const std::string& indonesian;
    const std::string& portuguese;
    const std::string& spanish;
};

bool IsChinese();
/// The current language's text. English stands in for a translation that is missing, and is then
/// noted among the untranslated texts; Chinese and English are taken as they stand.
const std::string& Pick(const Translations& texts);
/// Replaces full-width commas by ordinary ones.
std::string NarrowCommas(std::string_view source);
/// `Pick`, and outside Chinese `NarrowCommas`.
std::string Localise(const Translations& texts);
/// The English texts that have stood in for a missing translation since the start.
const std::unordered_set<std::string>& Untranslated();

/// A label and its value, set off as the current language sets them: Chinese with its full-width
/// colon and no space, every other language with the Latin colon and a space: "波数：1/3",
/// "Wave: 1/3".
std::string Labelled(std::string_view label, std::string_view value);
/// A calendar day: "2025年12月28日", "28 Dec 2025".
std::string Dated(const DateTime& date);
/// A share in the language's own decimal mark and percent sign, `pattern` giving the digits as
/// `Format` reads them: "35.5%", "35,5%", and in Spanish "35,5 %".
std::string Percent(double percent, std::string_view pattern = "0.#");
/// A hero as every screen names it, its title first: "Meadow Ranger ♦ Wren".
std::string HeroName(std::string_view first, std::string_view name);
/// A hero in one of its skins, the skin named as one so that it never reads as a second title:
/// "Classic skin ♦ Wren". The lobby's hero line is worded by the same common text.
std::string SkinName(std::string_view skin, std::string_view hero);

}  // namespace language
