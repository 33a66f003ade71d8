/*
 * Lists an environment's databases, shows how to reach one of them, and reveals a password. The
 * list and the single database are plain reads: fetch, then print the JSON value beside a text
 * built by a helper. The reveal goes through run_secret_write instead, with a description, because
 * the API records it as an action of its own.
 */
#include "commands/environment/databases.hpp"

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_data.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_databases.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/secret_write.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace environment_databases {
namespace {

using namespace operations;

// An empty page returns early, so the count and the manage flag appear only when there is
// something to list. A database without an application still gets its line.
Text database_lines(const api::HostingDatabasePageData& page) {
    if (page.databases.empty()) return "No databases attached.";
    std::vector<Text> lines;
    lines.push_back(text::format("Databases ({}):  can manage: {}", page.databases.size(), page.canManage));
    for (const auto& database : page.databases) {
        lines.push_back(text::format("  {}  {}", database.databaseName,
                                     database.application.value_or("no application")));
    }
    return text::join(lines, "\n");
}

// The application is tested before the workload uuid, so each dereference follows its own check. A
// uuid without an application is not shown; the text then says "no application".
Text access_text(const api::HostingDatabaseAccessData& access) {
    const Text application = !access.application   ? Text("no application")
                             : access.workloadUuid ? text::format("{} ({})", *access.application, *access.workloadUuid)
                                                   : Text::value(*access.application);
    // A recorded tool address is printed only when the account may open it; otherwise the text
    // says that one exists without giving it.
    const Text tool = !access.toolUrl        ? Text("none recorded")
                      : access.toolPermitted ? Text::value(*access.toolUrl)
                                             : Text("recorded, but this account may not open it");
    return text::format(
"{} ({})\n  connect  {}:{}  user {}  on {}\n  tool     {}\n  can reveal the password: {}",
                       access.databaseName, application, access.host, access.port,
                       access.userName, access.server, tool, access.canReveal);
}

constexpr Layout kRevealDescription =
    "Return this database's password once.\n"
    "  The API records the reveal as its own audited action; the value is printed here and not stored.";

}  // namespace
}  // namespace environment_databases

Status run_environment_databases(platform::Context& context, const GlobalOptions& globals,
                                 const cli::environment::Databases& args) {
    using namespace environment_databases;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto page = client::call<HostingDatabaseIndex>(open.client, {open.company, args.environment});
    if (!page) return render_api_error(page.error(), failure_format("environment {} databases", args.environment));
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*page), database_lines(*page));
}

Status run_database_show(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::DatabaseShowArgs& args) {
    using namespace environment_databases;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto access = client::call<HostingDatabaseShow>(open.client, {open.company, args.environment, args.database});
    if (!access) {
        return render_api_error(access.error(),
                                failure_format("database {} in environment {}", args.database, args.environment));
    }
    // The JSON value is wrapped with the kind "database", unlike the list above, which prints its
    // page bare.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("database", "database", json::to_json_value(*access)),
                             access_text(*access));
}

Status run_database_reveal(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::DatabaseReveal& args) {
    using namespace environment_databases;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // run_secret_write takes the failure wording as an argument, so the lambda returns the
    // client's own result and renders no error itself. The captures are by reference and must live
    // until this call returns.
    return run_secret_write(
        context, globals, kRevealDescription,
        failure_format("the password of database {}", args.database),
        [&] {
            return client::call<HostingDatabaseReveal>(
                open.client, {open.company, args.environment, args.database});
        },
        [&](const WriteOutcome<api::HostingDatabaseCredentialData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                [](const api::HostingDatabaseCredentialData& credential) { return json::to_json_value(credential); },
                [](const api::HostingDatabaseCredentialData& credential) {
                    // The password enters the text here, taken from the credential in the outcome.
                    // The failure wording above is built from the database argument alone, before
                    // any credential has been answered.
                    return text::format("  {}: {}\n  {}\n  This is the only time it is shown.",
                                        credential.userName, credential.password,
                                        credential.notice);
                });
        });
}

}  // namespace harbrix
