// protoc's classes of the table file, in a package of their own so that they do not meet the
// game's structs of the same names.

#include "bench/bench.h"
#include "config/schema/all_game_cfg.pb.h"

namespace bench {

size_t DecodeWithLibprotobuf(const std::string& bytes) {
    bench_pb::TAllGameCfg tables;
    if (!tables.ParseFromString(bytes)) throw std::runtime_error("libprotobuf refused the tables");
    return tables.reptcharacter_char_size();
}

}  // namespace bench
