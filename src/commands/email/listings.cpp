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
namespace {

// The rows of every page, the meta of the last one, and its `canManage`: the answer shows what
// the last page said.
template <typename Row>
struct Listing {
    std::vector<Row> rows;
    api::PageMetaData meta;
    bool can_manage = false;
};

template <typename Op, typename Page, typename Row>
Result<Listing<Row>> read_listing(const CompanyClient& open, const std::string& domain,
                                  std::vector<Row> Page::*rows, std::string_view noun,
                                  std::string_view subject) {
    Listing<Row> listing;
    auto walked = walk_pages(noun, subject, [&](std::int64_t page, std::int64_t per_page) {
        auto answer = client::call<Op>(open.client, {open.company, domain}, {page, per_page});
        if (answer) {
            listing.meta = answer->meta;
            listing.can_manage = answer->canManage;
        }
        return email::take_page_rows(std::move(answer), rows);
    });
    if (!walked)
        return std::move(walked).failure();
    listing.rows = std::move(*walked);
    return listing;
}

template <typename Row, typename WriteRow, typename RenderRow>
Status print_listing(platform::Context& context, const GlobalOptions& globals,
                     const std::string& domain, const Listing<Row>& listing,
                     std::string_view member, std::string_view header, std::string_view empty,
                     WriteRow&& write_row, RenderRow&& render_row) {
    Json rows = Json::array();
    for (const auto& row : listing.rows)
        rows.push_back(write_row(row));
    Json document = Json::object();
    document["emailDomainUuid"] = domain;
    document["canManage"] = listing.can_manage;
    document["meta"] = json::to_json_value(listing.meta);
    document[std::string(member)] = std::move(rows);

    std::string text(empty);
    if (!listing.rows.empty()) {
        text = fmt::format(fmt::runtime(header), listing.meta.total, listing.can_manage);
        for (const auto& row : listing.rows)
            text += "\n" + render_row(row);
    }
    return print_answer(context, output_mode(globals.json), std::move(document), std::move(text));
}

}  // namespace

Status run_email_mailboxes(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::Mailboxes& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(auto listing, (read_listing<operations::EmailMailboxesIndex>(
                                  open, args.domain, &api::EmailMailboxPageData::mailboxes,
                                  "mailboxes", "the mailboxes")));
    return print_listing(context, globals, args.domain, listing, "mailboxes",
                         "Mailboxes ({}):  can manage: {}", "No mailboxes on this name.",
                         json::to_json_value<api::EmailMailboxData>,
                         [](const api::EmailMailboxData& mailbox) {
                             return fmt::format("  {}  {}  {} byte(s)", mailbox.address,
                                                mailbox.statusName, mailbox.capacityBytes);
                         });
}

Status run_email_aliases(platform::Context& context, const GlobalOptions& globals,
                         const cli::email::Aliases& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(auto listing, (read_listing<operations::EmailAliasesIndex>(
                                  open, args.domain, &api::EmailAliasPageData::aliases,
                                  "email aliases", "the email aliases")));
    return print_listing(context, globals, args.domain, listing, "aliases",
                         "Aliases ({}):  can manage: {}", "No aliases on this name.",
                         json::to_json_value<api::EmailAliasData>, [](const api::EmailAliasData& alias) {
                             std::vector<std::string> addresses;
                             for (const auto& destination : alias.destinations) {
                                 addresses.push_back(destination.address);
                             }
                             return fmt::format("  {} -> {}", alias.localPart,
                                                fmt::join(addresses, ", "));
                         });
}

}  // namespace harbrix
