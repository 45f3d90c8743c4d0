#pragma once

#include "engine/scene/scene_object.h"

/// The shop's chests: each chest's price, its free opens and its keys.
class ShoppingBoxes {
public:
    ShoppingBoxes();
    ~ShoppingBoxes();

    void UpdateBoxState();
    void OnLanguageChange();
    /// How many of the key the bag holds; 0 without one.
    static void GetKeyCount(int keyid, int& keycount);

    Ref<SceneObject> go;
};
