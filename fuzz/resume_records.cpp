// The resume record beside a download, as the next attempt reads it: the fragments that it gives
// are handed out and measured, and the record is written back as the progress ticks write it.
#include <string>

#include "fuzz/boot.h"
#include "net/download/flagment_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    static const int32_t hash = RoDurir::FlagmentManager::UrlHash("http://127.0.0.1/res/full.zip");
    boot.WriteData("full.zip.ccfg", Text(data, size));
    RoDurir::FlagmentManager manager;
    // The seed's file: two fragments of 512 KiB and one of 100 bytes.
    if (!manager.DeserializeFromFile(boot.DataFolder() + "/full.zip.ccfg", hash, 1'048'676))
        return 0;
    while (RoDurir::DownFlagment* flagment = manager.fetchNextFlagment())
        flagment->addDownloadCount(flagment->mFlagmentSizeTotal - flagment->getDownloadCount());
    manager.getDownloadingFlagmentCount();
    manager.getTotalSize();
    manager.SerializeToFile(boot.DataFolder() + "/again.ccfg", hash);
    return 0;
}
