#pragma once
// `platform seed`: the seed catalogue, the generated-hostname vocabulary and one placement's
// diagnostics as reads. The road every seed write shares is in seed_write.hpp, out of the
// command tree's way.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::seed {
struct List;
struct Words;
struct PlacementDiagnostics;
}  // namespace harbrix::cli::platform_command::seed

namespace harbrix {

Status run_seed_list(platform::Context& context, const GlobalOptions& globals,
                     const cli::platform_command::seed::List& args);
Status run_seed_words(platform::Context& context, const GlobalOptions& globals,
                      const cli::platform_command::seed::Words& args);
Status run_seed_placement_diagnostics(platform::Context& context, const GlobalOptions& globals,
                                      const cli::platform_command::seed::PlacementDiagnostics& args);

}  // namespace harbrix
