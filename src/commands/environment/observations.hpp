#pragma once
// `harbrix environment activate`, `budget`, `storage-journal` and `storage-classes`: the start of
// an environment's paid period, and three reads printed as the API's documents.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct Activate;
struct Budget;
struct StorageJournal;
struct StorageClasses;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_activate(platform::Context& context, const GlobalOptions& globals,
                    const cli::environment::Activate& args);
// The three reads print the record as pretty JSON, the same text with and without --json.
Status run_budget(platform::Context& context, const GlobalOptions& globals, const cli::environment::Budget& args);
Status run_storage_journal(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::StorageJournal& args);
Status run_storage_classes(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::StorageClasses& args);

}  // namespace harbrix
