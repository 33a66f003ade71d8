#pragma once
// The road every seed write shares: the gate, the one call, and the answer. Unlike the repair
// moves, a seed write with neither --dry-run nor --confirm sends nothing and says so.

#include <functional>
#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix {

// What a seed write answered: the record as JSON, and the one summary line under the
// description.
struct SeedAnswer {
    Json result;
    Text summary;
};

// Sends the write once; its failure is already worded.
using SeedCall = std::function<Result<SeedAnswer>()>;

// The gate, then the call, then {"kind": "seed-write", "outcome": ...} or its text.
Status run_seed_write(platform::Context& context, const GlobalOptions& globals, Text description,
                      const SeedCall& send);

}  // namespace harbrix
