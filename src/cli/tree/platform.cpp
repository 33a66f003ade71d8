/*
 * Builds the `platform` command tree for staff work, tying each subcommand's arguments to the
 * fields of a record and naming the handler that receives it. The small helpers at the top fix the
 * recurring argument shapes. The declare_ functions each add one area to a Group passed by
 * reference, opening a nested group where an area has verbs of its own, and declare_platform calls
 * them in turn. Some values a handler needs for a confirmed run are declared optional, so the
 * parser passes their absence on instead of refusing the command.
 */
#include "cli/tree/platform.hpp"

#include <utility>

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/platform/administration.hpp"
#include "commands/platform/alerts.hpp"
#include "commands/platform/commercial.hpp"
#include "commands/platform/companies.hpp"
#include "commands/platform/company_closure.hpp"
#include "commands/platform/domain_claims.hpp"
#include "commands/platform/email_monitoring.hpp"
#include "commands/platform/operations.hpp"
#include "commands/platform/placement_writes.hpp"
#include "commands/platform/platform_reads.hpp"
#include "commands/platform/purchases.hpp"
#include "commands/platform/purge_attestation.hpp"
#include "commands/platform/repair.hpp"
#include "commands/platform/repair_moves.hpp"
#include "commands/platform/runtime.hpp"
#include "commands/platform/seed.hpp"
#include "commands/platform/seed_writes.hpp"
#include "commands/platform/sent_email.hpp"
#include "commands/platform/users.hpp"

namespace harbrix::cli {
namespace {

using namespace platform_command;

// Whole numbers take an optional sign, so a negative value reaches the range check and is
// refused for its value rather than read as an unknown option.
Arg whole_number_option(const char* id, const char* long_name, const char* value_name,
                        ValueKind kind) {
    // The result is optional and has no help text, so callers chain required() or help() as their
    // value needs. The id is the name other declarations refer to, with underscores, while
    // long_name is what follows the two dashes: mute_hours against --mute-hours. The kind arrives
    // by value and is moved on, which spares a copy.
    return option(id, long_name)
        .value_name(value_name)
        .kind(std::move(kind));
}

// For values the parser should neither demand nor interpret. A value name such as UUID, SHA256 or
// ISO is a label in the help and checks nothing; where a malformed UUID should be refused during
// parsing, uuid_option is the helper to use.
Arg text_option(const char* id, const char* long_name, const char* value_name, const char* help) {
    return option(id, long_name).value_name(value_name).help(help);
}

// Makes the parser refuse the command when the option is left out, so a handler can count on
// having a value. It suits values needed on every run. One that matters just for a confirmed run
// belongs in text_option, because requiring it would also block the preview.
Arg required_option(const char* id, const char* long_name, const char* value_name,
                    const char* help = "") {
    return option(id, long_name).value_name(value_name).required().help(help);
}

// Positionals are filled in the order they are declared, so the order of the arg() calls on a leaf
// is part of its command line: placement-add reads SEED and then VERSION. Both are plain text, so
// swapping the two calls would swap their meaning without a parse error.
Arg required_positional(const char* id, const char* value_name, const char* help = "") {
    return positional(id).value_name(value_name).required().help(help);
}

// Fixes the id, the long name and the label, so the writes that take a JSON request all spell it
// --file FILE. Callers use the help text to name the keys the document holds.
Arg file_option(const char* help = "") {
    return required_option("file", "file", "FILE", help);
}

// Takes a word instead of being a bare flag, because a flag left out could not be told apart from
// a wish to turn something off. Being required, `--enabled off` is a decision and a forgotten
// --enabled is refused.
Arg switch_option(const char* id, const char* long_name, const char* help) {
    return option(id, long_name).value_name("on|off").kind(on_off_kind()).required().help(help);
}

// The value goes through a UUID parser, so a malformed one is refused before the handler runs. The
// option itself stays optional; callers add required() where the command makes no sense without
// it.
Arg uuid_option(const char* id, const char* long_name, const char* help) {
    return option(id, long_name).value_name("UUID").kind(make_uuid_value_parser()).help(help);
}

// Adds leaves that mostly carry their values in a JSON request file, plus one nested group for
// database pools. The records here are named in full where they sit in a nested namespace, since
// two of them are called Show and Set.
void declare_administration(Group& choice) {
    choice.add<CompanyAdd>("company-add")
        .about("Create a client company for an existing verified founding administrator")
        .arg(
            &CompanyAdd::file,
            file_option("JSON request: name, slug and adminEmail of an existing verified account"))
        .runs<run_platform_company_add>();
    // The company is not an argument of this leaf or a key of its request file. It comes from the
    // company setting, which is off for the platform command as a whole and so has to be switched
    // on here. The same holds for the two security-compromise leaves.
    choice.add<CompanyMemberAdd>("company-member-add")
        .about("Attach an existing account to the named company")
        .reads_company(true)
        .arg(&CompanyMemberAdd::file,
             file_option("JSON request: email and role (Company Admin or Company Member)"))
        .runs<run_platform_company_member_add>();
    choice.add<AlertSettingsSet>("alert-settings-set")
        .about("Replace platform alert routing settings")
        .arg(&AlertSettingsSet::file, file_option("JSON request: monitoringEnabled"))
        .runs<run_platform_alert_settings_set>();
    choice.add<YahooFeedbackSet>("yahoo-feedback-set")
        .about("Configure Yahoo feedback reporting")
        .arg(&YahooFeedbackSet::file, file_option("JSON request: enabled; optional mailbox"))
        .runs<run_platform_yahoo_feedback_set>();
    // Pairs with user-closure, the review this write depends on: the file's reviewedDigest comes
    // from there, so the review has to be read first.
    choice.add<UserClose>("user-close")
        .about("Close a user's account against its reviewed closure inventory")
        .arg(&UserClose::user, required_positional("user", "USER"))
        .arg(&UserClose::file,
             file_option("JSON request: reason and reviewedDigest from the closure review"))
        .runs<run_platform_user_close>();

    // add_group opens a level that has no record and no handler, which is why its about text is
    // set directly on the underlying command instead of through a builder.
    auto pools = choice.add_group("database-pools");
    pools.command().about = "The cluster's system-managed database pools";
    pools.add<database_pools::Show>("show")
        .about("Read the management setting and current pools")
        .arg(&database_pools::Show::cluster, required_positional("cluster", "CLUSTER"))
        .runs<run_platform_database_pools_show>();
    // The cluster is a positional while the policy itself is in the file, so one request file can
    // be reused for several clusters.
    pools.add<database_pools::Set>("set")
        .about("Set the system pool management policy using a typed request file")
        .arg(&database_pools::Set::cluster, required_positional("cluster", "CLUSTER"))
        .arg(&database_pools::Set::file, file_option("JSON request: enabled and reason"))
        .runs<run_platform_database_pools_set>();

    choice.add<SecurityCompromiseRaise>("security-compromise-raise")
        .about("Raise a security-compromise notice for the named company")
        .reads_company(true)
        .arg(&SecurityCompromiseRaise::file,
             file_option("JSON request: environmentUuids, nature, dataCategories, "
                         "approximateDataSubjects, approximateRecords, likelyConsequences, "
                         "measuresTaken and contact"))
        .runs<run_platform_security_compromise_raise>();
    // The notice is named by its own UUID, yet the company is still read, so a resolve is made in
    // the context of a named company just like the raise.
    choice
        .add<SecurityCompromiseResolve>("security-compromise-resolve")
        .about("Resolve a security-compromise notice by UUID")
        .reads_company(true)
        .arg(&SecurityCompromiseResolve::notice, required_positional("notice", "NOTICE"))
        .runs<run_platform_security_compromise_resolve>();
}

// Every runtime-version leaf names its version line first; the writes add their request file.
template <typename R>
Declare<R> runtime_version_leaf(Group& group, const char* name,
                                const char* about) {
    // R must have members called type and line; a record without them fails to compile. Both are
    // required options, so the version line is stated in full on reads and writes alike and no
    // default line can be hit by mistake.
    auto leaf = group.add<R>(name);
    leaf.about(about)
        .arg(&R::type, required_option("type", "type", "TYPE"))
        .arg(&R::line, required_option("line", "line", "LINE"));
    // Handing the builder back lets each caller finish the leaf in one expression: preview goes
    // straight to runs(), and the four writes add their file first.
    return leaf;
}

// The leaves follow the life of a version line: see what a retirement would move, change the
// admission state, announce the notice, record the decision, then move the applications. Nothing
// in these declarations enforces that order.
void declare_runtime_versions(Group& choice) {
    using namespace platform_command::runtime_versions;
    auto versions = choice.add_group("runtime-versions");
    versions.command().about = "Runtime version state, notices and retirement";
    runtime_version_leaf<Preview>(versions, "preview",
                                  "Read the applications a retirement would move")
        .runs<run_runtime_versions_preview>();
    runtime_version_leaf<State>(versions, "state",
                                "Change the version line's admission state")
        .arg(&State::file, file_option("JSON request: state (live, experimental, deprecated, "
                                       "closing or forced); optional note"))
        .runs<run_runtime_versions_state>();
    runtime_version_leaf<Announce>(versions, "announce",
                                   "Announce the notice that precedes retirement")
        .arg(&Announce::file, file_option("JSON request: until (ISO timestamp) and note"))
        .runs<run_runtime_versions_announce>();
    runtime_version_leaf<Retire>(versions, "retire", "Record the retirement decision")
        .arg(&Retire::file, file_option("JSON request: reason"))
        .runs<run_runtime_versions_retire>();
    // Works on a bounded batch, with an optional limit in the file, so emptying a version line
    // with many applications can take several runs.
    runtime_version_leaf<Evacuate>(versions, "evacuate",
                                   "Move a bounded batch of affected applications")
        .arg(&Evacuate::file, file_option("JSON request: reason; optional limit"))
        .runs<run_runtime_versions_evacuate>();
}

// Mixes leaves about one company, which switch on the company setting and so need no argument to
// name it, with discount and accounting leaves that span companies or belong to none.
void declare_commercial(Group& choice) {
    choice.add<CompanyPool>("company-pool")
        .about("Read the company's resource pool")
        .reads_company(true)
        .runs<run_platform_company_pool>();
    choice.add<CompanyPoolActivate>("company-pool-activate")
        .about("Start billing the company's agreed pool")
        .reads_company(true)
        .runs<run_platform_company_pool_activate>();
    choice.add<CompanyNvmeBlocks>("company-nvme-blocks")
        .about("Read the company's purchased NVMe holding")
        .reads_company(true)
        .runs<run_platform_company_nvme_blocks>();
    // The number is the new total, not an addition: a company that holds 3 blocks and buys 2 more
    // is set with --blocks 5. The kind starts at 1 and has no upper end, so 0 and negative values
    // are refused while parsing. The rule against a decrease needs the current holding, which the
    // parser does not have.
    choice.add<CompanyNvmeBlocksSet>("company-nvme-blocks-set")
        .about("Set the total purchased whole blocks (never a decrease)")
        .reads_company(true)
        .arg(&CompanyNvmeBlocksSet::blocks,
             whole_number_option("blocks", "blocks", "BLOCKS", open_ended_integer_kind(1))
                 .required())
        .arg(&CompanyNvmeBlocksSet::usable_from, option("usable_from", "usable-from")
                                                     .value_name("USABLE_FROM")
                                                     .kind(instant_value_parser()))
        .runs<run_platform_company_nvme_blocks_set>();
    // The package is optional, so a code can be previewed by itself. Its text, like the code, is
    // passed on without a check here.
    choice.add<DiscountPreview>("discount-preview")
        .about("Preview a code without recording a sale")
        .arg(&DiscountPreview::code, required_option("code", "code", "CODE"))
        .arg(&DiscountPreview::package, option("package", "package").value_name("PACKAGE"))
        .runs<run_discount_preview>();
    // The period is optional plain text; no format for the month is set in this declaration.
    choice.add<StorageAccounting>("storage-accounting")
        .about("One month's accounting across companies")
        .arg(&StorageAccounting::period, option("period", "period").value_name("PERIOD"))
        .runs<run_storage_accounting>();
}

// Opens the `email` group for blocklist, DMARC, signal and Postmaster work. These leaves concern
// the platform as a whole, so none of them switches on the company setting.
void declare_email(Group& choice) {
    using namespace platform_command::email;
    auto monitoring = choice.add_group("email");
    monitoring.command().about = "Platform-wide email monitoring";
    monitoring.add<Blocklist>("blocklist")
        .about("Blocklist monitoring across the platform")
        .runs<run_platform_email_blocklist>();
    // Both values must be stated each time. The mute runs from 0 to 168 hours, and 168 is 7 days
    // of 24 hours; 0 is how an incident is acknowledged without muting it. The kind is signed, so
    // -1 is read as a number and refused for its range, as 169 is.
    monitoring.add<BlocklistAck>("blocklist-ack")
        .about("Acknowledge one incident, optionally muting it for a bounded number of hours")
        .arg(&BlocklistAck::incident,
             required_positional("incident", "INCIDENT", "The incident to acknowledge"))
        .arg(&BlocklistAck::acknowledged,
             switch_option("acknowledged", "acknowledged", "Whether the incident is acknowledged"))
        .arg(&BlocklistAck::mute_hours,
             whole_number_option("mute_hours", "mute-hours", "N", signed_integer_kind(0, 168))
                 .required()
                 .help("How many hours the incident stays muted for, from 0 to 168"))
        .runs<run_platform_email_blocklist_ack>();
    monitoring.add<Dmarc>("dmarc")
        .about("The platform's DMARC reporting settings")
        .runs<run_platform_email_dmarc>();
    // The switch is required even when just the mailbox changes, so such a call has to repeat the
    // current on or off state. The mailbox works the other way: `dmarc-set --enabled on` keeps the
    // configured one. Its UUID label is not enforced by the parser.
    monitoring.add<DmarcSet>("dmarc-set")
        .about("Turn collection on or off, and name the mailbox that receives the reports")
        .arg(&DmarcSet::enabled,
             switch_option("enabled", "enabled", "Whether aggregate-report collection runs"))
        .arg(&DmarcSet::mailbox,
             text_option("mailbox", "mailbox", "UUID",
                         "The mailbox that receives the reports; the configured one is kept when "
                         "omitted"))
        .runs<run_platform_email_dmarc_set>();
    monitoring.add<DmarcReplay>("dmarc-replay")
        .about("Replay one stored aggregate report through the collector")
        .arg(&DmarcReplay::report, required_positional("report", "REPORT", "The report to replay"))
        .runs<run_platform_email_dmarc_replay>();
    monitoring.add<Signals>("signals")
        .about("The platform's native mail signals for one window")
        .runs<run_platform_email_signals>();
    monitoring.add<Postmaster>("postmaster")
        .about("The platform's Google Postmaster standing")
        .runs<run_platform_email_postmaster>();
}

// attest, revoke and transfer: a claim and the reason the API records.
template <typename R>
Declare<R> claim_with_reason(Group& group, const char* name,
                             const char* about, const char* claim_help, const char* reason_help) {
    // R must have members called claim and reason. The reason is an optional option even though
    // the about texts call it required, so a call without one parses and its absence is passed to
    // the handler.
    auto leaf = group.add<R>(name);
    leaf.about(about)
        .arg(&R::claim, required_positional("claim", "CLAIM", claim_help))
        .arg(&R::reason, text_option("reason", "reason", "TEXT", reason_help));
    // Returned so that a caller can add settings before binding the handler, as transfer does with
    // reads_company(true).
    return leaf;
}

// Holds the claim read, the three ownership writes and the pair of purge attestation writes. They
// all name a claim by its uuid; a staff member who has just a hostname starts with domain-lookup,
// which is declared beside this group.
void declare_domain(Group& choice) {
    using namespace platform_command::domain;
    auto claims = choice.add_group("domain");
    claims.command().about = "A hostname's ownership claim";
    // Set next to the short about text because the meaning of --company on transfer differs from
    // what a reader would expect, and the short line has no room for it.
    claims.command().long_about =
        "A hostname's ownership claim: the live decision, and the three writes that change it\n"
        "\n"
        "`--company` on `transfer` is the global flag and names the client the name moves to, "
        "not the actor's own scope: the staff actor who may move a name need not belong to the "
        "company that receives it.";
    claims.add<Show>("show")
        .about("One claim, by its uuid")
        .arg(&Show::claim, required_positional("claim", "CLAIM", "The claim to report"))
        .runs<run_platform_domain_show>();
    // The string arguments follow the helper's parameter order: name, about, claim help, reason
    // help. They are all of one type, so the compiler will not catch two of them being exchanged.
    claim_with_reason<Attest>(
        claims, "attest",
        "Record that a name's ownership is confirmed, with a required reason",
        "The claim to attest",
        "Why the ownership is confirmed; the API records it on the attestation")
        .runs<run_platform_domain_attest>();
    claim_with_reason<Revoke>(claims, "revoke",
                              "Withdraw that confirmation, with a required reason",
                              "The claim whose attestation is withdrawn",
                              "Why the attestation is withdrawn; the API records it")
        .runs<run_platform_domain_revoke>();
    // The one ownership write that reads a company, because the company here is the receiver of
    // the name. Dropping reads_company(true) would leave the transfer without its destination, as
    // the platform command has that setting off.
    claim_with_reason<Transfer>(
        claims, "transfer",
        "Make another client the active holder of the name, with a required reason",
        "The claim to move", "Why the name moves; the API records it on the transfer")
        .reads_company(true)
        .runs<run_platform_domain_transfer>();

    // Nine values, all required: the claim as a positional and eight options. The generation must
    // be 1 or more. The two times are passed on as text, unlike --usable-from on the NVMe leaf,
    // which has an instant parser, so the ISO label is guidance for the person typing.
    claims.add<PurgeAttestArgs>("purge-attest")
        .about("Attest that a zone's records were physically purged at the provider")
        .long_about("Attest that a zone's records were physically purged at the provider\n"
                    "\n"
                    "Every flag is required, because an attestation is evidence: a missing basis, "
                    "window or evidence reference would record a claim nobody could check.")
        .arg(&PurgeAttestArgs::claim,
             required_positional("claim", "CLAIM",
                                 "The domain claim whose zone the attestation is about"))
        .arg(&PurgeAttestArgs::generation,
             whole_number_option("generation", "generation", "N", open_ended_integer_kind(1))
                 .required()
                 .help("The zone generation the observation was made against"))
        .arg(&PurgeAttestArgs::parent_zone,
             required_option("parent_zone", "parent-zone", "ZONE",
                             "The parent zone the provider's zone sits under"))
        .arg(&PurgeAttestArgs::provider_account,
             required_option("provider_account", "provider-account", "ACCOUNT",
                             "The account the zone is held in at the provider"))
        .arg(&PurgeAttestArgs::provider_zone,
             required_option("provider_zone", "provider-zone", "ZONE",
                             "The zone's own name at the provider"))
        .arg(&PurgeAttestArgs::basis,
             required_option("basis", "basis", "TEXT",
                             "What kind of observation this is: how the purge was established"))
        .arg(&PurgeAttestArgs::evidence, required_option("evidence", "evidence", "REFERENCE",
                                                         "Where the observation can be checked"))
        .arg(&PurgeAttestArgs::observed_at,
             required_option("observed_at", "observed-at", "ISO",
                             "When the records were observed to be gone, as an ISO-8601 instant"))
        .arg(&PurgeAttestArgs::expires_at,
             required_option("expires_at", "expires-at", "ISO",
                             "When this attestation stops applying, as an ISO-8601 instant"))
        .runs<run_platform_domain_purge_attest>();
    // The fourth user of claim_with_reason. It withdraws a purge attestation, not the ownership
    // attestation that revoke withdraws, so the two verbs are easy to confuse and have separate
    // records and handlers.
    claim_with_reason<PurgeRevokeArgs>(claims, "purge-revoke",
                                       "Withdraw that attestation, with a required reason",
                                       "The domain claim whose attestation is withdrawn",
                                       "Why the attestation is withdrawn; the API records it")
        .runs<run_platform_domain_purge_revoke>();
}

// Besides reads, this adds the writes that request and accept a company's closure, kept beside the
// review they rely on. The leaves for one company name it by a slug positional instead of the
// company setting.
void declare_company_reads(Group& choice) {
    // The window must be given in full, since both ends are required; they are passed on as text.
    // To page through a long record, repeat the call with the same window and the cursor the
    // previous answer returned. The limit has no bounds in its kind, so its range is not decided
    // while parsing.
    choice.add<Purchases>("purchases")
        .about("The purchase record across every company")
        .reads_company(true)
        .arg(&Purchases::from,
             required_option("from", "from", "ISO",
                             "The first instant of the window, as an ISO timestamp"))
        .arg(&Purchases::to, required_option("to", "to", "ISO",
                                             "The last instant of the window, as an ISO timestamp"))
        .arg(&Purchases::limit, whole_number_option("limit", "limit", "N",
                                                    signed_integer_kind(std::nullopt, std::nullopt))
                                    .help("The most periods to return"))
        .arg(&Purchases::cursor,
             text_option("cursor", "cursor", "CURSOR", "The cursor a previous answer returned"))
        .runs<run_platform_purchases>();
    choice.add<CompanyClosure>("company-closure")
        .about("What closing one company would do")
        .arg(&CompanyClosure::slug,
             required_positional("slug", "SLUG", "The company whose closure to review"))
        .runs<run_platform_company_closure>();
    // Second of three steps: company-closure shows the effect, this records the request, and
    // company-close-accept carries it out. The reason is optional to the parser, so a call without
    // it still reaches the handler.
    choice.add<CompanyCloseArgs>("company-close")
        .about("Request that closure against the review it was read from")
        .arg(&CompanyCloseArgs::slug,
             required_positional("slug", "SLUG", "The company whose closure to request"))
        .arg(&CompanyCloseArgs::reason,
             text_option("reason", "reason", "TEXT",
                         "Why the company is closing; the API records it on the request"))
        .runs<run_platform_company_close>();
    // Takes nothing but the slug, because the closure it accepts was already recorded by
    // company-close; the reason is not asked for twice.
    choice.add<CompanyCloseAcceptArgs>("company-close-accept")
        .about("Accept a recorded closure, which is the step that acts on it")
        .arg(&CompanyCloseAcceptArgs::slug,
             required_positional("slug", "SLUG", "The company whose recorded closure to accept"))
        .runs<run_platform_company_close_accept>();
    choice.add<UserClosure>("user-closure")
        .about("One user's closure review")
        .arg(&UserClosure::user,
             required_positional("user", "USER", "The user whose closure to review"))
        .runs<run_platform_user_closure>();
    choice.add<CompanyActivity>("company-activity")
        .about("One company's activity")
        .arg(&CompanyActivity::slug,
             required_positional("slug", "SLUG", "The company whose activity to read"))
        .runs<run_platform_company_activity>();
    // The slug comes first and the entry second, so an entry is read within the company it belongs
    // to.
    choice.add<CompanyActivityShow>("company-activity-show")
        .about("One recorded activity entry, including what it changed")
        .arg(&CompanyActivityShow::slug,
             required_positional("slug", "SLUG", "The company the entry belongs to"))
        .arg(&CompanyActivityShow::activity,
             required_positional("activity", "ACTIVITY", "The activity entry to report"))
        .runs<run_platform_company_activity_show>();
}

// Shared by add, set and placement-add, where the help says whose preparation is meant. The mode
// is required but no word list is set, so the accepted modes are not named in this tree.
Arg preparation_mode_option(const char* help) {
    return required_option("preparation_mode", "preparation-mode", "MODE", help);
}

// Shared by placement-add and placement-build so both describe the pin in the same words. It is
// optional: left out, the caller has made no choice of storage class.
Arg source_storage_class_option() {
    return text_option("source_storage_class", "source-storage-class", "UUID",
                       "The storage class the prepared image is built from, when the caller "
                       "pins one");
}

// Covers two subjects in one group: the words that generated hostnames are drawn from, and the
// chain of definition, version and placement. A definition is created with add, a version is
// recorded with version-add, promote selects it, and placement-add asks for it on a cluster. The
// later leaves take the earlier identifiers as leading positionals.
void declare_seed(Group& choice) {
    using namespace platform_command::seed;
    auto seeds = choice.add_group("seed");
    seeds.command().about = "The platform's prepared content and generated-hostname vocabulary";
    seeds.add<List>("list")
        .about("Every seed definition, its selected version and its placements")
        .runs<run_seed_list>();
    seeds.add<Words>("words")
        .about("The generated-hostname vocabulary and how many names it can produce")
        .runs<run_seed_words>();
    // The label adjective|noun is help text; it is word_list_kind that refuses any other position.
    // The three to seven letter rule for the word itself is stated in the help and not checked by
    // this declaration.
    seeds.add<WordAdd>("word-add")
        .about("Add one word to the generated-hostname vocabulary, in one position")
        .arg(&WordAdd::position, required_option("position", "position", "adjective|noun",
                                                 "Which position the word fills")
                                     .kind(word_list_kind({"adjective", "noun"})))
        .arg(&WordAdd::word, required_option("word", "word", "WORD",
                                             "The word itself, three to seven lower-case letters"))
        .arg(&WordAdd::description,
             text_option("description", "description", "TEXT",
                         "What the word means, for the operator reading the vocabulary"))
        .runs<run_seed_word_add>();
    // Differs from word-add in taking the word as a positional, because it must already exist.
    // Turning it off stops it from being drawn but keeps it in the vocabulary, so it can be turned
    // on again.
    seeds.add<Word>("word")
        .about("Turn one generated-hostname word on or off without removing it")
        .arg(&Word::word, required_positional("word", "WORD", "The word to change"))
        .arg(&Word::enabled,
             switch_option("enabled", "enabled", "Whether the word may be drawn from"))
        .runs<run_seed_word>();
    seeds.add<Add>("add")
        .about("Create a seed definition for one workload")
        .arg(&Add::workload_type, required_option("workload_type", "workload-type", "TYPE",
                                                  "The workload the seed prepares"))
        .arg(&Add::scope, required_option("scope", "scope", "platform|company",
                                          "Whether the seed serves the platform or one company"))
        .arg(&Add::preparation_mode,
             preparation_mode_option("How the definition's content is prepared"))
        .runs<run_seed_add>();
    // The record is called Update but the typed verb is set. The mode is its one setting, so it is
    // required; a call without it would change nothing.
    seeds.add<Update>("set")
        .about("Change how one definition's versions are prepared")
        .arg(&Update::seed, required_positional("seed", "SEED", "The seed definition to change"))
        .arg(&Update::preparation_mode,
             preparation_mode_option("How the definition's versions are prepared"))
        .runs<run_seed_set>();
    // Kept apart from set so that taking a definition out of use leaves its preparation mode and
    // its versions alone, and turning it back on needs nothing else restored.
    seeds.add<Consumption>("consumption")
        .about("Turn one definition on or off for new environments without removing it")
        .arg(&Consumption::seed,
             required_positional("seed", "SEED", "The seed definition to change"))
        .arg(&Consumption::enabled,
             switch_option("enabled", "enabled", "Whether the definition may serve new claims"))
        .runs<run_seed_consumption>();
    // Selecting an earlier version works the same way as selecting a new one: the version is named
    // outright, and no rule here asks for the newest.
    seeds.add<Promote>("promote")
        .about("Make one recorded version the definition's selected version")
        .arg(&Promote::seed, required_positional("seed", "SEED",
                                                 "The seed definition whose selected version "
                                                 "changes"))
        .arg(&Promote::version,
             required_option("version", "version", "UUID", "The version to select"))
        .runs<run_seed_promote>();
    // Six of the options are required, so a version cannot be recorded with part of its provenance
    // missing; --release is the exception, for content that was not built from a release artifact.
    // Five of the required values are literal text, while --content-contract is the path of a JSON
    // file. The digests are not checked for form while parsing.
    seeds.add<VersionAdd>("version-add")
        .about("Record a built version's source, recipe and runtime digests")
        .arg(&VersionAdd::seed,
             required_positional("seed", "SEED", "The seed definition the version belongs to"))
        .arg(&VersionAdd::source_release, required_option("source_release", "source-release", "REF",
                                                          "The release the content was built from"))
        .arg(&VersionAdd::source_commit,
             required_option("source_commit", "source-commit", "SHA",
                             "The commit the content was built from, as its full object id"))
        .arg(&VersionAdd::source_checksum,
             required_option("source_checksum", "source-checksum", "SHA",
                             "The checksum of the source archive the content was unpacked from"))
        .arg(&VersionAdd::recipe_revision,
             required_option("recipe_revision", "recipe-revision", "REV",
                             "The recipe revision that produced it"))
        .arg(&VersionAdd::runtime_image_digest,
             required_option("runtime_image_digest", "runtime-image-digest", "DIGEST",
                             "The runtime image, ending in its own `@sha256:` digest"))
        .arg(&VersionAdd::content_contract,
             required_option("content_contract", "content-contract", "PATH",
                             "A JSON file holding the content contract the adoption step "
                             "verifies"))
        .arg(&VersionAdd::release,
             text_option("release", "release", "UUID",
                         "The release artifact it was built from, when it was built from one"))
        .runs<run_seed_version_add>();
    // A request to prepare, not the build itself, which placement-build starts. The minimum size
    // is a whole number of MiB from 1 up, so a 1 GiB minimum is typed as 1024 with no unit; text
    // such as 1Gi is not a whole number and is refused.
    seeds.add<PlacementAdd>("placement-add")
        .about("Ask for one version to be prepared on one cluster")
        .arg(&PlacementAdd::seed,
             required_positional("seed", "SEED", "The seed definition the version belongs to"))
        .arg(&PlacementAdd::version,
             required_positional("version", "VERSION", "The version being prepared"))
        .arg(&PlacementAdd::cluster,
             required_option("cluster", "cluster", "UUID", "The cluster to prepare it on"))
        .arg(&PlacementAdd::preparation_mode,
             preparation_mode_option("How the placement is prepared there"))
        .arg(&PlacementAdd::minimum_size,
             whole_number_option("minimum_size", "minimum-size", "MiB", open_ended_integer_kind(1))
                 .required()
                 .help("The smallest claim the storage class can provision, in MiB"))
        .arg(&PlacementAdd::source_storage_class, source_storage_class_option())
        .runs<run_seed_placement_add>();

    // The group of placement-build lists no members: its positionals are the embedded path's.
    auto build = seeds.add<PlacementBuild>("placement-build");
    // The path arguments come from the same function that placement-retire uses, so both leaves
    // name a placement identically and a change to that function alters the two command lines
    // together.
    build.about("Build one placement's prepared image now, on its cluster")
        .include(&PlacementBuild::path, add_placement_path_args, "PlacementPath")
        .arg(&PlacementBuild::source_storage_class, source_storage_class_option())
        .runs<run_seed_placement_build>();
    seeds.add<PlacementRetire>("placement-retire")
        .about("Withdraw one placement's prepared image from its cluster")
        .include(&PlacementRetire::path, add_placement_path_args, "PlacementPath")
        .runs<run_seed_placement_retire>();
    // Spells out its three positionals because its record holds seed, version and placement
    // directly instead of an embedded path. The gain is help text that speaks of reporting; the
    // cost is that a change to the shared path does not reach this leaf.
    seeds.add<PlacementDiagnostics>("placement-diagnostics")
        .about(
            "What the platform observed for one placement: generations, image, claims and "
            "refusals")
        .arg(&PlacementDiagnostics::seed,
             required_positional("seed", "SEED", "The seed definition the placement belongs to"))
        .arg(&PlacementDiagnostics::version,
             required_positional("version", "VERSION", "The version being placed"))
        .arg(&PlacementDiagnostics::placement,
             required_positional("placement", "PLACEMENT", "The placement to report"))
        .runs<run_seed_placement_diagnostics>();
}

// Adds the platform-wide reads, along with a few small writes that sit next to the read they
// affect: the alert recipients, the test alert and the replacement of a user's roles.
void declare_platform_reads(Group& choice) {
    choice.add<GithubApp>("github-app")
        .about("The platform's GitHub App registration state")
        .runs<run_platform_github_app>();
    choice.add<YahooFeedback>("yahoo-feedback")
        .about("The platform's Yahoo complaint-feedback settings")
        .runs<run_platform_yahoo_feedback>();
    // --version is this command's own option: the program answers its version only to a lone
    // --version.
    choice.add<Schema>("schema")
        .about("A published document a client authors against")
        .arg(&Schema::kind, required_option("kind", "kind", "KIND", "Which document to read"))
        .arg(&Schema::version, required_option("version", "version", "V", "The version to read"))
        .runs<run_platform_schema>();
    choice.add<Alerts>("alerts")
        .about("The alert recipients and delivery state")
        .runs<run_platform_alerts>();
    // Takes the address itself, since no recipient exists yet to refer to. The alert leaf below
    // then works on the recipient, which is why the one has --email and the other a positional.
    choice.add<AlertAdd>("alert-add")
        .about("Add one address to the platform alert recipients")
        .arg(&AlertAdd::email, required_option("email", "email", "ADDRESS", "The address to add"))
        .runs<run_platform_alert_add>();
    // The action is typed before the recipient, as in `alert disable RECIPIENT`. One leaf serves
    // three writes, and word_list_kind keeps any other verb from reaching the handler, which gets
    // the word as text and branches on it.
    choice.add<Alert>("alert")
        .about("One alert recipient's state, or withdrawal of the address")
        .arg(&Alert::action,
             required_positional("action", "enable|disable|remove", "Which change to make")
                 .kind(word_list_kind({"enable", "disable", "remove"})))
        .arg(&Alert::recipient,
             required_positional("recipient", "RECIPIENT", "The recipient to change"))
        .runs<run_platform_alert>();
    choice.add<AlertTest>("alert-test")
        .about("Send one test alert to every enabled recipient")
        .runs<run_platform_alert_test>();
    // The filters are declared by a function of their own and embedded in the record, so this leaf
    // adds no argument itself. The company setting is switched on so that a named company can
    // narrow the list too.
    choice.add<SentEmail>("sent-email")
        .about("Every email the platform sent, newest first, narrowed by whatever is named")
        .reads_company(true)
        .include(&SentEmail::filters, add_sent_email_filter_args, "SentEmailFilters")
        .runs<run_platform_sent_email>();
    choice.add<SentEmailShow>("sent-email-show")
        .about("One archived email, with the wording it was sent with")
        .include(&SentEmailShow::email, add_sent_email_show_args, "SentEmailShowArgs")
        .runs<run_platform_sent_email_show>();
    choice.add<ConsumerDeclarations>("consumer-declarations")
        .about("What the platform composes for each consumer it serves")
        .runs<run_platform_consumer_declarations>();
    choice.add<PostgresExtensions>("postgres-extensions")
        .about(
            "Who has each managed PostgreSQL extension installed or selected, by company and "
            "environment. Installed is what removal decides on: deselecting never drops an "
            "extension")
        .runs<run_platform_postgres_extensions>();
    // The company setting and --search narrow the list separately; the search text goes to the API
    // unchanged, so its matching rules are the API's.
    choice.add<Users>("users")
        .about("Every user on the platform")
        .reads_company(true)
        .arg(&Users::search,
             text_option("search", "search", "TEXT", "Text to search, applied by the API"))
        .runs<run_platform_users>();

    auto roles = choice.add_group("user-roles");
    roles.command().about = "Replace a user's complete platform role set";
    // The file replaces the role set and does not add to it: for a user with roles A and B, a file
    // that lists just C leaves C alone. To add a role, the file must repeat the ones to keep.
    roles.add<user_roles::Set>("set")
        .about("Replace the complete role set through a typed request file")
        .arg(&user_roles::Set::uuid, required_option("uuid", "uuid", "UUID", "The user's uuid"))
        .arg(&user_roles::Set::file, required_option("file", "file", "PATH",
                                                     "The JSON body accepted by the platform "
                                                     "roles API"))
        .runs<run_platform_user_roles_set>();
}

// Gives the four deletion leaves one spelling of their subject. It is the cancellation's UUID, not
// the environment's, so the two must not be mixed up when calling them.
Arg cancellation_positional() {
    return required_positional("cancellation", "CANCELLATION", "The cancellation UUID");
}

// The leaves form a sequence: inventory yields the digest, approve takes it and queues the
// teardown, and teardown shows where that stands. accept-unverified is the way to finish when the
// storage erasure can no longer be proved.
void declare_deletion(Group& choice) {
    using namespace platform_command::deletion;
    auto deletions = choice.add_group("deletion");
    deletions.command().about =
        "Staff repair of a cancelled environment's deletion: inventory, teardown, "
        "accept-unverified";
    deletions.add<Inventory>("inventory")
        .about("Exactly what deleting the environment removes, and the digest an approval names")
        .arg(&Inventory::cancellation, cancellation_positional())
        .runs<run_platform_deletion_inventory>();
    // The digest and the export note are needed to confirm but optional to the parser, so the same
    // command can be run first without them as a preview. The digest ties the approval to the
    // inventory that was reviewed. The field is called export_ because export is a C++ keyword;
    // the option is still --export. The two flags are off unless typed, so neither backups nor
    // credentials are flagged by default.
    deletions.add<DeletionApproveArgs>("approve")
        .about(
            "Approve the deletion against the reviewed inventory digest; --confirm queues its "
            "teardown")
        .arg(&DeletionApproveArgs::cancellation, cancellation_positional())
        .arg(&DeletionApproveArgs::digest,
             text_option("digest", "digest", "SHA256",
                         "The reviewed inventory digest; required to confirm"))
        .arg(&DeletionApproveArgs::export_,
             text_option("export", "export", "TEXT",
                         "How the export or operator-assisted handoff was fulfilled; required to "
                         "confirm"))
        .arg(&DeletionApproveArgs::delete_backups,
             flag("delete_backups", "delete-backups")
                 .help("Flag the retained backups for removal by the backup owner"))
        .arg(&DeletionApproveArgs::retire_tenant_secrets,
             flag("retire_tenant_secrets", "retire-tenant-secrets")
                 .help("Flag the tenant credentials for retirement by the secrets owner"))
        .runs<run_platform_deletion_approve>();
    // Doubles as a read: without --confirm it reports the state of the deletion, so it can be run
    // repeatedly to follow the teardown.
    deletions.add<Teardown>("teardown")
        .about("Where the approved deletion stands; --confirm queues its teardown")
        .arg(&Teardown::cancellation, cancellation_positional())
        .runs<run_platform_deletion_teardown>();
    // The reason is optional to the parser for the same purpose as in approve: a first run without
    // --confirm needs none.
    deletions.add<AcceptUnverified>("accept-unverified")
        .about(
            "Finish a deletion whose storage erasure can no longer be proved, once nothing of "
            "it remains")
        .arg(&AcceptUnverified::cancellation, cancellation_positional())
        .arg(&AcceptUnverified::reason,
             text_option("reason", "reason", "TEXT",
                         "Why the backend erasure cannot be proved; required to confirm"))
        .runs<run_platform_deletion_accept_unverified>();
}

// Used by the five move leaves that start from an environment. The text is not parsed as a UUID,
// although the destinations declared with uuid_option are, so a mistyped environment gets past the
// parser.
Arg environment_positional(const char* help) {
    return required_positional("environment", "ENVIRONMENT", help);
}

// The moves come first, then the leaves that settle a finished one by returning to its source or
// retiring what was kept. Digests are plain optional text throughout, so a move can be looked at
// before it is confirmed.
void declare_move(Group& choice) {
    using namespace platform_command::move;
    auto moves = choice.add_group("move");
    moves.command().about =
        "Staff repair moves: a Node instance, an environment's storage, a volume, a tenant's "
        "database pool";
    // The destination is required even for a preview, since the inventory of a move depends on
    // where it goes. Two hashes are involved at confirmation: --digest covers the reviewed
    // inventory, --staged-files-sha256 the archive already staged at the destination. They have
    // the same label and no check that tells them apart.
    moves.add<NodeMoveArgs>("node")
        .about("Relocate a stopped Node instance to another environment of its company")
        .arg(&NodeMoveArgs::environment, environment_positional("The source environment UUID"))
        .arg(&NodeMoveArgs::workload,
             required_positional("workload", "WORKLOAD", "The stopped Node instance UUID"))
        .arg(&NodeMoveArgs::destination,
             uuid_option("destination", "destination", "The environment the instance moves to")
                 .required())
        .arg(&NodeMoveArgs::digest, text_option("digest", "digest", "SHA256",
                                                "The reviewed inventory digest; required to "
                                                "confirm"))
        .arg(&NodeMoveArgs::staged_files_sha256,
             text_option("staged_files_sha256", "staged-files-sha256", "SHA256",
                         "The verified SHA-256 of the archive staged at the destination; "
                         "required to confirm"))
        .runs<run_platform_move_node>();

    // Files and database are two parts with a reviewed digest each, so they can be approved
    // separately. The hold deadline accepts 1 to 1440 minutes, and 1440 is 24 hours; 0 is refused.
    // Leaving it out is allowed, and this declaration supplies no default.
    moves.add<StorageMoveArgs>("storage")
        .about("Move an environment's files, then its database, onto one storage class")
        .arg(&StorageMoveArgs::environment, environment_positional("The environment UUID"))
        .arg(&StorageMoveArgs::storage_class,
             uuid_option("storage_class", "storage-class",
                         "The registered storage class UUID on the environment's cluster")
                 .required())
        .include(&StorageMoveArgs::measurement, add_measurement_args, "MeasurementArgs")
        .arg(&StorageMoveArgs::files_digest, text_option("files_digest", "files-digest", "SHA256",
                                                         "The reviewed digest of the files part"))
        .arg(&StorageMoveArgs::database_digest,
             text_option("database_digest", "database-digest", "SHA256",
                         "The reviewed digest of the database part"))
        .arg(&StorageMoveArgs::hold_deadline_minutes,
             whole_number_option("hold_deadline_minutes", "hold-deadline-minutes", "N",
                                 signed_integer_kind(1, 1440))
                 .help("How long the move may hold writers before it returns to its source"))
        .runs<run_platform_move_storage>();

    // One leaf for two forms of migration: application files use --storage-class, a storage
    // binding uses --source-binding with --destination-bucket. Because each form leaves out the
    // other's options, none of them can be required() here, unlike the storage class of the
    // storage move. A malformed UUID is still refused while parsing, but the choice of form is not
    // made by the parser.
    moves.add<VolumeMoveArgs>("volume")
        .about("Migrate an environment's application files or one storage binding")
        .arg(&VolumeMoveArgs::environment, environment_positional("The environment UUID"))
        .arg(&VolumeMoveArgs::storage_class,
             uuid_option("storage_class", "storage-class",
                         "The registered storage class UUID a new application-files claim is "
                         "composed from"))
        .arg(&VolumeMoveArgs::source_binding,
             uuid_option("source_binding", "source-binding",
                         "The mounted storage binding to migrate, with --destination-bucket"))
        .arg(&VolumeMoveArgs::destination_bucket,
             uuid_option("destination_bucket", "destination-bucket",
                         "The prepared bucket a storage-binding migration moves onto"))
        .include(&VolumeMoveArgs::measurement, add_measurement_args, "MeasurementArgs")
        .arg(&VolumeMoveArgs::digest, text_option("digest", "digest", "SHA256",
                                                  "The reviewed inventory digest; required to "
                                                  "confirm"))
        .runs<run_platform_move_volume>();

    // The pool may be a UUID or a slug, so it is read as plain text; switching it to uuid_option
    // would refuse every slug that is not a UUID.
    moves.add<PoolTenant>("pool-tenant")
        .about("Move one stopped tenant's database to another database pool")
        .arg(&PoolTenant::environment, environment_positional("The tenant environment UUID"))
        .arg(&PoolTenant::pool,
             required_option("pool", "pool", "POOL", "The destination pool, by UUID or slug"))
        .runs<run_platform_move_pool_tenant>();
    // The counterpart of volume-retire, with which it shares its arguments. Retiring gives up the
    // rollback material that a return relies on, so a migration that may still have to go back
    // must not be retired first.
    moves.add<VolumeReturn>("volume-return")
        .about("Return a volume migration to its retained source (the console's --rollback)")
        .include(&VolumeReturn::decision, add_volume_decision_args, "VolumeDecisionArgs")
        .runs<run_platform_move_volume_return>();
    moves.add<VolumeRetire>("volume-retire")
        .about("Retire a completed volume migration's rollback material")
        .include(&VolumeRetire::decision, add_volume_decision_args, "VolumeDecisionArgs")
        .runs<run_platform_move_volume_retire>();

    // The storage class is the one the move completed onto, not the source. Each part has its own
    // digest, matching the two parts of the storage move, and the early reason is meant for
    // retiring before the retention expires, so it is optional.
    moves.add<StorageRetireArgs>("storage-retire")
        .about("Retire the retained sources of a completed storage move")
        .arg(&StorageRetireArgs::environment, environment_positional("The environment UUID"))
        .arg(&StorageRetireArgs::storage_class,
             uuid_option("storage_class", "storage-class",
                         "The storage class UUID the move completed onto")
                 .required())
        .arg(&StorageRetireArgs::files_digest,
             text_option("files_digest", "files-digest", "SHA256",
                         "The digest of the files part to retire"))
        .arg(&StorageRetireArgs::database_digest,
             text_option("database_digest", "database-digest", "SHA256",
                         "The digest of the database part to retire"))
        .arg(&StorageRetireArgs::early_reason,
             text_option("early_reason", "early-reason", "TEXT",
                         "Why the retained sources are retired before their retention expires"))
        .runs<run_platform_move_storage_retire>();
}

void declare_operations(Group& choice) {
    using namespace platform_command::operations;
    auto view = choice.add_group("operations");
    view.command().about = "Operation statistics by kind, and one operation's timeline";
    // The kind is optional free text. The five kinds are listed in the help and not enforced by a
    // word list, so a new kind needs no change to the parsing, just to the help.
    view.add<List>("list")
        .about("What one operation kind has cost over its evidence window")
        .arg(&List::kind, text_option("kind", "kind", "KIND",
                                      "The operation kind: reconcile, build, update, restore or "
                                      "backup"))
        .runs<run_platform_operations_list>();
    view.add<Show>("show")
        .about("One operation's timeline")
        .arg(&Show::operation,
             required_positional("operation", "OPERATION", "The operation reference"))
        .runs<run_platform_operations_show>();
}

}  // namespace

void declare_platform(Command& top) {
    Declare<Platform> command(top);
    // A bare `platform` is refused because a subcommand is required. The Group is a local that
    // every declare_ function below receives by reference, so all of them add to this one level.
    auto choice = command.subcommands(SubcommandRule::Required);
    declare_administration(choice);
    declare_runtime_versions(choice);
    declare_commercial(choice);
    declare_email(choice);
    declare_domain(choice);
    // Sits at this level and not in the domain group because it starts from a hostname, while
    // every leaf of that group starts from a claim's uuid. It is how a uuid for those leaves is
    // found.
    choice.add<DomainLookup>("domain-lookup")
        .about("A hostname's ownership claim, looked up by the hostname")
        .arg(&DomainLookup::hostname,
             required_option("hostname", "hostname", "HOST", "The hostname to look up"))
        .runs<run_platform_domain_lookup>();
    declare_company_reads(choice);
    declare_seed(choice);
    declare_platform_reads(choice);
    declare_deletion(choice);
    declare_move(choice);
    declare_operations(choice);
    // Both filters are optional and sent on as text, so an unknown state is not refused while
    // parsing.
    choice.add<Companies>("companies")
        .about("Every company on the platform")
        .arg(&Companies::search,
             text_option("search", "search", "TEXT", "Text to search, applied by the API"))
        .arg(&Companies::state,
             text_option("state", "state", "STATE", "A state to filter on, applied by the API"))
        .runs<run_platform_companies>();
}

// The company setting is off and the account setting on for the whole tree. Leaves that act for a
// named company therefore have to call reads_company(true) themselves; a new one that forgets it
// takes no company.
const TopLevelCommand kPlatformCommand{"platform", "Platform administration",
                                   SubcommandRule::Required, false, true, declare_platform};

}  // namespace harbrix::cli
