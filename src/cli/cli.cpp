#include "cli/cli.hpp"

#include "cli/help.hpp"
#include "output/terminal_text.hpp"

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

// One top-level command: its group's declaration runs first, then the table's about text
// replaces whatever that declaration set (keys keeps its long about).
template <typename Alt>
void add_top_level(ChoiceDecl<CliCommand>& choice, const char* name, const char* group,
                   const char* about, SubcommandRule rule, bool reads_company, bool needs_account,
                   void (*declare)(Declare<Alt>&)) {
    Declare<Alt> command = choice.template add<Alt>(name, group);
    command.subcommand_rule(rule);
    declare(command);
    command.about(about);
    if (std::string_view(name) != "keys") {
        command.long_about("");
    }
    command.reads_company(reads_company);
    command.needs_account(needs_account);
}

void declare_globals(Declare<Cli>& root) {
    root.arg(&Cli::api_url, option("api_url", "api-url")
                                .value_name("URL")
                                .env("HARBRIX_API_URL")
                                .global()
                                .help("The API base URL, including its /api/v1 path"));
    root.arg(&Cli::token, option("token", "token")
                              .value_name("TOKEN")
                              .env("HARBRIX_TOKEN")
                              .hide_env_value()
                              .global()
                              .help("A bearer token to use instead of a stored credential"));
    root.arg(&Cli::token_file,
             option("token_file", "token-file")
                 .value_name("PATH")
                 .global()
                 .help("Read the bearer token from a file, so it never reaches argv"));
    root.arg(&Cli::token_stdin,
             flag("token_stdin", "token-stdin")
                 .global()
                 .help("Read the bearer token from stdin, so it never reaches argv or the shell "
                       "history"));
    root.arg(&Cli::company,
             option("company", "company")
                 .value_name("SLUG")
                 .global()
                 .help("The company a company-scoped command is about. Without it: "
                       "HARBRIX_COMPANY, then the company `login --company` stored, then the "
                       "account's only company"));
    root.arg(&Cli::profile, option("profile", "profile")
                                .value_name("NAME")
                                .env("HARBRIX_PROFILE")
                                .global()
                                .help("The stored credential profile to use"));
    root.arg(&Cli::json, flag("json", "json").global().help("Print the answer as JSON"));
    root.arg(&Cli::dry_run, flag("dry_run", "dry-run")
                                .global()
                                .help("Describe the change a write would make, and send nothing"));
    root.arg(&Cli::confirm,
             flag("confirm", "confirm").global().help("Make the change the command described"));
}

}  // namespace

void define_top_level_commands(ChoiceDecl<CliCommand>& choice) {
    add_top_level<ResourceReport>(choice, "resource-report", "",
                                  "Read measured resource usage or save its CSV export",
                                  SubcommandRule::Required, true, true, declare_resource_report);
    add_top_level<ProviderConnections>(
        choice, "provider-connections", "ProviderConnectionsArgs",
        "Manage the company's old-host provider connections and their checks",
        SubcommandRule::Required, true, true, declare_provider_connections);
    add_top_level<Contact>(
        choice, "contact", "Contact",
        "Send a support contact message using a typed JSON request, without an account",
        SubcommandRule::None, false, false, declare_contact);
    add_top_level<Login>(choice, "login", "Login",
                         "Sign in and store a credential for this profile", SubcommandRule::None,
                         true, false, declare_login);
    add_top_level<Whoami>(choice, "whoami", "",
                          "Show the account and capabilities the current token grants",
                          SubcommandRule::None, false, true, declare_whoami);
    add_top_level<Status>(
        choice, "status", "",
        "Show which profile and API the credential points at, without revealing the token",
        SubcommandRule::None, false, false, declare_status);
    add_top_level<Purchases>(choice, "purchases", "Purchases",
                             "What the company was sold, for a billing system to read",
                             SubcommandRule::None, true, true, declare_purchases);
    add_top_level<Billing>(choice, "billing", "Billing",
                           "The billing surface: the issuer, the price book, a month's run, and "
                           "the documents we issued",
                           SubcommandRule::Required, true, true, declare_billing);
    add_top_level<Environments>(
        choice, "environments", "",
        "Every environment in one company, with the uuid each --environment flag takes",
        SubcommandRule::None, true, true, declare_environments);
    add_top_level<Company>(choice, "company", "Company", "The companies this account belongs to",
                           SubcommandRule::Required, true, true, declare_company);
    add_top_level<Access>(choice, "access", "Access", "An environment's access surface",
                          SubcommandRule::Required, true, true, declare_access);
    add_top_level<Registrar>(choice, "registrar", "Registrar", "Registrar records",
                             SubcommandRule::Required, true, true, declare_registrar);
    add_top_level<Email>(choice, "email", "Email", "A company's business email",
                         SubcommandRule::Required, true, true, declare_email);
    add_top_level<Domain>(choice, "domain", "Domain", "The domain names a company holds",
                          SubcommandRule::Required, true, true, declare_domain);
    add_top_level<Platform>(choice, "platform", "Platform", "Platform administration",
                            SubcommandRule::Required, false, true, declare_platform);
    add_top_level<System>(choice, "system", "System", "Platform-wide operator reads",
                          SubcommandRule::Required, false, true, declare_system);
    add_top_level<Diagnostics>(choice, "diagnostics", "", "The platform's own diagnostics",
                               SubcommandRule::None, false, true, declare_diagnostics);
    add_top_level<Cancellation>(choice, "cancellation", "Cancellation",
                                "The cancellation state of one environment",
                                SubcommandRule::Required, true, true, declare_cancellation);
    add_top_level<DeletionLock>(
        choice, "deletion-lock", "DeletionLock",
        "The client's own deletion lock on an environment, or on one application inside it",
        SubcommandRule::Required, true, true, declare_deletion_lock);
    add_top_level<Services>(choice, "services", "Services",
                            "The services declared on one environment", SubcommandRule::None, true,
                            true, declare_services);
    add_top_level<SiteUser>(choice, "site-user", "SiteUser",
                            "The people the company has given site access to",
                            SubcommandRule::Required, true, true, declare_site_user);
    add_top_level<Mailbox>(choice, "mailbox", "Mailbox",
                           "What a mail client needs to be told about one mailbox",
                           SubcommandRule::Required, true, true, declare_mailbox);
    add_top_level<Auth>(choice, "auth", "Auth", "The account itself, separate from any company",
                        SubcommandRule::Required, false, true, declare_auth);
    add_top_level<Logs>(choice, "logs", "Logs", "The operational log history for one subject",
                        SubcommandRule::Required, true, true, declare_logs);
    add_top_level<Realm>(choice, "realm", "Realm", "One environment's deployment realm",
                         SubcommandRule::Required, true, true, declare_realm);
    add_top_level<Reference>(choice, "reference", "",
                             "The command reference, generated from this parser",
                             SubcommandRule::None, false, false, declare_reference);
    add_top_level<Update>(choice, "update", "Update",
                          "Report whether a newer release exists, or replace this binary with it",
                          SubcommandRule::None, false, false, declare_update);
    add_top_level<Watch>(choice, "watch", "Watch",
                         "Watch environments reconcile, in the terminal. Read-only",
                         SubcommandRule::None, true, true, declare_watch);
    add_top_level<Completions>(choice, "completions", "Completions",
                               "The shell completion script, generated from this parser",
                               SubcommandRule::None, false, false, declare_completions);
    add_top_level<Keys>(choice, "keys", "Keys",
                        "The account's personal SSH keys and where each is granted",
                        SubcommandRule::None, false, true, declare_keys);
    add_top_level<Alerts>(
        choice, "alerts", "Alerts",
        "A company's disk alerts: what is breached now, and the rules that email members about it",
        SubcommandRule::Required, true, true, declare_alerts);
    add_top_level<Compliance>(choice, "compliance", "Compliance",
                              "A company's SOC 2 and POPIA checklist, duties, operator terms, "
                              "documents, scans and evidence",
                              SubcommandRule::Required, true, true, declare_compliance);
    add_top_level<Pricing>(
        choice, "pricing", "",
        "The platform's published price list: every product, its basis and its amounts",
        SubcommandRule::None, false, true, declare_pricing);
    add_top_level<Upcoming>(
        choice, "upcoming", "",
        "What is due for a company: duties, renewals, upgrades and invoices, overdue first",
        SubcommandRule::None, true, true, declare_upcoming);
    add_top_level<RegistryConnections>(
        choice, "registry-connections", "",
        "The container registries a company's images are pulled from", SubcommandRule::Required,
        true, true, declare_registry_connections);
    add_top_level<Files>(choice, "files", "",
                         "Copy a site's files from an old host into an application, on the server",
                         SubcommandRule::Required, true, true, declare_files);
    add_top_level<Dev>(choice, "dev", "",
                       "A local copy of one WordPress site with its database, run with Docker",
                       SubcommandRule::Required, true, true, declare_dev);
    add_top_level<Repository>(choice, "repository", "Repository",
                              "A company's GitHub connections for application source",
                              SubcommandRule::Required, true, true, declare_repository);
    add_top_level<SecretConnection>(
        choice, "secret-connection", "SecretConnection",
        "An environment's connections to a customer's own secret manager", SubcommandRule::Required,
        true, true, declare_secret_connection);
    add_top_level<BackupDestination>(
        choice, "backup-destination", "BackupDestination",
        "The company's own backup bucket, and the two writes that record or remove it",
        SubcommandRule::Optional, true, true, declare_backup_destination);
    add_top_level<Backups>(choice, "backups", "Backups",
                           "An environment's backup status, and the fresh backups it has asked for",
                           SubcommandRule::Optional, true, true, declare_backups);
    add_top_level<Storage>(
        choice, "storage", "Storage",
        "A company's purchased object storage: what it costs, what was bought, and what it holds",
        SubcommandRule::Required, true, true, declare_storage);
    add_top_level<StorageClass>(choice, "storage-class", "StorageClass",
                                "The storage classes a cluster may allocate from, what each "
                                "serves, and each cluster's default",
                                SubcommandRule::Required, false, true, declare_storage_class);
    add_top_level<Pool>(choice, "pool", "Pool",
                        "A company's capacity pool: what it holds, what a quantity costs, and the "
                        "purchase that records it",
                        SubcommandRule::Optional, true, true, declare_pool);
    add_top_level<Application>(choice, "application", "Application",
                               "An application inside an environment", SubcommandRule::Required,
                               true, true, declare_application);
    add_top_level<Environment>(choice, "environment", "Environment",
                               "One environment. List a company's environments, with their uuids, "
                               "with `harbrix environments`",
                               SubcommandRule::Required, true, true, declare_environment);
    add_top_level<PathRedirects>(choice, "path-redirects", "",
                                 "Manage ordered path redirects across the company",
                                 SubcommandRule::Required, true, true, declare_path_redirects);
    add_top_level<Dns>(choice, "dns", "Dns", "A managed name's zone", SubcommandRule::Required,
                       true, true, declare_dns);
    choice.command().find_subcommand("application")->after_help = kApplicationAfterHelp;
}

std::unique_ptr<Command> define_root_command() {
    auto root = std::make_unique<Command>("harbrix");
    Declare<Cli> declare(*root, "Cli");
    declare.about(kRootAbout).after_help(kRootAfterHelp);
    declare_globals(declare);
    auto choice = declare.choice(&Cli::command);
    define_top_level_commands(choice);
    return root;
}

Result<Cli> extract_cli(const Command& root, const Matches& matches) {
    auto any = root.extract(matches);
    if (!any) {
        return std::move(any).failure();
    }
    return std::any_cast<Cli>(std::move(*any));
}

CommandLine read_command_line(platform::Context& context, const Command& root,
                              const std::vector<std::string>& args) {
    CommandLine line;
    auto write = [](platform::OutputStream& stream, const std::string& text) {
        write_text(stream, text);
    };
    ParseOutcome outcome = parse_arguments(root, args, context.env);
    if (outcome.kind == ParseOutcome::Kind::Help) {
        write(context.out, outcome.text);
        line.exit_status = 0;
        return line;
    }
    if (outcome.kind == ParseOutcome::Kind::UsageFailure) {
        write(context.err, outcome.text);
        line.exit_status = 2;
        return line;
    }
    auto cli = extract_cli(root, *outcome.matches);
    if (!cli) {
        write(context.err, render_usage_failure(root, cli.failure().message));
        line.exit_status = 2;
        return line;
    }
    line.cli = std::move(*cli);
    line.path = chosen_path(*outcome.matches);
    return line;
}

}  // namespace harbrix::cli
