// `registry-connections list`, `show` and `check`. The check is no gated write: it proves the
// stored credential against one reference and is sent without --confirm, under --dry-run too.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/registry_connections.hpp"
#include "api/render_error.hpp"
#include "cli/tree/registry_connections.hpp"
#include "clock/date_time_json.hpp"
#include "clock/timestamp.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/connection_output.hpp"
#include "commands/registry_connections/registry_connections.hpp"
#include "commands/registry_connections/registry_read.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace registry_connections_reads {
namespace {

// Each connection is rendered by the same function `show` uses, so both commands describe one
// alike. Joining puts line breaks between entries and none after the last.
Text render_connection_list(const std::vector<api::HostingRegistryConnectionData>& connections) {
    // An empty list gets a sentence, since joining nothing would leave the user with blank text.
    if (connections.empty()) return "This company has no registry connections.";
    std::vector<Text> texts;
    for (const auto& connection : connections) texts.push_back(render_registry_connection(connection));
    return text::join(texts, "\n");
}

Text render_check(const api::HostingRegistryCheckData& check) {
    // The views borrow the names held by check, which outlives the formatting below, so no name is
    // copied.
    std::vector<std::string_view> users;
    for (const auto& application : check.affectedApplications) users.push_back(application.name);
    // The first line gives repository:reference, digest and check time; the second names the
    // applications, for example "used by shop, blog". Both arms of the choice must be Text, so the
    // plain sentence is wrapped.
    return text::format("  {}:{}  {}  checked {}\n  {}", check.repository, check.reference,
                       check.digest, format_instant_text(offset_date_time(check.checkedAt)),
                        users.empty() ? Text("no application uses it yet")
                                      : text::format("used by {}", text::join(users, ", ")));
}

}  // namespace
}  // namespace registry_connections_reads

Result<api::HostingRegistryConnectionData> read_registry_connection(const ApiClient& client, std::string_view company,
                                                                    std::string_view connection) {
    auto stored = client::call<operations::HostingRegistryConnectionsShow>(client, {company, connection});
    // The failure names the connection as the caller passed it, so a command can return it
    // unchanged.
    if (!stored) return render_api_error(stored.error(), failure_format("registry connection {}", connection));
    return std::move(*stored);
}

Status run_registry_connections_list(platform::Context& context, const GlobalOptions& globals,
                                     const cli::registry_connections::List&) {
    using namespace registry_connections_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto connections = client::call<operations::HostingRegistryConnectionsIndex>(open.client, {open.company});
    if (!connections) return render_api_error(connections.error(), "the registry connections");
    // Both the JSON value and the text are built here, whichever mode is asked for.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*connections),
                             render_connection_list(*connections));
}

Status run_registry_connections_show(platform::Context& context, const GlobalOptions& globals,
                                     const cli::registry_connections::Show& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingRegistryConnectionData connection,
                read_registry_connection(open.client, open.company, args.connection));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(connection),
                             render_registry_connection(connection));
}

Status run_registry_connections_check(platform::Context& context, const GlobalOptions& globals,
                                      const cli::registry_connections::Check& args) {
    using namespace registry_connections_reads;
    // The client and company are settled before the flags are checked, so a failure there is
    // reported ahead of a missing flag.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Trimmed first, so the values tested below are the ones sent.
    std::optional<std::string> repository = trim_optional_owned_text(args.repository);
    std::optional<std::string> reference = trim_optional_owned_text(args.reference);
    // Both values must be present before the body dereferences them; one missing is enough to
    // refuse, and the check request has not been sent by then.
    if (!repository || !reference) return make_unusable_failure("check needs --repository and --reference.");
    // The fields are filled by position, reference first and repository second. Both are text, so
    // swapping them would still compile and would check the wrong image.
    const api::CheckHostingRegistryConnectionRequest body{std::move(*reference), std::move(*repository)};
    auto check = client::call<operations::HostingRegistryConnectionsCheck>(open.client, {open.company, args.connection},
                                                                            {}, &body);
    if (!check) return render_api_error(check.error(), failure_format("registry connection {}", args.connection));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*check),
                             render_check(*check));
}

}  // namespace harbrix
