/*
 * Builds the command tree that a command line is parsed against: the root, its global options and
 * one node for each row of the top-level table. Both public functions go through define_root and
 * differ only in the predicate they hand it, which decides whose nested declarations run. Each
 * node gets its about text and settings from its row whatever the predicate says, so root help and
 * the rules for an undeclared command stay the same in both trees. The caller owns the finished
 * tree.
 */
#include "cli/tree/root.hpp"

#include <algorithm>
#include <string_view>

#include "cli/declare.hpp"
#include "cli/tree/access.hpp"
#include "cli/tree/alerts.hpp"
#include "cli/tree/application.hpp"
#include "cli/tree/auth.hpp"
#include "cli/tree/backup_destination.hpp"
#include "cli/tree/backups.hpp"
#include "cli/tree/billing.hpp"
#include "cli/tree/cancellation.hpp"
#include "cli/tree/company.hpp"
#include "cli/tree/completions.hpp"
#include "cli/tree/compliance.hpp"
#include "cli/tree/contact.hpp"
#include "cli/tree/deletion_lock.hpp"
#include "cli/tree/dev.hpp"
#include "cli/tree/diagnostics.hpp"
#include "cli/tree/dns.hpp"
#include "cli/tree/domain.hpp"
#include "cli/tree/email.hpp"
#include "cli/tree/environment.hpp"
#include "cli/tree/environments.hpp"
#include "cli/tree/files.hpp"
#include "cli/tree/keys.hpp"
#include "cli/tree/login.hpp"
#include "cli/tree/logs.hpp"
#include "cli/tree/mailbox.hpp"
#include "cli/tree/path_redirects.hpp"
#include "cli/tree/platform.hpp"
#include "cli/tree/pool.hpp"
#include "cli/tree/pricing.hpp"
#include "cli/tree/provider_connections.hpp"
#include "cli/tree/purchases.hpp"
#include "cli/tree/realm.hpp"
#include "cli/tree/reference.hpp"
#include "cli/tree/registrar.hpp"
#include "cli/tree/registry_connections.hpp"
#include "cli/tree/repository.hpp"
#include "cli/tree/resource_report.hpp"
#include "cli/tree/secret_connection.hpp"
#include "cli/tree/services.hpp"
#include "cli/tree/site_user.hpp"
#include "cli/tree/status.hpp"
#include "cli/tree/storage.hpp"
#include "cli/tree/storage_class.hpp"
#include "cli/tree/system.hpp"
#include "cli/tree/upcoming.hpp"
#include "cli/tree/update.hpp"
#include "cli/tree/watch.hpp"
#include "cli/tree/top_level.hpp"
#include "cli/tree/whoami.hpp"
#include "core/global_options.hpp"

namespace harbrix::cli {
namespace {

constexpr const char* kRootAbout = "Manage Hosting environments from a terminal.";
// Help text only: the exit codes are produced elsewhere, so a change to their meaning has to be
// repeated here by hand.
constexpr const char* kRootAfterHelp =
    "Exit status: 0 ok, 1 refused, 2 unusable (bad usage, no token, unreachable API).";

// Nothing here checks these examples against the declared commands, so renaming a subcommand or
// flag means editing them too. Adjacent literals are joined with nothing between them; a piece
// that continues a line must therefore end in a space, and one that ends a line in \n.
constexpr const char* kApplicationAfterHelp =
    "The common path:\n"
    "  application create <ENVIRONMENT_UUID> --type wordpress --name shop --cpu-request 250 "
    "--memory-request 256 --confirm\n"
    "  application source-bind <ENVIRONMENT_UUID> <APPLICATION_UUID> --selection <SELECTION_UUID> "
    "--branch main --confirm\n"
    "  application build <ENVIRONMENT_UUID> <APPLICATION_UUID> --wait --confirm     build, then "
    "deploy once it succeeds\n"
    "  application build-log <ENVIRONMENT_UUID> <APPLICATION_UUID> <BUILD_UUID>    the line it "
    "failed on, then the log\n"
    "  application deploy <ENVIRONMENT_UUID> <APPLICATION_UUID> <RELEASE_UUID> --confirm\n"
    "  logs environment <ENVIRONMENT_UUID> --application <APPLICATION_UUID>\n"
    "  application recovery-review <ENVIRONMENT_UUID> <APPLICATION_UUID>\n"
    "  application recovery-confirm <ENVIRONMENT_UUID> <APPLICATION_UUID> --confirmation <TEXT> "
    "--wait --confirm\n"
    "  application import-upload <ENVIRONMENT_UUID> <APPLICATION_UUID> --database site.sql "
    "--archive files.zip --confirm\n"
    "  application routes <ENVIRONMENT_UUID>\n"
    "\n"
    "Every command takes --company, or uses HARBRIX_COMPANY, the company `login --company` stored, "
    "or the account's only company.";

// The 48 top-level commands, in their order under the root.
const TopLevelCommand* const kTopLevel[] = {
    &kResourceReportCommand,
    &kProviderConnectionsCommand,
    &kContactCommand,
    &kLoginCommand,
    &kWhoamiCommand,
    &kStatusCommand,
    &kPurchasesCommand,
    &kBillingCommand,
    &kEnvironmentsCommand,
    &kCompanyCommand,
    &kAccessCommand,
    &kRegistrarCommand,
    &kEmailCommand,
    &kDomainCommand,
    &kPlatformCommand,
    &kSystemCommand,
    &kDiagnosticsCommand,
    &kCancellationCommand,
    &kDeletionLockCommand,
    &kServicesCommand,
    &kSiteUserCommand,
    &kMailboxCommand,
    &kAuthCommand,
    &kLogsCommand,
    &kRealmCommand,
    &kReferenceCommand,
    &kUpdateCommand,
    &kWatchCommand,
    &kCompletionsCommand,
    &kKeysCommand,
    &kAlertsCommand,
    &kComplianceCommand,
    &kPricingCommand,
    &kUpcomingCommand,
    &kRegistryConnectionsCommand,
    &kFilesCommand,
    &kDevCommand,
    &kRepositoryCommand,
    &kSecretConnectionCommand,
    &kBackupDestinationCommand,
    &kBackupsCommand,
    &kStorageCommand,
    &kStorageClassCommand,
    &kPoolCommand,
    &kApplicationCommand,
    &kEnvironmentCommand,
    &kPathRedirectsCommand,
    &kDnsCommand,
};

// Every option here is marked global(), so it may follow a subcommand, as `--confirm` does at the
// end of the application examples. The first name given is the id, with underscores; the second is
// the spelling on the command line, with dashes.
void declare_globals(Declare<GlobalOptions>& root) {
    root.arg(&GlobalOptions::api_url, option("api_url", "api-url")
                                          .value_name("URL")
                                          .env("HARBRIX_API_URL")
                                          .global()
                                          .help("The API base URL, including its /api/v1 path"));
    // The first of three ways to supply a token. These declarations do not make them exclude one
    // another, so choosing between several is left to the code that reads GlobalOptions. Of the
    // options bound to a variable, only this one hides the variable's value, because that value is
    // a credential.
    root.arg(&GlobalOptions::token,
             option("token", "token")
                 .value_name("TOKEN")
                 .env("HARBRIX_TOKEN")
                 .hide_env_value()
                 .global()
                 .help("A bearer token to use instead of a stored credential"));
    root.arg(&GlobalOptions::token_file,
             option("token_file", "token-file")
                 .value_name("PATH")
                 .global()
                 .help("Read the bearer token from a file, so it never reaches argv"));
    root.arg(&GlobalOptions::token_stdin,
             flag("token_stdin", "token-stdin")
                 .global()
                 .help("Read the bearer token from stdin, so it never reaches argv or the shell "
                       "history"));
    // Unlike api-url, token and profile, this option has no env() binding. HARBRIX_COMPANY and the
    // later fallbacks appear only in the help text; this declaration carries out none of them.
    root.arg(&GlobalOptions::company,
             option("company", "company")
                 .value_name("SLUG")
                 .global()
                 .help("The company a company-scoped command is about. Without it: "
                       "HARBRIX_COMPANY, then the company `login --company` stored, then the "
                       "account's only company"));
    root.arg(&GlobalOptions::profile, option("profile", "profile")
                                          .value_name("NAME")
                                          .env("HARBRIX_PROFILE")
                                          .global()
                                          .help("The stored credential profile to use"));
    root.arg(&GlobalOptions::json, flag("json", "json").global().help("Print the answer as JSON"));
    // Nothing here ties dry-run to confirm: they are separate flags, and a line may carry both or
    // neither.
    root.arg(&GlobalOptions::dry_run,
             flag("dry_run", "dry-run")
                 .global()
                 .help("Describe the change a write would make, and send nothing"));
    root.arg(&GlobalOptions::confirm,
             flag("confirm", "confirm").global().help("Make the change the command described"));
}

// Declares the root; a top-level command's own declarations run only where `declared` says so.
template <typename Wanted>
std::unique_ptr<Command> define_root(const Wanted& declared) {
    // The Declare and Group objects below work on this heap-allocated Command. Returning the
    // unique_ptr moves only the pointer, so the nodes stay where they are.
    auto root = std::make_unique<Command>("harbrix");
    Declare<GlobalOptions> declare(*root);
    declare.about(kRootAbout).after_help(kRootAfterHelp);
    declare_globals(declare);
    Group commands = declare.subcommands(SubcommandRule::Required);
    // The table holds addresses, so it does not depend on the order in which other files'
    // constants are initialised; the rows themselves are first read here. Walking it in sequence
    // gives the commands their order under the root.
    for (const TopLevelCommand* row : kTopLevel) {
        Command& command = commands.command().add_subcommand(row->name);
        // These fields are set before the row's own declare function runs, and set even when it is
        // skipped. An undeclared `storage` therefore still has its about text and subcommand rule,
        // but none of its subcommands or arguments.
        command.about = row->about;
        command.subcommand_rule = row->rule;
        command.reads_company = row->reads_company;
        command.needs_account = row->needs_account;
        if (declared(row->name)) {
            row->declare(command);
        }
    }
    // Done after the loop, so it applies whether or not the application's own declarations ran,
    // and replaces any after_help they set. The result is dereferenced directly, so the table must
    // keep a row named exactly `application`.
    root->find_subcommand("application")->after_help = kApplicationAfterHelp;
    return root;
}

}  // namespace

std::unique_ptr<Command> define_root_command() {
    return define_root([](std::string_view) { return true; });
}

std::unique_ptr<Command> define_root_command_on_demand(const std::vector<std::string>& args) {
    // Compares whole words, case included, at any position. For `site-user list` only site-user is
    // declared in full. An option value that equals a command name, as in `--company storage`,
    // declares that command as well, which costs time but hides nothing. Capturing args by
    // reference is enough because define_root uses the predicate only during this call.
    return define_root([&args](std::string_view name) {
        return std::find(args.begin(), args.end(), name) != args.end();
    });
}

}  // namespace harbrix::cli
