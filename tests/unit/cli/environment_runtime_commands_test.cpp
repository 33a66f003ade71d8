// The command lines of `environment`'s runtime, storage and export subcommands: argv to typed
// record, and the refusals.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace {
namespace environment_runtime_commands_test {

using cases::expect_help_as_failure;
using cases::expect_missing;
using cases::expect_refusals;
using cases::leaf_of;
using cases::record_of;
using namespace environment;

// The subcommands whose record is one text field, each with the field it fills.
TEST(EnvironmentRuntimeCommands, SingleValueRecords) {
    // outbound-rules is a group with its act before the environment, so `show` comes first and `e`
    // fills the record.
    EXPECT_EQ(record_of<outbound_rules::Show>({"environment", "outbound-rules", "show", "e"})
                  .environment,
              "e");
    EXPECT_EQ(record_of<Budget>({"environment", "budget", "e"}).environment, "e");
    EXPECT_EQ(record_of<StorageJournal>({"environment", "storage-journal", "e"}).environment, "e");
    // The one positional here names a cluster, not an environment, although the command sits under
    // environment.
    EXPECT_EQ(record_of<StorageClasses>({"environment", "storage-classes", "c"}).cluster, "c");
    EXPECT_EQ(record_of<Activate>({"environment", "activate", "e"}).environment, "e");
    EXPECT_EQ(record_of<ClientImageDisks>({"environment", "client-image-disks", "e"}).environment,
              "e");
    // The next four records hold the same positional in a field called uuid where the ones above
    // call it environment. Code shared between them cannot rely on one field name.
    EXPECT_EQ(record_of<Show>({"environment", "show", "e"}).uuid, "e");
    EXPECT_EQ(record_of<ReferencesArgs>({"environment", "references", "e"}).uuid, "e");
    EXPECT_EQ(record_of<StorageUsageArgs>({"environment", "storage-usage", "e"}).uuid, "e");
    EXPECT_EQ(record_of<storage::Get>({"environment", "storage", "get", "e"}).uuid, "e");
    EXPECT_EQ(
        record_of<runtime_version_grants::Revoke>({"environment", "runtime-version-grants",
                                                   "revoke", "g"})
            .grant,
        "g");
    // There is no field to compare, so the result is dropped; the call itself checks that the line
    // parses into this record.
    record_of<RuntimeVersions>({"environment", "runtime-versions"});

    // Exports: each names the environment first.
    using namespace exports;
    // The types come from the exports namespace, but the commands are flat hyphenated names under
    // environment: there is no `exports` word to type.
    EXPECT_EQ(record_of<Sources>({"environment", "export-sources", "e"}).environment, "e");
    EXPECT_EQ(record_of<Refresh>({"environment", "export-sources-refresh", "e"}).environment,
              "e");
    EXPECT_EQ(record_of<Index>({"environment", "database-exports", "e"}).environment, "e");
    EXPECT_EQ(
        record_of<BackupSchedules>({"environment", "database-backup-schedules", "e"}).environment,
        "e");
}

TEST(EnvironmentRuntimeCommands, RecordsOfSeveralArguments) {
    // --rules is carried as typed; the handler reads the JSON.
    for (const char* rules : {"[]", "null", "not json"}) {
        auto set = record_of<outbound_rules::Set>(
            {"environment", "outbound-rules", "set", "e", "--rules", rules});
        EXPECT_EQ(set.environment, "e");
        // The text is compared exactly, so `null` must arrive as four characters and not as an
        // absent value.
        EXPECT_EQ(set.rules, rules);
    }

    // The environment of release-bundle is an option, after the release.
    auto bundle = record_of<ReleaseBundle>({"environment", "release-bundle", "--out", "b.tar",
                                            "r", "--application", "a", "--environment", "e"});
    // Once each option has taken its value, `r` is the one bare word left, so it fills release
    // even though --out was written before it.
    EXPECT_EQ(bundle.release, "r");
    EXPECT_EQ(bundle.environment, "e");
    EXPECT_EQ(bundle.application, "a");
    EXPECT_EQ(bundle.out, std::filesystem::path("b.tar"));

    auto grant = record_of<runtime_version_grants::Grant>(
        {"environment", "runtime-version-grants", "grant", "--type", "php", "--line", "8.1",
         "--file", "grant.json"});
    EXPECT_EQ(grant.type, "php");
    EXPECT_EQ(grant.line, "8.1");
    EXPECT_EQ(grant.file, "grant.json");

    auto release = record_of<ClientImageDiskRelease>(
        {"environment", "client-image-disk-release", "e", "d"});
    EXPECT_EQ(release.environment, "e");
    EXPECT_EQ(release.disk, "d");

    // Three positionals are filled strictly by place: `e`, then `w`, then `8.0`. Nothing in the
    // words themselves marks which is which, so changing the declared order would swap fields
    // silently.
    auto version =
        record_of<ComponentVersionArgs>({"environment", "component-version", "e", "w", "8.0"});
    EXPECT_EQ(version.environment, "e");
    EXPECT_EQ(version.workload, "w");
    // The version is text, so `8.0` keeps its trailing zero, which a number would lose.
    EXPECT_EQ(version.version, "8.0");

    auto set = record_of<storage::Set>(
        {"environment", "storage", "set", "e", "--volume-type", "data", "--class", "c"});
    EXPECT_EQ(set.uuid, "e");
    EXPECT_EQ(set.volume_type, "data");
    // The field has a trailing underscore because `class` is a C++ keyword; the option is still
    // typed as --class. The same holds for export_ in the export records.
    EXPECT_EQ(set.class_, "c");
    auto clear = record_of<storage::Clear>(
        {"environment", "storage", "clear", "e", "--volume-type", "data"});
    // Clearing needs the volume type but no class, whereas `storage set` is refused below when
    // --class is left out.
    EXPECT_EQ(clear.uuid, "e");
    EXPECT_EQ(clear.volume_type, "data");
}

TEST(EnvironmentRuntimeCommands, Refusals) {
    // Each of these lines leaves out one required argument and supplies the rest, so exactly one
    // entry is listed for it.
    expect_missing({"environment", "outbound-rules", "set", "e"}, {"--rules <RULES>"});
    expect_missing({"environment", "release-bundle", "r", "--environment", "e", "--application",
                    "a"},
                   {"--out <OUT>"});
    expect_missing({"environment", "runtime-version-grants", "grant", "--type", "t", "--line", "l"},
                   {"--file <FILE>"});
    // The placeholder says `<UUID>`, but it is only a label for the help text: `c` was accepted as
    // a class above.
    expect_missing({"environment", "storage", "set", "e", "--volume-type", "data"},
                   {"--class <UUID>"});
    expect_missing({"environment", "component-version", "e", "w"}, {"<VERSION>"});
    // An option belongs to its own subcommand: --rules is known to `outbound-rules set` and still
    // unexpected under `show`. release-bundle takes one bare word and runtime-versions takes none,
    // so `s` and `php` are both left over.
    expect_refusals({
        {{"environment", "release-bundle", "r", "s", "--environment", "e", "--application", "a",
          "--out", "o"},
         "error: unexpected argument 's' found"},
        {{"environment", "runtime-versions", "php"}, "error: unexpected argument 'php' found"},
        {{"environment", "show", "e", "--rules", "[]"}, "error: unexpected argument '--rules' found"},
    });
    expect_help_as_failure({"environment", "storage"},
                           "harbrix environment storage [OPTIONS] <COMMAND>");
}

TEST(EnvironmentExportCommands, RecordsAndRefusals) {
    using namespace exports;
    // A source id is a bare positional, whatever it holds.
    auto create = record_of<Create>({"environment", "export-create", "e", "db:2025/01 x"});
    EXPECT_EQ(create.environment, "e");
    // The colon, slash and space stay inside the one argument; the parser neither splits the id
    // nor checks its form.
    EXPECT_EQ(create.source, "db:2025/01 x");

    auto download = record_of<Download>({"environment", "database-export-download", "e", "x"});
    EXPECT_EQ(download.export_, "x");
    auto remove = record_of<Remove>({"environment", "database-export-remove", "e", "x"});
    EXPECT_EQ(remove.environment, "e");
    EXPECT_EQ(remove.export_, "x");
    auto stop = record_of<BackupScheduleStop>(
        {"environment", "database-backup-schedule-stop", "e", "s"});
    // The second positional is the schedule to stop, not a database or a connection.
    EXPECT_EQ(stop.schedule, "s");

    // The confirming line is the reviewing one with --confirmation added.
    auto review = record_of<Import>({"environment", "database-import", "e", "x", "a"});
    EXPECT_EQ(review.environment, "e");
    EXPECT_EQ(review.export_, "x");
    EXPECT_EQ(review.application, "a");
    auto confirm = record_of<ImportConfirm>({"environment", "database-import-confirm", "e", "x",
                                             "a", "--confirmation", " sha256:AB "});
    EXPECT_EQ(confirm.application, "a");
    // The outer spaces and the capitals survive, so the digest is neither trimmed nor lowercased
    // by the parser. Whatever compares it later sees exactly what was typed.
    EXPECT_EQ(confirm.confirmation, " sha256:AB ");

    // A confirming line without its digest is refused and does not fall back to being a review.
    expect_missing({"environment", "database-import-confirm", "e", "x", "a"},
                   {"--confirmation <DIGEST>"});
    expect_missing({"environment", "database-import", "e", "x"}, {"<APPLICATION>"});
    expect_refusals({
        // A value beginning with a hyphen is read as an option, as for any positional.
        {{"environment", "export-create", "e", "-x"}, "error: unexpected argument '-x' found"},
        {{"environment", "database-export-remove", "e", "x", "y"},
         "error: unexpected argument 'y' found"},
    });
    // After `--` the same `-x` is taken as the positional, so the line reaches its subcommand.
    // This is how an id that starts with a hyphen can be given, in contrast to the refusal above.
    EXPECT_EQ(leaf_of({"environment", "export-create", "e", "--", "-x"}), "environment export-create");
}

}  // namespace environment_runtime_commands_test
}  // namespace
}  // namespace harbrix::cli
