/*
 * Shows a company's mail service, or just the names attached to it. Both commands open the
 * company, read the same summary with read_company_email_service and stop at the first failure.
 * They differ in what they take from it: one prints the whole summary, the other its domains.
 */
#include "commands/email/service_summary.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "api/render_error.hpp"
#include "cli/tree/email.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/service_summary_read.hpp"
#include "commands/email/texts.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {

namespace email {

// Turns a failed call into a worded failure, so callers can pass it up unchanged. On success the
// summary is moved out to the caller.
Result<api::EmailServiceSummaryData> read_company_email_service(const ApiClient& client,
                                                                std::string_view company) {
    auto summary = client::call<operations::EmailShow>(client, {company});
    if (!summary) return render_api_error(summary.error(), "the company email service");
    return std::move(*summary);
}

}  // namespace email

Status run_email_show(platform::Context& context, const GlobalOptions& globals,
                      const cli::email::Show&) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailServiceSummaryData summary,
                email::read_company_email_service(open.client, open.company));
    return print_read_answer(context, output_mode(globals.json),
                             json::to_json_value(summary),
                             email::render_email_service(summary));
}

Status run_email_names(platform::Context& context, const GlobalOptions& globals,
                       const cli::email::Names&) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailServiceSummaryData summary,
                email::read_company_email_service(open.client, open.company));
    Text text = "No email names attached.";
    if (!summary.domains.empty()) {
        // The sentence is cleared first; otherwise it would head the list, and the test for a
        // first row would fail.
        text = Text();
        for (const auto& domain : summary.domains) {
            if (!text.empty()) text += "\n";
            // The last number counts the checks a name has, whatever their results.
            text += text::format("  {}  {}  backend {}  {} check(s)", domain.hostname,
                                domain.statusName, domain.backend, domain.checks.size());
        }
    }
    // JSON holds the bare list of domains, not the summary around it.
    return print_read_answer(context, output_mode(globals.json),
                             json::to_json_value(summary.domains), std::move(text));
}

}  // namespace harbrix
