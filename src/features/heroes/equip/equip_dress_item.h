#pragma once

#include "engine/tween/tween.h"
#include "features/heroes/equip/equip_module.h"
#include "ui/widgets/lists/ui_horizontal_vertical.h"

class CButtonQel;
class EquipStars;
class Image;
class Text;

/// The cell of one piece of equipment: quality frame, slot tag, icon, slot level or the
/// not-evaluated mark, combat power, stars and one marker. A tap opens the piece's details.
class EquipDressItem final : public UIScrollItemBase {
public:
    enum class RedPointType { eNone = 0, eNew = 1, eWear = 2, eUpgrade = 3, eBest = 4, eUnfit = 5 };

    void Describe(Fields& fields) override;
    void OnCreated() override;

    /// Draws `data` and works out its marker again.
    void UpdateUI();
    void UpdateRedPoint();
    void UpdateRedPointUI();
    /// The current hero wears the piece.
    bool IsWear() const;
    void OnDespawn();
    /// The guide bubble reads its text again.
    void OnLanguageChange() override;
    /// Starts the guide bubble's bob over.
    void ResetGuideTween();

    Ptr<Equip_Module::Equip> data;
    RedPointType RedPoint = RedPointType::eNone;

private:
    void OnClick();

    Ref<SceneObject> go;  // the visual root; the cell's own object unless the template says
    Ref<Image> quality, type, icon;
    Ref<Text> level, Text_Fighting;
    float levelY = 0;            // where the slot's level stands
    Ref<SceneObject> markPlate;  // behind the not-appraised mark
    Ref<SceneObject> redPoint, redPointNew, redPointWear, redPointBest, redPointUpgrade,
        redPointUnfit;
    Ref<EquipStars> _equipStars;
    Ref<CButtonQel> btnMask;
    Ref<SceneObject> guide;
    float guideY = 0;  // where the guide bubble rests
    Tween upgradeBob, guideBob;
};
