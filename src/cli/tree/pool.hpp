#pragma once
// `harbrix pool`: a company's capacity pool, in units of the base pack and in NVMe blocks of
// 10 GB. `pool` and `pool blocks` alone show what is held.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

namespace pool {

// The units of `agree` and `provision` are totals, not increments.
struct Quote {
    std::int64_t units = 0;
};
struct Purchase {
    std::int64_t units = 0;
};
struct Agree {
    std::int64_t units = 0;
};
struct Provision {
    std::int64_t units = 0;
};

namespace blocks {
struct Quote {
    std::int64_t blocks = 0;
};
struct Purchase {
    std::int64_t blocks = 0;
};
}  // namespace blocks

struct Blocks {};

}  // namespace pool

struct Pool {};

void declare_pool(Command& command);
extern const TopLevelCommand kPoolCommand;

}  // namespace harbrix::cli
