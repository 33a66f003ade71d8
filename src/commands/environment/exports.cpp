/*
 * Runs the commands that read, create and retire database exports and retained export sources.
 * Each command first opens a company client, then takes one of two routes. Reads call the API and
 * print the answer as JSON or text from the same decoded data. Writes hand run_gated_write a
 * description, a lambda that sends the request and a lambda that prints the outcome. The two
 * functions that return a Result instead of a Status are the reads shared with other code, and the
 * index and download commands here go through them too.
 */
#include "commands/environment/exports.hpp"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/backups.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_domains.hpp"
#include "cli/tree/environment_exports.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/environment/export_reads.hpp"
#include "commands/environment/export_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_exports {
namespace {

using namespace operations;
namespace exports = cli::environment::exports;

// Shows the export without size or download state, unlike render_database_export_line, which the
// direct database export uses.
Text created_export_line(const api::HostingDatabaseExportData& export_) {
    return text::format("  {}  {}  {}  {}", export_.uuid, export_.scopeLabel, json::wire_word(export_.format),
                        json::wire_word(export_.status));
}

}  // namespace
}  // namespace environment_exports

Result<api::HostingDatabaseExportPageData> list_environment_database_exports(const ApiClient& client,
                                                                             std::string_view company,
                                                                             std::string_view environment) {
    using namespace environment_exports;
    // The operation names resolve through the using-directive above: environment_exports in turn
    // pulls in the operations namespace, and both are kept out of the rest of harbrix.
    auto page = client::call<HostingDatabaseExportIndex>(client, {company, environment});
    // The error is rendered here, so callers pass it on as it is and should not wrap it a second
    // time.
    if (!page) return render_api_error(page.error(), failure_format("environment {} exports", environment));
    return std::move(*page);
}

Result<api::HostingDatabaseExportDownloadData> fetch_database_export_download(const ApiClient& client,
                                                                              std::string_view company,
                                                                              std::string_view environment,
                                                                              std::string_view export_) {
    using namespace environment_exports;
    // Three string views in path order: company, environment, export. The compiler cannot catch a
    // swap, so the order has to be checked by eye.
    auto download = client::call<HostingDatabaseExportDownload>(client, {company, environment, export_});
    if (!download) {
        return render_api_error(download.error(),
                                failure_format("the download for export {} in environment {}", export_, environment));
    }
    return std::move(*download);
}

Status run_export_sources(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::exports::Sources& args) {
    using namespace environment_exports;
    // The code below uses open without a check, so the macro has to leave the function when no
    // client could be opened. The same holds for the other commands.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto page = client::call<HostingExportSourcesIndex>(open.client, {open.company, args.environment});
    if (!page) return render_api_error(page.error(), "the retained export sources");
    // Both forms are built from the one page before printing, and the output mode decides which is
    // shown. An inventory still being discovered is not an error here: the text then reports its
    // status.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("sources", "page", json::to_json_value(*page)),
                             render_export_sources(*page));
}

Status run_export_sources_refresh(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::exports::Refresh& args) {
    using namespace environment_exports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The request sits in a lambda so that nothing is sent before run_gated_write calls it. Both
    // lambdas capture by reference, which holds because the gated write hands back its final
    // Status while context, open and args are still alive.
    return run_gated_write(
        context, globals,
        "Refresh the retained backup inventory. Read export-sources to see its progress and available sources.",
        [&]() -> Result<api::HostingExportSourcePageData> {
            auto page = client::call<HostingExportSourcesRefresh>(open.client, {open.company, args.environment});
            if (!page) return render_api_error(page.error(), "refreshing retained export sources");
            return std::move(*page);
        },
        [&](const WriteOutcome<api::HostingExportSourcePageData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "source-refresh", outcome,
                json::to_json_value<api::HostingExportSourcePageData>,
                [](const api::HostingExportSourcePageData& page) {
                    // The text gives the status alone and points to export-sources, since the
                    // answer to a refresh may arrive before discovery has finished. The JSON form
                    // still carries the whole page.
                    return text::format("Retained source inventory: {}. Run export-sources to read it.",
                                        json::wire_word(page.status));
                });
        });
}

Status run_export_create(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::exports::Create& args) {
    using namespace environment_exports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The description names the source before anything is sent, so the user can check which
    // capture is meant. It is built outside the lambdas and does not depend on the API's answer.
    return run_gated_write(
        context, globals,
        text::format("Prepare a download from retained source {}. Its capture, scope and expiry remain those "
                     "recorded by the platform.",
                     args.source),
        [&]() -> Result<api::HostingDatabaseExportData> {
            // The source travels in the body while company and environment are in the path. The
            // body is local to the lambda and passed by address, which is enough because the call
            // has its answer before the lambda returns.
            const api::HostingExportRequest body{args.source};
            auto created = client::call<HostingExportStore>(open.client, {open.company, args.environment}, {}, &body);
            if (!created) return render_api_error(created.error(), "requesting the retained export");
            return std::move(*created);
        },
        [&](const WriteOutcome<api::HostingDatabaseExportData>& outcome) {
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "export-write", outcome,
                                                   json::to_json_value<api::HostingDatabaseExportData>,
                                                   created_export_line);
        });
}

Status run_database_exports(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::exports::Index& args) {
    using namespace environment_exports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingDatabaseExportPageData page,
                list_environment_database_exports(open.client, open.company, args.environment));
    // Starting from an explicit array makes an environment without exports answer with an empty
    // list in JSON, while the text form says that none are recorded. The other fields of the page
    // are left out of the JSON answer.
    Json list = Json::array();
    for (const api::HostingDatabaseExportData& export_ : page.exports) {
        list.push_back(json::to_json_value(export_));
    }
    // The move empties the JSON list and not the page, so the text can still be rendered from the
    // page in the same call.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("exports", "exports", std::move(list)),
                             render_database_exports(page));
}

// The link goes to standard output only; nothing is saved, so the suggested file name never
// becomes a local path here.
Status run_database_export_download(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::exports::Download& args) {
    using namespace environment_exports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The shared read has already named the export and the environment in its error, so a failure
    // is passed on unchanged.
    HARBRIX_TRY(api::HostingDatabaseExportDownloadData download,
                fetch_database_export_download(open.client, open.company, args.environment, args.export_));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("download", "download", json::to_json_value(download)),
                             render_database_export_download(download));
}

Status run_database_export_remove(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::exports::Remove& args) {
    using namespace environment_exports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Retire export {}. Its URL stops working once it is gone.", args.export_),
        [&]() -> Result<api::HostingDatabaseExportData> {
            // The export to retire is given by the path alone; this call has neither query nor
            // body.
            auto retired =
                client::call<HostingDatabaseExportDestroy>(open.client, {open.company, args.environment, args.export_});
            if (!retired) return render_api_error(retired.error(), failure_format("retiring export {}", args.export_));
            return std::move(*retired);
        },
        [&](const WriteOutcome<api::HostingDatabaseExportData>& outcome) {
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "export-write", outcome,
                                                   json::to_json_value<api::HostingDatabaseExportData>,
                                                   [](const api::HostingDatabaseExportData& export_) {
                                                       // Prints the identifier from the API's answer rather
                                                       // than the one the user typed, so the line confirms
                                                       // which export was retired. The kind stays
                                                       // export-write, as for the creating commands, and
                                                       // the text is what differs.
                                                       return text::format("Retired {}.", export_.uuid);
                                                   });
        });
}

// Exports a database as it is now, whereas run_export_create prepares a download from a source
// that is already retained. Its argument type also sits one namespace higher, outside
// cli::environment::exports.
Status run_database_export_create(platform::Context& context, const GlobalOptions& globals,
                                  const cli::environment::DatabaseExportCreate& args) {
    using namespace environment_exports;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        "Take a portable export of this database now. It is downloadable until its expiry.",
        [&]() -> Result<api::HostingDatabaseExportData> {
            // The database is part of the path, so no body is sent, unlike the retained export,
            // whose source goes in the body.
            auto created =
                client::call<HostingDatabaseExportStore>(open.client, {open.company, args.environment, args.database});
            if (!created) {
                // The failure names both database and environment; with database "shop" and
                // environment "web" the phrase is "the export of database shop in environment
                // web".
                return render_api_error(created.error(), failure_format("the export of database {} in environment {}",
                                                                     args.database, args.environment));
            }
            return std::move(*created);
        },
        [&](const WriteOutcome<api::HostingDatabaseExportData>& outcome) {
            // Goes through the shared printer, so the text line includes the download state and,
            // if known, the size.
            return print_database_export_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace harbrix
