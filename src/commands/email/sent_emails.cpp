/*
 * Reads the sent-email archive in one of three scopes and turns the answer into text or JSON. The
 * scope is a variant, and std::visit picks the API operation and the wording of a failure by it.
 * Listing walks the pages from the first and joins their rows into one page; showing makes a
 * single call. Either result goes into a SentEmailAnswer, which later steps visit again to choose
 * the text or the document. The two answer_ functions run the steps in order: read, render, print.
 */
#include "commands/email/sent_emails.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <iterator>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/sent_emails.hpp"
#include "api/render_error.hpp"
#include "output/answer.hpp"
#include "paging/page_walk.hpp"

namespace harbrix::email {
namespace email_sent_emails {
namespace {

// Joins several lambdas into one callable, so std::visit can pick one by the type the variant
// holds. An alternative that no lambda takes fails to compile, so adding a scope points to each
// visit that needs a branch.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

// Names both walk sentences, whatever the scope.
constexpr std::string_view kWalkNoun = "sent emails";

Layout list_phrase(const SentEmailScope& scope) {
    return std::visit(Overloaded{[](const AccountArchive&) { return Layout("the sent emails"); },
                                 [](const CompanyArchive&) { return Layout("the company sent emails"); },
                                 [](const PlatformArchive&) { return Layout("the platform sent emails"); }},
                      scope);
}

// Asks for one page. All three branches must return the same type for std::visit, so take and fail
// turn each operation's own answer into one Result, with the failure already worded for the scope.
Result<api::SentEmailPageData> fetch_page(const ApiClient& client, const SentEmailScope& scope,
                                          const cli::SentEmailFilters& f, std::int64_t page,
                                          std::int64_t per_page) {
    auto fail = [&](const auto& error) -> Result<api::SentEmailPageData> {
        return render_api_error(error, list_phrase(scope));
    };
    auto take = [&](auto answer) -> Result<api::SentEmailPageData> {
        if (!answer) return fail(answer.error());
        return std::move(*answer);
    };
    return std::visit(
        Overloaded{
            [&](const AccountArchive&) {
                // The query values are matched by position, so the filters, page and per_page must
                // keep this order.
                return take(client::call<operations::MeSentEmailIndex>(
                    client, {},
                    {f.kind, f.tag, f.context, f.recipient, f.since, f.until, page, per_page}));
            },
            [&](const CompanyArchive& archive) {
                return take(client::call<operations::CompanySentEmailIndex>(
                    client, {archive.company},
                    {f.kind, f.tag, f.context, f.recipient, f.since, f.until, page, per_page}));
            },
            [&](const PlatformArchive& archive) {
                // Here the company is the first query value and may be unset, whereas
                // CompanyArchive puts it in the path.
                return take(client::call<operations::PlatformSentEmailIndex>(
                    client, {},
                    {archive.company, f.kind, f.tag, f.context, f.recipient, f.since, f.until,
                     page, per_page}));
            }},
        scope);
}

std::string joined_tags(const std::vector<api::SentEmailTag>& tags) {
    std::string text;
    for (auto tag : tags) {
        if (!text.empty()) text += ", ";
        text += json::wire_word(tag);
    }
    return text;
}

// The first number is the rows held and the second the total the API states. With no rows it
// reads, for example, "0 of 0 email(s)  kept 30 day(s)" and then "None match."
Text render_page(const api::SentEmailPageData& page) {
    Text text = text::format("{} of {} email(s)  kept {} day(s)", page.items.size(),
                                   page.meta.total, page.retentionDays);
    if (page.items.empty()) return text + "\n  None match.";
    for (const auto& row : page.items) {
        text += text::format("\n  {}  {}  {}  {}", row.sentAt, json::wire_word(row.kind),
                            row.recipientAddress, row.subject);
        if (!row.tags.empty()) text += text::format("  [{}]", joined_tags(row.tags));
    }
    return text;
}

Text render_email(const api::SentEmailData& email) {
    Text text =
        text::format("  {}  {}  {}\n  {}\n  tags {}", email.sentAt, json::wire_word(email.kind),
                    email.recipientAddress, email.subject,
                     email.tags.empty() ? std::string("(none)") : joined_tags(email.tags));
    if (email.contentRedacted) text += "  capability removed, stored body reads [removed]";
    // A context uuid is printed only together with its type; without a type the whole line is left
    // out.
    if (email.contextType) {
        text += text::format("\n  about {}", json::wire_word(*email.contextType));
        if (email.contextUuid) text += text::format(" {}", *email.contextUuid);
    }
    return text + "\n\n" + Text::block(email.bodyText);
}

// A list becomes the kind sent-emails and a single email the kind sent-email, each with its own
// members. After a walk of three pages, items holds the rows of all three while meta is that of
// page 3, so its current page equals its last.
Json sent_email_document(const SentEmailAnswer& answer) {
    Json document = Json::object();
    std::visit(Overloaded{[&](const api::SentEmailPageData& page) {
                              document["kind"] = "sent-emails";
                              Json items = Json::array();
                              for (const auto& row : page.items) items.push_back(json::to_json_value(row));
                              document["items"] = std::move(items);
                              document["meta"] = json::to_json_value(page.meta);
                              document["retentionDays"] = page.retentionDays;
                          },
                          [&](const api::SentEmailData& email) {
                              document["kind"] = "sent-email";
                              document["email"] = json::to_json_value(email);
                          }},
               answer);
    return document;
}

}  // namespace
}  // namespace email_sent_emails

Result<api::SentEmailPageData> list_sent_emails(const ApiClient& client, const SentEmailScope& scope,
                                                cli::SentEmailFilters filters) {
    using namespace email_sent_emails;
    // The walk of walk_pages, over answers whose failures are already worded: each scope's
    // operation fails in a type of its own.
    api::SentEmailPageData assembled;
    // Pages count from 1. An archive of three pages takes three requests and returns from inside
    // the loop; the limit ends a walk that does not reach its last page.
    for (std::int64_t page = 1; page <= kPageWalkMaxPages; ++page) {
        HARBRIX_TRY(api::SentEmailPageData answer, fetch_page(client, scope, filters, page, kPageWalkPerPage));
        const api::PageMetaData& meta = answer.meta;
        // The answer's paging data is checked against the page asked for before its rows are
        // taken, so rows of a rejected page are not added.
        if (auto failure = check_page_meta(page, kWalkNoun, meta.currentPage, meta.lastPage, meta.perPage,
                                           meta.total)) {
            return std::move(*failure);
        }
        // The rows are moved out, which leaves answer.meta and answer.retentionDays intact for the
        // lines below.
        assembled.items.insert(assembled.items.end(), std::make_move_iterator(answer.items.begin()),
                               std::make_move_iterator(answer.items.end()));
        assembled.meta = meta;
        assembled.retentionDays = answer.retentionDays;
        if (meta.currentPage == meta.lastPage) return assembled;
    }
    // Reached only after kPageWalkMaxPages pages without a last one; a partial list is not passed
    // off as the whole.
    return too_many_pages_failure(kWalkNoun);
}

Result<api::SentEmailData> show_sent_email(const ApiClient& client, const SentEmailScope& scope,
                                           std::string_view uuid) {
    using namespace email_sent_emails;
    auto take = [](auto answer, const FailureMessage& phrase) -> Result<api::SentEmailData> {
        if (!answer) return render_api_error(answer.error(), phrase);
        return std::move(*answer);
    };
    return std::visit(
        Overloaded{[&](const AccountArchive&) {
                       return take(client::call<operations::SentEmailShow>(client, {uuid}),
                                   "the sent email");
                   },
                   [&](const CompanyArchive& archive) {
                       return take(client::call<operations::CompanySentEmailShow>(
                                       client, {archive.company, uuid}),
                                   "the company sent email");
                   },
                   [&](const PlatformArchive&) {
                       return take(client::call<operations::PlatformSentEmailShow>(client, {uuid}),
                                   "the platform sent email");
                   }},
        scope);
}

Text render_sent_email_answer(const SentEmailAnswer& answer) {
    using namespace email_sent_emails;
    return std::visit(Overloaded{[](const api::SentEmailPageData& page) { return render_page(page); },
                                 [](const api::SentEmailData& email) { return render_email(email); }},
                      answer);
}

Status print_sent_email_answer(platform::Context& context, bool json, const SentEmailAnswer& answer,
                               Text text) {
    using namespace email_sent_emails;
    // In text mode the document is not built at all. In JSON mode the given text is dropped, so
    // callers may render it either way.
    if (!json) return print_read_answer(context, OutputMode::Text, Json(), std::move(text));
    return print_read_answer(context, OutputMode::Json, sent_email_document(answer), {});
}

Status answer_sent_email_list(platform::Context& context, bool json, const ApiClient& client,
                              const SentEmailScope& scope, cli::SentEmailFilters filters) {
    HARBRIX_TRY(api::SentEmailPageData page, list_sent_emails(client, scope, std::move(filters)));
    SentEmailAnswer answer = std::move(page);
    // The answer is rendered by reference and not moved, since printing needs it again for the
    // JSON document.
    Text text = render_sent_email_answer(answer);
    return print_sent_email_answer(context, json, answer, std::move(text));
}

Status answer_sent_email_show(platform::Context& context, bool json, const ApiClient& client,
                              const SentEmailScope& scope, std::string_view uuid) {
    HARBRIX_TRY(api::SentEmailData email, show_sent_email(client, scope, uuid));
    SentEmailAnswer answer = std::move(email);
    Text text = render_sent_email_answer(answer);
    return print_sent_email_answer(context, json, answer, std::move(text));
}

}  // namespace harbrix::email
