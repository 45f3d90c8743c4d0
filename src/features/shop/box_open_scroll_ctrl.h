#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "net/protocol/shop.h"

/// The strip of a chest's loot that spins to what an opening gave, or lists the loot of ten.
class BoxOpenScrollCtrl final : public Component {
public:
    void SetTenOpensData(const GameClient::TOpenBoxRsp& reply, bool isTen);
    /// Parks the quality effects.
    void ResetEffect();
    void ShowEffect(int quality);
    /// Spins to `m_winningItemID`, then calls `finishCallback`.
    void Launch();
    /// The equipment that the strip may show, from the player's level band.
    void InitEquipIdCollection();
    void InitScroll();
    bool IsScrollInited() const { return scrollInited; }

    int m_winningItemID = 0;
    Delegate<> finishCallback;

private:
    bool scrollInited = false;
};
