/*
 * Sets up an unseen, untargetable monster once the parent's model exists.
 */
#include "battle/entity/entity_blank.h"

REGISTER_COMPONENT(CEntityBlank);

void CEntityBlank::OnCreateModel() {
    CEntityAIBase::OnCreateModel();
    ShowHP(false);
    SetPosition({});
    CanBeHatred = false;
}
