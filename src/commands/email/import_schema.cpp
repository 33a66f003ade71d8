/*
 * Fetches the mailbox-import schema of the version asked for and prints it as JSON, or as one line
 * of text that points to --json.
 */
#include "commands/email/import_schema.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "api/render_error.hpp"
#include "cli/tree/email.hpp"
#include "commands/email/prologue.hpp"
#include "output/answer.hpp"

namespace harbrix {

Status run_email_import_schema(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::ImportSchema& args) {
    HARBRIX_TRY(ApiClient client, email::open_email_client(context, globals));
    // The answer is one JSON string; anything else is a body this client cannot read.
    auto schema = client::call<operations::EmailMailboxImportSchema>(client, {args.version});
    if (!schema) {
        return render_api_error(schema.error(),
                                failure_format("the mailbox-import schema at {}", args.version));
    }
    Json document = Json::object();
    document["kind"] = "schema";
    document["version"] = args.version;
    // The schema is stored as a JSON string, not as a nested object, so a reader of the output
    // must parse it a second time. It is moved out, so `schema` must not be read after this.
    document["document"] = std::move(*schema);
    return print_read_answer(
        context, output_mode(globals.json), document,
        text::format("mailbox-import schema at version {}. Use --json for the document body.",
                     args.version));
}

}  // namespace harbrix
