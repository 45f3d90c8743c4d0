/*
 * Writes one name into both texts of a tab and switches its red point, skipping without an error
 * each part that is not bound.
 */
#include "ui/widgets/framework/tab_toggle.h"

#include "engine/ui/text/text.h"

namespace RoDurir::Item {

REGISTER_COMPONENT(TabToggle);

namespace {

// Evaluated during static initialisation; the call chain matters for its effect, not for the value
// kept.
const bool reflected = VuzavErizevo::Reflect<TabToggle>()
                           .Base<NBUIBehaviour>()
                           .Field("nameTextOffGo", &TabToggle::nameTextOffGo)
                           .With(UIObjectAttribute{"TextOff-Name"})
                           .Field("nameTextOnGo", &TabToggle::nameTextOnGo)
                           .With(UIObjectAttribute{"TextOn-Name"})
                           .Field("redPointGo", &TabToggle::redPointGo)
                           .With(UIObjectAttribute{"RedPoint"})
                           .Register();

Ref<Text> TextOf(const Ref<SceneObject>& object) {
    // Lets callers cover a missing object and a missing text with a single null test.
    return object ? object->GetComponent<Text>() : nullptr;
}

}  // namespace

void TabToggle::SetName(const std::string& name) {
    for (const Ref<SceneObject>& part : {nameTextOffGo, nameTextOnGo}) {
        if (const Ref<Text> text = TextOf(part)) text->SetText(name);
    }
}

std::string TabToggle::GetName() const {
    // Asks the on text alone, which is enough because `SetName` gives both the same string.
    const Ref<Text> text = TextOf(nameTextOnGo);
    return text ? text->GetText() : std::string();
}

void TabToggle::SetRedPointVisible(bool isVisible) {
    if (redPointGo) redPointGo->SetActive(isVisible);
}

}  // namespace RoDurir::Item
