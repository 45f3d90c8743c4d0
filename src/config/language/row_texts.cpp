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

template <class T>
int TextId(const T& row) {
    return row.iID;
}
int TextId(const TRelique_Suit& row) {
    return row.iSuitID;
}
int TextId(const TCommonText_Skill& row) {
    return row.iSkillID;
}

template <class T>
struct NamedList {
    std::vector<T> TAllGameCfg::*member;
    const char* name;
};
template <class T>
NamedList(std::vector<T> TAllGameCfg::*, const char*) -> NamedList<T>;

/// Pairs the rows of a table with those of its text table.
template <class T, class Text>
class TextCopy {
public:
    TextCopy(const char* facadeName, NamedList<T> ofRows, NamedList<Text> ofTexts)
        : facade(facadeName), rows(ofRows), texts(ofTexts) {}

    /// Calls `copy(row, text)` for every row that has a text row.
    template <class Copy>
    void Run(TAllGameCfg* tables, Copy copy) const {
        if (!IsPresent(tables, texts)) return;
        std::unordered_map<int, const Text*> byId;
        for (const Text& text : tables->*texts.member) {
            if (!byId.try_emplace(TextId(text), &text).second) {
                throw std::invalid_argument(Format("{0} repeats {1}", texts.name, TextId(text)));
            }
        }
        if (!IsPresent(tables, rows)) return;
        for (T& row : tables->*rows.member) {
            const auto found = byId.find(TextId(row));
            if (found != byId.end()) copy(row, *found->second);
        }
    }

private:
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

#define LIST(member)                  \
    NamedList {                       \
        &TAllGameCfg::member, #member \
    }
#define LOCALISED(column) \
    language::Localise(text.sCN_##column, text.sEN_##column, text.sID_##column)

void CDT_Achievement_Level::OnLangueChange(TAllGameCfg* allGameCfg) {
    if (!allGameCfg || allGameCfg->reptTask_Achievement_Level.empty()) {
        logging::Error("OnLangueChange allGameCfg Error reptTask_Achievement_Level");
        return;
    }
    if (language::IsChinese()) return;
    for (auto& row : allGameCfg->reptTask_Achievement_Level) row.sTitle = row.sEN_Title;
}

void CDT_BossDialog::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_BossDialog", LIST(reptBossDialog), LIST(reptCommonText_BossDialog));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sContent = LOCALISED(Content);
        row.sMonsName = LOCALISED(MonsName);
    });
}

void CDT_Buff_Alone::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Buff_Alone", LIST(reptBuff_alone), LIST(reptCommonText_Buff_alone));
    copy.Run(allGameCfg, [](auto& row, const auto& text) { row.sNotes = LOCALISED(Notes); });
}

void CDT_Character_Char::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Character_Char", LIST(reptCharacter_Char), LIST(reptCommonText_Char));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sName = LOCALISED(Name);
        row.sTitle = LOCALISED(Title);
        row.sVerylong = LOCALISED(Verylong);
        row.sHeroIntro = LOCALISED(HeroIntro);
    });
}

void CDT_Character_Skin::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Character_Skin", LIST(reptCharacter_Skin),
                        LIST(reptCommonText_Character_Skin));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sName = LOCALISED(Name);
        row.sSkinIntro = LOCALISED(SkinIntro);
        row.sGainWay = LOCALISED(GainWay);
        row.sDescInTip = LOCALISED(DescInTip);
    });
}

void CDT_Equip::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Equip", LIST(reptEquip), LIST(reptCommonText_Equip));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sName = LOCALISED(Name);
        row.sDesc = LOCALISED(Desc);
    });
}

void CDT_EquipAtlas::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_EquipAtlas", LIST(reptEquipAtlas), LIST(reptCommonText_EquipAtlas));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sAtlasName = LOCALISED(Name);
        row.sAtlasDesc = LOCALISED(Desc);
    });
}

void CDT_EquipPrefix::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_EquipPrefix", LIST(reptEquipPrefix), LIST(reptCommonText_EquipPrefix));
    copy.Run(allGameCfg, [](auto& row, const auto& text) { row.sPrefixName = LOCALISED(Notes); });
}

void CDT_Event_Body::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Event_Body", LIST(reptEvent_Body), LIST(reptCommonText_Event_Body));
    copy.Run(allGameCfg, [](auto& row, const auto& text) { row.sTitle = LOCALISED(Title); });
}

void CDT_Event_Custom_Angel::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Event_Custom_Angel", LIST(reptEvent_Custom_Angel),
                        LIST(reptCommonText_Event_Custom_Angel));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sTitle = LOCALISED(Title);
        row.sDesc = LOCALISED(Desc);
        row.sOp1Text = LOCALISED(Op1Text);
        row.sOp2Text = LOCALISED(Op2Text);
    });
}

void CDT_Event_Custom_Demon::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Event_Custom_Demon", LIST(reptEvent_Custom_Demon),
                        LIST(reptCommonText_Event));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sTitle = LOCALISED(Name);
        row.sDesc = LOCALISED(Desc1);
        row.sOpTexts = LOCALISED(Desc2);
    });
}

void CDT_Event_Custom_Task::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Event_Custom_Task", LIST(reptEvent_Custom_Task),
                        LIST(reptCommonText_Event_Custom_Task));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sTitle = LOCALISED(Title);
        row.sDesc = LOCALISED(Desc);
        row.sOpTexts = LOCALISED(OpTexts);
    });
}

void CDT_Hero_Intro::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Hero_Intro", LIST(reptHero_Intro), LIST(reptCommonText_Hero_Intro));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sModeName = LOCALISED(ModeName);
        row.sGoodAt = LOCALISED(GoodAt);
        row.sBadAt = LOCALISED(BadAt);
    });
}

void CDT_Item::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Item", LIST(reptItem), LIST(reptCommonText_Item));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sName = LOCALISED(Name);
        row.sDec = LOCALISED(Desc);
        row.sDescInTip = LOCALISED(DescInTip);
    });
}

void CDT_Relique_Draw::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Relique_Draw", LIST(reptRelique_Draw),
                        LIST(reptCommonText_ReliqueDraw));
    copy.Run(allGameCfg, [](auto& row, const auto& text) { row.sDrawName = LOCALISED(DrawName); });
}

void CDT_Relique_Relique::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Relique_Relique", LIST(reptRelique_Relique),
                        LIST(reptCommonText_Relique));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sName = LOCALISED(Name);
        row.sDesc = LOCALISED(Desc);
        row.sGetWay = LOCALISED(GetWay);
    });
}

void CDT_Relique_Suit::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Relique_Suit", LIST(reptRelique_Suit),
                        LIST(reptCommonText_ReliqueSuit));
    copy.Run(allGameCfg, [](auto& row, const auto& text) { row.sSuitName = LOCALISED(SuitName); });
}

void CDT_Relique_Tab::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Relique_Tab", LIST(reptRelique_Tab), LIST(reptCommonText_ReliqueTab));
    copy.Run(allGameCfg, [](auto& row, const auto& text) { row.sName = LOCALISED(Name); });
}

void CDT_Skill_Skill::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Skill_Skill", LIST(reptSkill_skill), LIST(reptCommonText_Skill));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sSkillName = LOCALISED(Name);
        row.sSkillDesc = LOCALISED(Desc);
    });
}

void CDT_Soldier_Slave::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Soldier_Slave", LIST(reptSoldier_slave), LIST(reptCommonText_slave));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sName = LOCALISED(Name);
        row.sDesc = LOCALISED(Desc);
        row.sBirthPlace = LOCALISED(Place);
        row.sRequire = LOCALISED(Require);
        row.sProbability = LOCALISED(Probability);
    });
}

void CDT_Stage_Multi_Mode::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_Stage_Multi_Mode", LIST(reptStage_Multi_Mode),
                        LIST(reptCommonText_Stage_Multi_Mode));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sName = LOCALISED(Name);
        row.sTipsText = LOCALISED(TipsText);
    });
}

void CDT_StepText::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_StepText", LIST(reptStepText), LIST(reptCommonText_StepText));
    copy.Run(allGameCfg, [](auto& row, const auto& text) { row.sDesc = LOCALISED(Desc); });
}

void CDT_SystemLock::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_SystemLock", LIST(reptSystemLock), LIST(reptCommonText_SystemLock));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sname = LOCALISED(name);
        row.sDesc = LOCALISED(Desc);
    });
}

void CDT_TaskInfo::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_TaskInfo", LIST(reptTaskInfo), LIST(reptCommonText_TaskInfo));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        row.sTaskDesc = LOCALISED(TaskDesc);
        row.sTaskName = language::IsChinese() ? text.sCN_TaskName : text.sEN_TaskName;
    });
}

void CDT_TaskDesire::OnLangueChange(TAllGameCfg* allGameCfg) {
    const TextCopy copy("CDT_TaskDesire", LIST(reptTaskDesire), LIST(reptCommonText_TaskDesire));
    copy.Run(allGameCfg, [](auto& row, const auto& text) {
        const std::string& english = text.sEN_CondictionDesc;
        row.sCondictionDesc = language::Localise(text.sCN_CondictionDesc, english, english);
    });
}
