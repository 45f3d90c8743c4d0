/*
 * Rebuilds the list of a chapter's atlas bonuses by emptying the parent, finding the chapter's row
 * in the soldier atlas table and adding one copied line per valid attribute entry, whose labels it
 * returns.
 */
#include "features/reliques/soldiers/atlas_bonuses.h"

#include <string>

#include "base/text.h"
#include "config/data_table_mgr.h"
#include "config/schema/soldier.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/common/view_parts.h"

std::vector<Ref<Text>> ShowAtlasBonuses(int chapter, const Ref<SceneObject>& line,
                                        const Ref<SceneObject>& parent,
                                        std::string_view amountColour) {
    std::vector<Ref<Text>> shown;
    if (parent) {
        // Children go from last to first, so removing one does not shift the indices still to be
        // visited.
        for (int i = parent->ChildCount() - 1; i >= 0; --i) parent->Child(i)->DestroyNow();
    }
    for (const auto& row : DataTableMgr::Instance().GetAllSoldier_Atlas()) {
        // Ids 102 and 202 would both match chapter 2; the break below stops at the first match.
        // Without a match the parent stays empty.
        if (row->iID % 100 != chapter) continue;
        std::string attributes = row->sAttributes;
        std::erase(attributes, ' ');
        for (const std::string& entry : text::Split(attributes, '|')) {
            const std::vector<std::string> parts = text::Split(entry, '+');
            // "HP+5" gives the text found for "Attr_HP" followed by "+5"; an entry without exactly
            // one plus sign is skipped.
            if (parts.size() != 2 || !line || !parent) continue;
            std::string amount = "+" + parts[1];
            if (!amountColour.empty())
                amount = "<color=" + std::string(amountColour) + ">" + amount + "</color>";
            const Ref<SceneObject> made = line->Instantiate();
            made->SetParent(parent, Keep::LocalPose);
            made->SetLocalScale({1, 1, 1});
            made->SetActive(true);
            const Ref<Text> label = made->GetComponent<Text>();
            view_parts::SetText(
                label,
                DataTableMgr::Instance().getCommonAttrTextBySTID("Attr_" + parts[0]) + amount);
            if (label) shown.push_back(label);
        }
        break;
    }
    return shown;
}
