/*
 * Checks a sender's DNS records and prints, for each check, what was expected, what was published
 * and the result. The expectations come either from a managed sender named on the command line or
 * from a JSON file that is read and parsed before the request. Both routes fill the same report,
 * which is then rendered once as JSON and once as text.
 */
#include "commands/email/sending_dns.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/quoted_list.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace email_sending_dns {
namespace {

// Both kinds of check pass this as their subject, so a failure is worded alike whichever one was
// asked for.
constexpr char kPublished[] = "the published sender DNS records";
// The expectations document is outside input like any other, so it is bounded like any other.
constexpr std::uint64_t kExpectationsFileLimit = 8 * 1024 * 1024;

Text render_checks(const api::EmailSendingDnsVerificationData& report) {
    Text text;
    for (const auto& check : report.checks) {
        if (!text.empty())
            text += "\n";
        // A missing zone hostname prints as nothing before the colon. Published values that are
        // absent print as "unavailable", which keeps them apart from a list that was read and is
        // empty.
        text += text::format("{} {} {}: {}\n  Expected: {}\n  Published: {}", json::wire_word(check.expected.check),
                            check.expected.relativeName,
                            check.expected.zoneHostname.value_or(""), json::wire_word(check.result),
                            render_quoted_list(check.expected.values),
                            check.published.values ? render_quoted_list(*check.published.values) : "unavailable");
    }
    return text;
}

Json write_checks_json(const api::EmailSendingDnsVerificationData& report) {
    Json checks = Json::array();
    for (const auto& check : report.checks) {
        Json entry = Json::object();
        entry["expected"] = json::to_json_value(check.expected);
        Json published = Json::object();
        // The key is written even without values: null means there was no list to report, while an
        // empty list stays a list.
        published["values"] =
            check.published.values ? Json(*check.published.values) : Json(nullptr);
        entry["published"] = std::move(published);
        api::write_email_check_result_json(entry, check.result);
        checks.push_back(std::move(entry));
    }
    Json document = Json::object();
    document["checks"] = std::move(checks);
    return document;
}

Result<api::CheckEmailSenderDnsRequest> read_expectations(const std::filesystem::path& path) {
    auto file = platform::read_regular_file(path, kExpectationsFileLimit, platform::Links::Follow);
    // Every status but Read gives the same message, whatever kept the file from being read.
    if (file.status != platform::FileReadStatus::Read) {
        return make_unusable_failure("Read the sender DNS expectations JSON file.");
    }
    auto request = api::parse_check_email_sender_dns_request(file.bytes);
    if (!request)
        return make_unusable_failure("Enter valid sender DNS expectations JSON.");
    return std::move(*request);
}

}  // namespace
}  // namespace email_sending_dns


Status run_email_sending_dns(platform::Context& context, const GlobalOptions& globals,
                             const cli::email::SendingDns& args) {
    using namespace email_sending_dns;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The result needs a value before a branch assigns it. This placeholder is never printed,
    // because both request branches overwrite it and the last branch returns.
    Result<api::EmailSendingDnsVerificationData> report = make_unusable_failure("");
    // A sender wins over a file: when both are given, the file is not even opened.
    if (args.sender) {
        const api::ManagedCheckEmailSenderDnsRequest body{*args.sender};
        report = email::answer_or_failure(client::call<operations::EmailSendingDnsManagedCheck>(
                                              open.client, {open.company}, {}, &body),
                                          kPublished);
    } else if (args.file) {
        HARBRIX_TRY(api::CheckEmailSenderDnsRequest body, read_expectations(*args.file));
        report = email::answer_or_failure(
            client::call<operations::EmailSendingDnsCheck>(open.client, {open.company}, {}, &body),
            kPublished);
    } else {
        return make_unusable_failure("Supply a sender or an expectations file.");
    }
    // Only a failed request ends the command here. A check that did not match is a row of the
    // report and is printed like the others.
    if (!report)
        return std::move(report).failure();
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("sending-dns", "report", write_checks_json(*report)),
                             render_checks(*report));
}

}  // namespace harbrix
