/*
 * Reads the DMARC summaries and blocklist standing of a company's names, and switches either kind
 * of monitoring for one name. The two reads share a path: open the company, make one call, then
 * build JSON and text from the same answer. The two switches differ in operation, request body and
 * wording, and hand these to one template that opens the company and runs the write. Each step
 * returns its failure at once, so nothing is printed as an answer after a failed call.
 */
#include "commands/email/monitoring.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/texts.hpp"
#include "commands/email/write_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_monitoring {
namespace {

// Shared by the blocklist read and the blocklist switch, so a failure of either names the same
// thing.
constexpr char kBlocklistMonitoring[] = "the blocklist monitoring";

// The reports received over the name's days; the JSON keeps every day's own count.
std::int64_t report_count(const api::EmailDomainDmarcSummaryData& domain) {
    // Starts at zero, so a name without any days shows 0 reports. Days of 3, 0 and 4 give 7.
    std::int64_t total = 0;
    for (const auto& day : domain.daily)
        total += day.reportCount;
    return total;
}

Text render_dmarc(const api::EmailDomainDmarcSummaryListData& summary) {
    if (summary.domains.empty())
        return "No names to summarise.";
    // The heading counts the names, not the reports. The empty case has returned above, so it
    // never reads "DMARC (0)".
    Text text = text::format("DMARC ({}):", summary.domains.size());
    for (const auto& domain : summary.domains) {
        // The arguments fill the placeholders by position, so a new column must be added at the
        // same place in both. A name without a last report still gets a complete line, such as
        // "example.com  dmarc on  7 report(s)  2 conflict(s)  nothing received".
        text +=
            text::format("\n  {}  {}  {} report(s)  {} conflict(s)  {}", domain.hostname,
                        domain.dmarcEnabled ? "dmarc on" : "dmarc off", report_count(domain), domain.conflictingReports,
                        domain.lastReceivedAt.value_or("nothing received"));
    }
    return text;
}

// Op picks the endpoint and Body its request type; the remaining steps are common to both
// switches. The callbacks capture by reference and the call receives the address of body, so they
// have to run before this function returns. The callers' temporary body lives until then.
template <typename Op, typename Body>
Status run_monitoring_switch(platform::Context& context, const GlobalOptions& globals,
                             const std::string& domain, Text description,
                             const FailureMessage& subject, const Body& body,
                             email::MonitoringSwitch changed) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailDomainMonitoringSettingsData> {
            return email::answer_or_failure(
                client::call<Op>(open.client, {open.company, domain}, {}, &body), subject);
        },
        json::to_json_value<api::EmailDomainMonitoringSettingsData>,
        [&](const api::EmailDomainMonitoringSettingsData& settings) {
            // Both operations answer with the same settings record, so the record alone can't tell
            // which switch was used. The changed value carries that to the text.
            return email::render_email_write_answer(
                json::to_json_value(settings), changed);
        });
}

}  // namespace
}  // namespace email_monitoring

Status run_email_dmarc(platform::Context& context, const GlobalOptions& globals,
                       const cli::email::Dmarc&) {
    using namespace email_monitoring;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailDomainDmarcSummaryListData summary,
                email::answer_or_failure(
                    client::call<operations::EmailDmarcShow>(open.client, {open.company}),
                    "the dmarc summaries"));
    // The JSON holds the full record of each name, daily counts included, while the text shows
    // their sum.
    Json domains = Json::array();
    for (const auto& domain : summary.domains)
        domains.push_back(json::to_json_value(domain));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("dmarc", "domains", std::move(domains)),
                             render_dmarc(summary));
}

Status run_email_dmarc_set(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::DmarcSet& args) {
    using namespace email_monitoring;
    // On is the one value that enables; anything else is sent as a disable.
    const bool enabled = args.enabled == cli::OnOffSwitch::On;
    // The same flag picks the description and fills the request, so what the user is told can't
    // differ from what is sent.
    return run_monitoring_switch<operations::EmailDmarcUpdate>(
        context, globals, args.domain,
        enabled ? Text("Enable DMARC reporting for this name.") : Text("Disable DMARC reporting for this name."),
        "the DMARC reporting", api::UpdateEmailDmarcRequest{enabled},
        email::MonitoringSwitch::Dmarc);
}

Status run_email_blocklist(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::Blocklist&) {
    using namespace email_monitoring;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailBlocklistStatusListData list,
                email::answer_or_failure(client::call<operations::EmailBlocklistMonitoringShow>(
                                             open.client, {open.company}),
                                         kBlocklistMonitoring));
    // The records are copied into JSON and the list stays intact, because the text is rendered
    // from it afterwards.
    Json subjects = Json::array();
    for (const auto& subject : list.subjects)
        subjects.push_back(json::to_json_value(subject));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("blocklist", "subjects", std::move(subjects)),
                             email::render_blocklist_subjects(list.subjects));
}

Status run_email_blocklist_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::BlocklistSet& args) {
    using namespace email_monitoring;
    const bool enabled = args.enabled == cli::OnOffSwitch::On;
    return run_monitoring_switch<operations::EmailBlocklistMonitoringUpdate>(
        context, globals, args.domain,
        enabled ? Text("Enable blocklist monitoring for this name.")
                : Text("Disable blocklist monitoring for this name."),
        kBlocklistMonitoring, api::UpdateEmailBlocklistMonitoringRequest{enabled},
        email::MonitoringSwitch::Blocklist);
}

}  // namespace harbrix
