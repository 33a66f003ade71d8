/*
 * Builds the command tree under `harbrix email`. A leaf names an argument struct, ties the
 * struct's fields to positionals and options, and names the handler that runs it. declare_email
 * walks the top level in help order and passes the nested groups to the declare_ functions above
 * it, which fill them in. The small Arg builders near the top keep ids, placeholders and required
 * marks alike across leaves. Only the shape of the command line is settled here: an option without
 * a kind, such as `--recurrence`, states its accepted words in the help and nowhere else in the
 * declaration.
 */
#include "cli/tree/email.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/email/aliases.hpp"
#include "commands/email/app_tokens.hpp"
#include "commands/email/catch_all.hpp"
#include "commands/email/domain.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/holds.hpp"
#include "commands/email/import_schema.hpp"
#include "commands/email/lifecycle.hpp"
#include "commands/email/listings.hpp"
#include "commands/email/mailbox.hpp"
#include "commands/email/monitoring.hpp"
#include "commands/email/send_as.hpp"
#include "commands/email/sending_activity.hpp"
#include "commands/email/sending_credential.hpp"
#include "commands/email/sending_dns.hpp"
#include "commands/email/sending_domain.hpp"
#include "commands/email/sending_ip.hpp"
#include "commands/email/sending_ip_pool.hpp"
#include "commands/email/sending_packages.hpp"
#include "commands/email/service_summary.hpp"
#include "commands/email/submit.hpp"
#include "commands/email/suppressions.hpp"
#include "commands/email/sync.hpp"

namespace harbrix::cli {
namespace {

using namespace email;

// This text is for the groups that address a company domain. The three owner texts below describe
// an email name instead, although all four go with the same `domain` positional, so pick the text
// by what the handler expects the UUID to be.
constexpr const char* kCompanyDomainHelp = "UUID of the company domain";
constexpr const char* kMailboxOwnerHelp = "The email name the mailbox belongs to";
constexpr const char* kAliasOwnerHelp = "The email name the alias belongs to";
constexpr const char* kAccountOwnerHelp = "The email name the account belongs to";
// Shared by the `--ends-at` options of `sync account change`, `sync account start` and `sync csv
// commit`. `sync account add` has its own wording, and `service cancel` uses `--ends-at` for a
// plain date, so a change here reaches neither of them.
constexpr const char* kUntilHelp =
    "The instant an `until` run stops being due, as an ISO 8601 instant";

// The id is fixed to `domain`, so this suits one argument per leaf. Only the help varies, because
// the same positional stands for a company domain in some groups and for an email name in others.
Arg domain_positional(const char* help) {
    return positional("domain").value_name("DOMAIN").required().help(help);
}

// For the positionals that follow the domain, or that stand alone. The id is the name by which
// other declarations refer to an argument, while value_name is the placeholder shown to the user:
// id `hold_uuid` goes with HOLD_UUID.
Arg required_positional(const char* id, const char* value_name, const char* help) {
    return positional(id).value_name(value_name).required().help(help);
}

// The id and the long name are separate parameters because ids here are written with underscores
// and typed names with hyphens: id `ends_at` goes with `--ends-at`. Swapping them would change
// what the user has to type. No kind can be passed, so an option that needs one is built by hand
// with option().
Arg required_option(const char* id, const char* long_name, const char* value_name,
                    const char* help) {
    return option(id, long_name).value_name(value_name).required().help(help);
}

// The same as required_option without the required mark. A handler may need to tell an option left
// out from one given an empty value: for `--destinations` on `mailbox`, the help gives an empty
// list the meaning of stopping the forwarding, while leaving the option out is also allowed.
Arg optional_option(const char* id, const char* long_name, const char* value_name,
                    const char* help) {
    return option(id, long_name).value_name(value_name).help(help);
}

// For the leaves that exist to switch one setting. The value is required, so `dmarc-set <domain>`
// alone is turned down at parsing and is not taken to mean either on or off.
Arg enabled_option(const char* help) {
    return option("enabled", "enabled").value_name("on|off").kind(on_off_kind()).required().help(
        help);
}

// These leaves act on the service as a whole, so none of them takes a domain. The Group comes in
// by value, yet it stands for a command already in the tree, so leaves added through this copy
// still end up under `service`.
void declare_service(Group choice) {
    using namespace email::service;
    // Reads the same pending cancellation that `cancel` makes and `cancel-withdraw` takes back, so
    // the three have to agree on what counts as pending.
    choice.add<Cancellation>("cancellation")
        .about("The pending cancellation, if there is one")
        .runs<run_email_service_cancellation>();
    // `--ends-at` carries no kind, unlike the vacation dates of `mailbox`, which use
    // iso_date_kind. The declaration therefore makes sure that a value is present but says nothing
    // to the parser about its form.
    choice.add<Cancel>("cancel")
        .about("End the service on a date, which can be withdrawn until then")
        .arg(&Cancel::ends_at,
             required_option("ends_at", "ends-at", "ISO", "The date service ends, as an ISO date"))
        .runs<run_email_service_cancel>();
    choice.add<CancelWithdraw>("cancel-withdraw")
        .about("Withdraw the pending cancellation")
        .runs<run_email_service_cancel_withdraw>();
    choice.add<Suspend>("suspend")
        .about("Refuse all delivery for the whole service")
        .runs<run_email_service_suspend>();
    choice.add<Resume>("resume")
        .about("Let delivery start again for the whole service")
        .runs<run_email_service_resume>();
}

// Positionals carry no index, so the order of the arg calls is their order on the command line:
// `rotate <domain> <credential>`. Exchanging the two calls would make the handler receive each
// UUID in the other's field, with nothing in the declaration to tell them apart.
void declare_sending_credential(Group choice) {
    using namespace email::sending_credential;
    choice.add<List>("list")
        .about("List credentials for the sender")
        .arg(&List::domain, domain_positional(kCompanyDomainHelp))
        .runs<run_email_sending_credential_list>();
    // Takes a name where `rotate` and `revoke` take a credential UUID, because a credential has no
    // UUID to give until it has been issued.
    choice.add<Add>("add")
        .about("Issue an application credential and show the token once")
        .arg(&Add::domain, domain_positional(kCompanyDomainHelp))
        .arg(&Add::name, required_option("name", "name", "APPLICATION", "Application name"))
        .runs<run_email_sending_credential_add>();
    choice.add<Rotate>("rotate")
        .about("Replace a credential's token")
        .arg(&Rotate::domain, domain_positional(kCompanyDomainHelp))
        .arg(&Rotate::credential,
             required_positional("credential", "CREDENTIAL", "UUID of the credential"))
        .runs<run_email_sending_credential_rotate>();
    choice.add<Revoke>("revoke")
        .about("Revoke a credential immediately")
        .arg(&Revoke::domain, domain_positional(kCompanyDomainHelp))
        .arg(&Revoke::credential,
             required_positional("credential", "CREDENTIAL", "UUID of the credential"))
        .runs<run_email_sending_credential_revoke>();
}

void declare_sending_domain(Group choice) {
    using namespace email::sending_domain;
    // Show is spelt in full because two using-directives are in force, one for `email` and one for
    // the nested namespace, and both hold a Show. The bare name would be ambiguous and would not
    // compile. The same applies in `sending-ip`, `catch-all` and `sync`, so a struct added to
    // `email` under a name that a nested namespace already uses would force that spelling there
    // too.
    choice.add<email::sending_domain::Show>("show")
        .about("Show the relay provisioning or removal state")
        .arg(&email::sending_domain::Show::domain, domain_positional(kCompanyDomainHelp))
        .runs<run_email_sending_domain_show>();
    // `--stream` is built by hand because it needs a kind. The word list has one entry, so
    // `--stream bulk` is the only form it offers, and the other case is expressed by leaving the
    // option out. Another stream would need its word added to this list.
    choice.add<Add>("add")
        .about("Register this verified company domain on the sending relay")
        .arg(&Add::domain, domain_positional(kCompanyDomainHelp))
        .arg(&Add::from_address, optional_option("from_address", "from-address", "ADDRESS",
                                                 "Exact From address on this sender domain"))
        .arg(&Add::stream, option("stream", "stream")
                               .value_name("STREAM")
                               .kind(word_list_kind({"bulk"}))
                               .help("Register on the approved bulk sending relay"))
        .runs<run_email_sending_domain_add>();
    choice.add<Remove>("remove")
        .about("Request removal from the sending relay")
        .arg(&Remove::domain, domain_positional(kCompanyDomainHelp))
        .runs<run_email_sending_domain_remove>();
}

void declare_hold(Group choice) {
    using namespace email::hold;
    choice.add<List>("list")
        .about("Every sending hold on the company's email")
        .runs<run_email_hold_list>();
    // Leaving `--mailbox` out selects the wider effect: `hold create --reason abuse` stops the
    // whole service, while adding `--mailbox <uuid>` stops one mailbox. Losing the mailbox value
    // anywhere on the way to the handler would therefore widen the hold and not fail, so keep this
    // option tied to its field.
    choice.add<Create>("create")
        .about("Stop outbound mail, for the whole service or for one mailbox")
        .arg(&Create::reason, required_option("reason", "reason", "REASON",
                                              "Why sending is stopped: compromise, abuse or "
                                              "operator"))
        .arg(&Create::mailbox,
             optional_option("mailbox", "mailbox", "UUID",
                             "The mailbox to hold; omitted, the whole service is held"))
        .runs<run_email_hold_create>();
    // A hold is named by its own UUID, so the same form releases a hold on the service and a hold
    // on a mailbox.
    choice.add<Release>("release")
        .about("Let held mail go, which nothing else does on the operator's behalf")
        .arg(&Release::hold_uuid,
             required_positional("hold_uuid", "HOLD_UUID", "The hold to release"))
        .runs<run_email_hold_release>();
}

// The claim's assignment UUID links these leaves. `order` asks for a claim and so takes none;
// `show`, `hostname` and `release` each need one. The same UUID is later given to `pool
// release-completion`, which closes what `release` began.
void declare_sending_ip(Group choice) {
    using namespace email::sending_ip;
    choice.add<List>("list")
        .about(
            "Every claim this company holds, open and ended, and whether the add-on may be "
            "ordered now")
        .runs<run_email_sending_ip_list>();
    choice.add<email::sending_ip::Show>("show")
        .about("One claim with every readiness check and its verdict, and the steps it has reached")
        .arg(&email::sending_ip::Show::assignment_uuid,
             required_positional("assignment_uuid", "ASSIGNMENT_UUID", "The claim to read"))
        .runs<run_email_sending_ip_show>();
    // The key lets a retry be recognised as the same order. After `order --lane bulk` has printed
    // the key it minted, the retry should be `order --lane bulk --request-key <that key>`;
    // repeating the first form would mint another key and so count as a new order. For this reason
    // the option may be left out but should not be given a fixed default here.
    choice.add<Order>("order")
        .about(
            "Order one lane's pair, under a request key a retry reuses instead of reserving a "
            "second address")
        .arg(&Order::lane, required_option("lane", "lane", "LANE",
                                           "The lane the pair is ordered for: transactional or "
                                           "bulk"))
        .arg(&Order::request_key,
             optional_option("request_key", "request-key", "KEY",
                             "The caller's own stable id for this order, at most 64 characters. "
                             "Omitted, one is minted and printed"))
        .runs<run_email_sending_ip_order>();
    // The limit of 253 characters, like the 64 for a request key and the 32 for a release reason,
    // is stated in the help only. No length is declared on the Arg, so changing the number here
    // changes the wording and not what is accepted.
    choice.add<Hostname>("hostname")
        .about("Record the host a claim's sending address announces and reverses to")
        .arg(&Hostname::assignment_uuid,
             required_positional("assignment_uuid", "ASSIGNMENT_UUID",
                                 "The claim whose sending address is named"))
        .arg(&Hostname::hostname,
             required_option("hostname", "hostname", "NAME",
                             "The name the address announces and its reverse records must "
                             "resolve to, at most 253 characters"))
        .runs<run_email_sending_ip_hostname>();
    choice.add<Release>("release")
        .about("Ask for one claim to end, naming why")
        .arg(&Release::assignment_uuid,
             required_positional("assignment_uuid", "ASSIGNMENT_UUID", "The claim to release"))
        .arg(&Release::reason, required_option("reason", "reason", "TEXT",
                                               "Why the claim ends, in at most 32 characters"))
        .runs<run_email_sending_ip_release>();
}

// Two kinds of UUID meet in this group: `retire` takes the UUID of a pair, while
// `release-completion` takes the assignment UUID of a claim. Both are plain text to the parser, so
// the placeholder is what tells the user which one is meant.
void declare_pool(Group choice) {
    using namespace email::pool;
    choice.add<List>("list")
        .about("Every pair with its status, the claim holding it, and how many are sellable")
        .runs<run_email_pool_list>();
    // Leaving `--at` out asks about the present. The help wants a numeric offset, so a time in UTC
    // is written with +00:00 and not with Z. Either address of a pair may be given, which is why
    // there is one `--address` and not one option per address family.
    choice.add<Ownership>("ownership")
        .about("Look up who held either address now or at a given time")
        .arg(&Ownership::address, option("address", "address").value_name("ADDRESS").required())
        .arg(&Ownership::at, optional_option("at", "at", "AT",
                                             "ISO-8601 timestamp with a numeric UTC offset"))
        .runs<run_email_pool_ownership>();
    // All five values are required because a pair is recorded as one unit. Leaving out
    // `--ptr-name`, for example, ends at parsing, before a pair could be recorded with no name to
    // compare its readiness against.
    choice.add<Register>("register")
        .about(
            "Record a pair our infrastructure allocated: both addresses, the SMTP and PTR names "
            "it must answer on, and the day it was allocated")
        .arg(&Register::ipv4,
             required_option("ipv4", "ipv4", "ADDRESS", "The IPv4 address of the pair"))
        .arg(&Register::ipv6,
             required_option("ipv6", "ipv6", "ADDRESS", "The IPv6 address of the pair"))
        .arg(&Register::smtp_name,
             required_option("smtp_name", "smtp-name", "NAME",
                             "The SMTP name the pair must answer on, which readiness is compared "
                             "against"))
        .arg(&Register::ptr_name,
             required_option("ptr_name", "ptr-name", "NAME",
                             "The PTR name the pair must answer on, which readiness is compared "
                             "against"))
        .arg(&Register::allocated_on,
             required_option("allocated_on", "allocated-on", "YYYY-MM-DD",
                             "The day the pair was allocated, as YYYY-MM-DD"))
        .runs<run_email_pool_register>();
    choice.add<Retire>("retire")
        .about(
            "Withdraw a pair from the pool for good. The addresses stay readable where they were "
            "used")
        .arg(&Retire::pair_uuid,
             required_positional("pair_uuid", "PAIR_UUID", "The pair to withdraw"))
        .runs<run_email_pool_retire>();
    // Both statements are required options and not flags. A flag left out would look the same as
    // off, whereas here leaving one out stops the command, so the operator has to say each of
    // them. They are built with required_option, so unlike enabled_option they carry no
    // on_off_kind, and `on|off` is only the placeholder.
    choice.add<ReleaseCompletion>("release-completion")
        .about(
            "Confirm a released claim's pair is back in the pool: the queue is drained and the "
            "bindings are removed")
        .arg(&ReleaseCompletion::assignment_uuid,
             required_positional("assignment_uuid", "ASSIGNMENT_UUID",
                                 "The released claim whose pair returns to the pool"))
        .arg(&ReleaseCompletion::queue_drained,
             required_option("queue_drained", "queue-drained", "on|off",
                             "Whether the released claim's queue is drained: on or off. Stated, "
                             "never assumed"))
        .arg(&ReleaseCompletion::bindings_removed,
             required_option("bindings_removed", "bindings-removed", "on|off",
                             "Whether the released claim's bindings are removed: on or off. "
                             "Stated, never assumed"))
        .runs<run_email_pool_release_completion>();
}

void declare_suppressions(Group choice) {
    using namespace email::suppressions;
    choice.add<List>("list")
        .about(
            "The list shows the company's active suppressions and its most recent released ones, "
            "capped by the API")
        .runs<run_email_suppressions_list>();
    // When `--reason` is left out, the absence itself has to reach the handler, since the help
    // promises that the API then picks its own default. Filling in a word here would override that
    // choice.
    choice.add<Add>("add")
        .about("Refuse new submissions to one address deliberately")
        .arg(&Add::address, required_option("address", "address", "ADDRESS",
                                             "The recipient address to suppress"))
        .arg(&Add::reason, optional_option("reason", "reason", "REASON",
                                           "Why it is suppressed: hard-bounce, complaint or "
                                           "manual. Omitted, the API records its own default"))
        .runs<run_email_suppressions_add>();
    // Names the suppression by its UUID, where `add` names the recipient by address, so the two
    // leaves cannot be called with the same value. The UUID is an option here, unlike the
    // positional UUID that `hold release` takes.
    choice.add<Remove>("remove")
        .about("Accept new submissions for one suppressed address again")
        .arg(&Remove::uuid,
             required_option("uuid", "uuid", "UUID", "The suppression to release"))
        .runs<run_email_suppressions_remove>();
}

// Declares the options that the verbs of the `mailbox` leaf share. declare_email passes this
// function to include for the flags member, so the options are typed on `mailbox` itself. The
// quota words are fetched by their full name because a bare `email::` inside harbrix::cli finds
// harbrix::cli::email before harbrix::email.
void declare_mailbox_flags(Declare<MailboxAdminFlags>& flags) {
    // None of these is marked required, because one leaf serves all the verbs and a given option
    // matters to only some of them: `--local` belongs to creating a mailbox, `--status` to
    // `change`. Marking either one required would make a plain read, `mailbox <domain> <mailbox>`,
    // fail to parse. Which options a verb needs is therefore not expressed here. The spam
    // threshold is a signed integer with neither bound given, so a negative score is allowed.
    flags
        .arg(&MailboxAdminFlags::local,
             optional_option("local", "local", "NAME",
                             "The local part of the mailbox being created, before the `@`"))
        .arg(&MailboxAdminFlags::quota,
             option("quota", "quota")
                 .value_name("SIZE")
                 .kind(word_list_kind(harbrix::email::mailbox_quota_words()))
                 .help("The size the mailbox is bought at, or moved to by `change`"))
        .arg(&MailboxAdminFlags::status, option("status", "status")
                                             .value_name("enabled|suspended")
                                             .kind(word_list_kind({"enabled", "suspended"}))
                                             .help("Whether the address accepts mail, for `change`"))
        .arg(&MailboxAdminFlags::vacation, option("vacation", "vacation")
                                               .value_name("on|off")
                                               .kind(on_off_kind())
                                               .help("Whether the out-of-office reply is on"))
        .arg(&MailboxAdminFlags::vacation_subject,
             optional_option("vacation_subject", "vacation-subject", "TEXT",
                             "The subject the out-of-office reply carries"))
        .arg(&MailboxAdminFlags::vacation_body,
             optional_option("vacation_body", "vacation-body", "TEXT",
                             "The body the out-of-office reply carries"))
        .arg(&MailboxAdminFlags::vacation_start,
             option("vacation_start", "vacation-start")
                 .value_name("ISO")
                 .kind(iso_date_kind())
                 .help("The day the out-of-office reply starts, as an ISO date"))
        .arg(&MailboxAdminFlags::vacation_end,
             option("vacation_end", "vacation-end")
                 .value_name("ISO")
                 .kind(iso_date_kind())
                 .help("The day the out-of-office reply ends, as an ISO date"))
        .arg(&MailboxAdminFlags::spam_threshold,
             option("spam_threshold", "spam-threshold")
                 .value_name("N")
                 .kind(signed_integer_kind(std::nullopt, std::nullopt))
                 .help("The score above which mail is treated as junk"))
        .arg(&MailboxAdminFlags::spam_mark_read, option("spam_mark_read", "spam-mark-read")
                                                     .value_name("on|off")
                                                     .kind(on_off_kind())
                                                     .help("Whether junk is marked as read"));
}

// The leading verbs are ordinary words of the `args` positional and not subcommands, so the help
// cannot list them by itself. This text does it by hand and has to be edited when the verbs
// change. The adjacent literals join into one string: the two newlines form the blank line after
// the summary, and the second paragraph has no line breaks of its own.
constexpr const char* kMailboxLongAbout =
    "One mailbox: its record, its client preferences, and the four acts that change it.\n"
    "\n"
    "One leaf command serves them all because the operation map resolves `email mailbox` as the "
    "path that reads a mailbox, and a leaf is what that map can name: `email mailbox "
    "<email-domain-uuid> <mailbox-uuid>` reads the record, and a leading verb \u2014 `add`, "
    "`preferences`, `preferences-set`, `credential`, `reset-credential`, `remove` or `forward` "
    "\u2014 picks one of the others, in the same order of precedence that the platform's other "
    "command-line client follows.";

// Every leaf takes the email name first. `add` then takes the new local part as an option, while
// the others name an existing alias as their second positional.
void declare_alias(Group choice) {
    using namespace email::alias;
    choice.add<Add>("add")
        .about("Create an alias forwarding to the given addresses")
        .arg(&Add::domain, domain_positional(kAliasOwnerHelp))
        .arg(&Add::local,
             required_option("local", "local", "NAME", "The local part, before the @"))
        .arg(&Add::destinations, required_option("destinations", "destinations", "ADDRESSES",
                                                 "The addresses it forwards to, comma-separated"))
        .runs<run_email_alias_add>();
    // `--destinations` is the whole new list and not an addition. If an alias forwards to A and B,
    // `set` with C leaves only C; to add C, all three have to be given, as `A,B,C`. Dropping a
    // single mailbox has its own leaf, `unroute`, which does not need the rest of the list.
    choice.add<Set>("set")
        .about("Replace every destination of a live alias, which may never be left empty")
        .arg(&Set::domain, domain_positional(kAliasOwnerHelp))
        .arg(&Set::alias, required_positional("alias", "ALIAS",
                                              "The alias whose destinations are replaced"))
        .arg(&Set::destinations, required_option("destinations", "destinations", "ADDRESSES",
                                                 "The complete new list, comma-separated"))
        .runs<run_email_alias_set>();
    choice.add<Remove>("remove")
        .about("Withdraw an alias, keeping the address recoverable")
        .arg(&Remove::domain, domain_positional(kAliasOwnerHelp))
        .arg(&Remove::alias, required_positional("alias", "ALIAS", "The alias to withdraw"))
        .runs<run_email_alias_remove>();
    // Three positionals in a row, told apart only by their position: email name, alias, mailbox.
    // Keep the arg calls in this order, or the usage changes without any error.
    choice.add<Unroute>("unroute")
        .about("Stop forwarding one alias to one mailbox")
        .arg(&Unroute::domain, domain_positional(kAliasOwnerHelp))
        .arg(&Unroute::alias, required_positional("alias", "ALIAS",
                                                  "The alias whose destination is dropped"))
        .arg(&Unroute::mailbox, required_positional("mailbox", "MAILBOX",
                                                    "The mailbox to stop forwarding to"))
        .runs<run_email_alias_unroute>();
}

void declare_catch_all(Group choice) {
    using namespace email::catch_all;
    choice.add<email::catch_all::Show>("show")
        .about("The catch-all rule for one name")
        .arg(&email::catch_all::Show::domain,
             domain_positional("The email name whose catch-all to report"))
        .runs<run_email_catch_all_show>();
    // One call both switches the rule on and gives its list. As `--destinations` is required,
    // `set` has no form that means off, which is why `clear` is a leaf of its own.
    choice.add<Set>("set")
        .about("Enable the catch-all, forwarding unmatched mail to the given addresses")
        .arg(&Set::domain, domain_positional("The email name whose catch-all is set"))
        .arg(&Set::destinations, required_option("destinations", "destinations", "ADDRESSES",
                                                 "The addresses it forwards to, comma-separated"))
        .runs<run_email_catch_all_set>();
    choice.add<Clear>("clear")
        .about("Disable the catch-all, so unmatched mail is refused rather than forwarded")
        .arg(&Clear::domain, domain_positional("The email name whose catch-all is cleared"))
        .runs<run_email_catch_all_clear>();
}

// `list` and `grant` find a mailbox through its email name and so take both. `revoke` takes the
// grant alone, in contrast to `app-token revoke`, which asks for the email name, the mailbox and
// the password's UUID.
void declare_send_as(Group choice) {
    using namespace email::send_as;
    choice.add<List>("list")
        .about("Every grant on one mailbox")
        .arg(&List::domain, domain_positional(kMailboxOwnerHelp))
        .arg(&List::mailbox,
             required_positional("mailbox", "MAILBOX", "The mailbox whose grants to list"))
        .runs<run_email_send_as_list>();
    // `--address` wants a UUID and not a written email address, as its placeholder shows. The
    // positional mailbox is the one that gains the right; the option is the address it may use.
    // Exchanging them would grant the right in the wrong direction.
    choice.add<Grant>("grant")
        .about("Allow one mailbox to send as another of the service's addresses")
        .arg(&Grant::domain, domain_positional(kMailboxOwnerHelp))
        .arg(&Grant::mailbox,
             required_positional("mailbox", "MAILBOX",
                                 "The mailbox that gains the right to send as another address"))
        .arg(&Grant::address, required_option("address", "address", "UUID",
                                              "The address it may send as, by uuid"))
        .runs<run_email_send_as_grant>();
    choice.add<Revoke>("revoke")
        .about("Revoke one grant, which stops that mailbox sending as another address")
        .arg(&Revoke::grant, required_positional("grant", "GRANT", "The grant to revoke"))
        .runs<run_email_send_as_revoke>();
}

// A password passes through these leaves in turn: `issue` creates it, `deliver` shows its secret,
// `revoke` starts to end it. The last two name it by its token UUID as well as by the mailbox it
// belongs to.
void declare_app_token(Group choice) {
    using namespace email::app_token;
    choice.add<List>("list")
        .about("Every application password on one mailbox")
        .arg(&List::domain, domain_positional(kMailboxOwnerHelp))
        .arg(&List::mailbox,
             required_positional("mailbox", "MAILBOX", "The mailbox whose passwords to list"))
        .runs<run_email_app_token_list>();
    choice.add<Issue>("issue")
        .about("Create an application password for one mailbox")
        .arg(&Issue::domain, domain_positional(kMailboxOwnerHelp))
        .arg(&Issue::mailbox,
             required_positional("mailbox", "MAILBOX", "The mailbox the password is for"))
        .arg(&Issue::label, required_option("label", "label", "TEXT",
                                            "A label describing what the password is for"))
        .runs<run_email_app_token_issue>();
    // Returning from this leaf does not mean that the password is gone. The help says that it ends
    // once the mail server has dropped it, so the wording must not promise an immediate end, as
    // `sending-credential revoke` does.
    choice.add<Revoke>("revoke")
        .about("Begin revoking a password; it ends once the mail server has dropped it")
        .arg(&Revoke::domain, domain_positional(kMailboxOwnerHelp))
        .arg(&Revoke::mailbox,
             required_positional("mailbox", "MAILBOX", "The mailbox the password belongs to"))
        .arg(&Revoke::token_uuid, required_positional("token_uuid", "TOKEN_UUID",
                                                      "The application password to revoke"))
        .runs<run_email_app_token_revoke>();
    // Kept apart from `issue` because the secret can be shown only once: creating a password does
    // not use up that one showing. A script has to store the output of this leaf the first time,
    // as a second call cannot be counted on to repeat it.
    choice.add<Deliver>("deliver")
        .about("Hand a password over once, which is the only time its secret is shown")
        .arg(&Deliver::domain, domain_positional(kMailboxOwnerHelp))
        .arg(&Deliver::mailbox,
             required_positional("mailbox", "MAILBOX", "The mailbox the password belongs to"))
        .arg(&Deliver::token_uuid, required_positional("token_uuid", "TOKEN_UUID",
                                                       "The application password to hand over"))
        .runs<run_email_app_token_deliver>();
}

// `stop`, `forget`, `sync` and `test` differ only in their words.
template <typename R, auto Handler>
void add_account_act(Group& choice, const char* name, const char* about,
                     const char* account_help) {
    // R has to have `domain` and `account_uuid` members, or the instantiation fails to compile.
    // The handler is a template argument, so the struct and its handler are paired where this is
    // called. `.template` is needed before runs because the type of the chain depends on R, and
    // without it `<` would be parsed as less-than. An act that needs a further argument cannot use
    // this helper and is written out like `start`.
    choice.add<R>(name)
        .about(about)
        .arg(&R::domain, domain_positional(kAccountOwnerHelp))
        .arg(&R::account_uuid, required_positional("account_uuid", "ACCOUNT_UUID", account_help))
        .template runs<Handler>();
}

void declare_sync_account(Group choice) {
    using namespace email::sync::account;
    // Neither password option is required, since either can supply the password, and no link
    // between the two is declared, so the parser takes none, one or both. There is no option that
    // takes the password itself, because its text would then sit in the process's argument list.
    // `--recurrence until` is likewise not tied to `--ends-at` here.
    choice.add<Add>("add")
        .about("Copy from one IMAP source into one mailbox")
        .arg(&Add::domain, domain_positional(kAccountOwnerHelp))
        .arg(&Add::username, required_option("username", "username", "LOGIN",
                                             "The source login the platform signs in as"))
        .arg(&Add::password_file,
             optional_option("password_file", "password-file", "PATH",
                             "The source password, in a file only its owner can read"))
        .arg(&Add::password_stdin,
             flag("password_stdin", "password-stdin")
                 .help("Read the source password from stdin, so it never reaches argv"))
        .arg(&Add::mailbox, required_option("mailbox", "mailbox", "UUID",
                                            "The mailbox the copied mail is delivered to"))
        .arg(&Add::recurrence,
             optional_option("recurrence", "recurrence", "once|until",
                             "How it runs: once, or until an end instant. Omitted, once"))
        .arg(&Add::ends_at,
             optional_option("ends_at", "ends-at", "ISO",
                             "The instant an `until` account stops being due, as an ISO 8601 "
                             "instant"))
        .runs<run_email_sync_account_add>();
    // Only the two positionals are required, so a call can edit a single setting: `change <domain>
    // <account> --username <login>` is complete. The help for `--recurrence` names no default for
    // this reason, whereas in `add` and `start` leaving it out means once. Copying that wording
    // here would tell users that an unrelated edit resets the schedule.
    choice.add<Change>("change")
        .about(
            "Edit one account's source login, destination mailbox, schedule or source password")
        .arg(&Change::domain, domain_positional(kAccountOwnerHelp))
        .arg(&Change::account_uuid,
             required_positional("account_uuid", "ACCOUNT_UUID", "The account to change"))
        .arg(&Change::username, optional_option("username", "username", "LOGIN",
                                                 "The source login the platform signs in as"))
        .arg(&Change::mailbox, optional_option("mailbox", "mailbox", "UUID",
                                               "The mailbox the copied mail is delivered to"))
        .arg(&Change::recurrence,
             optional_option("recurrence", "recurrence", "once|until",
                             "How it runs: once, or until an end instant"))
        .arg(&Change::ends_at, optional_option("ends_at", "ends-at", "ISO", kUntilHelp))
        .arg(&Change::password_file,
             optional_option("password_file", "password-file", "PATH",
                             "The new source password, in a file only its owner can read"))
        .arg(&Change::password_stdin,
             flag("password_stdin", "password-stdin")
                 .help("Read the new source password from stdin, so it never reaches argv"))
        .runs<run_email_sync_account_change>();
    // The schedule is given afresh with each start. Without `--recurrence` the run is a single
    // one, so an account meant to stay due needs `--recurrence until` together with `--ends-at`,
    // even if it was added that way.
    choice.add<Start>("start")
        .about("Start syncing now, then keep the mailbox due until the chosen end instant")
        .arg(&Start::domain, domain_positional(kAccountOwnerHelp))
        .arg(&Start::account_uuid,
             required_positional("account_uuid", "ACCOUNT_UUID", "The account to start"))
        .arg(&Start::recurrence,
             optional_option("recurrence", "recurrence", "once|until",
                             "How it runs from now: once, or until an end instant. Omitted, "
                             "once"))
        .arg(&Start::ends_at, optional_option("ends_at", "ends-at", "ISO", kUntilHelp))
        .runs<run_email_sync_account_start>();
    // The four acts from here on take the same two positionals and have no options. They remain
    // separate structs, since each leaf is declared by its own type and paired with its own
    // handler.
    add_account_act<Stop, run_email_sync_account_stop>(choice, "stop",
                          "Stop the scheduled sync, keeping the stored source credential",
                          "The account to stop");
    add_account_act<Forget, run_email_sync_account_forget>(
        choice, "forget",
        "Forget the source credential, refusing future work and purging the stored password",
        "The account whose credential is forgotten");
    // Queues one copy and leaves the schedule alone, which is what sets it apart from `start`.
    // That is why it takes no recurrence or end instant.
    add_account_act<email::sync::account::Sync, run_email_sync_account_sync>(
        choice, "sync", "Queue one copy now, without changing the schedule",
        "The account to copy now");
    add_account_act<Test, run_email_sync_account_test>(choice, "test",
                          "Queue a bounded connection test, which copies no mail",
                          "The account to test");
}

// The two leaves are meant to be run in turn on the same file, but the command line carries
// nothing from one to the other: `commit` takes the path again, and nothing declared here requires
// an earlier `preview`.
void declare_sync_csv(Group choice) {
    using namespace email::sync::csv;
    // Held in local variables so that both leaves describe the domain and the file in the same
    // words. They point at string literals, which outlive this function.
    const char* domain_help = "The email name the accounts belong to";
    const char* file_help = "The CSV file holding one row per account";
    choice.add<Preview>("preview")
        .about("What the file's rows would become. Writes nothing")
        .arg(&Preview::domain, domain_positional(domain_help))
        .arg(&Preview::file, required_option("file", "file", "PATH", file_help))
        .runs<run_email_sync_csv_preview>();
    // The schedule options are on this leaf alone, because `preview` writes nothing and so has no
    // accounts to schedule. One `--recurrence` and one `--ends-at` are given for the whole batch;
    // accounts that need different schedules can be put in separate files or altered later with
    // `sync account change`.
    choice.add<Commit>("commit")
        .about("Commit the rows the review accepted, on the schedule given")
        .arg(&Commit::domain, domain_positional(domain_help))
        .arg(&Commit::file, required_option("file", "file", "PATH", file_help))
        .arg(&Commit::recurrence,
             optional_option("recurrence", "recurrence", "once|until",
                             "How the new accounts run: once, or until an end instant. Omitted, "
                             "once"))
        .arg(&Commit::ends_at, optional_option("ends_at", "ends-at", "ISO", kUntilHelp))
        .runs<run_email_sync_csv_commit>();
}

void declare_sync(Group choice) {
    using namespace email::sync;
    choice.add<email::sync::Show>("show")
        .about("The sync overview for one name")
        .arg(&email::sync::Show::domain,
             domain_positional("The email name whose sync to report"))
        .runs<run_email_sync_show>();
    // Sets the source host, port and encryption for a name, while the logins belong to the
    // accounts under `account`. That is why `sync account add` asks for a username and a mailbox
    // but for no host. `--port` is written out because required_option cannot attach the integer
    // kind.
    choice.add<Server>("server")
        .about("Point the collection at the IMAP source it copies from")
        .arg(&Server::domain, domain_positional("The email name whose collection is configured"))
        .arg(&Server::host, required_option("host", "host", "HOST",
                                            "The source host the platform signs in to"))
        .arg(&Server::port, option("port", "port")
                                .value_name("N")
                                .kind(signed_integer_kind(std::nullopt, std::nullopt))
                                .required()
                                .help("The port the source listens on"))
        .arg(&Server::encryption, required_option("encryption", "encryption", "tls|starttls",
                                                  "How the connection is protected"))
        .runs<run_email_sync_server>();
    // Uses the member add_group and sets the help line separately, because the helper of the same
    // name is defined only after this function. The resulting paths are three levels deep, for
    // example `harbrix email sync account add`.
    Group account = choice.add_group("account");
    account.command().about = "One source account: add it, or start, stop, forget, test or sync it";
    declare_sync_account(account);
    Group csv = choice.add_group("csv");
    csv.command().about =
        "A batch of accounts from one CSV file: the review, and the commit of what it accepted";
    declare_sync_csv(csv);
}

// A nested group with its one-line help.
Group add_group(Group& choice, const char* name, const char* about) {
    // The Group stands for a command in the tree, so setting its help line through command()
    // changes the tree itself, and returning the Group by value loses nothing. The caller can pass
    // the result straight to a declare_ function or keep it to adjust another setting first, as is
    // done for `pool`.
    Group group = choice.add_group(name);
    group.command().about = about;
    return group;
}

}  // namespace

// The subcommands in the order `harbrix email --help` lists them, which is not alphabetical.
void declare_email(Command& top) {
    // Wraps the command it is given and adds leaves to it directly. The subcommand rule and the
    // about text are not set here, as they come from kEmailCommand. The using-directive for
    // `email` inside the unnamed namespace also holds in this function, so Names, Enroll and the
    // others need no prefix.
    Group choice(top);
    // This leaf works with the sending token from the environment, so it is exempt from needing an
    // account and can run on a machine that has only the token. The idempotency key is required
    // and not minted, because only the caller knows whether a call is a retry: the same message
    // sent again under a new key would be a new request.
    choice.add<EmailSubmitArgs>("submit")
        .about("Submit a JSON message over HTTPS using HARBRIX_EMAIL_SENDING_TOKEN")
        .needs_account(false)
        .arg(&EmailSubmitArgs::file,
             required_option("file", "file", "PATH",
                             "JSON message file, including optional attachments"))
        .arg(&EmailSubmitArgs::idempotency_key,
             required_option("idempotency_key", "idempotency-key", "KEY",
                             "Stable request key. Reuse this key when retrying the same message"))
        .runs<run_email_submit>();
    choice.add<email::Show>("show")
        .about("The email service and the names attached to it")
        .runs<run_email_show>();
    choice.add<Names>("names")
        .about("The attached names with their observed readiness")
        .runs<run_email_names>();
    // The group is created while the argument is evaluated, before declare_service runs, so
    // `service` takes its place in the listing first and its leaves are added afterwards.
    declare_service(add_group(choice, "service", "The service's own lifecycle"));
    // The document depends on `--version` alone, so no company has to be read to answer. This is a
    // different setting from the one on `submit`, which drops the need for an account.
    choice.add<ImportSchema>("import-schema")
        .about("The mailbox-import document a client authors against")
        .reads_company(false)
        .arg(&ImportSchema::version,
             required_option("version", "version", "V", "The version to read"))
        .runs<run_email_import_schema>();
    choice.add<Enroll>("enroll")
        .about("Create the service record and start provisioning")
        .runs<run_email_enroll>();
    // Builds what the agreement bought, and that agreement is recorded by `agree`, which is
    // declared much further down. The listing order is therefore no guide to the order of use.
    choice.add<Provision>("provision")
        .about("Build the mail service this company's agreement bought")
        .runs<run_email_provision>();
    // Exactly one of `--file` and `--sender` has to be given. With neither, required_unless turns
    // the call down for want of `--file`; with both, conflicts_with does. The two rules refer to
    // the other option by its id, so renaming the id `sender` means changing both of them.
    choice.add<SendingDns>("sending-dns")
        .about("Compare the published DNS for a verified sender domain")
        .arg(&SendingDns::file, option("file", "file")
                                    .value_name("FILE")
                                    .required_unless("sender")
                                    .conflicts_with("sender")
                                    .help("JSON file containing the relay's public DNS "
                                          "expectations"))
        .arg(&SendingDns::sender,
             optional_option("sender", "sender", "SENDER",
                             "Hostname to check against the managed sender relay"))
        .runs<run_email_sending_dns>();
    // Kept in a variable because this command is a leaf and a parent at once: it has its own
    // argument and handler, and then receives a subcommand.
    auto activity = choice.add<SendingActivity>("sending-activity");
    // The message is not marked required, since `sending-activity list` has to work without one. A
    // call with neither a message nor `list` therefore gets past this declaration and reaches the
    // handler with no UUID.
    activity
        .about(
            "Look up observed recipient outcomes for one relay submission, or one UTC day of them")
        .arg(&SendingActivity::message,
             positional("message")
                 .value_name("MESSAGE")
                 .help("UUID returned when the message was accepted"))
        .runs<run_email_sending_activity>();
    // With the Optional rule the parent can still run by itself. from_parent looks up the parent's
    // argument by its id, so a UUID typed before the subcommand, as in `sending-activity <uuid>
    // list`, reaches the list handler and is not dropped unseen. The string has to stay equal to
    // the id of the positional above. `--cursor` continues an earlier listing: the token at the
    // end of one page asks for the next.
    activity.subcommands(SubcommandRule::Optional)
        .add<sending_activity::List>("list")
        .about("One UTC calendar day of the company's recorded submissions, newest first")
        .arg(&sending_activity::List::date,
             optional_option("date", "date", "YYYY-MM-DD",
                             "The UTC calendar day to read, as YYYY-MM-DD. Today when absent"))
        .arg(&sending_activity::List::cursor,
             optional_option("cursor", "cursor", "TOKEN",
                             "The nextCursor the previous page ended with"))
        .from_parent(&sending_activity::List::message, "message")
        .runs<run_email_sending_activity_list>();
    choice.add<SendingPackages>("sending-packages")
        .about(
            "The monthly sending blocks the catalogue offers, priced by the price book as it is "
            "now")
        .runs<run_email_sending_packages>();
    declare_sending_credential(add_group(choice, "sending-credential",
                                         "List, issue, rotate or revoke a sender's credentials"));
    declare_sending_domain(add_group(choice, "sending-domain",
                                     "Register, inspect or remove a verified sender domain"));
    // Reporting covers every name in one call and so takes no argument, while `dmarc-set` changes
    // one name and needs both the name and a value. `blocklist` and `blocklist-set` are divided in
    // the same way.
    choice.add<Dmarc>("dmarc").about("DMARC summarised for every name")
        .runs<run_email_dmarc>();
    choice.add<DmarcSet>("dmarc-set")
        .about("Turn DMARC reporting for one name on or off")
        .arg(&DmarcSet::domain,
             domain_positional("The email name whose DMARC reporting changes"))
        .arg(&DmarcSet::enabled, enabled_option("Whether reports are collected"))
        .runs<run_email_dmarc_set>();
    choice.add<BlocklistSet>("blocklist-set")
        .about("Turn blocklist monitoring for one name on or off")
        .arg(&BlocklistSet::domain,
             domain_positional("The email name whose blocklist monitoring changes"))
        .arg(&BlocklistSet::enabled, enabled_option("Whether this name's standing is watched"))
        .runs<run_email_blocklist_set>();
    choice.add<Blocklist>("blocklist").about("Blocklist standing for every name")
        .runs<run_email_blocklist>();
    declare_send_as(add_group(choice, "send-as", "Which addresses a mailbox may send as"));
    declare_catch_all(add_group(choice, "catch-all", "Where mail for an unknown local part goes"));
    // The verb is an ordinary word here and not a subcommand, so the range has to fit every form:
    // `add --hostname <name>` gives one word, and `suspend <uuid>` gives two. The range cannot say
    // which verbs need the second word, nor that `--hostname` goes with `add`, so neither rule is
    // expressed in this declaration.
    choice.add<DomainArgs>("domain")
        .about(
            "One attached name: attach it, re-observe its DNS, suspend or resume delivery, remove "
            "it, or release it")
        .arg(&DomainArgs::args,
             positional("args")
                 .value_name("ARG")
                 .values(1, 2)
                 .help("The verb, and its name except for `add`, which names a new one with "
                       "`--hostname`"))
        .arg(&DomainArgs::hostname, optional_option("hostname", "hostname", "HOSTNAME",
                                                    "The name to attach, for `add`"))
        .runs<run_email_domain>();
    declare_sync(add_group(choice, "sync",
                           "Mailbox collection: the server and the accounts the platform signs "
                           "in as"));
    choice.add<Offer>("offer")
        .about("The email packages a company may enrol in")
        .runs<run_email_offer>();
    declare_hold(add_group(choice, "hold", "Sending holds: what has email sending stopped"));
    declare_sending_ip(add_group(choice, "sending-ip",
                                 "Dedicated sending addresses: one lane's own IPv4 and IPv6 pair, "
                                 "and the two acts that change it"));
    // Kept in a variable, unlike the other groups at this level, because one more setting has to
    // be changed before its leaves are declared.
    Group pool = add_group(choice, "pool",
                           "The staff sending-address pool: what may be sold, and the acts that "
                           "change it");
    // The pool belongs to the staff and not to one company, so the group is marked as not reading
    // one. The field is set on the group's own command; a single leaf does the same with the
    // reads_company call, as on `import-schema`.
    pool.command().reads_company = false;
    declare_pool(pool);
    declare_suppressions(add_group(choice, "suppressions",
                                   "Sending suppressions: the recipient addresses new submissions "
                                   "are refused for"));
    // Two words are enough for a read, `mailbox <domain> <mailbox>`, and three make room for a
    // verb in front, as in `mailbox remove <domain> <mailbox>`. The number of words alone does not
    // settle the meaning, so the handler has to look at the first one. Words outside this range
    // are turned down at parsing, which means that a verb needing a fourth word would have to
    // raise the limit or take an option, as `forward` does with `--destinations`.
    choice.add<email::Mailbox>("mailbox")
        .about("One mailbox: its record, its client preferences, and the four acts that change it")
        .long_about(kMailboxLongAbout)
        .arg(&email::Mailbox::args,
             positional("args")
                 .value_name("ARG")
                 .values(2, 3)
                 .help("The mailbox to act on, or a leading verb followed by the email name and "
                       "the mailbox"))
        .arg(&email::Mailbox::destinations,
             optional_option("destinations", "destinations", "ADDRESSES",
                             "The complete forwarding list for `forward`, comma-separated; an "
                             "empty one stops forwarding"))
        .include(&email::Mailbox::flags, declare_mailbox_flags, "MailboxAdminFlags")
        .runs<run_email_mailbox>();
    declare_app_token(add_group(choice, "app-token", "A mailbox's application passwords"));
    // A leaf of its own because `mailbox` needs at least two words, so `mailbox <domain>` could
    // not serve as the listing.
    choice.add<Mailboxes>("mailboxes")
        .about("The mailboxes on one name")
        .arg(&Mailboxes::domain, domain_positional("The email name whose mailboxes to list"))
        .runs<run_email_mailboxes>();
    // The listing sits beside the `alias` group, which holds only the leaves that change an alias.
    choice.add<Aliases>("aliases")
        .about("The forwarding aliases on one name")
        .arg(&Aliases::domain, domain_positional("The email name whose aliases to list"))
        .runs<run_email_aliases>();
    // The term is required and has no default, so an agreement is recorded only for a term that
    // the caller has named by its UUID.
    choice.add<Agree>("agree")
        .about("Accept one published package term, which is the recorded agreement")
        .arg(&Agree::term, required_option("term", "term", "UUID",
                                           "The published package term to accept"))
        .runs<run_email_agree>();
    declare_alias(add_group(choice, "alias",
                            "An alias's forwarding: create it, replace its list, withdraw it, or "
                            "drop one destination"));
}

// The entry holds a pointer to declare_email, so the tree is built when that function is called
// and not when this constant is initialised. The Required rule belongs to `harbrix email` itself,
// which has no handler of its own; optional subcommands, as on `sending-activity`, make sense only
// for a command that can run alone.
const TopLevelCommand kEmailCommand{"email", "A company's business email",
                                   SubcommandRule::Required, true, true, declare_email};

}  // namespace harbrix::cli
