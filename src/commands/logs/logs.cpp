// The four log reads. The history reads pass the window on as typed, for the API to judge; the
// live read sends no query and narrows the answer before either output form.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/log_history.hpp"
#include "api/render_error.hpp"
#include "cli/tree/logs.hpp"
#include "commands/common/company_client.hpp"
#include "commands/logs/log_text.hpp"
#include "commands/logs/logs.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace logs {
namespace {

// Both forms are built from the same record, so JSON and text describe the same window.
Status print_history(platform::Context& context, const GlobalOptions& globals,
                     const api::ClientLogHistoryData& history) {
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(history),
                             render_log_history_text(history));
}

// The failure names the subject as typed, never as encoded.
template <class Read>
Status run_history_read(platform::Context& context, const GlobalOptions& globals, const FailureMessage& subject,
                        Read&& read) {
    // The company client is opened first because the read callback needs both its client and its
    // company. If opening fails, no history request is made.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The callback is the only part that differs between the history commands. Its result must
    // hold a ClientLogHistoryData on success, since that is what print_history accepts.
    auto history = read(open);
    if (!history) return render_api_error(history.error(), subject);
    return print_history(context, globals, *history);
}

}  // namespace
}  // namespace logs

Status run_logs_environment(platform::Context& context, const GlobalOptions& globals,
                            const cli::logs::Environment& args) {
    using namespace logs;
    // The subject is built from the typed identifier before any request and is used only if the
    // read fails.
    return run_history_read(
        context, globals, failure_format("the log history for environment {}", args.uuid), [&](const CompanyClient& open) {
            // The first list names the company and then the environment; the second holds the
            // query by position. This is the only history read that adds an application after the
            // window's three values.
            return client::call<operations::HostingLogHistoryShow>(
                open.client, {open.company, args.uuid},
                {args.window.start, args.window.end, args.window.limit, args.application});
        });
}

// Takes the same path as the environment read, but the identifier is a domain's and the query ends
// with the window's limit.
Status run_logs_dns(platform::Context& context, const GlobalOptions& globals, const cli::logs::Dns& args) {
    using namespace logs;
    return run_history_read(
        context, globals, failure_format("the dns log history for domain {}", args.uuid), [&](const CompanyClient& open) {
            return client::call<operations::DomainsDnsLogHistoryShow>(open.client, {open.company, args.uuid},
                                                                      {args.window.start, args.window.end, args.window.limit});
        });
}

// Differs from the DNS read only in its operation and the wording of its failure.
Status run_logs_mail(platform::Context& context, const GlobalOptions& globals, const cli::logs::Mail& args) {
    using namespace logs;
    return run_history_read(
        context, globals, failure_format("the mail log history for {}", args.uuid), [&](const CompanyClient& open) {
            return client::call<operations::EmailLogHistoryShow>(open.client, {open.company, args.uuid},
                                                                 {args.window.start, args.window.end, args.window.limit});
        });
}

// Does not go through run_history_read: the answer is a different type and has to be changed
// before printing.
Status run_logs_live(platform::Context& context, const GlobalOptions& globals, const cli::logs::Live& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto live = client::call<operations::HostingLogShow>(open.client, {open.company, args.uuid});
    if (!live) return render_api_error(live.error(), failure_format("the live output of environment {}", args.uuid));
    // Works on the fetched record itself, so the JSON follows the options too. With a limit of
    // 100, a container that returned 250 lines shows its last 100 in either form.
    narrow_live_output(*live, args.application, args.limit);
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*live),
                             render_live_output_text(*live));
}

}  // namespace harbrix
