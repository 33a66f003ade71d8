/*
 * Declares `harbrix mailbox`: client settings, the fallback address, the owner's recovery journey,
 * recovery links and bulk import. declare_mailbox adds the direct subcommands itself and passes
 * the nested choices for fallback, recovery and import to one function each. Subcommands inherit
 * the account and company settings of the top-level record unless they switch them off, as
 * recovery and recovery-link do. Each leaf fills its own record, which its handler receives.
 */
#include "cli/tree/mailbox.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/email/mailbox_recovery.hpp"
#include "commands/email/mailbox_setup.hpp"

namespace harbrix::cli {
namespace {

// The default help suits leaves that name one mailbox; the import passes its own because its file
// declares several. Where both positionals are used this one must be declared before
// mailbox_positional, since the order of declaration is the order they are typed in.
Arg domain_positional(const char* help = "The email name the mailbox belongs to") {
    return positional("domain").value_name("DOMAIN").required().help(help);
}

Arg mailbox_positional(const char* help) {
    return positional("mailbox").value_name("MAILBOX").required().help(help);
}

// Shared by both halves of the import through include_import_args, so preview and confirm cannot
// drift apart in what they accept. The format has to be stated and is limited to csv or yaml; it
// is not derived from the file's extension here.
void declare_import_args(Declare<MailboxImportArgs>& args) {
    args.arg(&MailboxImportArgs::domain,
             domain_positional("The email name the mailboxes are declared for"))
        .arg(&MailboxImportArgs::format, option("format", "format")
                                             .value_name("csv|yaml")
                                             .kind(word_list_kind({"csv", "yaml"}))
                                             .required()
                                             .help("The format the file is written in"))
        .arg(&MailboxImportArgs::file,
             option("file", "file")
                 .value_name("PATH")
                 .required()
                 .help("The file holding the mailboxes to create; it is read bounded and never "
                       "printed"));
}

template <typename R>
void include_import_args(Declare<R>& half) {
    // R only needs a member called declarations of type MailboxImportArgs, which both Preview and
    // Confirm have.
    half.include(&R::declarations, declare_import_args,
                 "MailboxImportArgs");
}

// Takes the Group by value so that the result of subcommands() can be passed straight in;
// declare_recovery and declare_import do the same.
void declare_fallback(Group choice) {
    using namespace mailbox::fallback;
    choice.add<Set>("set")
        .about(
            "Set the fallback address; it stays unconfirmed until the verification link is "
            "completed")
        .arg(&Set::domain, domain_positional())
        .arg(&Set::mailbox, mailbox_positional("The mailbox whose fallback to set"))
        .arg(&Set::address, option("address", "address")
                                .value_name("ADDRESS")
                                .required()
                                .help("The address to fall back to"))
        .runs<run_mailbox_fallback_set>();
    choice.add<Remove>("remove")
        .about(
            "Remove the fallback address and revoke its outstanding recovery and verification "
            "links")
        .arg(&Remove::domain, domain_positional())
        .arg(&Remove::mailbox, mailbox_positional("The mailbox whose fallback to remove"))
        .runs<run_mailbox_fallback_remove>();
}

// No token argument here: a local one would take the place of the root's --token-file and
// --token-stdin, which carry the recovery token.
void declare_recovery(Group choice) {
    using namespace mailbox::recovery;
    choice.add<Request>("request")
        .about("Ask for a recovery link for a mailbox address")
        .arg(&Request::address, option("address", "address")
                                    .value_name("ADDRESS")
                                    .required()
                                    .help("The mailbox address to ask about"))
        .runs<run_mailbox_recovery_request>();
    // Verify has no fields because its one input, the token, arrives through the root's options;
    // the handler's record is therefore empty.
    choice.add<Verify>("verify")
        .about("Confirm a fallback address with the token from its verification email")
        .runs<run_mailbox_recovery_verify>();
    // Both password sources are optional to the parser, and no option takes the password itself,
    // so it stays out of the process's argument list. As with verify, the token comes from the
    // root.
    choice.add<Reset>("reset")
        .about("Set a mailbox password with the token from the reset link")
        .arg(&Reset::password_file, option("password_file", "password-file")
                                        .value_name("PATH")
                                        .help("The new password, read from a private file"))
        .arg(&Reset::password_stdin,
             flag("password_stdin", "password-stdin")
                 .help("Read the new password from stdin, so it never reaches argv"))
        .runs<run_mailbox_recovery_reset>();
}

void declare_import(Group choice) {
    using namespace mailbox::imports;
    // Preview and Confirm are separate types with the same content, so each handler accepts just
    // its own half. The builder is kept in a variable because include_import_args takes it as an
    // argument.
    auto preview = choice.add<Preview>("preview");
    preview.about("Classify the declared mailboxes against the name, creating nothing");
    include_import_args(preview);
    preview.runs<run_mailbox_import_preview>();
    auto confirm = choice.add<Confirm>("confirm");
    confirm.about("Create the mailboxes the reviewed preview accepted, and nothing else");
    include_import_args(confirm);
    confirm.runs<run_mailbox_import_confirm>();
}

}  // namespace

void declare_mailbox(Command& top) {
    Declare<Mailbox> command(top);
    using namespace mailbox;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<Setup>("setup")
        .about("The declared client settings for one mailbox")
        .arg(&Setup::domain, domain_positional())
        .arg(&Setup::mailbox, mailbox_positional("The mailbox whose settings to report"))
        .runs<run_mailbox_setup>();

    // Fallback is an empty record: this level holds nothing but a further choice, and a bare
    // `mailbox fallback` is refused because a subcommand is required.
    auto fallback = choice.add<Fallback>("fallback");
    fallback.about("The address this mailbox falls back to when its own is unusable");
    declare_fallback(fallback.subcommands(SubcommandRule::Required));

    // The recovery journey is the mailbox owner's own: it needs no account and no company.
    auto recovery = choice.add<Recovery>("recovery");
    // Both settings are turned off here, on the parent, so request, verify and reset do not repeat
    // them. Without this they would take the settings of kMailboxCommand, and an owner locked out
    // of a mailbox would need an account to ask for help.
    recovery.about("The self-service recovery journey, which needs no Hosting account")
        .reads_company(false)
        .needs_account(false);
    declare_recovery(recovery.subcommands(SubcommandRule::Required));

    // The recipient is optional on purpose: leaving it out selects the stored fallback address, so
    // an empty field is a meaningful choice and not an error.
    choice.add<Instructions>("instructions")
        .about(
            "Email the mailbox's mail-client settings to a recipient, or to its stored "
            "fallback address")
        .arg(&Instructions::domain, domain_positional())
        .arg(&Instructions::mailbox, mailbox_positional("The mailbox whose settings are sent"))
        .arg(&Instructions::recipient,
             option("recipient", "recipient")
                 .value_name("ADDRESS")
                 .help("Where the instructions are sent; omitted, the mailbox's stored fallback "
                       "address"))
        .runs<run_mailbox_instructions>();

    // The handler judges its arguments before it takes the account step itself.
    choice.add<RecoveryLink>("recovery-link")
        .about(
            "Issue a reset link for one mailbox, either emailed or returned once to copy and "
            "share")
        .needs_account(false)
        .arg(&RecoveryLink::mode,
             positional("mode")
                 .value_name("email|copy")
                 .kind(word_list_kind({"email", "copy"}))
                 .required()
                 .help("How the link is handed over: emailed to a destination, or shown here once"))
        .arg(&RecoveryLink::domain, domain_positional())
        .arg(&RecoveryLink::mailbox, mailbox_positional("The mailbox the link resets"))
        .arg(&RecoveryLink::destination,
             option("destination", "destination")
                 .value_name("ADDRESS")
                 .help("The address the link is emailed to, which only `email` accepts"))
        .runs<run_mailbox_recovery_link>();

    // A file is passed to each half again, so a confirm depends on the file as it is at that
    // moment, not as it was during the preview.
    auto bulk = choice.add<Import>("import");
    bulk.about("Create missing mailboxes from a reviewed declaration file");
    declare_import(bulk.subcommands(SubcommandRule::Required));
}

// The two true settings apply to the whole tree, so a new subcommand needs an account and reads a
// company unless it says otherwise.
const TopLevelCommand kMailboxCommand{"mailbox", "What a mail client needs to be told about one mailbox",
                                   SubcommandRule::Required, true, true, declare_mailbox};

}  // namespace harbrix::cli
