// The registrar reads of one name: its status, a fresh check of it, and one page of the
// requests made against it.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/registrar.hpp"
#include "api/render_error.hpp"
#include "cli/tree/registrar.hpp"
#include "commands/common/company_client.hpp"
#include "commands/registrar/registrar.hpp"
#include "commands/registrar/registrar_text.hpp"
#include "commands/registrar/status_read.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace registrar_status {
namespace {

// The heading counts the entries of this page, not of the whole history.
Text render_request_history_text(const api::RegistrarRequestHistoryData& history) {
    Text text = text::format("Requests ({})", history.entries.size());
    if (history.entries.empty()) text += "\n  none";
    for (const auto& entry : history.entries) {
        // Both arms of the choice must be Text, hence the wrapped number. An entry with no HTTP
        // status shows a dash in that place, and an error type, when there is one, follows on the
        // same line: "  502  timeout".
        text += text::format("\n  {}  {} {}  {}", entry.recordedAt, entry.method, entry.path,
                             entry.httpStatus ? text::format("{}", *entry.httpStatus) : Text("\u2014"));
        if (entry.errorType) text += text::format("  {}", *entry.errorType);
    }
    // Without a next page this line is left out, which is how a reader knows the page is the last
    // one.
    if (history.nextPage) text += text::format("\nNext page: {}", *history.nextPage);
    return text;
}

}  // namespace
}  // namespace registrar_status

Result<api::RegistrarStatusData> read_registrar_status(const ApiClient& client, std::string_view company,
                                                       std::string_view domain) {
    auto status = client::call<operations::DomainsRegistrarShow>(client, {company, domain});
    // The client's error is turned into a failure that says what was being read, so callers can
    // pass it on unchanged.
    if (!status) return render_api_error(status.error(), failure_format("the registrar status for {}", domain));
    // status is a local result, so the record is moved out of it rather than copied.
    return std::move(*status);
}

Status run_registrar_status(platform::Context& context, const GlobalOptions& globals,
                            const cli::registrar::Status& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Each HARBRIX_TRY returns its failure from this function, so the read runs only once a client
    // and a company are settled.
    HARBRIX_TRY(api::RegistrarStatusData status, read_registrar_status(open.client, open.company, args.domain));
    return print_registrar_status_answer(context, output_mode(globals.json), status);
}

// A check, never a paid retry, so it is sent without the gate, under --dry-run too.
Status run_registrar_refresh(platform::Context& context, const GlobalOptions& globals,
                             const cli::registrar::Refresh& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // This is a different operation from the one in read_registrar_status, but it answers with the
    // same record, so the printing is shared with `registrar status`.
    auto status = client::call<operations::DomainsRegistrarRefresh>(open.client, {open.company, args.domain});
    if (!status) return render_api_error(status.error(), failure_format("the registrar check for {}", args.domain));
    return print_registrar_status_answer(context, output_mode(globals.json), *status);
}

// One page per run: the answer names the next one and the user asks for it.
Status run_registrar_history(platform::Context& context, const GlobalOptions& globals,
                             const cli::registrar::History& args) {
    using namespace registrar_status;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The company and domain go in the first braces, the requested page in the second.
    auto history = client::call<operations::DomainsRegistrarRequestHistoryIndex>(
        open.client, {open.company, args.domain}, {args.page});
    if (!history) return render_api_error(history.error(), failure_format("the registrar history for {}", args.domain));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*history),
                             render_request_history_text(*history));
}

}  // namespace harbrix
