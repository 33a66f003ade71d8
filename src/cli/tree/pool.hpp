#pragma once
// `harbrix pool`: a company's capacity pool, in units of the base pack and in NVMe blocks of
// 10 GB. `pool` and `pool blocks` alone show what is held.

#include "cli/declare.hpp"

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

using PoolBlocksCommand = std::variant<blocks::Quote, blocks::Purchase>;

struct Blocks {
    std::optional<PoolBlocksCommand> command;
};

}  // namespace pool

using PoolCommand =
    std::variant<pool::Quote, pool::Purchase, pool::Agree, pool::Provision, pool::Blocks>;
using pool::PoolBlocksCommand;

struct Pool {
    std::optional<PoolCommand> command;
};

void declare_pool(Declare<Pool>& command);

}  // namespace harbrix::cli
