#pragma once

#include <map>
#include <vector>

#include "base/ptr.h"
#include "config/row.h"
#include "config/schema/item.h"
#include "net/protocol/item.h"
#include "ui/frame/mvc/module.h"

/// The player's bag: how many of each item the server says are owned.
class BagItem_Module final : public FeatureModule<BagItem_Module> {
public:
    /// One entry of the bag, or a detached one for a reward that is shown.
    class Item : public Object {
    public:
        explicit Item(GameClient::TItemInfo record) : data(std::move(record)) {}

        /// The item's row, looked up once; empty for an id without one.
        const Row<cfg::TItem>& Bean();
        void SetBean(Row<cfg::TItem> row) { bean = std::move(row); }

        GameClient::TItemInfo data;

    private:
        Row<cfg::TItem> bean;
        bool looked = false;
    };

    struct ModuleData {
        std::map<int, Ptr<Item>> items;  // by item id
    };

    ModuleData& GetModuleData() { return moduleData; }

    static void SendGetItemReq();
    void GetItemRsp(const GameClient::TGetItemsInfoRsp& reply);
    /// Takes the records as the server sends them; an entry below one piece leaves the bag.
    void UpdateItems(const std::vector<GameClient::TItemInfo>& records);
    void ClearItems() { moduleData.items.clear(); }
    static Ptr<Item> GetItem(int itemId);
    static int GetItemCount(int itemId);
    /// An entry outside the bag; empty for an id without an item row.
    static Ptr<Item> GenerateItem(int itemId, int count);

private:
    void OnCreate() override;

    ModuleData moduleData;
};
