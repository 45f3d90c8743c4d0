/*
 * Prepares an object once for event animations, keeping the graph and clock of an animator that is
 * already there and configuring only one it adds itself.
 */
#include "battle/ui/counters/ahead_event_panel.h"

#include "assets/resource_manager.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas_group.h"

REGISTER_COMPONENT(AheadEvent_Panel);

void AheadEvent_Panel::Play(int) {
    if (!bInit) Init();
}

void AheadEvent_Panel::Init() {
    bInit = true;
    mCanvasGroup = Node()->GetOrAddComponent<CanvasGroup>();
    ani = Node()->GetComponent<Animator>();
    if (ani) return;
    ani = Node()->AddComponent<Animator>();
    ani->SetGraph(ResourceManager::Load<AnimatorGraph>(kController));
    ani->SetUnscaled(true);
}
