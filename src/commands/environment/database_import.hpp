#pragma once
// `harbrix environment database-import` and `database-import-confirm`: the platform's review of
// importing a finished backup into an application's database, and its confirmation, which the
// platform carries out as a recovery of that application.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment::exports {
struct Import;
struct ImportConfirm;
}  // namespace harbrix::cli::environment::exports

namespace harbrix {

// A read: it prints a blocked review like any other and asks no gate.
Status run_database_import(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::exports::Import& args);
// Reads the review again and refuses a blocked import before anything else; the confirmation
// is made against the generation of the review just read.
Status run_database_import_confirm(platform::Context& context, const GlobalOptions& globals,
                                   const cli::environment::exports::ImportConfirm& args);

}  // namespace harbrix
