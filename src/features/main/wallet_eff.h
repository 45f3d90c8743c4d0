#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "core/timing/c_action.h"
#include "engine/animation/curve.h"
#include "engine/math/vector.h"

class Image;
class SceneObject;

enum class WalletEnum;

/// Currency icons that burst out around a point and fly, one after another, into their slot of
/// the currency bar; each arrival reports its share, so that the balance counts up as they land.
///
/// An instance also plays spends and gains: a few icons spread from their start and glide along a
/// curve to their target, on its own runner, one effect at a time.
class WalletEff_Panel {
public:
    using Arrival = Delegate<void(int64_t)>;

    /// The body of "UseCurrency": icons fly from the kind's slot to `endpos`.
    struct CurrencyUseStruct {
        WalletEnum type{};
        int64_t count = 0;
        Vec3 endpos;
        Delegate<> callback;
    };
    /// The body of "GetCurrency": icons fly from `startpos` to the kind's slot.
    struct CurrencyGetStruct {
        WalletEnum type{};
        int64_t count = 0;
        Vec3 startpos;
    };

    /// One icon of a spend or gain: it spreads from its start, then glides to its end.
    class CurrencyUseAction final : public CActionBase {
    public:
        CurrencyUseAction(Ref<SceneObject> icon, Vec3 end)
            : gameobject(std::move(icon)), endpos(end) {}

    protected:
        void OnInitialize() override;
        void OnUpdate() override;
        void OnFinishForced() override {}

    private:
        Ref<SceneObject> gameobject;
        Vec3 endpos;
        Ref<Image> image;
        Vec3 startpos;
        Vec3 startoffsetpos;
        float offsettime = 0;
        float flytime = 0;
        float alphastarttime = 0;
        float starttime = 0;
        const Curve* curve = nullptr;
        bool bMoveOffset = true;
    };

    WalletEff_Panel();

    /// From the middle of the screen.
    static void PlayGet(WalletEnum type, int64_t allcount, const Arrival& onArrive,
                        const Delegate<>& onFinish, bool showMask);
    /// To the currency's slot in the bar when it shows, else to where the kind belongs.
    static void PlayGet(WalletEnum type, int64_t allcount, Vec3 start, const Arrival& onArrive,
                        const Delegate<>& onFinish, bool showMask);
    static void PlayGet(WalletEnum type, int64_t allcount, Vec3 start, Vec3 end,
                        const Arrival& onArrive, const Delegate<>& onFinish, bool showMask);

    /// Ends every fly-in at once: its icons go, its mask lifts, and neither action runs. For a
    /// screen that closes while its gains are still in the air.
    static void StopAll();

    static void UseCurrency(WalletEnum type, int64_t count, Vec3 endpos,
                            const Delegate<>& callback);
    static void GetCurrency(WalletEnum type, int count, Vec3 startpos);
    /// One vitality icon flies from `start` to `end`; the amount shows nowhere.
    static void PlayKeyUse(int64_t count, Vec3 start, Vec3 end, const Delegate<>& onFinish);

    /// Dropped, callback and all, when an effect is still running or there is no parent.
    void UseAction(std::string_view path, const Ref<SceneObject>& parent, Vec3 start, Vec3 end,
                   int64_t count, const Delegate<>& callback);
    /// Drops the queued steps; the runner stops ticking.
    void Dispose();

    static constexpr int kMostIcons = 20;
    static constexpr int kMostUseIcons = 10;

private:
    Ptr<CAction> action;
    bool running = false;
};
