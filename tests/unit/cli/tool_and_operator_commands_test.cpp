// The command lines of the account, session, tool, money, storage-class, pool, report, provider,
// system, registry, repository and dev commands: argv to typed record, and the refusals.

#include <gtest/gtest.h>

#include "cli/cli.hpp"
#include "cli/help.hpp"
#include "cli/tree/root.hpp"
#include "command_records.hpp"

namespace harbrix::cli {
namespace {
namespace tool_and_operator_commands_test {

const Command& tree() {
    static const std::unique_ptr<Command> root = define_root_command();
    return *root;
}

struct Parsed {
    std::optional<ParsedLine> line;
    ParseOutcome::Kind kind = ParseOutcome::Kind::UsageFailure;
    std::string text;
};

Parsed parse(const std::vector<std::string>& args,
             std::map<std::string, std::string, std::less<>> env = {}) {
    platform::MapEnvironment environment(std::move(env));
    ParseOutcome outcome = parse_arguments(tree(), args, environment);
    Parsed parsed;
    parsed.kind = outcome.kind;
    parsed.text = outcome.text;
    if (outcome.kind == ParseOutcome::Kind::Parsed) {
        auto line = extract_line(tree(), *outcome.matches);
        EXPECT_TRUE(line.ok()) << (line ? "" : line.failure().message);
        if (line) {
            parsed.line = std::move(*line);
        }
    }
    return parsed;
}

// The record T of the command a line chose, or a test failure.
template <typename T>
T record(const std::vector<std::string>& args,
         std::map<std::string, std::string, std::less<>> env = {}) {
    Parsed parsed = parse(args, std::move(env));
    EXPECT_TRUE(parsed.line) << parsed.text;
    if (!parsed.line) {
        return T{};
    }
    const T* found = parsed.line->args.get_if<T>();
    EXPECT_NE(found, nullptr) << args.front();
    return found == nullptr ? T{} : *found;
}

// The record Alt of a subcommand of the top-level command T.
template <typename T, typename Alt>
Alt chosen(const std::vector<std::string>& args) {
    return record<Alt>(args);
}

// The path below the root of the command a line chose.
std::string leaf_of(const std::vector<std::string>& args) {
    Parsed parsed = parse(args);
    EXPECT_TRUE(parsed.line) << parsed.text;
    if (!parsed.line) {
        return {};
    }
    std::string path = parsed.line->leaf().path();
    return path.substr(path.find(' ') + 1);
}

// Every line is refused by the parser as a usage failure.
void expect_refused(const std::vector<std::vector<std::string>>& lines) {
    for (const auto& args : lines) {
        Parsed parsed = parse(args);
        std::string line;
        for (const auto& arg : args) {
            line += arg + ' ';
        }
        EXPECT_EQ(parsed.kind, ParseOutcome::Kind::UsageFailure) << line;
        EXPECT_FALSE(parsed.line) << line;
    }
}

TEST(AccountCommands, RecordsFromTheirArguments) {
    EXPECT_EQ(record<Contact>({"contact", "--file", "request.json"}).file, "request.json");

    EXPECT_EQ(record<Login>({"login"}).client_id, std::nullopt);
    EXPECT_EQ(record<Login>({"login"}, {{"HARBRIX_CLIENT_ID", "from-env"}}).client_id, "from-env");
    Login flag = record<Login>({"login", "--client-id", "from-flag", "--no-browser"},
                               {{"HARBRIX_CLIENT_ID", "from-env"}});
    EXPECT_EQ(flag.client_id, "from-flag");
    EXPECT_TRUE(flag.no_browser);
    Parsed company = parse({"login", "--company", "acme"});
    ASSERT_TRUE(company.line);
    EXPECT_EQ(company.line->globals.company, "acme");

    EXPECT_TRUE(record<Watch>({"watch"}).environments.empty());
    EXPECT_EQ(record<Watch>({"watch", "a", "b"}).environments,
              (std::vector<std::string>{"a", "b"}));

    EXPECT_TRUE(record<Keys>({"keys"}).args.empty());
    Keys keys =
        record<Keys>({"keys", "remove", "u", "--name", "laptop", "--current-password-stdin"});
    EXPECT_EQ(keys.args, (std::vector<std::string>{"remove", "u"}));
    EXPECT_EQ(keys.name, "laptop");
    EXPECT_TRUE(keys.current_password_stdin);

    EXPECT_EQ(record<Completions>({"completions", "powershell"}).shell,
              CompletionShell::Powershell);
    EXPECT_EQ(record<Completions>({"completions", "zsh"}).shell, CompletionShell::Zsh);
    EXPECT_TRUE(record<Update>({"update", "--check"}).check);
    EXPECT_FALSE(record<Update>({"update"}).check);

    Purchases purchases =
        record<Purchases>({"purchases", "--from", "2024-01-01T00:00:00Z", "--to", "x"});
    EXPECT_EQ(purchases.from, "2024-01-01T00:00:00Z");
    EXPECT_EQ(purchases.to, "x");
    EXPECT_EQ(purchases.limit, std::nullopt);
    EXPECT_EQ(purchases.cursor, std::nullopt);
    EXPECT_EQ(record<Purchases>({"purchases", "--from", "a", "--to", "b", "--limit=-3"}).limit, -3);
    EXPECT_EQ(record<Purchases>({"purchases", "--from", "a", "--to", "b", "--limit", "0"}).limit,
              0);
}

TEST(AccountCommands, Refusals) {
    expect_refused({
        {"contact"},
        {"contact", "--file", "a", "--file", "b"},
        {"keys", "remove", "u", "extra"},
        {"completions"},
        {"completions", "PowerShell"},
        {"completions", "tcsh"},
        {"whoami", "extra"},
        {"status", "--check"},
        {"pricing", "extra"},
        {"upcoming", "--limit", "1"},
        {"purchases", "--from", "a"},
        {"purchases", "--to", "b"},
        {"purchases", "--from", "a", "--to", "b", "--limit", "ten"},
        {"purchases", "--from", "a", "--to", "b", "--limit", "9223372036854775808"},
    });
    Parsed shell = parse({"completions", "tcsh"});
    EXPECT_NE(shell.text.find("[possible values: bash, elvish, fish, powershell, zsh]"),
              std::string::npos)
        << shell.text;
}

TEST(AccountCommands, HelpTexts) {
    const Command& login = *tree().find_subcommand("login");
    EXPECT_EQ(login.after_help,
              "Sign in through your browser and remember a company for this profile.\nReplace "
              "example-company with your company's slug.\n\n    harbrix login --company "
              "example-company\n    harbrix status");
    const Command& keys = *tree().find_subcommand("keys");
    EXPECT_TRUE(keys.long_about.starts_with(keys.about + ".\n\n")) << keys.long_about;
    platform::MapEnvironment env(
        std::map<std::string, std::string, std::less<>>{{"HARBRIX_CLIENT_ID", "abc"}});
    std::string help = render_help(login, true, env);
    EXPECT_NE(help.find("[env: HARBRIX_CLIENT_ID=abc]"), std::string::npos) << help;
}

TEST(StorageClassCommand, RecordsAndRefusals) {
    using namespace storage_class;
    EXPECT_EQ(parse({"storage-class"}).kind, ParseOutcome::Kind::UsageFailure);
    (chosen<StorageClass, List>)({"storage-class", "list"});
    std::vector<std::string> add = {"storage-class", "add",  "--cluster",         "c",
                                    "--backend",     "ceph", "--kubernetes-name", "fast",
                                    "--name",        "Fast", "--volume-types",    "data,logs"};
    Add plain = (chosen<StorageClass, Add>)(add);
    EXPECT_EQ(plain.kubernetes_name, "fast");
    EXPECT_EQ(plain.volume_types, "data,logs");
    EXPECT_EQ(plain.restricted, std::nullopt);
    EXPECT_FALSE(plain.disabled);
    add.insert(add.end(), {"--restricted", "true", "--disabled"});
    Add restricted = (chosen<StorageClass, Add>)(add);
    EXPECT_EQ(restricted.restricted, OnOffSwitch::On);
    EXPECT_TRUE(restricted.disabled);

    Set set = (chosen<StorageClass, Set>)({"storage-class", "set", "k", "--name", "N"});
    EXPECT_EQ(set.class_, "k");
    EXPECT_EQ(set.description, std::nullopt);
    EXPECT_EQ(set.restricted, std::nullopt);
    EXPECT_EQ((chosen<StorageClass, Set>)({"storage-class", "set", "k", "--name", "N",
                                           "--restricted", "off"})
                  .restricted,
              OnOffSwitch::Off);

    Enabled neither = (chosen<StorageClass, Enabled>)({"storage-class", "enabled", "k"});
    EXPECT_FALSE(neither.on);
    EXPECT_FALSE(neither.off);
    EXPECT_TRUE((chosen<StorageClass, Enabled>)({"storage-class", "enabled", "k", "--off"}).off);

    Default chosen_default =
        (chosen<StorageClass, Default>)({"storage-class", "default", "--cluster", "c",
                                         "--volume-type", "data", "--class", "k"});
    EXPECT_EQ(chosen_default.volume_type, "data");
    EXPECT_EQ(chosen_default.class_, "k");
    EXPECT_EQ((chosen<StorageClass, Observation>)({"storage-class", "observation", "k"}).class_,
              "k");

    expect_refused({
        {"storage-class", "add", "--cluster", "c", "--backend", "b", "--kubernetes-name", "k",
         "--name", "N", "--volume-types", "t", "--restricted", "On"},
        {"storage-class", "enabled", "k", "--on", "--off"},
        {"storage-class", "enabled", "k", "--off", "--on"},
        {"storage-class", "default", "--cluster", "c", "--volume-type", "data"},
        {"storage-class", "set", "k"},
        {"storage-class", "set", "k", "--name", "N", "--restricted", "On"},
        {"storage-class", "list", "extra"},
        {"storage-class", "--json"},
    });
    const Command& set_command = *tree().find_subcommand("storage-class")->find_subcommand("set");
    EXPECT_NE(set_command.long_about.find("they are not editable here."), std::string::npos);
}

TEST(PoolCommand, RecordsAndRefusals) {
    using namespace pool;
    EXPECT_EQ(leaf_of({"pool"}), "pool");
    EXPECT_EQ(leaf_of({"pool", "blocks"}), "pool blocks");
    EXPECT_EQ((chosen<Pool, Quote>)({"pool", "quote", "--units", "1"}).units, 1);
    EXPECT_EQ((chosen<Pool, Agree>)({"pool", "agree", "--units", "5"}).units, 5);
    EXPECT_EQ(
        (chosen<Pool, blocks::Purchase>)({"pool", "blocks", "purchase", "--blocks", "3"}).blocks,
        3);
    expect_refused({
        {"pool", "quote", "--units", "0"},
        {"pool", "quote", "--units=-1"},
        {"pool", "quote"},
        {"pool", "provision", "--units", "x"},
        {"pool", "blocks", "purchase"},
        {"pool", "blocks", "purchase", "--units", "2"},
        {"pool", "blocks", "quote", "--blocks", "1", "--blocks", "2"},
    });
}

TEST(ResourceReportCommand, RecordsAndRefusals) {
    using namespace resource_report;
    resource_report::Environment environment =
        (chosen<ResourceReport, resource_report::Environment>)({"resource-report", "environment",
                                                                "e"});
    EXPECT_EQ(environment.report.uuid, "e");
    EXPECT_EQ(environment.report.range, std::nullopt);
    EXPECT_EQ(environment.report.end, std::nullopt);
    EXPECT_EQ(environment.report.out, std::nullopt);
    Cluster cluster =
        (chosen<ResourceReport, Cluster>)({"resource-report", "cluster", "c", "--range", "7d",
                                           "--page", "1000", "--per-page", "30", "--out", "r.csv",
                                           "--group", "g"});
    EXPECT_EQ(cluster.report.range, "7d");
    EXPECT_EQ(cluster.page, 1000);
    EXPECT_EQ(cluster.per_page, 30);
    EXPECT_EQ(cluster.report.out, std::filesystem::path("r.csv"));
    EXPECT_EQ(
        (chosen<ResourceReport, Cluster>)({"resource-report", "cluster", "c", "--page", "1"}).page,
        1);
    (chosen<ResourceReport, Clusters>)({"resource-report", "clusters"});
    EXPECT_EQ(
        (chosen<ResourceReport, OperatorEnvironment>)({"resource-report", "operator-environment",
                                                       "e", "--end", "2024-01-01"})
            .report.end,
        "2024-01-01");
    expect_refused({
        {"resource-report"},
        {"resource-report", "environment"},
        {"resource-report", "cluster", "c", "--page", "0"},
        {"resource-report", "cluster", "c", "--page", "1001"},
        {"resource-report", "cluster", "c", "--per-page", "many"},
        {"resource-report", "environment", "e", "--range", "1h"},
        {"resource-report", "clusters", "extra"},
    });
    // The operator reads take no company; the company reads do.
    auto facts = [](const char* name) {
        const Command* top = tree().find_subcommand("resource-report");
        return reads_company({&tree(), top, top->find_subcommand(name)});
    };
    EXPECT_FALSE(facts("clusters"));
    EXPECT_FALSE(facts("cluster"));
    EXPECT_TRUE(facts("environment"));
    EXPECT_TRUE(facts("operator-environment"));
}

TEST(ProviderConnectionsCommand, RecordsAndRefusals) {
    using namespace provider_connections;
    const std::string uuid = "4f6c3a1e-2b7d-4c59-8e1f-0a9b8c7d6e5f";
    Check check = (chosen<ProviderConnections, Check>)({"provider-connections", "check", "conn",
                                                        "--environment", uuid});
    EXPECT_EQ(check.connection, "conn");
    EXPECT_EQ(check.environment.to_string(), uuid);
    EXPECT_FALSE(check.wait);
    EXPECT_EQ(check.timeout, 1800U);
    EXPECT_EQ(
        (chosen<ProviderConnections, Check>)({"provider-connections", "check", "conn",
                                              "--environment", uuid, "--wait", "--timeout", "60"})
            .timeout,
        60U);
    Add add = (chosen<ProviderConnections, Add>)({"provider-connections", "add"});
    EXPECT_EQ(add.connection.request.file, std::nullopt);
    EXPECT_FALSE(add.connection.request.stdin_);
    EXPECT_FALSE(add.connection.no_input);
    Add full = (chosen<ProviderConnections, Add>)({"provider-connections", "add", "--stdin",
                                                   "--preset", "very-gentle", "--connections", "2",
                                                   "--environment", uuid, "--no-input"});
    EXPECT_TRUE(full.connection.request.stdin_);
    EXPECT_EQ(full.connection.limits.preset, OldHostLimitsPreset::VeryGentle);
    EXPECT_EQ(full.connection.limits.connections, 2);
    EXPECT_TRUE(full.connection.no_input);
    provider_connections::Update update =
        (chosen<ProviderConnections, provider_connections::Update>)({"provider-connections",
                                                                     "update", "conn", "--file",
                                                                     "req.json", "--retry-wait",
                                                                     "30s"});
    EXPECT_EQ(update.request.file, std::filesystem::path("req.json"));
    EXPECT_EQ(update.limits.retry_wait, "30s");
    Rotate rotate =
        (chosen<ProviderConnections, Rotate>)({"provider-connections", "rotate", "conn"});
    EXPECT_EQ(rotate.request.file, std::nullopt);
    EXPECT_FALSE(rotate.request.stdin_);
    EXPECT_EQ((chosen<ProviderConnections, List>)({"provider-connections", "list"}).retention,
              std::nullopt);
    EXPECT_EQ((chosen<ProviderConnections, List>)({"provider-connections", "list", "--retention",
                                                   "single-use"})
                  .retention,
              "single-use");
    EXPECT_EQ(
        (chosen<ProviderConnections, CheckShow>)({"provider-connections", "check-show", "k"}).check,
        "k");
    expect_refused({
        {"provider-connections"},
        {"provider-connections", "check", "conn", "--environment", uuid, "--timeout", "60"},
        {"provider-connections", "check", "conn"},
        {"provider-connections", "check", "conn", "--environment", "not-a-uuid"},
        {"provider-connections", "add", "--file", "f", "--stdin"},
        {"provider-connections", "add", "--stdin", "--stdin"},
        {"provider-connections", "list", "--retention", "forever"},
        {"provider-connections", "show"},
        {"provider-connections", "remove", "a", "b"},
    });
}

TEST(SystemCommands, RecordsAndRefusals) {
    (chosen<System, system_command::Info>)({"system", "info"});
    (chosen<System, system_command::Orphans>)({"system", "orphans"});
    record<Diagnostics>({"diagnostics", "--json"});
    Parsed alone = parse({"system"});
    EXPECT_EQ(alone.kind, ParseOutcome::Kind::UsageFailure);
    EXPECT_NE(alone.text.find("orphans"), std::string::npos) << alone.text;
    expect_refused(
        {{"system", "info", "extra"}, {"system", "info", "--all"}, {"diagnostics", "x"}});
}

TEST(RegistryConnectionsCommand, RecordsAndRefusals) {
    using namespace registry_connections;
    Add add = (chosen<RegistryConnections, Add>)({"registry-connections", "add"});
    EXPECT_EQ(add.definition.name, std::nullopt);
    EXPECT_EQ(add.definition.expires_at, std::nullopt);
    EXPECT_FALSE(add.definition.credential_stdin);
    EXPECT_FALSE(add.definition.confirm_auth_relationship);
    registry_connections::Update update =
        (chosen<RegistryConnections, registry_connections::Update>)({"registry-connections",
                                                                     "update", "c", "--host",
                                                                     "ghcr.io"});
    EXPECT_EQ(update.connection, "c");
    EXPECT_EQ(update.definition.host, "ghcr.io");
    EXPECT_EQ(update.definition.provider, std::nullopt);
    Check check = (chosen<RegistryConnections, Check>)({"registry-connections", "check", "c"});
    EXPECT_EQ(check.repository, std::nullopt);
    EXPECT_EQ(check.reference, std::nullopt);
    Rotate rotate = (chosen<RegistryConnections, Rotate>)({"registry-connections", "rotate", "c"});
    EXPECT_FALSE(rotate.credential_stdin);
    EXPECT_EQ(rotate.expires_at, std::nullopt);
    expect_refused({
        {"registry-connections"},
        {"registry-connections", "show"},
        {"registry-connections", "add", "--credential", "secret"},
        {"registry-connections", "add", "--name", "a", "--name", "b"},
        {"registry-connections", "list", "extra"},
    });
}

TEST(RepositoryCommand, RecordsAndRefusals) {
    using namespace repository;
    EXPECT_EQ((chosen<Repository, Branches>)({"repository", "branches", "c", "1"}).repository, 1);
    EXPECT_EQ((chosen<Repository, Branches>)({"repository", "branches", "c", "9223372036854775807"})
                  .repository,
              INT64_MAX);
    Select select =
        (chosen<Repository, Select>)({"repository", "select", "c", "--repository", "7"});
    EXPECT_EQ(select.repository, 7);
    EXPECT_EQ(select.branch, std::nullopt);
    Complete complete = (chosen<Repository, Complete>)({"repository", "complete"});
    EXPECT_EQ(complete.callback_file, std::nullopt);
    EXPECT_FALSE(complete.callback_stdin);
    Detect detect =
        (chosen<Repository, Detect>)({"repository", "detect", "c", "s", "--root", "app"});
    EXPECT_EQ(detect.selection, "s");
    EXPECT_EQ(detect.root, "app");
    EXPECT_EQ((chosen<Repository, DetectArchive>)({"repository", "detect-archive", "--file",
                                                   "missing.zip"})
                  .file,
              "missing.zip");
    expect_refused({
        {"repository"},
        {"repository", "branches", "c", "0"},
        {"repository", "branches", "c", "--", "-4"},
        {"repository", "select", "c"},
        {"repository", "detect-archive"},
        {"repository", "detect", "c"},
        {"repository", "connect", "extra"},
    });
}

TEST(DevCommand, RecordsAndRefusals) {
    using namespace dev;
    Prepare prepare =
        (chosen<Dev, Prepare>)({"dev", "prepare", "site", "--environment", "not-uuid", "--database",
                                "d", "--from", "env:/wordpress", "--user", "u", "--key-file", "k",
                                "--password-file", "p"});
    EXPECT_EQ(prepare.folder, "site");
    EXPECT_EQ(prepare.environment, "not-uuid");
    EXPECT_EQ(prepare.sign_in.user, "u");
    EXPECT_EQ(prepare.sign_in.key_file, std::filesystem::path("k"));
    EXPECT_EQ(prepare.sign_in.password_file, std::filesystem::path("p"));
    Refresh refresh = (chosen<Dev, Refresh>)({"dev", "refresh", "--user", "u"});
    EXPECT_EQ(refresh.folder, std::nullopt);
    EXPECT_EQ(refresh.sign_in.key_file, std::nullopt);
    EXPECT_EQ(refresh.sign_in.password_file, std::nullopt);
    EXPECT_FALSE(refresh.sign_in.password_stdin);
    EXPECT_EQ((chosen<Dev, Start>)({"dev", "start"}).folder, std::nullopt);
    EXPECT_EQ((chosen<Dev, Delete>)({"dev", "delete", "site"}).folder, "site");
    expect_refused({
        {"dev"},
        {"dev", "prepare", "site", "--environment", "e", "--database", "d", "--from", "env:/"},
        {"dev", "refresh"},
        {"dev", "refresh", "--user", "u", "--password-stdin", "--password-file", "p"},
        {"dev", "stop", "a", "b"},
    });
    // Working on a local copy needs no account.
    const Command* top = tree().find_subcommand("dev");
    EXPECT_FALSE(needs_account({&tree(), top, top->find_subcommand("start")}));
    EXPECT_TRUE(needs_account({&tree(), top, top->find_subcommand("prepare")}));
}

}  // namespace tool_and_operator_commands_test
}  // namespace
}  // namespace harbrix::cli
