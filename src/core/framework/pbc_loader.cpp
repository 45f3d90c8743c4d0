#include "core/framework/pbc_loader.h"

#include "core/log/diagnostic.h"

namespace RoDurir {

REGISTER_COMPONENT(PBCHolder);
REGISTER_COMPONENT(PBCLoader);

void PBCLoader::OnCreated() {
    if (!holder) return;
    for (const Ptr<TextAsset>& file : holder->pbc_files) {
        Diagnostic::Log("start register pbc:" + file->Name());
    }
}

}  // namespace RoDurir
