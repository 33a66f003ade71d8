/*
 * Runs the commands that act on a company's mail service as a whole. Every handler opens the
 * company first. The two reads, offers and the pending cancellation, call the API directly and
 * print the answer. The writes hand run_email_write a sentence describing the act, a lambda that
 * sends it and a JSON converter, and the request goes out only when that lambda runs. Acts without
 * a body share post_service_act, while agreeing and cancelling build a body of their own.
 */
#include "commands/email/lifecycle.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "api/render_error.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/texts.hpp"
#include "commands/email/write_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_lifecycle {
namespace {

// These two phrases name the subject of a failed call in the error text, so that different
// commands on the same thing report it in the same words.
constexpr char kService[] = "the email service";
constexpr char kCancellation[] = "the email service cancellation";

// A bodiless POST of the service: enrolment, provisioning, suspension, resumption and the
// withdrawal of a cancellation.
template <typename Op>
Result<typename Op::Answer> post_service_act(const CompanyClient& open, const FailureMessage& subject) {
    // `Op` picks both the endpoint and the answer type. The company is the only value sent, so an
    // operation that needs a body cannot go through here.
    auto answer = client::call<Op>(open.client, {open.company});
    if (!answer) return render_api_error(answer.error(), subject);
    // Dereferencing a named result gives an lvalue, so the explicit move is what avoids copying
    // the answer.
    return std::move(*answer);
}

}  // namespace
}  // namespace email_lifecycle

Status run_email_offer(platform::Context& context, const GlobalOptions& globals,
                       const cli::email::Offer&) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    auto offers = client::call<operations::EmailOffers>(open.client, {open.company});
    if (!offers) return render_api_error(offers.error(), "the email offers");
    // This sentence stands only when the list is empty; otherwise the heading below replaces it
    // and each package adds a line.
    Text text = "No email packages offered.";
    if (!offers->empty()) {
        text = text::format("Email packages ({}):", offers->size());
        for (const auto& offer : *offers) {
            text += text::format("\n  {}  {} mailbox(es)  {} day(s) retention", offer.packageName,
                                offer.mailboxLimit, offer.includedRetentionDays);
        }
    }
    // The JSON form carries the offers in full, while the text shows just the name, the mailbox
    // limit and the retention days.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("offers", "offers", json::to_json_value(*offers)),
                             std::move(text));
}

Status run_email_agree(platform::Context& context, const GlobalOptions& globals,
                       const cli::email::Agree& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The term is shown in the description and sent in the body from the same field of `args`, so
    // what the user reads is what is accepted.
    return email::run_email_write(
        context, globals,
        text::format("Accept email package term {} for {}.", args.term, open.company),
        [&]() -> Result<api::EmailServiceAgreementData> {
            // The body is built inside the lambda and so lives exactly as long as the call that
            // takes its address. Its braces fill fields by position, so the term must stay the
            // first field of the request type.
            const api::EmailAgreementRequest body{args.term};
            auto agreement =
                client::call<operations::EmailAgreement>(open.client, {open.company}, {}, &body);
            if (!agreement) return render_api_error(agreement.error(), "the email agreement");
            return std::move(*agreement);
        },
        json::to_json_value<api::EmailServiceAgreementData>);
}

Status run_email_enroll(platform::Context& context, const GlobalOptions& globals,
                        const cli::email::Enroll&) {
    using namespace email_lifecycle;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The lambda's return type is deduced from the operation's Answer, so that type has to agree
    // with the converter named last. Swapping the operation means checking the converter too.
    return email::run_email_write(
        context, globals, "Create this company's mail service record and start provisioning.",
        [&] { return post_service_act<operations::EmailStore>(open, kService); },
        json::to_json_value<api::EmailServiceSummaryData>);
}

Status run_email_provision(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::Provision&) {
    using namespace email_lifecycle;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Differs from enrolment in its operation and in the last argument, a renderer for the same
    // summary type; enrolment passes none.
    return email::run_email_write(
        context, globals, "Provision the mail service this company's agreement bought.",
        [&] { return post_service_act<operations::EmailProvision>(open, kService); },
        json::to_json_value<api::EmailServiceSummaryData>, email::render_email_service);
}

Status run_email_service_cancellation(platform::Context& context, const GlobalOptions& globals,
                                      const cli::email::service::Cancellation&) {
    using namespace email_lifecycle;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    auto cancellation = client::call<operations::EmailCancellationShow>(open.client, {open.company});
    // Any failed call ends here, including one the API refuses because it has no cancellation to
    // show; no separate "none pending" answer is made.
    if (!cancellation) return render_api_error(cancellation.error(), kCancellation);
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("cancellation", "cancellation",
                                              json::to_json_value(*cancellation)),
                             text::format("Service {}\nRequested: {}\nEnds:      {}",
                                          cancellation->emailServiceUuid, cancellation->requestedAt,
                                          cancellation->endsAt));
}

Status run_email_service_cancel(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::service::Cancel& args) {
    using namespace email_lifecycle;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The end is passed on as typed, to the description and to the request alike; this handler
    // does not check that it is a date or that it lies ahead.
    return email::run_email_write(
        context, globals,
        text::format("End the mail service at {}.\n  Mail keeps working until then; the "
                     "cancellation can be withdrawn before that date.",
                     args.ends_at),
        [&]() -> Result<api::EmailServiceCancellationData> {
            // As with the agreement, the body is a local of the lambda, so its address stays valid
            // for the whole call.
            const api::EmailCancellationRequest body{args.ends_at};
            auto cancellation = client::call<operations::EmailCancellationStore>(
                open.client, {open.company}, {}, &body);
            if (!cancellation) return render_api_error(cancellation.error(), kCancellation);
            return std::move(*cancellation);
        },
        json::to_json_value<api::EmailServiceCancellationData>);
}

Status run_email_service_cancel_withdraw(platform::Context& context, const GlobalOptions& globals,
                                         const cli::email::service::CancelWithdraw&) {
    using namespace email_lifecycle;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Uses the bodiless helper although it concerns the cancellation, so the subject given is
    // kCancellation, and the answer is the cancellation record rather than the service.
    return email::run_email_write(
        context, globals, "Withdraw the pending cancellation.",
        [&] { return post_service_act<operations::EmailCancellationWithdraw>(open, kCancellation); },
        json::to_json_value<api::EmailServiceCancellationData>);
}

Status run_email_service_suspend(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::service::Suspend&) {
    using namespace email_lifecycle;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The answer here is EmailServiceData, not the summary that enrolment and provisioning return,
    // so their converter and renderer do not fit.
    return email::run_email_write(
        context, globals,
        "Suspend delivery for the whole mail service. Mail is refused while suspended.",
        [&] { return post_service_act<operations::EmailSuspend>(open, kService); },
        json::to_json_value<api::EmailServiceData>);
}

Status run_email_service_resume(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::service::Resume&) {
    using namespace email_lifecycle;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The same shape as suspension with one addition, a small renderer for the text form.
    return email::run_email_write(
        context, globals, "Resume delivery for the mail service.",
        [&] { return post_service_act<operations::EmailResume>(open, kService); },
        json::to_json_value<api::EmailServiceData>,
        [](const api::EmailServiceData& service) {
            // Works from the answer alone and captures nothing, so it does not depend on the
            // handler's locals. It prints the status as the API returned it and does not assume
            // that the service is running again.
            return text::format("  {}  {}  generation {}", service.uuid, service.statusName,
                               service.desiredGeneration);
        });
}

}  // namespace harbrix
