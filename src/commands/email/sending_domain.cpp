/*
 * Shows, registers and removes a company's domain on its sending relay. Every command opens the
 * company's client first. Show prints the domain it read, while add and remove give
 * run_email_write a description, a request closure and a renderer each for JSON and text. Removal
 * can end in either a domain or a plain message, so its answer is a variant that both of its
 * renderers accept.
 */
#include "commands/email/sending_domain.hpp"

#include <fmt/format.h>

#include <variant>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/texts.hpp"
#include "commands/email/write_answer.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_sending_domain {
namespace {

using SendingDomainAnswer = std::variant<api::EmailSendingDomainData, api::MessageData>;

// A domain is rendered as show and add render it, and a message is printed as it stands. A third
// alternative in the variant would need its own branch, since std::get throws when it does not
// find a MessageData.
Text render_sending_domain_answer(const SendingDomainAnswer& answer) {
    if (const auto* domain = std::get_if<api::EmailSendingDomainData>(&answer)) {
        return email::render_email_sending_domain(*domain);
    }
    return Text::value(std::get<api::MessageData>(answer).message);
}

}  // namespace
}  // namespace email_sending_domain

Status run_email_sending_domain_show(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::sending_domain::Show& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailSendingDomainData domain,
                email::answer_or_failure(client::call<operations::EmailSendingDomainsShow>(
                                             open.client, {open.company, args.domain}),
                                         "the sending domain"));
    // JSON and text come from the same domain value, so the two output modes describe one answer.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("sending-domain", "domain",
                                              json::to_json_value(domain)),
                             email::render_email_sending_domain(domain));
}

Status run_email_sending_domain_add(platform::Context& context, const GlobalOptions& globals,
                                    const cli::email::sending_domain::Add& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    api::StoreEmailSendingDomainRequest body;
    // The address is trimmed before use, and both the request and the description read this one
    // field.
    body.fromAddress = trim_optional_owned_text(args.from_address);
    // The stream stays unset without the option, so the request names a stream only when bulk was
    // asked for.
    if (args.stream)
        body.stream = api::EmailSendingStream::bulk;
    // The description is built from the body, not from the raw arguments, so it states what will
    // be sent. For domain D and company C with bulk set and no from address it reads "Register D
    // on C's bulk sending relay."
    Text description =
        text::format("Register {} on {}'s {}{}.", args.domain, open.company,
                     body.stream ? "bulk sending relay" : "sending relay",
                     body.fromAddress ? fmt::format(" from {}", *body.fromAddress) : "");
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailSendingDomainData> {
            // The closure refers to body and open in this frame, so it must not outlive the
            // function.
            return email::answer_or_failure(
                client::call<operations::EmailSendingDomainsStore>(
                    open.client, {open.company, args.domain}, {}, &body),
                "registering the sending domain");
        },
        json::to_json_value<api::EmailSendingDomainData>, email::render_email_sending_domain);
}

Status run_email_sending_domain_remove(platform::Context& context, const GlobalOptions& globals,
                                       const cli::email::sending_domain::Remove& args) {
    using namespace email_sending_domain;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    return email::run_email_write(
        context, globals,
        text::format("Remove {} from {}'s sending relay.", args.domain, open.company),
        [&]() -> Result<SendingDomainAnswer> {
            auto removed = client::call<operations::EmailSendingDomainsDestroy>(
                open.client, {open.company, args.domain});
            if (removed)
                return SendingDomainAnswer(std::move(*removed));
            // Nothing to remove is the end the user asked for.
            if (const Answered* answered = removed.error().answered();
                answered != nullptr && answered->status == 204) {
                return SendingDomainAnswer(
                    api::MessageData{"No sender is registered for this domain."});
            }
            // Errors that carry no answer, and answers with any status but 204, end here as a
            // failure.
            return render_api_error(removed.error(), "removing the sending domain");
        },
        api::write_email_sending_domain_answer_json, render_sending_domain_answer);
}

}  // namespace harbrix
