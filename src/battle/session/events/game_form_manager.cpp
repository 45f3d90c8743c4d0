#include "battle/session/events/game_form_manager.h"

#include "base/parse.h"
#include "config/cdt_mgr.h"
#include "config/facades/item_tables.h"
#include "core/log/diagnostic.h"

GameDialData GameFormManager::TranslateEventEffToTableData(const EventEffectData& data) {
    GameDialData entry{.value = data};
    switch (data.mType) {
        case 1:
        case 2: {
            const int id = data.mArg.empty() ? 0 : parse::TryInt(data.mArg[0]).value_or(0);
            if (CDTMgr::Instance().DT_Item.GetItemByID(id)) {
                entry.type = GameDialType::Goods;
                entry.id = id;
            } else {
                Diagnostic::Error("[GameFormManager] TranslateEventEffToTableData no item {0}", id);
            }
            break;
        }
        case 12: entry.type = GameDialType::Attr; break;
        case 11: entry.type = GameDialType::Buff; break;
        case 10:
            entry.type = GameDialType::Skill;
            entry.id = data.mArg.empty() ? 0 : parse::TryInt(data.mArg[0]).value_or(0);
            break;
        default: break;
    }
    return entry;
}
