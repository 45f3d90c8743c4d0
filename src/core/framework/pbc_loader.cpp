/*
 * Registers both components and, on creation, logs the name of each file its holder lists.
 */
#include "core/framework/pbc_loader.h"

#include "base/log.h"

namespace RoDurir {

REGISTER_COMPONENT(PBCHolder);
REGISTER_COMPONENT(PBCLoader);

void PBCLoader::OnCreated() {
    if (!holder) return;
    for (const Ptr<TextAsset>& file : holder->pbc_files) {
        logging::Info("start register pbc:{}", file->Name());
    }
}

}  // namespace RoDurir
