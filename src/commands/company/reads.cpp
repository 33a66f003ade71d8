// The company reads: the account's companies, one company, its members, activity, prices and
// signup stage, and the company's sent-email archive. Each reads in full before it prints, so
// a failure part way prints nothing.

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/company.hpp"
#include "api/render_error.hpp"
#include "cli/tree/company.hpp"
#include "commands/common/company_client.hpp"
#include "commands/company/company.hpp"
#include "commands/company/company_text.hpp"
#include "commands/email/sent_emails.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/json.hpp"
#include "paging/page_walk.hpp"
#include "scope/company_scope.hpp"
#include "store/access.hpp"

namespace harbrix {

Status run_company_list(platform::Context& context, const GlobalOptions& globals, const cli::company::List&) {
    // Listing needs no company, so the client is made directly and none is resolved. An account
    // that belongs to no company still gets an answer.
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto companies = list_my_companies(client);
    if (!companies) return render_api_error(companies.error(), "the companies list");
    Json document = Json::object();
    document["kind"] = "list";
    // Set even when the list is empty, so the key is present in both cases; the text then says it
    // in a sentence.
    document["companies"] = json::to_json_value(*companies);
    Text text;
    if (companies->empty()) {
        text = "This account belongs to no companies.";
    } else {
        text = "Companies:";
        // The newline goes before each line, so the text ends without one.
        for (const auto& company : *companies) text += "\n" + render_company_summary_line(company);
    }
    return print_read_answer(context, output_mode(globals.json), document, std::move(text));
}

Status run_company_show(platform::Context& context, const GlobalOptions& globals, const cli::company::Show&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto company = client::call<operations::CompanyShow>(open.client, {open.company});
    if (!company) return render_api_error(company.error(), failure_format("company {}", open.company));
    Json document = Json::object();
    document["kind"] = "show";
    document["company"] = json::to_json_value(*company);
    // The text tells only whether each asset is stored, not what it is; the company record itself
    // goes into the JSON document.
    Text text =
        text::format("{}  {}\n  logo: {}\n  favicon: {}", company->slug, company->name,
                    company->logo ? "present" : "none", company->favicon ? "present" : "none");
    return print_read_answer(context, output_mode(globals.json), document, std::move(text));
}

Status run_company_members(platform::Context& context, const GlobalOptions& globals, const cli::company::Members&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // walk_pages asks for one page after another through the lambda, choosing both numbers, and
    // gives back a single MemberPageData. It takes two labels because no render_api_error follows
    // here, and a failed walk leaves the function at this point, before anything is printed.
    HARBRIX_TRY(api::MemberPageData members,
                walk_pages("company members", "the company members", [&](std::int64_t page, std::int64_t per_page) {
                    return client::call<operations::CompanyMembers>(open.client, {open.company}, {page, per_page});
                }));
    Json document = Json::object();
    document["kind"] = "members";
    document["company"] = open.company;
    // The whole page record is converted, not just its items, so this value is not a bare array
    // like the one in the invitations document.
    document["members"] = json::to_json_value(members);
    Text text;
    if (members.items.empty()) {
        text = "This company has no members.";
    } else {
        // The number comes from the page data's total, while the lines come from the gathered
        // items; the emptiness test above looks at the items.
        text = text::format("Members ({}):", members.meta.total);
        for (const auto& member : members.items) {
            text += text::format("\n  {}  <{}>  ({})", member.user.name, member.user.email,
                                member.role);
        }
    }
    return print_read_answer(context, output_mode(globals.json), document, std::move(text));
}

Status run_company_member(platform::Context& context, const GlobalOptions& globals, const cli::company::Member& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The user identifier goes to the service as typed. One that matches nobody is not caught here
    // but comes back as the failure of this call, worded with both the company and the user.
    auto member = client::call<operations::CompanyMember>(open.client, {open.company, args.user});
    if (!member) {
        return render_api_error(member.error(), failure_format("company {} member {}", open.company, args.user));
    }
    // Unlike the member list, this document carries no company key.
    Json document = Json::object();
    document["kind"] = "member";
    document["member"] = json::to_json_value(*member);
    Text text =
        text::format("{} <{}>\n  role   {}\n  joined {}", member->user.name,
                    member->user.email, member->role, member->joinedAt);
    return print_read_answer(context, output_mode(globals.json), document, std::move(text));
}

namespace company_reads {
namespace {

// An entry without an actor is credited to the platform: its line ends in "by the platform", where
// another might end in "by Ann". Both the single entry and the list use this line, so they cannot
// drift apart.
Text render_activity_line(const api::ActivityData& entry) {
    return text::format("{}  {}  {}", entry.createdAt, entry.description,
                        entry.actor ? text::format("by {}", entry.actor->name) : Text("by the platform"));
}

}  // namespace
}  // namespace company_reads

Status run_company_activity(platform::Context& context, const GlobalOptions& globals,
                            const cli::company::Activity& args) {
    using namespace company_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Started before the branch because both forms share kind and company; each branch then sets
    // "activity" and the text.
    Json document = Json::object();
    document["kind"] = "activity";
    document["company"] = open.company;
    Text text;
    // A uuid asks for one entry, and no pages are walked. "activity" then holds a single entry,
    // while the other branch puts a page record under the same key and the same kind, so a script
    // must know which form it asked for.
    if (args.uuid) {
        auto entry = client::call<operations::CompanyActivityShow>(open.client, {open.company, *args.uuid});
        if (!entry) {
            return render_api_error(entry.error(), failure_format("company {} activity {}", open.company, *args.uuid));
        }
        document["activity"] = json::to_json_value(*entry);
        text = render_activity_line(*entry);
    } else {
        // Gathered in full before the document is touched. The text below counts by the page
        // data's total and prints one line for each gathered item.
        HARBRIX_TRY(api::ActivityPageData log,
                    walk_pages("company activity", "the company activity", [&](std::int64_t page, std::int64_t per_page) {
                        return client::call<operations::CompanyActivityIndex>(open.client, {open.company},
                                                                             {page, per_page});
                    }));
        document["activity"] = json::to_json_value(log);
        if (log.items.empty()) {
            text = "No activity recorded.";
        } else {
            text = text::format("Activity ({}):", log.meta.total);
            for (const auto& entry : log.items) text += "\n" + render_activity_line(entry);
        }
    }
    return print_read_answer(context, output_mode(globals.json), document, std::move(text));
}

Status run_company_prices(platform::Context& context, const GlobalOptions& globals, const cli::company::Prices&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto prices = client::call<operations::CompanyBillingPriceIndex>(open.client, {open.company});
    if (!prices) return render_api_error(prices.error(), "the company prices");
    // The text is the price list itself, pretty-printed: one document serves both forms.
    Json list = json::to_json_value(*prices);
    // Rendered before the list is moved into the document below; the other way round, the text
    // would be made from a moved-from value.
    auto text = render_pretty_json(list);
    // The text is built whatever the output mode, so a rendering failure ends the command under
    // --json too.
    if (!text) return make_unusable_failure("The prices could not be rendered.");
    Json document = Json::object();
    document["kind"] = "prices";
    document["prices"] = std::move(list);
    return print_read_answer(context, output_mode(globals.json), document, Text::block(*text));
}

Status run_company_signup_status(platform::Context& context, const GlobalOptions& globals,
                                 const cli::company::SignupStatus&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto status = client::call<operations::CompanySignupStatus>(open.client, {open.company});
    if (!status) return render_api_error(status.error(), "the signup status");
    Json document = Json::object();
    document["kind"] = "signup-status";
    document["status"] = json::to_json_value(*status);
    // Two lines: the stage the service reports, then the next action it names.
    return print_read_answer(context, output_mode(globals.json), document,
                             text::format("{}\n{}", status->stage, status->nextAction));
}

Status run_company_sent_email(platform::Context& context, const GlobalOptions& globals,
                              const cli::company::SentEmail& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Nothing is printed here: the shared email code gets the client, the json flag and the
    // filters, and its Status is returned unchanged. CompanyArchive tells it to work on this
    // company's archive.
    return email::answer_sent_email_list(context, globals.json, open.client, email::CompanyArchive{open.company},
                                         args.filters);
}

Status run_company_sent_email_show(platform::Context& context, const GlobalOptions& globals,
                                   const cli::company::SentEmailShow& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The same archive as the list, but one message chosen by its uuid, with no filters.
    return email::answer_sent_email_show(context, globals.json, open.client, email::CompanyArchive{open.company},
                                         args.email.uuid);
}

}  // namespace harbrix
