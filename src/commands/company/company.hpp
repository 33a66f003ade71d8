/*
 * Gives the company commands one entry point each, all of the same shape: the platform context,
 * the global options and the parsed arguments go in, and a Status comes out. The output form is
 * taken from the global options, not from the arguments. The logo, favicon and invitation writes
 * hand the write gate a sentence, a step that sends and a step that prints. No state is declared
 * here, so nothing is shared between handlers through this header.
 */
#pragma once
// `harbrix company`: the account's companies, one company's record, members, activity, prices,
// signup stage and invitations, the writes that change the company and who belongs to it, and
// its brand assets. Every command but `list`, `create`, `invitation-preview` and
// `invitation-accept` acts in the resolved company; every change passes the write gate.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::company {
// Incomplete types are enough while the handlers take them by reference. A source that reads a
// field needs the definitions, which is why the handler sources include cli/tree/company.hpp.
struct SignupStatus;
struct Prices;
struct List;
struct Show;
struct Members;
struct Member;
struct Invitations;
struct Invite;
struct CancelInvitation;
struct InvitationPreview;
struct InvitationAccept;
struct Activity;
struct SentEmail;
struct SentEmailShow;
struct Create;
struct Update;
struct AddMember;
struct MemberRole;
struct RemoveMember;
namespace asset {
// One pair of argument types serves both the logo and the favicon, so the handler called, not the
// argument, decides which asset changes.
struct Set;
struct Remove;
}  // namespace asset
}  // namespace harbrix::cli::company

namespace harbrix {

Status run_company_signup_status(platform::Context& context, const GlobalOptions& globals,
                                 const cli::company::SignupStatus& args);
Status run_company_prices(platform::Context& context, const GlobalOptions& globals, const cli::company::Prices& args);
Status run_company_list(platform::Context& context, const GlobalOptions& globals, const cli::company::List& args);
Status run_company_show(platform::Context& context, const GlobalOptions& globals, const cli::company::Show& args);
Status run_company_members(platform::Context& context, const GlobalOptions& globals,
                           const cli::company::Members& args);
Status run_company_member(platform::Context& context, const GlobalOptions& globals, const cli::company::Member& args);
// With a uuid the answer is one entry; without one it is the whole log.
Status run_company_activity(platform::Context& context, const GlobalOptions& globals,
                            const cli::company::Activity& args);
Status run_company_sent_email(platform::Context& context, const GlobalOptions& globals,
                              const cli::company::SentEmail& args);
Status run_company_sent_email_show(platform::Context& context, const GlobalOptions& globals,
                                   const cli::company::SentEmailShow& args);

Status run_company_invitations(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::Invitations& args);
Status run_company_invite(platform::Context& context, const GlobalOptions& globals, const cli::company::Invite& args);
Status run_company_cancel_invitation(platform::Context& context, const GlobalOptions& globals,
                                     const cli::company::CancelInvitation& args);
// Unlike acceptance, this passes no gate, so the token is read on every run that gets a client.
Status run_company_invitation_preview(platform::Context& context, const GlobalOptions& globals,
                                      const cli::company::InvitationPreview& args);
Status run_company_invitation_accept(platform::Context& context, const GlobalOptions& globals,
                                     const cli::company::InvitationAccept& args);

Status run_company_create(platform::Context& context, const GlobalOptions& globals, const cli::company::Create& args);
Status run_company_update(platform::Context& context, const GlobalOptions& globals, const cli::company::Update& args);
// Sends the same request body as invite, to another operation, and likewise answers with an
// invitation, not a member record.
Status run_company_add_member(platform::Context& context, const GlobalOptions& globals,
                              const cli::company::AddMember& args);
Status run_company_member_role(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::MemberRole& args);
Status run_company_remove_member(platform::Context& context, const GlobalOptions& globals,
                                 const cli::company::RemoveMember& args);

// The image file may be left out of the arguments; the gate's sentence then names no file.
Status run_company_logo_set(platform::Context& context, const GlobalOptions& globals,
                            const cli::company::asset::Set& args);
// Takes its arguments only to fit the common shape; nothing in them is read.
Status run_company_logo_remove(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::asset::Remove& args);
Status run_company_favicon_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::asset::Set& args);
Status run_company_favicon_remove(platform::Context& context, const GlobalOptions& globals,
                                  const cli::company::asset::Remove& args);

}  // namespace harbrix
