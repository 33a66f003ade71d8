#pragma once
// The sent-email archive, read in whichever scope the calling group acts in, and its answers.
// The auth, company and platform groups each call these with their own scope:
//
//   HARBRIX_TRY(api::SentEmailPageData page,
//               email::list_sent_emails(client, email::PlatformArchive{globals.company}, filters));
//   email::SentEmailAnswer answer = std::move(page);
//   Text text = email::render_sent_email_answer(answer);
//   return email::print_sent_email_answer(context, globals.json, answer, std::move(text));
//
// answer_sent_email_list / answer_sent_email_show take those steps in one call.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "output/text.hpp"
#include "api/client/api_client.hpp"
#include "cli/groups.hpp"
#include "core/result.hpp"
#include "model/email/sent_emails.hpp"
#include "platform/io.hpp"

namespace harbrix::email {

// The signed-in account's own archive.
struct AccountArchive {};
// One company's archive, by its resolved slug.
struct CompanyArchive {
    std::string company;
};
// Everything the platform sent. The company, when given, only narrows the listing (it is the
// global --company as typed); a show ignores it.
struct PlatformArchive {
    std::optional<std::string> company;
};
using SentEmailScope = std::variant<AccountArchive, CompanyArchive, PlatformArchive>;

// Every page of the scope's archive, narrowed by the filters, as one page: all rows in the
// order received, the last page's meta and retention. Any failure drops the rows read so far.
Result<api::SentEmailPageData> list_sent_emails(const ApiClient& client, const SentEmailScope& scope,
                                                cli::SentEmailFilters filters);

// One archived email; the uuid goes as typed, as one path segment.
Result<api::SentEmailData> show_sent_email(const ApiClient& client, const SentEmailScope& scope,
                                           std::string_view uuid);

using SentEmailAnswer = std::variant<api::SentEmailPageData, api::SentEmailData>;

Text render_sent_email_answer(const SentEmailAnswer& answer);

// The JSON document under --json, else the text.
Status print_sent_email_answer(platform::Context& context, bool json, const SentEmailAnswer& answer,
                               Text text);

Status answer_sent_email_list(platform::Context& context, bool json, const ApiClient& client,
                              const SentEmailScope& scope, cli::SentEmailFilters filters);
Status answer_sent_email_show(platform::Context& context, bool json, const ApiClient& client,
                              const SentEmailScope& scope, std::string_view uuid);

}  // namespace harbrix::email
