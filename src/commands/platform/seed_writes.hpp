#pragma once
// The seed writes on the vocabulary, definitions and versions: `platform seed word-add`, `word`,
// `add`, `set`, `consumption`, `promote` and `version-add`. Every value an option names is
// checked before the write gate, so a mistyped one fails under --dry-run too and nothing is sent.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::platform_command::seed {
struct WordAdd;
struct Word;
struct Add;
struct Update;
struct Consumption;
struct Promote;
struct VersionAdd;
}  // namespace harbrix::cli::platform_command::seed

namespace harbrix {

Status run_seed_word_add(platform::Context& context, const GlobalOptions& globals,
                         const cli::platform_command::seed::WordAdd& args);
Status run_seed_word(platform::Context& context, const GlobalOptions& globals,
                     const cli::platform_command::seed::Word& args);
Status run_seed_add(platform::Context& context, const GlobalOptions& globals,
                    const cli::platform_command::seed::Add& args);
Status run_seed_set(platform::Context& context, const GlobalOptions& globals,
                    const cli::platform_command::seed::Update& args);
Status run_seed_consumption(platform::Context& context, const GlobalOptions& globals,
                            const cli::platform_command::seed::Consumption& args);
Status run_seed_promote(platform::Context& context, const GlobalOptions& globals,
                        const cli::platform_command::seed::Promote& args);
Status run_seed_version_add(platform::Context& context, const GlobalOptions& globals,
                            const cli::platform_command::seed::VersionAdd& args);

}  // namespace harbrix
