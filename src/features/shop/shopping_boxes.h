#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "base/delegate.h"
#include "engine/scene/scene_object.h"
#include "features/shop/seconds_countdown.h"
#include "net/protocol/shop.h"

class CButtonQel;
class Image;
class RedPointCtrl;
class Text;

/// The shop's chests: a cell for each kind that the server sells, opened once or ten times with
/// its keys, for gems without them, or for free while a free opening waits.
class ShoppingBoxes {
public:
    /// One chest: its picture and title, the face of its open button (free, with keys, for gems),
    /// the countdown to its next free opening, and the ten-open button.
    class ShoppingBox {
    public:
        explicit ShoppingBox(const Ptr<SceneObject>& prefab);

        void InitializeUI(const GameClient::TBoxItem& box);
        void UpdateState(int freeDrawTime, int keycount, int64_t nextFreeTM);
        void OnLanguageChange();
        void SetParent(const Ref<SceneObject>& parent);
        /// A second's tick of the countdown to the next free opening.
        void UpdateRemainTime();

        int saleID = 0;
        int itemID = 0;
        Ref<SceneObject> _go;

    private:
        void InitBoxRemainTime(int64_t seconds);
        void OnOpenClick();
        void OnTenOpenClick();
        /// Keeps a quick second tap from sending the request again.
        static void PauseButton(const Ref<CButtonQel>& button);

        SecondsCountdown _remainSecs;
        bool _bIsCountingDown = false;
        GameClient::EN_BOX_TYPE _boxType = GameClient::EN_BOX_TYPE_SILVER;
        Ref<Text> _txtTitle, _txtDesc, _txtTime, _txtTenOpens, _txtPriceTen;
        Ref<Image> _boxBgIcon, _boxIcon;
        Ref<SceneObject> _open_Ad, _open_Key, _open_NoKey;
        Delegate<> openBoxCallback, tenOpenBoxCB;
        Ref<CButtonQel> _btnOpen, _btnTenOpen;
        Delegate<> _boxTimer;
        GameClient::TBoxItem data;
        Ref<RedPointCtrl> mRedPointCtrl;
    };

    ShoppingBoxes();
    ~ShoppingBoxes();

    void UpdateBoxState();
    void OnLanguageChange();
    void SetParent(const Ref<SceneObject>& parent);
    /// How many of the key the bag holds; 0 without one.
    static void GetKeyCount(int keyid, int& keycount);
    /// The shown cell of that chest item, or null.
    ShoppingBox* GetBoxByKeyId(int keyid);

    Ref<SceneObject> go;

private:
    void InitializeUI();

    Ptr<SceneObject> _boxPrefab;
    Ref<SceneObject> _boxes, _pool;
    Ref<Text> _txtTitle;
    Ref<CButtonQel> _btnShowChance;
    std::deque<std::unique_ptr<ShoppingBox>> _poolQueue;
    std::vector<std::unique_ptr<ShoppingBox>> _boxesList;
};
