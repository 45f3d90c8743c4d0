#pragma once

// The rooms of each chapter, which the tables keep in one table a chapter.

#include "config/schema/all_game_cfg.h"
#include "server/call.h"

namespace server {

/// Hands `visit` the chapter's own table of layers; an unknown chapter gives `fallback`.
template <class Result, class Visit>
Result WithLayers(Call& call, int chapter, Result fallback, const Visit& visit) {
    const auto& t = call.Tables();
    switch (chapter) {
        case 1: return visit(t.reptStage_Level_chapter1);
        case 2: return visit(t.reptStage_Level_chapter2);
        case 3: return visit(t.reptStage_Level_chapter3);
        case 4: return visit(t.reptStage_Level_chapter4);
        case 5: return visit(t.reptStage_Level_chapter5);
        case 6: return visit(t.reptStage_Level_chapter6);
        case 7: return visit(t.reptStage_Level_chapter7);
        case 8: return visit(t.reptStage_Level_chapter8);
        case 9: return visit(t.reptStage_Level_chapter9);
        case 10: return visit(t.reptStage_Level_chapter10);
        case 11: return visit(t.reptStage_Level_chapter11);
        case 12: return visit(t.reptStage_Level_chapter12);
        case 13: return visit(t.reptStage_Level_chapter13);
        default: return fallback;
    }
}

}  // namespace server
