/*
 * Finds or adds an object's listener, and turns focus into a flag under which each frame calls
 * onUpdateSelect until focus is lost.
 */
#include "battle/ui/events/game_event_response_listener.h"

REGISTER_COMPONENT(GameEventResponseListener);

Ref<GameEventResponseListener> GameEventResponseListener::Get(const Ref<SceneObject>& object) {
    if (const Ref<GameEventResponseListener> listener =
            object->GetComponent<GameEventResponseListener>())
        return listener;
    return object->AddComponent<GameEventResponseListener>();
}

void GameEventResponseListener::OnFocused() {
    selected = true;
    onSelect(Node());
}

void GameEventResponseListener::OnFrame() {
    if (selected) onUpdateSelect(Node());
}
