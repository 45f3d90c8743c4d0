#pragma once

#include "core/util/common_function.h"
#include "ui/frame/mvc/module.h"

/// Holds what the common tip window is to show.
class ItemTips_Module final : public FeatureModule<ItemTips_Module> {
public:
    struct ModuleData {
        ItemTipType mType = ItemTipType::Skill;
        int mSkillID = 0;  // the id of the thing shown, whatever its kind
        Ref<SceneObject> mTarget;
        float offset = 0;  // vertical
    };

    ModuleData& GetModuleData() { return moduleData; }

private:
    ModuleData moduleData;
};
