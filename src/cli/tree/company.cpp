#include "cli/tree/company.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/company/company.hpp"

namespace harbrix::cli {
namespace {

Arg role_option(const char* help) {
    return option("role", "role")
        .value_name("ROLE")
        .kind(word_list_kind({"admin", "member"}))
        .required()
        .help(help);
}

Arg email_option() {
    return option("email", "email")
        .value_name("EMAIL")
        .required()
        .help("The address the invitation is sent to");
}

Arg invited_name_option() {
    return option("name", "name")
        .value_name("NAME")
        .required()
        .help("The name the invited person is given");
}

Arg invitation_positional() {
    return positional("invitation").value_name("INVITATION").required();
}

void declare_invite_args(Declare<company::InviteArgs>& args) {
    using company::InviteArgs;
    args.arg(&InviteArgs::email, email_option())
        .arg(&InviteArgs::name, invited_name_option())
        .arg(&InviteArgs::role, role_option("The role they are invited to hold"));
}

template <auto SetHandler, auto RemoveHandler>
void declare_asset(Group choice) {
    using namespace company::asset;
    choice.add<Set>("set")
        .about("Upload a JPEG, PNG or WebP image as this asset")
        .arg(&Set::image_file, option("image_file", "image-file")
                                   .value_name("PATH")
                                   .help("The file holding the image to upload"))
        .template runs<SetHandler>();
    choice.add<Remove>("remove")
        .about("Drop the asset, so the company falls back to its name and serves no image")
        .template runs<RemoveHandler>();
}

}  // namespace

void declare_company(Command& top) {
    Declare<Company> command(top);
    using namespace company;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<SignupStatus>("signup-status")
        .about("Signup stage and next safe action for this company")
        .runs<run_company_signup_status>();
    choice.add<Prices>("prices")
        .about("This company's prices and their current list prices")
        .runs<run_company_prices>();
    choice.add<List>("list")
        .about("List the companies this account belongs to, with its role in each")
        .runs<run_company_list>();
    choice.add<Show>("show").about("Show one company's identity and brand assets").runs<run_company_show>();
    choice.add<Members>("members")
        .about("Every member of one company, across every page the API reports")
        .runs<run_company_members>();
    choice.add<Member>("member")
        .about("One member, with the role they hold")
        .arg(&Member::user,
             positional("user").value_name("USER").required().help("The user to show"))
        .runs<run_company_member>();
    choice.add<Invitations>("invitations")
        .about("The invitations still open on the company")
        .runs<run_company_invitations>();
    choice.add<Invite>("invite")
        .about("Invite an address into the company with a role")
        .include(&Invite::invitee, declare_invite_args, "InviteArgs")
        .runs<run_company_invite>();
    choice.add<CancelInvitation>("cancel-invitation")
        .about("Cancel an invitation that has not been accepted yet")
        .arg(&CancelInvitation::invitation, invitation_positional())
        .runs<run_company_cancel_invitation>();
    choice.add<InvitationPreview>("invitation-preview")
        .about("What an invitation would give this account, read before it is accepted")
        .arg(&InvitationPreview::invitation, invitation_positional())
        // The handler takes the account step itself: --token-file and --token-stdin carry the
        // invitation's token here, never the bearer.
        .needs_account(false)
        .runs<run_company_invitation_preview>();
    choice.add<InvitationAccept>("invitation-accept")
        .about("Join the company the invitation names")
        .arg(&InvitationAccept::invitation, invitation_positional())
        .needs_account(false)
        .runs<run_company_invitation_accept>();
    choice.add<Activity>("activity")
        .about("The retained activity log, or one entry when a uuid is given")
        .arg(&Activity::uuid,
             positional("uuid").value_name("UUID").help(
                 "The activity entry to show; omitted, the whole log is listed"))
        .runs<run_company_activity>();
    choice.add<SentEmail>("sent-email")
        .about(
            "Every email sent to or about this company, newest first, narrowed by whatever is "
            "named")
        .include(&SentEmail::filters, add_sent_email_filter_args, "SentEmailFilters")
        .runs<run_company_sent_email>();
    choice.add<SentEmailShow>("sent-email-show")
        .about("One archived email about this company, with the wording it was sent with")
        .include(&SentEmailShow::email, add_sent_email_show_args, "SentEmailShowArgs")
        .runs<run_company_sent_email_show>();
    choice.add<Create>("create")
        .about("Create a company. Its slug is permanent")
        .arg(&Create::name, option("name", "name")
                                .value_name("NAME")
                                .required()
                                .help("The company's own name"))
        .arg(&Create::slug,
             option("slug", "slug")
                 .value_name("SLUG")
                 .help("The permanent slug to create it with; omitted, the name supplies one"))
        .runs<run_company_create>();
    choice.add<Update>("update")
        .about("Rename the company")
        .arg(&Update::name, option("name", "name")
                                .value_name("NAME")
                                .required()
                                .help("The name the company should have"))
        .runs<run_company_update>();
    choice.add<AddMember>("add-member")
        .about("Invite an address into the company with a role")
        .arg(&AddMember::email, email_option())
        .arg(&AddMember::name, invited_name_option())
        .arg(&AddMember::role, role_option("The role they are invited to hold"))
        .runs<run_company_add_member>();
    choice.add<MemberRole>("member-role")
        .about("Change one member's role")
        .arg(&MemberRole::user, positional("user").value_name("USER").required().help(
                                    "The member whose role changes"))
        .arg(&MemberRole::role, role_option("The role they should hold"))
        .runs<run_company_member_role>();
    choice.add<RemoveMember>("remove-member")
        .about("Take one member out of the company")
        .arg(&RemoveMember::user,
             positional("user").value_name("USER").required().help("The member to remove"))
        .runs<run_company_remove_member>();

    auto logo = choice.add_group("logo");
    logo.command().about = "The company's brand logo";
    declare_asset<run_company_logo_set, run_company_logo_remove>(logo);
    auto favicon = choice.add_group("favicon");
    favicon.command().about = "The company's brand favicon";
    declare_asset<run_company_favicon_set, run_company_favicon_remove>(favicon);
}

const TopLevelCommand kCompanyCommand{"company", "The companies this account belongs to",
                                   SubcommandRule::Required, true, true, declare_company};

}  // namespace harbrix::cli
