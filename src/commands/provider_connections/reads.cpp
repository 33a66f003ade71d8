// `provider-connections list`, `show` and `check-show`: one request each. A check that finished
// and failed is printed first and then fails the command, so its stages are always seen.

#include <fmt/format.h>

#include <optional>
#include <string>

#include "api/client/frame.hpp"
#include "api/operations/connections.hpp"
#include "api/operations/provider_connections.hpp"
#include "api/render_error.hpp"
#include "cli/tree/provider_connections.hpp"
#include "commands/common/company_client.hpp"
#include "commands/provider_connections/output.hpp"
#include "commands/provider_connections/provider_connections.hpp"
#include "core/failure.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace provider_connections_reads {
namespace {

// An empty list gets a sentence of its own, so the user does not face blank output.
Text render_connection_list(const std::vector<api::HostingProviderConnectionData>& connections) {
    if (connections.empty()) return "This company has no provider connections.";
    Text text;
    for (const auto& connection : connections) {
        // The line feed goes between entries, so three connections give two of them and none at
        // the end. The test works because a rendered line is never empty: it starts with two
        // spaces.
        if (!text.empty())
            text += "\n";
        text += render_provider_connection_line(connection);
    }
    return text;
}

}  // namespace
}  // namespace provider_connections_reads

// The client and the company are settled before the option is looked at, so a failure there is
// reported ahead of a bad --retention value.
Status run_provider_connections_list(platform::Context& context, const GlobalOptions& globals,
                                     const cli::provider_connections::List& args) {
    using namespace provider_connections_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Stays empty when the option is not given, and the call then carries no retention value.
    std::optional<std::string> retention;
    if (args.retention) {
        // The command line already keeps to these two words; this guards other callers.
        if (*args.retention != "saved" && *args.retention != "single-use") {
            return make_unusable_failure("--retention must be saved or single-use.");
        }
        retention = *args.retention;
    }
    auto connections =
        client::call<operations::HostingProviderConnectionsIndex>(open.client, {open.company}, {retention});
    // The second argument is the noun for the error text; each command here passes its own, so the
    // message names what could not be read.
    if (!connections) return render_api_error(connections.error(), "the provider connections");
    // The JSON value and the text are both built on each run, and the output mode goes along with
    // them, so a change to either renderer has to cope with every record the API returns.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*connections),
                             render_connection_list(*connections));
}

// Needs the company as well as the connection: both go into the call, so the connection is looked
// up within the company that open_company_client settled.
Status run_provider_connections_show(platform::Context& context, const GlobalOptions& globals,
                                     const cli::provider_connections::Show& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto connection =
        client::call<operations::HostingProviderConnectionsShow>(open.client, {open.company, args.connection});
    if (!connection) return render_api_error(connection.error(), "the provider connection");
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*connection),
                             render_provider_connection(*connection));
}

// Reads the check once and does not wait. A check that is still running is printed with the
// command to follow it and the command succeeds, because make_failed_check_failure returns nothing
// until the check has finished.
Status run_provider_connections_check_show(platform::Context& context, const GlobalOptions& globals,
                                           const cli::provider_connections::CheckShow& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto check = client::call<operations::HostingProviderConnectionsChecksShow>(open.client, {open.company, args.check});
    if (!check) return render_api_error(check.error(), "the provider check");
    // Goes to standard error ahead of the answer, so the hint stays out of the JSON a script may
    // be reading. It prints nothing unless the reason is connection_limited.
    print_gentle_retry_hint(context, *check);
    Status printed = print_read_answer(context, output_mode(globals.json), json::to_json_value(*check),
                                       render_provider_connection_check(*check));
    // A failure to print takes precedence over the failed check, since the user has then not seen
    // the result that the second failure refers to.
    if (!printed) return printed;
    if (auto failed = make_failed_check_failure(*check)) return *failed;
    return ok_status();
}

}  // namespace harbrix
