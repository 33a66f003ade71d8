#pragma once
// `platform seed`: the seed catalogue, the generated-hostname vocabulary and one placement's
// diagnostics as reads, and the road every seed write shares. Unlike the repair moves, a seed
// write with neither --dry-run nor --confirm sends nothing and says so.

#include <functional>
#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "output/json.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::seed {
struct List;
struct Words;
struct PlacementDiagnostics;
}  // namespace harbrix::cli::platform_command::seed

namespace harbrix {

// What a seed write answered: the record as JSON, and the one summary line under the
// description.
struct SeedAnswer {
    Json result;
    std::string summary;
};

// Sends the write once; its failure is already worded.
using SeedCall = std::function<Result<SeedAnswer>()>;

// The gate, then the call, then {"kind": "seed-write", "outcome": ...} or its text.
Status run_seed_write(platform::Context& context, const GlobalOptions& globals, std::string description,
                      const SeedCall& send);

Status run_seed_list(platform::Context& context, const GlobalOptions& globals,
                     const cli::platform_command::seed::List& args);
Status run_seed_words(platform::Context& context, const GlobalOptions& globals,
                      const cli::platform_command::seed::Words& args);
Status run_seed_placement_diagnostics(platform::Context& context, const GlobalOptions& globals,
                                      const cli::platform_command::seed::PlacementDiagnostics& args);

}  // namespace harbrix
