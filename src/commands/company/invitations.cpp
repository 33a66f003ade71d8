// The invitations of people into a company: the open ones, inviting, cancelling, and the
// invitee's preview and acceptance, which are addressed to the invitation and its token
// rather than to a company.

#include <fmt/format.h>

#include <string>
#include <string_view>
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
#include "output/record_json.hpp"
#include "store/access.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace company_invitations {
namespace {

// The client of the two commands that carry an invitation token. --token-file and
// --token-stdin hold that token here, so they must not also be taken as the bearer (a file
// sent twice, or standard input read empty by the bearer step): the bearer comes only from
// --token, HARBRIX_TOKEN or the stored credential.
Result<ApiClient> open_invitation_client(platform::Context& context, const GlobalOptions& globals) {
    // Changes go to a copy, since the caller still needs the original globals:
    // read_invitation_token takes --token-file and --token-stdin from them.
    GlobalOptions bearer = globals;
    bearer.token_file.reset();
    bearer.token_stdin = false;
    // The access is resolved from the stripped copy and stored in that same copy before the client
    // is built from it. Passing the original globals to either call would bring the invitation
    // token back in as a possible bearer.
    HARBRIX_TRY(ApiAccess access, resolve_dispatch_access(context, bearer));
    bearer.resolved_access = std::move(access);
    return make_api_client(context, bearer);
}

}  // namespace
}  // namespace company_invitations

Status run_company_invitations(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::Invitations&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // One call brings the open invitations; no pages are walked here, unlike the member and
    // activity lists.
    auto list = client::call<operations::CompanyInvitationIndex>(open.client, {open.company});
    if (!list) return render_api_error(list.error(), failure_format("company {} invitations", open.company));
    Json items = Json::array();
    for (const auto& invitation : list->items) items.push_back(json::to_json_value(invitation));
    // The document keeps the same three keys, with an empty array when nothing is open, so a
    // script can read it the same way in both cases. Only the text switches to a sentence.
    Json document = Json::object();
    document["kind"] = "invitations";
    document["company"] = open.company;
    document["invitations"] = std::move(items);
    Text text;
    if (list->items.empty()) {
        text = "No open invitations.";
    } else {
        text = text::format("Invitations ({}):", list->items.size());
        for (const auto& invitation : list->items) {
            // These lines show name, address and expiry. render_company_invitation, used after a
            // write, shows uuid, address, role and expiry instead.
            text += text::format("\n  {} <{}>  expires {}", invitation.name,
                                invitation.email, invitation.expiresAt);
        }
    }
    return print_read_answer(context, output_mode(globals.json), document, std::move(text));
}

namespace company_invitations {
namespace {

// `invite` and `add-member` are the same invitation, sent to two operations.
template <class Operation>
Status run_member_invitation(platform::Context& context, const GlobalOptions& globals, std::string_view verb,
                             std::string_view email_arg, std::string_view name_arg, const std::string& role_arg) {
    // The trimmed copies feed both the gate's sentence and the request, so what is described is
    // what is sent: " Ann " is shown and sent as "Ann".
    const std::string email(utf8::trim_white_space(email_arg));
    const std::string name(utf8::trim_white_space(name_arg));
    // Checked before the client is opened, so a blank value is refused without resolving a
    // company. The verb serves only this sentence.
    if (email.empty() || name.empty()) return make_unusable_failure(failure_format("{} needs --email and --name.", verb));
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Parsed ahead of the gate, so a mistyped role fails on a dry run too. It comes after the
    // client, so a company that cannot be opened is reported first.
    HARBRIX_TRY(api::CompanyRole role, parse_company_role_option(role_arg));
    // Both lambdas hold references to locals of this function, such as the client and the trimmed
    // texts, so they must be run before the gate returns and not be kept for later.
    return run_gated_write(
        context, globals,
        text::format("Invite {} <{}> into {} as {}.", name, email, open.company, company_role_word(role)),
        [&]() -> Result<api::CompanyInvitationData> {
            const api::CompanyMemberRequest body{email, name, role};
            // The empty braces fill the place where paged reads pass page and per_page. The body
            // follows as a pointer, so it must live until the call returns.
            auto invited = client::call<Operation>(open.client, {open.company}, {}, &body);
            if (!invited) {
                return render_api_error(invited.error(),
                                        failure_format("the invitation of {} into {}", email, open.company));
            }
            return std::move(*invited);
        },
        [&](const WriteOutcome<api::CompanyInvitationData>& outcome) {
            return print_company_invitation_write_outcome(context, globals.json, outcome);
        });
}

}  // namespace
}  // namespace company_invitations

Status run_company_invite(platform::Context& context, const GlobalOptions& globals, const cli::company::Invite& args) {
    using namespace company_invitations;
    // The operation type alone decides where the request goes; the word "invite" appears only in
    // the refusal for missing options.
    return run_member_invitation<operations::CompanyInvitationStore>(context, globals, "invite", args.invitee.email,
                                                                     args.invitee.name, args.invitee.role);
}

Status run_company_add_member(platform::Context& context, const GlobalOptions& globals,
                              const cli::company::AddMember& args) {
    using namespace company_invitations;
    // Here the three options sit directly in the arguments, while invite keeps them in a nested
    // invitee.
    return run_member_invitation<operations::CompanyAddMember>(context, globals, "add-member", args.email,
                                                               args.name, args.role);
}

Status run_company_cancel_invitation(platform::Context& context, const GlobalOptions& globals,
                                     const cli::company::CancelInvitation& args) {
    // The client opens before the gate, so a company that cannot be resolved is reported even on a
    // dry run.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Cancel invitation {}.", args.invitation),
        [&]() -> Result<api::MessageData> {
            // The identifier is passed on as typed, neither trimmed nor checked here, so a
            // mistyped one shows up as the failure of this call.
            auto cancelled =
                client::call<operations::CompanyInvitationDestroy>(open.client, {open.company, args.invitation});
            if (!cancelled) {
                return render_api_error(cancelled.error(),
                                        failure_format("the cancellation of invitation {}", args.invitation));
            }
            return std::move(*cancelled);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return print_company_message_write_outcome(context, globals.json, outcome);
        });
}

Status run_company_invitation_preview(platform::Context& context, const GlobalOptions& globals,
                                      const cli::company::InvitationPreview& args) {
    using namespace company_invitations;
    // The client comes first: when no bearer can be had, the command ends here and the token file
    // or standard input is not read for the invitation token.
    HARBRIX_TRY(ApiClient client, open_invitation_client(context, globals));
    // Read from the original globals, where the token inputs are still set. A preview passes no
    // gate, so there is no later step to put the read off to.
    HARBRIX_TRY(std::string token, read_invitation_token(context, globals));
    const api::InvitationTokenRequest body{std::move(token)};
    // The token travels in the request body; the invitation identifier is the only other value
    // given, and no company is named.
    auto invitation = client::call<operations::CompanyInvitationPreview>(client, {args.invitation}, {}, &body);
    if (!invitation) return render_api_error(invitation.error(), failure_format("invitation {}", args.invitation));
    // The bare invitation, with no kind: both forms are built before either is printed.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*invitation),
                             render_company_invitation(*invitation));
}

Status run_company_invitation_accept(platform::Context& context, const GlobalOptions& globals,
                                     const cli::company::InvitationAccept& args) {
    using namespace company_invitations;
    // Opened outside the gate, so missing access ends the command before the gate is entered.
    HARBRIX_TRY(ApiClient client, open_invitation_client(context, globals));
    // The sentence names the invitation alone; the token has not been read at this point.
    return run_gated_write(
        context, globals, text::format("Accept invitation {}.", args.invitation),
        [&]() -> Result<api::MessageData> {
            // Read only once the change is really sent: a refusal or a dry run asks for no token.
            HARBRIX_TRY(std::string token, read_invitation_token(context, globals));
            const api::InvitationTokenRequest body{std::move(token)};
            auto accepted = client::call<operations::CompanyInvitationAccept>(client, {args.invitation}, {}, &body);
            if (!accepted) {
                return render_api_error(accepted.error(),
                                        failure_format("the acceptance of invitation {}", args.invitation));
            }
            return std::move(*accepted);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return print_company_message_write_outcome(context, globals.json, outcome);
        });
}

}  // namespace harbrix
