/*
 * Answers the backup commands for one environment: its status, the list of its fresh-backup
 * requests, a single request, and asking for a new one. Each handler opens the company client,
 * makes one typed API call through it and turns a failed call into an error that names what was
 * being asked for. The reads print at once, pairing a JSON document with a rendered text. The
 * asking handler instead passes its call and its printing to run_gated_write as callbacks.
 */
#include "commands/backups/backups.hpp"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/backups.hpp"
#include "api/render_error.hpp"
#include "cli/tree/backups.hpp"
#include "commands/backups/backup_text.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/gated_write.hpp"

namespace harbrix {

Status run_backup_status(platform::Context& context, const GlobalOptions& globals, const cli::Backups& args) {
    // The parsed environment is optional, so its absence has to be caught before the dereferences
    // below; it is refused without opening a client.
    if (!args.environment) {
        return make_unusable_failure("Usage: harbrix backups <environment-uuid> --company <slug>");
    }
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto status = client::call<operations::HostingBackupShow>(open.client, {open.company, *args.environment});
    if (!status) return render_api_error(status.error(), failure_format("environment {} backups", *args.environment));
    // The record is the whole JSON answer here, with no kind around it as in the other two reads.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*status),
                             render_backup_status(*status));
}

Status run_backup_requests(platform::Context& context, const GlobalOptions& globals,
                           const cli::backups::Requests& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto page =
        client::call<operations::HostingBackupRequestsIndex>(open.client, {open.company, args.environment});
    if (!page) {
        return render_api_error(page.error(), failure_format("environment {} backup requests", args.environment));
    }
    // JSON rows and text lines are filled in the same pass, so both outputs hold the same requests
    // in the order the API gave them.
    Json requests = Json::array();
    std::vector<Text> texts;
    for (const api::HostingBackupRequestData& request : page->requests) {
        requests.push_back(json::to_json_value(request));
        texts.push_back(render_backup_request(request));
    }
    Json listed = Json::object();
    listed["requests"] = std::move(requests);
    // Emptiness is tested on texts because requests has already been moved from. With no requests
    // the JSON still holds an empty array while the text says so in words.
    Text text = texts.empty() ? Text("No fresh backups have been asked for from this environment.")
                              : text::join(texts, "\n");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("requests", "page", std::move(listed)),
                             std::move(text));
}

Status run_backup_request_show(platform::Context& context, const GlobalOptions& globals,
                               const cli::backups::RequestShow& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto request = client::call<operations::HostingBackupRequestsShow>(
        open.client, {open.company, args.environment, args.request});
    if (!request) return render_api_error(request.error(), failure_format("backup request {}", args.request));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("request", "request", json::to_json_value(*request)),
                             render_backup_request(*request));
}

Status run_backup_request(platform::Context& context, const GlobalOptions& globals,
                          const cli::backups::Request& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Both callbacks capture by reference, so open and args must outlive them; they do as long as
    // the callbacks run before this function returns.
    return run_gated_write(
        context, globals,
        text::format("Ask for a fresh backup of environment {}: a new capture of its application files and managed "
                     "databases, copied to the company's own armed bucket.",
                     args.environment),
        [&]() -> Result<api::HostingBackupRequestData> {
            // The call sits inside the callback so that nothing is sent until run_gated_write
            // invokes it.
            auto asked =
                client::call<operations::HostingBackupRequestsStore>(open.client, {open.company, args.environment});
            if (!asked) {
                return render_api_error(asked.error(), failure_format("environment {} fresh backup", args.environment));
            }
            return std::move(*asked);
        },
        [&](const WriteOutcome<api::HostingBackupRequestData>& outcome) {
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "request-write", outcome,
                                                   json::to_json_value<api::HostingBackupRequestData>,
                                                   render_backup_request);
        });
}

}  // namespace harbrix
