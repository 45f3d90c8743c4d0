/*
 * Turns soldier and atlas table rows into what a window shows: a pose for a model, and a list of
 * bonus labels. Both functions write straight into the scene objects they are given and keep
 * nothing between calls.
 */
#include "features/reliques/soldiers/soldier_views.h"

#include <string>

#include "base/parse.h"
#include "base/text.h"
#include "config/data_table_mgr.h"
#include "config/schema/soldier.h"
#include "config/vector_cells.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/common/view_parts.h"

void PoseSoldierModel(const Ref<SceneObject>& model, const Row<cfg::TSoldier_slave>& row) {
    // A missing row and a scale cell that does not parse both end up as 1, so the model never
    // collapses to size zero for want of data.
    const float scale = row ? parse::TryFloat(row->sScale).value_or(1) : 1;
    model->SetLocalScale({scale, scale, scale});
    model->SetLocalPosition(row ? vector_cells::Vector3(row->sOffset).value_or(Vec3{}) : Vec3{});
    if (const auto angles = row ? vector_cells::Vector3(row->sRotation) : std::nullopt)
        model->SetLocalEulerAngles(*angles);
}

std::vector<Ref<Text>> ShowAtlasBonuses(int chapter, const Ref<SceneObject>& line,
                                        const Ref<SceneObject>& parent,
                                        std::string_view amountColour) {
    std::vector<Ref<Text>> shown;
    if (parent) {
        // Runs from the last child to the first, so that destroying one does not shift the indexes
        // still to be visited.
        for (int i = parent->ChildCount() - 1; i >= 0; --i) parent->Child(i)->DestroyNow();
    }
    for (const auto& row : DataTableMgr::Instance().GetAllSoldier_Atlas()) {
        if (row->iID % 100 != chapter) continue;
        std::string attributes = row->sAttributes;
        std::erase(attributes, ' ');
        // For example "3 + 10|5+20" loses its spaces and gives two entries; the first becomes the
        // text of "Attr_3" followed by "+10". An entry without exactly two parts is skipped.
        for (const std::string& entry : text::Split(attributes, '|')) {
            const std::vector<std::string> parts = text::Split(entry, '+');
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
        // The first row whose id matches, such as 203 for chapter 3, ends the search.
        break;
    }
    return shown;
}
