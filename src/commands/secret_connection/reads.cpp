// `secret-connection list`, `show`, `preview` and `test`: one request each, answered as text or
// as the answer record in JSON. `test` asks the platform to try the identity; an unreachable
// manager is an answer, not a failure.

#include <fmt/format.h>

#include <string>

#include "api/client/frame.hpp"
#include "api/operations/secret_connections.hpp"
#include "api/render_error.hpp"
#include "cli/tree/secret_connection.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/connection_output.hpp"
#include "commands/secret_connection/secret_connection.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace secret_connection_reads {
namespace {

// An empty collection gets a sentence of its own, so the user isn't left with blank output.
// Otherwise each connection takes one line, with the break placed before every line but the first.
Text render_connection_list(const api::HostingExternalSecretCollectionData& collection) {
    if (collection.connections.empty()) return "This environment has no secret connections.";
    Text text;
    for (const auto& connection : collection.connections) {
        if (!text.empty()) text += "\n";
        text += text::format("  {}  {}  {}  {}", connection.uuid, connection.provider,
                            connection.status.status, connection.endpoint);
    }
    return text;
}

// Tells which mapped references a refresh would cover and which processes it would reach.
// References are checked first: without them the answer ends there, whatever processes are listed.
Text render_preview(const api::HostingExternalSecretPreviewData& preview) {
    if (preview.references.empty()) return "Nothing is mapped, so a refresh would reach nothing.";
    Text text;
    // Each reference line brings its own line break, the last included, so either closing line
    // below can be appended directly.
    for (const Text& line : render_secret_reference_lines(preview.references)) text += text::format("{}\n", line);
    if (preview.processes.empty()) return text + "  reaches no process";
    std::vector<Text> reached;
    for (const auto& process : preview.processes) {
        // The application is put in front because two applications may each have a process of the
        // same name. Processes `web` and `worker` of `shop` close the text with `  reaches
        // shop/web, shop/worker`.
        reached.push_back(text::format("{}/{}", process.application, process.process));
    }
    return text + text::format("  reaches {}", text::join(reached, ", "));
}

// A missing check time reads `never`. The platform's message is used only when the manager was not
// reachable, with `no reason given` standing in for a missing one.
Text render_test(const api::HostingExternalSecretTestData& test) {
    const std::string at = test.checkedAt.value_or("never");
    if (test.reachable) return text::format("Reachable as of {}.", at);
    return text::format("Not reachable as of {}: {}", at, test.message.value_or("no reason given"));
}

}  // namespace
}  // namespace secret_connection_reads

Status run_secret_connection_list(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::List& args) {
    using namespace secret_connection_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto collection = client::call<operations::HostingExternalSecretIndex>(open.client, {open.company, args.environment});
    // Only a failed request takes this path; an environment without connections is a normal answer
    // and goes on to the renderer.
    if (!collection) return render_api_error(collection.error(), "the secret connections");
    return print_read_answer(context, output_mode(globals.json),
                             json::to_json_value(*collection),
                             render_connection_list(*collection));
}

Status run_secret_connection_show(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::Show& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The path values run from the outside in: company, environment, connection. The preview and
    // the test pass the same three in the same order.
    auto connection = client::call<operations::HostingExternalSecretShow>(
        open.client, {open.company, args.environment, args.connection});
    if (!connection) return render_api_error(connection.error(), failure_format("secret connection {}", args.connection));
    // The text block comes from the shared connection renderer, which the secret-connection writes
    // use as well, so a change to it shows up in their output too.
    return print_read_answer(context, output_mode(globals.json),
                             json::to_json_value(*connection),
                             render_secret_connection(*connection));
}

Status run_secret_connection_preview(platform::Context& context, const GlobalOptions& globals,
                                     const cli::secret_connection::Preview& args) {
    using namespace secret_connection_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto preview = client::call<operations::HostingExternalSecretPreview>(
        open.client, {open.company, args.environment, args.connection});
    if (!preview) {
        // Names the preview rather than the connection, so the user can tell this failure from one
        // of `show` on the same connection.
        return render_api_error(preview.error(), failure_format("the preview of secret connection {}", args.connection));
    }
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*preview),
                             render_preview(*preview));
}

Status run_secret_connection_test(platform::Context& context, const GlobalOptions& globals,
                                  const cli::secret_connection::Test& args) {
    using namespace secret_connection_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto test = client::call<operations::HostingExternalSecretTest>(open.client,
                                                                     {open.company, args.environment, args.connection});
    // Reached when the request itself failed. An answer with `reachable` false passes this check
    // and is printed like any other read, so a script has to look at the answer and not only at
    // the command's status.
    if (!test) return render_api_error(test.error(), failure_format("secret connection {}", args.connection));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*test),
                             render_test(*test));
}

}  // namespace harbrix
