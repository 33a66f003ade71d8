// `application import-upload` and `import-discard`: staging a site from local files, and
// dropping a staged import with its uploaded archive.

#include <string>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/writes.hpp"
#include "commands/common/company_client.hpp"
#include "write/gated_write.hpp"

namespace harbrix {

Status run_application_import_discard(platform::Context& context, const GlobalOptions& globals,
                                      const app_args::ImportDiscard& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Discard the staged import {}, dropping its uploaded archive.", args.import),
        [&]() -> Result<api::MessageData> {
            auto answer = client::call<operations::HostingWordpressImportDiscard>(
                open.client, {open.company, args.environment, args.uuid, args.import});
            if (!answer) {
                return render_api_error(answer.error(),
                                        failure_format("staged import {} of application {}", args.import, args.uuid));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "import-write", outcome,
                [](const api::MessageData& answer) { return write_message_data_json(answer.message); },
                [](const api::MessageData& answer) { return Text::value(answer.message); });
        });
}

}  // namespace harbrix
