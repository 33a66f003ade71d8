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
#include "cli/tree/whoami.hpp"
#include "core/global_options.hpp"

namespace harbrix::cli {
namespace {

constexpr const char* kRootAbout = "Manage Hosting environments from a terminal.";
constexpr const char* kRootAfterHelp =
    "Exit status: 0 ok, 1 refused, 2 unusable (bad usage, no token, unreachable API).";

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

// One top-level command: its declaration runs first, then the table's about text replaces
// whatever that declaration set (keys keeps its long about) and the table's settings apply.
struct TopLevel {
    const char* name;
    const char* about;
    SubcommandRule rule;
    bool reads_company;
    bool needs_account;
    void (*declare)(Command&);
};

// The 48 top-level commands, in their order under the root.
const TopLevel kTopLevel[] = {
    {"resource-report", "Read measured resource usage or save its CSV export",
     SubcommandRule::Required, true, true, declare_resource_report},
    {"provider-connections", "Manage the company's old-host provider connections and their checks",
     SubcommandRule::Required, true, true, declare_provider_connections},
    {"contact", "Send a support contact message using a typed JSON request, without an account",
     SubcommandRule::None, false, false, declare_contact},
    {"login", "Sign in and store a credential for this profile", SubcommandRule::None, true, false,
     declare_login},
    {"whoami", "Show the account and capabilities the current token grants", SubcommandRule::None,
     false, true, declare_whoami},
    {"status", "Show which profile and API the credential points at, without revealing the token",
     SubcommandRule::None, false, false, declare_status},
    {"purchases", "What the company was sold, for a billing system to read", SubcommandRule::None,
     true, true, declare_purchases},
    {"billing",
     "The billing surface: the issuer, the price book, a month's run, and "
     "the documents we issued",
     SubcommandRule::Required, true, true, declare_billing},
    {"environments",
     "Every environment in one company, with the uuid each --environment flag takes",
     SubcommandRule::None, true, true, declare_environments},
    {"company", "The companies this account belongs to", SubcommandRule::Required, true, true,
     declare_company},
    {"access", "An environment's access surface", SubcommandRule::Required, true, true,
     declare_access},
    {"registrar", "Registrar records", SubcommandRule::Required, true, true, declare_registrar},
    {"email", "A company's business email", SubcommandRule::Required, true, true, declare_email},
    {"domain", "The domain names a company holds", SubcommandRule::Required, true, true,
     declare_domain},
    {"platform", "Platform administration", SubcommandRule::Required, false, true,
     declare_platform},
    {"system", "Platform-wide operator reads", SubcommandRule::Required, false, true,
     declare_system},
    {"diagnostics", "The platform's own diagnostics", SubcommandRule::None, false, true,
     declare_diagnostics},
    {"cancellation", "The cancellation state of one environment", SubcommandRule::Required, true,
     true, declare_cancellation},
    {"deletion-lock",
     "The client's own deletion lock on an environment, or on one application inside it",
     SubcommandRule::Required, true, true, declare_deletion_lock},
    {"services", "The services declared on one environment", SubcommandRule::None, true, true,
     declare_services},
    {"site-user", "The people the company has given site access to", SubcommandRule::Required, true,
     true, declare_site_user},
    {"mailbox", "What a mail client needs to be told about one mailbox", SubcommandRule::Required,
     true, true, declare_mailbox},
    {"auth", "The account itself, separate from any company", SubcommandRule::Required, false, true,
     declare_auth},
    {"logs", "The operational log history for one subject", SubcommandRule::Required, true, true,
     declare_logs},
    {"realm", "One environment's deployment realm", SubcommandRule::Required, true, true,
     declare_realm},
    {"reference", "The command reference, generated from this parser", SubcommandRule::None, false,
     false, declare_reference},
    {"update", "Report whether a newer release exists, or replace this binary with it",
     SubcommandRule::None, false, false, declare_update},
    {"watch", "Watch environments reconcile, in the terminal. Read-only", SubcommandRule::None,
     true, true, declare_watch},
    {"completions", "The shell completion script, generated from this parser", SubcommandRule::None,
     false, false, declare_completions},
    // keys resolves its account itself, after its words have picked an action.
    {"keys", "The account's personal SSH keys and where each is granted", SubcommandRule::None,
     false, false, declare_keys},
    {"alerts",
     "A company's disk alerts: what is breached now, and the rules that email members about it",
     SubcommandRule::Required, true, true, declare_alerts},
    {"compliance",
     "A company's SOC 2 and POPIA checklist, duties, operator terms, "
     "documents, scans and evidence",
     SubcommandRule::Required, true, true, declare_compliance},
    {"pricing", "The platform's published price list: every product, its basis and its amounts",
     SubcommandRule::None, false, true, declare_pricing},
    {"upcoming",
     "What is due for a company: duties, renewals, upgrades and invoices, overdue first",
     SubcommandRule::None, true, true, declare_upcoming},
    {"registry-connections", "The container registries a company's images are pulled from",
     SubcommandRule::Required, true, true, declare_registry_connections},
    {"files", "Copy a site's files from an old host into an application, on the server",
     SubcommandRule::Required, true, true, declare_files},
    {"dev", "A local copy of one WordPress site with its database, run with Docker",
     SubcommandRule::Required, true, true, declare_dev},
    {"repository", "A company's GitHub connections for application source",
     SubcommandRule::Required, true, true, declare_repository},
    {"secret-connection", "An environment's connections to a customer's own secret manager",
     SubcommandRule::Required, true, true, declare_secret_connection},
    {"backup-destination",
     "The company's own backup bucket, and the two writes that record or remove it",
     SubcommandRule::Optional, true, true, declare_backup_destination},
    {"backups", "An environment's backup status, and the fresh backups it has asked for",
     SubcommandRule::Optional, true, true, declare_backups},
    {"storage",
     "A company's purchased object storage: what it costs, what was bought, and what it holds",
     SubcommandRule::Required, true, true, declare_storage},
    {"storage-class",
     "The storage classes a cluster may allocate from, what each "
     "serves, and each cluster's default",
     SubcommandRule::Required, false, true, declare_storage_class},
    {"pool",
     "A company's capacity pool: what it holds, what a quantity costs, and the "
     "purchase that records it",
     SubcommandRule::Optional, true, true, declare_pool},
    {"application", "An application inside an environment", SubcommandRule::Required, true, true,
     declare_application},
    {"environment",
     "One environment. List a company's environments, with their uuids, "
     "with `harbrix environments`",
     SubcommandRule::Required, true, true, declare_environment},
    {"path-redirects", "Manage ordered path redirects across the company", SubcommandRule::Required,
     true, true, declare_path_redirects},
    {"dns", "A managed name's zone", SubcommandRule::Required, true, true, declare_dns},
};

void declare_globals(Declare<GlobalOptions>& root) {
    root.arg(&GlobalOptions::api_url, option("api_url", "api-url")
                                          .value_name("URL")
                                          .env("HARBRIX_API_URL")
                                          .global()
                                          .help("The API base URL, including its /api/v1 path"));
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
    auto root = std::make_unique<Command>("harbrix");
    Declare<GlobalOptions> declare(*root, "Cli");
    declare.about(kRootAbout).after_help(kRootAfterHelp);
    declare_globals(declare);
    Group commands = declare.subcommands(SubcommandRule::Required);
    for (const TopLevel& row : kTopLevel) {
        Command& command = commands.command().add_subcommand(row.name);
        if (declared(row.name)) {
            row.declare(command);
        }
        command.about = row.about;
        if (std::string_view(row.name) != "keys") {
            command.long_about.clear();
        }
        command.subcommand_rule = row.rule;
        command.reads_company = row.reads_company;
        command.needs_account = row.needs_account;
    }
    root->find_subcommand("application")->after_help = kApplicationAfterHelp;
    return root;
}

}  // namespace

std::unique_ptr<Command> define_root_command() {
    return define_root([](std::string_view) { return true; });
}

std::unique_ptr<Command> define_root_command_on_demand(const std::vector<std::string>& args) {
    return define_root([&args](std::string_view name) {
        return std::find(args.begin(), args.end(), name) != args.end();
    });
}

}  // namespace harbrix::cli
