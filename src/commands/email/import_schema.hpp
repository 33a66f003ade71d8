#pragma once
// `harbrix email import-schema`: the published schema of the mailbox-import document. It needs
// the account's access but no company.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct ImportSchema;
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_import_schema(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::ImportSchema& args);

}  // namespace harbrix
