// The command lines of `application`: argv to typed record, the rules between arguments, and
// the refusals of the parse.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace {
namespace application_commands_test {

using cases::dispatch_facts;
using cases::expect_help_as_failure;
using cases::expect_missing;
using cases::expect_refusals;
using cases::leaf_of;
using cases::parse_line;
using cases::record_of;
using namespace application;

TEST(ApplicationCommands, BuildSourcesWaitAndTimeout) {
    auto plain = record_of<ApplicationBuildArgs>({"application", "build", "E", "A"});
    EXPECT_EQ(plain.environment, "E");
    EXPECT_EQ(plain.uuid, "A");
    EXPECT_FALSE(plain.source || plain.source_upload || plain.ssh_source || plain.idempotency_key);
    EXPECT_FALSE(plain.wait);
    EXPECT_EQ(plain.timeout, 1800u);

    auto waited = record_of<ApplicationBuildArgs>(
        {"application", "build", "E", "A", "--ssh-source", "S", "--wait", "--timeout", "0"});
    EXPECT_EQ(waited.ssh_source, "S");
    EXPECT_TRUE(waited.wait);
    EXPECT_EQ(waited.timeout, 0u);
    EXPECT_EQ(record_of<RecoveryConfirm>({"application", "recovery-confirm", "E", "A", "--confirmation",
                                          "yes", "--wait", "--timeout", "30"})
                  .timeout,
              30u);

    expect_refusals({
        {{"application", "build", "E", "A", "--source", "S", "--ssh-source", "T"},
         "error: the argument '--source <UUID>' cannot be used with '--ssh-source <UUID>'"},
        {{"application", "build", "E", "A", "--source-upload", "U", "--source", "S"},
         "error: the argument '--source <UUID>' cannot be used with '--source-upload <UUID>'"},
        {{"application", "build", "E", "A", "--timeout", "-1", "--wait"},
         "error: invalid value '-1' for '--timeout <SECONDS>': invalid digit found in string"},
    });
    expect_missing({"application", "build", "E", "A", "--timeout", "60"}, {"--wait"});
    expect_missing({"application", "recovery-confirm", "E", "A", "--confirmation", "yes", "--timeout", "30"},
                   {"--wait"});
}

TEST(ApplicationCommands, SourceBindNeedsExactlyOneSource) {
    auto both_names = record_of<SourceBindArgs>(
        {"application", "source-bind", "E", "A", "--selection", "S", "--branch", "main", "--tag", "stable"});
    EXPECT_EQ(both_names.selection, "S");
    EXPECT_EQ(both_names.ssh_source, std::nullopt);
    EXPECT_EQ(both_names.branch, "main");
    EXPECT_EQ(both_names.tag, "stable");
    EXPECT_EQ(both_names.auto_deploy, std::nullopt);
    for (const char* off : {"off", "false"}) {
        auto ssh = record_of<SourceBindArgs>({"application", "source-bind", "E", "A", "--ssh-source", "T",
                                              "--source-kind", "ssh", "--auto-deploy", off});
        EXPECT_EQ(ssh.source_kind, "ssh");
        EXPECT_EQ(ssh.auto_deploy, OnOffSwitch::Off) << off;
    }

    expect_missing({"application", "source-bind", "E", "A", "--branch", "main"},
                   {"--selection <UUID>", "--ssh-source <UUID>"});
    expect_refusals({
        {{"application", "source-bind", "E", "A", "--selection", "S", "--ssh-source", "T"},
         "error: the argument '--selection <UUID>' cannot be used with '--ssh-source <UUID>'"},
        {{"application", "source-bind", "E", "A", "--selection", "S", "--source-kind", "gitlab"},
         "error: invalid value 'gitlab' for '--source-kind <SOURCE_KIND>'"},
    });
}

TEST(ApplicationCommands, SshSourcesBelongToTheCompany) {
    EXPECT_EQ(leaf_of({"application", "source-ssh-list"}), "application source-ssh-list");
    auto created = record_of<SshSourceCreateArgs>(
        {"application", "source-ssh-create", "--name", "n", "--repo", "r", "--ref", "main"});
    EXPECT_EQ(created.reference, "main");
    EXPECT_EQ(created.ref_kind, GitRefKind::Branch);
    EXPECT_EQ(record_of<SshSourceCreateArgs>({"application", "source-ssh-create", "--name", "n", "--repo", "r",
                                              "--ref", "v1", "--ref-kind", "tag"})
                  .ref_kind,
              GitRefKind::Tag);

    auto untouched = record_of<SourceSshUpdate>({"application", "source-ssh-update", "C"});
    EXPECT_EQ(untouched.connection, "C");
    EXPECT_FALSE(untouched.changes.name || untouched.changes.reference || untouched.changes.ref_kind);
    auto edited = record_of<SourceSshUpdate>(
        {"application", "source-ssh-update", "C", "--ref-kind", "branch", "--name", "site"});
    EXPECT_EQ(edited.changes.ref_kind, GitRefKind::Branch);
    EXPECT_EQ(edited.changes.name, "site");

    expect_refusals({
        {{"application", "source-ssh-create", "--name", "n", "--repo", "r", "--ref", "main", "--ref-kind", "Tag"},
         "error: invalid value 'Tag' for '--ref-kind <REF_KIND>': --ref-kind must be branch or tag"},
        {{"application", "source-ssh-list", "C"}, "error: unexpected argument 'C' found"},
    });
}

TEST(ApplicationCommands, WritesTakeWhatTheHandlersCheck) {
    auto create = record_of<Create>({"application", "create", "E", "--type", "nginx", "--name", "shop",
                                     "--cpu-request", "250", "--memory-request", "256"});
    EXPECT_EQ(create.type, "nginx");
    EXPECT_EQ(create.cpu_request, 250);
    EXPECT_EQ(create.memory_request, 256);
    EXPECT_FALSE(create.cpu_limit || create.memory_limit || create.label || create.hostname ||
                 create.runtime_version);

    EXPECT_EQ(record_of<application::Update>({"application", "update", "E", "A"}).label, std::nullopt);
    EXPECT_EQ(record_of<application::Update>({"application", "update", "E", "A", "--label", ""}).label, "");
    EXPECT_EQ(record_of<Runtime>({"application", "runtime", "E", "A", "--mode", "restart"}).mode, "restart");
    EXPECT_EQ(record_of<RuntimeVersion>({"application", "runtime-version", "E", "A", "--version", "8.3"}).version,
              "8.3");
    auto route = record_of<RouteAdd>(
        {"application", "route-add", "E", "--source", "S", "--target", "T", "--path", "/shop"});
    EXPECT_EQ(route.path, "/shop");
    EXPECT_FALSE(route.domain || route.canonical);
    auto import = record_of<ImportUpload>({"application", "import-upload", "E", "A", "--database", "site.sql",
                                           "--archive", "files.zip", "--directory", "files"});
    EXPECT_EQ(import.archive, "files.zip");
    EXPECT_EQ(import.directory, "files");
    auto fetch = record_of<Fetch>({"application", "import-fetch", "E", "A"});
    EXPECT_FALSE(fetch.connection || fetch.source_path || fetch.archive_url || fetch.database_connection);

    auto none = record_of<cache::Set>({"application", "cache-set", "E", "A", "--fresh", "0"});
    EXPECT_EQ(none.fresh, 0);
    EXPECT_FALSE(none.enabled || none.background || none.browser || none.reset);
    auto switches = record_of<cache::Set>({"application", "cache-set", "E", "A", "--enabled", "true", "--reset", "off"});
    EXPECT_EQ(switches.enabled, OnOffSwitch::On);
    EXPECT_EQ(switches.reset, OnOffSwitch::Off);

    expect_refusals({
        {{"application", "create", "E", "--type", "wordpress", "--name", "shop", "--cpu-request", "0",
          "--memory-request", "256"},
         "error: invalid value '0' for '--cpu-request <MILLICORES>': 0 is not in 1..9223372036854775807"},
        {{"application", "cache-set", "E", "A", "--fresh", "-1"},
         "error: invalid value '-1' for '--fresh <SECONDS>': -1 is not in 0..9223372036854775807"},
        {{"application", "runtime", "E", "A", "--mode", "Restart"},
         "error: invalid value 'Restart' for '--mode <MODE>'"},
        {{"application", "route-add", "E", "--source", "S", "--target", "T", "--path", "/p", "--canonical", "yes"},
         "error: invalid value 'yes' for '--canonical <on|off>': expected on or off, not yes"},
    });
    expect_missing({"application", "create", "E", "--type", "wordpress", "--name", "shop", "--cpu-request", "250"},
                   {"--memory-request <MIB>"});
    expect_missing({"application", "import-upload", "E", "A", "--archive", "files.zip"}, {"--database <PATH>"});
}

TEST(ApplicationCommands, SiteAccessAndTheNestedSiteUserAct) {
    auto set = record_of<SiteAccessSet>({"application", "site-access-set", "E", "A", "--sign-in", "true"});
    EXPECT_EQ(set.sign_in, OnOffSwitch::On);
    EXPECT_EQ(set.audience, std::nullopt);

    auto resend = record_of<application::site_user::Resend>({"application", "site-user", "E", "A", "resend", "X"});
    EXPECT_EQ(resend.environment, "E");
    EXPECT_EQ(resend.uuid, "A");
    EXPECT_EQ(resend.assignment, "X");
    EXPECT_EQ(record_of<application::site_user::Invite>({"application", "site-user", "E", "A", "invite", "--email", "a@b"}).email,
              "a@b");

    expect_refusals({
        {{"application", "site-access-set", "E", "A", "--sign-in", "ON"},
         "error: invalid value 'ON' for '--sign-in <on|off>': expected on or off, not ON"},
        {{"application", "site-access-set", "E", "A", "--sign-in", "yes"},
         "error: invalid value 'yes' for '--sign-in <on|off>': expected on or off, not yes"},
        {{"application", "site-user", "E", "A"},
         "error: 'harbrix application site-user' requires a subcommand but one was not provided"},
        {{"application", "list", "E", "F"}, "error: unexpected argument 'F' found"},
        {{"application", "routes", "E", "F"}, "error: unexpected argument 'F' found"},
    });
    expect_missing({"application", "site-access-set", "E", "A"}, {"--sign-in <on|off>"});
    expect_help_as_failure({"application", "site-user"},
                           "harbrix application site-user [OPTIONS] <ENVIRONMENT_UUID> <APPLICATION_UUID> "
                           "<COMMAND>");
    expect_help_as_failure({"application"}, "harbrix application [OPTIONS] <COMMAND>");
}

TEST(ApplicationCommands, LeavesAreTheirOwnAndOnlyMigrationWorksWithoutAnAccount) {
    // Two records are both named Show; the leaf tells them apart.
    EXPECT_EQ(leaf_of({"application", "cache", "E", "A"}), "application cache");
    EXPECT_EQ(leaf_of({"application", "show", "E", "A"}), "application show");
    EXPECT_EQ(record_of<cache::Show>({"application", "cache", "E", "A"}).uuid, "A");
    EXPECT_EQ(record_of<application::Show>({"application", "show", "not-a-uuid", "../x"}).uuid, "../x");
    EXPECT_EQ(record_of<MigrateHtaccess>({"application", "migrate-htaccess", "public/.htaccess"}).file,
              std::filesystem::path("public/.htaccess"));

    EXPECT_EQ(dispatch_facts({"application", "migrate-htaccess", "f", "--company", "acme"}),
              std::make_pair(true, false));
    EXPECT_EQ(dispatch_facts({"application", "list", "E"}), std::make_pair(true, true));

    auto long_help = parse_line({"application", "administrator-reset", "E", "A", "--help"});
    EXPECT_TRUE(long_help.text.starts_with(
        "Set a new password and return it once. The old one stops working when it is applied.\n\n"
        "A password changed inside the application is not this one;"))
        << long_help.text;
    auto short_help = parse_line({"application", "administrator-reset", "E", "A", "-h"});
    EXPECT_TRUE(short_help.text.starts_with(
        "Set a new password and return it once. The old one stops working when it is applied\n\nUsage:"))
        << short_help.text;
}

}  // namespace application_commands_test
}  // namespace
}  // namespace harbrix::cli
