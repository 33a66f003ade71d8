#include "commands/application/imports.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_details.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/import_outcome.hpp"
#include "commands/application/record_text.hpp"
#include "commands/application/recovery_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/flag_values.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/optional_text.hpp"
#include "core/utf8.hpp"
#include "http/whatwg_url.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_imports {
namespace {

using namespace operations;

constexpr Layout kRefreshDescription =
    "Refresh from the old host: fetch this site's last source again into a new import for review. "
    "Nothing is applied yet.";

struct FetchPlan {
    Text description;
    api::FetchHostingWordpressImportRequest request;
};

// Every check comes before the gate, so a dry run with bad flags prints no "Would:" line.
Result<FetchPlan> plan_fetch(const cli::application::Fetch& args) {
    const auto connection = trim_optional_owned_text(args.connection);
    const auto source_path = trim_optional_owned_text(args.source_path);
    const auto archive_url = trim_optional_owned_text(args.archive_url);
    const auto database = trim_optional_owned_text(args.database_connection);
    if (connection.has_value() == archive_url.has_value()) {
        return make_unusable_failure("import-fetch needs exactly one of --connection or --archive-url.");
    }
    const std::string from =
        archive_url ? *archive_url
                    : fmt::format("connection {}, folder {}", *connection, source_path.value_or("(its start path)"));
    FetchPlan plan;
    plan.description = text::format(
        "Fetch a site import from {}{}. The import is staged for review; nothing is applied yet.", from,
        database ? text::format(" with the database from {}", *database) : Text());
    HARBRIX_TRY(auto connection_uuid, parse_uuid_flag_value("connection", connection));
    HARBRIX_TRY(auto database_uuid, parse_uuid_flag_value("database-connection", database));
    plan.request.archiveUrl = archive_url;
    if (connection_uuid) plan.request.connectionUuid = connection_uuid->to_string();
    if (database_uuid) plan.request.databaseConnectionUuid = database_uuid->to_string();
    plan.request.sourcePath = source_path;
    return plan;
}

}  // namespace
}  // namespace application_imports

Status run_application_import_fetch(platform::Context& context, const GlobalOptions& globals,
                                    const cli::application::Fetch& args) {
    using namespace application_imports;
    HARBRIX_TRY(FetchPlan plan, plan_fetch(args));
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, std::move(plan.description),
        [&]() -> Result<api::HostingApplicationImportData> {
            auto staged = client::call<HostingWordpressImportFetch>(
                open.client, {open.company, args.environment, args.uuid}, {}, &plan.request);
            if (!staged) {
                return render_api_error(staged.error(), failure_format("the fetch into application {}", args.uuid));
            }
            return std::move(*staged);
        },
        [&](const auto& outcome) {
            return print_application_import_write_outcome(context, output_mode(globals.json), outcome);
        });
}

Status run_application_import_refresh(platform::Context& context, const GlobalOptions& globals,
                                      const cli::application::Refresh& args) {
    using namespace application_imports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, kRefreshDescription,
        [&]() -> Result<api::HostingApplicationImportData> {
            auto staged =
                client::call<HostingWordpressImportRefresh>(open.client, {open.company, args.environment, args.uuid});
            if (!staged) {
                return render_api_error(staged.error(), failure_format("the refresh of application {}", args.uuid));
            }
            return std::move(*staged);
        },
        [&](const auto& outcome) {
            return print_application_import_write_outcome(context, output_mode(globals.json), outcome);
        });
}

Status run_application_import(platform::Context& context, const GlobalOptions& globals,
                              const cli::application::Import& args) {
    using namespace application_imports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto staged = client::call<HostingWordpressImportShowImport>(
        open.client, {open.company, args.environment, args.uuid, args.import});
    if (!staged) return render_api_error(staged.error(), failure_format("import {}", args.import));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("import", "staged", json::to_json_value(*staged)),
                             render_application_import(*staged));
}

Status run_application_url_repair_preview(platform::Context& context, const GlobalOptions& globals,
                                          const cli::application::UrlRepairPreview& args) {
    using namespace application_imports;
    const std::string_view typed = utf8::trim_white_space(args.source_url);
    if (typed.empty()) return make_unusable_failure("url-repair-preview needs --source-url.");
    auto serialized = http::normalize_whatwg_url(typed);
    if (!serialized) return make_unusable_failure(failure_format("--source-url [{}] is not a URL.", typed));
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const api::PreviewHostingWordpressUrlRepairRequest request{std::move(*serialized)};
    auto recovery = client::call<HostingWordpressUrlRepairPreview>(
        open.client, {open.company, args.environment, args.uuid}, {}, &request);
    if (!recovery) {
        return render_api_error(recovery.error(), failure_format("the URL repair review of application {}", args.uuid));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("url-repair", "recovery",
                                              json::to_json_value(*recovery)),
                             render_application_recovery(*recovery));
}

}  // namespace harbrix
