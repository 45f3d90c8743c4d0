// Every facade's `OnLangueChange`. They sit together because only they need all tables at once.

#include "base/format.h"
#include "base/log.h"
#include "config/facades/character_tables.h"
#include "config/facades/dialog_tables.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/hero_tables.h"
#include "config/facades/item_tables.h"
#include "config/facades/relique_tables.h"
#include "config/facades/room_tables.h"
#include "config/facades/skill_tables.h"
#include "config/facades/soldier_tables.h"
#include "config/facades/stage_tables.h"
#include "config/facades/task_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"

using namespace cfg;

namespace {

// The id by which `TextCopy` pairs a row with its text row. Most tables use `iID`; the overloads
// below serve types whose id column is named otherwise, and win over the template for exactly
// those types. A further overload belongs above `TextCopy`, where its calls can find it.
template <class T>
int TextId(const T& row) {
    return row.iID;
}
// Suits are paired by `iSuitID`, while their text rows go through the template and use `iID`.
int TextId(const TRelique_Suit& row) {
    return row.iSuitID;
}
// Here it is the text side that differs: a skill row's `iID` is matched with the `iSkillID` of its
// text row.
int TextId(const TCommonText_Skill& row) {
    return row.iSkillID;
}

// A list given as a pointer to member, so it can be named before any tables are at hand and
// applied to whichever `TAllGameCfg` is passed in. The name is for messages.
template <class T>
struct NamedList {
    std::vector<T> TAllGameCfg::*member;
    const char* name;
};
// Lets `LIST` leave out the row type, which is deduced from the member pointer.
template <class T>
NamedList(std::vector<T> TAllGameCfg::*, const char*) -> NamedList<T>;

/// A text field of a row, and the columns of its text row that fill it in each language.
template <class T, class Text>
struct Field {
    using Column = const std::string Text::*;

    // The row's field is written, while the text columns are read through pointers to const.
    std::string T::*field;
    Column chinese, english, indonesian, portuguese, spanish;
    bool narrowCommas = true;  // outside Chinese, as `language::Localise` does

    // The source is the separate text row, which stays as loaded, so the copy can be repeated for
    // each change of language without losing any translation.
    void Copy(T& row, const Text& text) const {
        const language::Translations texts{text.*chinese, text.*english, text.*indonesian,
                                           text.*portuguese, text.*spanish};
        // Both branches give a string of the row's own, so the row doesn't depend on the text row
        // afterwards.
        row.*field = narrowCommas ? language::Localise(texts) : language::Pick(texts);
    }
};

/// Pairs the rows of a table with those of its text table.
template <class T, class Text>
class TextCopy {
public:
    TextCopy(const char* facadeName, NamedList<T> ofRows, NamedList<Text> ofTexts)
        : facade(facadeName), rows(ofRows), texts(ofTexts) {}

    /// Fills the fields of every row that has a text row.
    void Run(TAllGameCfg* tables, std::initializer_list<Field<T, Text>> fields) const {
        // The texts are checked first, and null tables stop here with one error line. The rows'
        // own check further down therefore concerns an empty list only.
        if (!IsPresent(tables, texts)) return;
        // Holds pointers into the text list, which is not altered during the run, and spares a
        // search through all texts for each row.
        std::unordered_map<int, const Text*> byId;
        for (const Text& text : tables->*texts.member) {
            // `second` is false when the id is already taken. The index is completed before the
            // first row is written, so a repeated id throws while the rows are still untouched.
            if (!byId.try_emplace(TextId(text), &text).second) {
                throw std::invalid_argument(Format("{0} repeats {1}", texts.name, TextId(text)));
            }
        }
        if (!IsPresent(tables, rows)) return;
        for (T& row : tables->*rows.member) {
            const auto found = byId.find(TextId(row));
            // A row without a text row is no error; it keeps the texts it already holds.
            if (found == byId.end()) continue;
            for (const Field<T, Text>& field : fields) field.Copy(row, *found->second);
        }
    }

private:
    // Null tables and an empty list count alike as absent. The null test must come first, as the
    // member pointer is applied to `*tables`. It is a template of its own because it serves both
    // the row list and the text list.
    template <class U>
    bool IsPresent(const TAllGameCfg* tables, NamedList<U> list) const {
        if (tables && !(tables->*list.member).empty()) return true;
        logging::Error("OnLangueChange allGameCfg Error {} {}", facade, list.name);
        return false;
    }

    const char* facade;
    NamedList<T> rows;
    NamedList<Text> texts;
};

}  // namespace

// The name is made from the member itself, so an error line can't name a different list from the
// one tested. Inside `TEXTS` the argument is put in first, giving "reptItem" and not "rows".
#define LIST(member)                  \
    NamedList {                       \
        &TAllGameCfg::member, #member \
    }

// This table carries its language columns on its own rows, so no text table is paired. `sTitle` is
// both the Chinese column and the field that is shown: in Chinese it stays as loaded, and
// otherwise it is overwritten. The other columns are left alone, so a later change between those
// languages still finds its source.
void CDT_Achievement_Level::OnLangueChange(TAllGameCfg* allGameCfg) {
    if (!allGameCfg || allGameCfg->reptTask_Achievement_Level.empty()) {
        logging::Error("OnLangueChange allGameCfg Error reptTask_Achievement_Level");
        return;
    }
    if (language::IsChinese()) return;
    for (auto& row : allGameCfg->reptTask_Achievement_Level) {
        // `Pick` is used without `NarrowCommas`, so full-width commas stay in these titles.
        // Outside Chinese it returns one of the other four columns, never `sTitle` itself.
        row.sTitle = language::Pick(
            {row.sTitle, row.sEN_Title, row.sID_Title, row.sPT_BR_Title, row.sES_ES_Title});
    }
}

// The break's award texts sit on its own row. A table file from before they had their language
// columns holds only `sAwardDesc`, which is then the English.
void CDT_Hero_Break::OnLangueChange(TAllGameCfg* allGameCfg) {
    // Null is tested before the list is touched, since a facade may be called with nothing loaded.
    if (!allGameCfg || allGameCfg->reptHero_Break.empty()) {
        logging::Error("OnLangueChange allGameCfg Error reptHero_Break");
        return;
    }
    if (language::IsChinese()) return;
    for (auto& row : allGameCfg->reptHero_Break) {
        // This must come before `sAwardDesc` is overwritten, as that is the only copy of the
        // English in an older file. Keeping it in `sEN_AwardDesc` also serves later runs, which
        // find the column filled and don't take a text written by an earlier run for the English.
        if (row.sEN_AwardDesc.empty()) row.sEN_AwardDesc = row.sAwardDesc;
        row.sAwardDesc = language::Pick({row.sAwardDesc, row.sEN_AwardDesc, row.sID_AwardDesc,
                                         row.sPT_BR_AwardDesc, row.sES_ES_AwardDesc});
    }
}

// Every other facade: its rows, their text rows, and each field with the column that fills it.
#define TEXTS(Facade, rows, texts, ...)                                            \
    void Facade::OnLangueChange(TAllGameCfg* allGameCfg) {                         \
        using Row = decltype(TAllGameCfg::rows)::value_type;                       \
        using Text = decltype(TAllGameCfg::texts)::value_type;                     \
        TextCopy(#Facade, LIST(rows), LIST(texts)).Run(allGameCfg, {__VA_ARGS__}); \
    }
// The order must match the members of `Field`: Chinese, English, Indonesian, Portuguese, Spanish.
// All five have one type, so a swap would compile and show the wrong language. `Text` is the alias
// made inside `TEXTS`, so the macro works only there.
#define COLUMNS(column)                                                                    \
    &Text::sCN_##column, &Text::sEN_##column, &Text::sID_##column, &Text::sPT_BR_##column, \
        &Text::sES_ES_##column
// The two names are separate because a field and its columns often differ: `FIELD(sDec, Desc)`
// fills `Row::sDec` from `sEN_Desc` and its siblings.
#define FIELD(field, column)               \
    Field<Row, Text> {                     \
        &Row::field, COLUMNS(column), true \
    }
// The same, and the commas as they stand.
#define PICKED(field, column)               \
    Field<Row, Text> {                      \
        &Row::field, COLUMNS(column), false \
    }

// clang-format off
TEXTS(CDT_BossDialog, reptBossDialog, reptCommonText_BossDialog,
      FIELD(sContent, Content), FIELD(sMonsName, MonsName))
TEXTS(CDT_Buff_Alone, reptBuff_alone, reptCommonText_Buff_alone, FIELD(sNotes, Notes))
TEXTS(CDT_Character_Char, reptCharacter_Char, reptCommonText_Char,
      FIELD(sName, Name), FIELD(sTitle, Title), FIELD(sVerylong, Verylong),
      FIELD(sHeroIntro, HeroIntro))
TEXTS(CDT_Character_Skin, reptCharacter_Skin, reptCommonText_Character_Skin,
      FIELD(sName, Name), FIELD(sSkinIntro, SkinIntro), FIELD(sGainWay, GainWay),
      FIELD(sDescInTip, DescInTip))
TEXTS(CDT_Equip, reptEquip, reptCommonText_Equip, FIELD(sName, Name), FIELD(sDesc, Desc))
TEXTS(CDT_EquipAtlas, reptEquipAtlas, reptCommonText_EquipAtlas,
      FIELD(sAtlasName, Name), FIELD(sAtlasDesc, Desc))
TEXTS(CDT_EquipPrefix, reptEquipPrefix, reptCommonText_EquipPrefix, FIELD(sPrefixName, Notes))
TEXTS(CDT_Event_Body, reptEvent_Body, reptCommonText_Event_Body, FIELD(sTitle, Title))
TEXTS(CDT_Event_Custom_Angel, reptEvent_Custom_Angel, reptCommonText_Event_Custom_Angel,
      FIELD(sTitle, Title), FIELD(sDesc, Desc), FIELD(sOp1Text, Op1Text), FIELD(sOp2Text, Op2Text))
TEXTS(CDT_Event_Custom_Demon, reptEvent_Custom_Demon, reptCommonText_Event,
      FIELD(sTitle, Name), FIELD(sDesc, Desc1), FIELD(sOpTexts, Desc2))
TEXTS(CDT_Event_Custom_Task, reptEvent_Custom_Task, reptCommonText_Event_Custom_Task,
      FIELD(sTitle, Title), FIELD(sDesc, Desc), FIELD(sOpTexts, OpTexts))
TEXTS(CDT_Hero_Intro, reptHero_Intro, reptCommonText_Hero_Intro,
      FIELD(sModeName, ModeName), FIELD(sGoodAt, GoodAt), FIELD(sBadAt, BadAt))
TEXTS(CDT_Hero_Strengthen, reptHero_Strengthen, reptCommonText_Hero_Strengthen, FIELD(sDesc, Desc))
TEXTS(CDT_Item, reptItem, reptCommonText_Item,
      FIELD(sName, Name), FIELD(sDec, Desc), FIELD(sDescInTip, DescInTip))
TEXTS(CDT_Relique_Draw, reptRelique_Draw, reptCommonText_ReliqueDraw, FIELD(sDrawName, DrawName))
TEXTS(CDT_Relique_Relique, reptRelique_Relique, reptCommonText_Relique,
      FIELD(sName, Name), FIELD(sDesc, Desc), FIELD(sGetWay, GetWay))
TEXTS(CDT_Relique_Suit, reptRelique_Suit, reptCommonText_ReliqueSuit, FIELD(sSuitName, SuitName))
TEXTS(CDT_Relique_Tab, reptRelique_Tab, reptCommonText_ReliqueTab, FIELD(sName, Name))
TEXTS(CDT_Skill_Skill, reptSkill_skill, reptCommonText_Skill,
      FIELD(sSkillName, Name), FIELD(sSkillDesc, Desc))
TEXTS(CDT_Soldier_Slave, reptSoldier_slave, reptCommonText_slave,
      FIELD(sName, Name), FIELD(sDesc, Desc), FIELD(sBirthPlace, Place), FIELD(sRequire, Require),
      FIELD(sProbability, Probability))
TEXTS(CDT_Stage_Multi_Mode, reptStage_Multi_Mode, reptCommonText_Stage_Multi_Mode,
      FIELD(sName, Name), FIELD(sTipsText, TipsText))
TEXTS(CDT_StepText, reptStepText, reptCommonText_StepText, FIELD(sDesc, Desc))
TEXTS(CDT_SystemLock, reptSystemLock, reptCommonText_SystemLock,
      FIELD(sname, name), FIELD(sDesc, Desc))
TEXTS(CDT_TaskInfo, reptTaskInfo, reptCommonText_TaskInfo,
      FIELD(sTaskDesc, TaskDesc), PICKED(sTaskName, TaskName))
TEXTS(CDT_TaskDesire, reptTaskDesire, reptCommonText_TaskDesire,
      FIELD(sCondictionDesc, CondictionDesc))
// clang-format on
