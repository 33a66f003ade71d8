/*
 * Prints the mailboxes or the aliases of one email name. Both commands open the company, let
 * read_listing gather the paged rows into one record, and hand that record to print_listing, which
 * builds the JSON document and the text from it. They share the two templates through a pointer to
 * the page record's row vector, and the same member must be named in both steps. A failure while
 * opening or reading returns early, so no partial list is printed.
 */
#include "commands/email/listings.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "paging/page_walk.hpp"

namespace harbrix {
namespace email_listings {
namespace {

// The last page with the rows of every page: the answer shows the `meta` and `canManage` the
// last page gave.
template <typename Op, typename Page, typename Row>
Result<Page> read_listing(const CompanyClient& open, const std::string& domain, std::vector<Row> Page::*rows,
                          std::string_view noun, const FailureMessage& subject) {
    // The member pointer tells the walk which vector of the page record holds the rows, so one
    // walk serves records whose row fields have different names.
    return walk_pages(
        noun, subject,
        [&](std::int64_t page, std::int64_t per_page) {
            // Order matters in both brace lists: the company goes before the email name, and the
            // page number before the page size. The walk supplies both numbers.
            return client::call<Op>(open.client, {open.company, domain}, {page, per_page});
        },
        rows);
}

// The caller supplies what differs between listings: the JSON member name, the header, the
// sentence for no rows and the row renderer.
template <typename Page, typename Row, typename RenderRow>
Status print_listing(platform::Context& context, const GlobalOptions& globals,
                     const std::string& domain, const Page& listing, std::vector<Row> Page::*rows,
                     std::string_view member, text::FormatLayout<std::int64_t, bool> header, Layout empty,
                     RenderRow&& render_row) {
    Json document = Json::object();
    document["emailDomainUuid"] = domain;
    document["canManage"] = listing.canManage;
    document["meta"] = json::to_json_value(listing.meta);
    document[std::string(member)] = json::to_json_value(listing.*rows);

    // An empty listing keeps this sentence and gets no header. Otherwise every row brings its own
    // leading newline, so a header and two rows make three lines with none left open at the end.
    Text text = empty;
    if (!(listing.*rows).empty()) {
        // The count shown is the total the API reported, not the size of the gathered vector.
        text = text::format(header, static_cast<std::int64_t>(listing.meta.total), listing.canManage);
        for (const auto& row : listing.*rows) text += text::format("\n{}", render_row(row));
    }
    return print_read_answer(context, output_mode(globals.json), std::move(document), std::move(text));
}

}  // namespace
}  // namespace email_listings

Status run_email_mailboxes(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::Mailboxes& args) {
    using namespace email_listings;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(auto listing, (read_listing<operations::EmailMailboxesIndex>(
                                  open, args.domain, &api::EmailMailboxPageData::mailboxes,
                                  "mailboxes", "the mailboxes")));
    return print_listing(context, globals, args.domain, listing, &api::EmailMailboxPageData::mailboxes, "mailboxes",
                         "Mailboxes ({}):  can manage: {}", "No mailboxes on this name.",
                         [](const api::EmailMailboxData& mailbox) {
                             return text::format("  {}  {}  {} byte(s)", mailbox.address,
                                                mailbox.statusName, mailbox.capacityBytes);
                         });
}

Status run_email_aliases(platform::Context& context, const GlobalOptions& globals,
                         const cli::email::Aliases& args) {
    using namespace email_listings;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(auto listing, (read_listing<operations::EmailAliasesIndex>(
                                  open, args.domain, &api::EmailAliasPageData::aliases,
                                  "email aliases", "the email aliases")));
    return print_listing(context, globals, args.domain, listing, &api::EmailAliasPageData::aliases, "aliases",
                         "Aliases ({}):  can manage: {}", "No aliases on this name.",
                         [](const api::EmailAliasData& alias) {
                             // All destinations share one line: an alias "info" with destinations
                             // "x" and "y" prints as "  info -> x, y".
                             std::vector<std::string> addresses;
                             for (const auto& destination : alias.destinations) {
                                 addresses.push_back(destination.address);
                             }
                             return text::format("  {} -> {}", alias.localPart,
                                                text::join(addresses, ", "));
                         });
}

}  // namespace harbrix
