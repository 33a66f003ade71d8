// The writes that change the company itself or who belongs to it: create, rename, add a
// member (by invitation), change a member's role, remove a member. The local checks come
// first, then the company, the description and the gate; nothing is sent without --confirm.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/company.hpp"
#include "api/render_error.hpp"
#include "cli/tree/company.hpp"
#include "commands/common/company_client.hpp"
#include "commands/company/company.hpp"
#include "commands/company/company_inputs.hpp"
#include "commands/company/company_text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "store/access.hpp"
#include "write/gated_write.hpp"

namespace harbrix {

// Works without the company client the other writes here start from, since the company to name
// does not exist yet: make_api_client is enough. The name and slug are settled before the client
// is built, so a bad argument is refused first.
Status run_company_create(platform::Context& context, const GlobalOptions& globals, const cli::company::Create& args) {
    const std::string name(utf8::trim_white_space(args.name));
    if (name.empty()) return make_unusable_failure("company create needs --name.");
    // An absent slug and one of nothing but white space both end up empty, and both fall back to
    // the slug derived from the trimmed name.
    std::string slug = args.slug ? std::string(utf8::trim_white_space(*args.slug)) : std::string();
    if (slug.empty()) slug = derive_company_slug(name);
    // The check covers the derived slug as well as a typed one, so a name that yields an
    // unacceptable slug is refused here and not by the API.
    if (auto refused = check_company_slug(slug)) return std::move(*refused);
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // Both callbacks capture this function's locals by reference, so they must not be kept beyond
    // its return. The description shows the trimmed name and the final slug, the same values the
    // request carries.
    return run_gated_write(
        context, globals, text::format("Create the company \"{}\" ({}).", name, slug),
        [&]() -> Result<api::CompanyCreatedData> {
            // The fields are filled by position: the first stays unset, then come name and slug.
            // UpdateCompanyRequest below puts its name first, so the two lists are not
            // interchangeable.
            const api::StoreCompanyRequest body{std::nullopt, name, slug};
            auto created = client::call<operations::CompanyStore>(client, {}, {}, &body);
            if (!created) return render_api_error(created.error(), "the new company");
            return std::move(*created);
        },
        [&](const WriteOutcome<api::CompanyCreatedData>& outcome) {
            // JSON output carries the whole answer, while the text form shows only the line for
            // the company inside it.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::CompanyCreatedData& created) { return json::to_json_value(created); },
                [](const api::CompanyCreatedData& created) { return render_company_line(created.company); });
        });
}

// The name is checked before the company client is opened, so an empty or blank --name fails
// without the company having to be known.
Status run_company_update(platform::Context& context, const GlobalOptions& globals, const cli::company::Update& args) {
    const std::string name(utf8::trim_white_space(args.name));
    if (name.empty()) return make_unusable_failure("company update needs --name.");
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Rename {} to \"{}\".", open.company, name),
        [&]() -> Result<api::CompanyData> {
            // Only the name is set; the second field is left unset.
            const api::UpdateCompanyRequest body{name, std::nullopt};
            auto renamed = client::call<operations::CompanyUpdate>(open.client, {open.company}, {}, &body);
            if (!renamed) {
                return render_api_error(renamed.error(), failure_format("the rename of company {}", open.company));
            }
            return std::move(*renamed);
        },
        [&](const WriteOutcome<api::CompanyData>& outcome) {
            return print_company_write_outcome(context, globals.json, outcome);
        });
}

// The company is opened before the role word is parsed, so when both are wrong the failure about
// the company is the one reported.
Status run_company_member_role(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::MemberRole& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // From here on the role is a typed value. The description turns it back into a word with
    // company_role_word, so it shows what was parsed, not what was typed.
    HARBRIX_TRY(api::CompanyRole role, parse_company_role_option(args.role));
    return run_gated_write(
        context, globals,
        text::format("Set {}'s role in {} to {}.", args.user, open.company, company_role_word(role)),
        [&]() -> Result<api::CompanySummaryData> {
            const api::CompanyMemberRoleRequest body{role};
            // The path values go by position, company first and then member; the compiler may not
            // notice a swap if both are strings.
            auto changed =
                client::call<operations::CompanyChangeMemberRole>(open.client, {open.company, args.user}, {}, &body);
            if (!changed) {
                return render_api_error(changed.error(),
                                        failure_format("the role of member {} in {}", args.user, open.company));
            }
            return std::move(*changed);
        },
        [&](const WriteOutcome<api::CompanySummaryData>& outcome) {
            // The line under the description names the company the answer describes.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::CompanySummaryData& company) { return json::to_json_value(company); },
                [](const api::CompanySummaryData& company) {
                    return text::format("{}  {}", company.slug, company.name);
                });
        });
}

// The user is taken as typed, with no check in this function; the same text appears in the
// description, the request path and the failure.
Status run_company_remove_member(platform::Context& context, const GlobalOptions& globals,
                                 const cli::company::RemoveMember& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Remove {} from {}.", args.user, open.company),
        [&]() -> Result<api::MessageData> {
            // The company and the user in the path say everything, so no query or body is passed.
            // The answer is just a message, hence the message printer below and not the company
            // one.
            auto removed = client::call<operations::CompanyRemoveMember>(open.client, {open.company, args.user});
            if (!removed) return render_api_error(removed.error(), failure_format("the removal of {}", args.user));
            return std::move(*removed);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return print_company_message_write_outcome(context, globals.json, outcome);
        });
}

}  // namespace harbrix
