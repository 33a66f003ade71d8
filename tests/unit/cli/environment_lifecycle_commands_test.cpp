// The command lines of `environment create`, `setup`, `reconcile`, `scale` and `portable`:
// argv to typed record, and the refusals.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace {
namespace environment_lifecycle_commands_test {

using cases::expect_help_as_failure;
using cases::expect_missing;
using cases::expect_refusals;
using cases::record_of;
using namespace environment;

// True when none of the five limits was given. The test is for presence, not size: a limit holding
// 0 would still count as given. A field added to the slice has to be added here too, or the tests
// that expect an untouched slice will not notice it.
bool slice_is_empty(const EnvironmentSliceArgs& slice) {
    return !slice.cpu_request && !slice.cpu_limit && !slice.memory_request &&
           !slice.memory_limit && !slice.storage_limit;
}

TEST(EnvironmentCreateCommand, RecordsAndRefusals) {
    // --name alone is enough. The mode is the one field here that gets a default, `live`; the
    // others stay nullopt so that "not given" remains visible.
    auto bare = record_of<CreateEnvironmentArgs>({"environment", "create", "--name", "Shop"});
    EXPECT_EQ(bare.name, "Shop");
    EXPECT_EQ(bare.slug, std::nullopt);
    EXPECT_EQ(bare.package, std::nullopt);
    EXPECT_EQ(bare.client, std::nullopt);
    EXPECT_EQ(bare.environment_mode, "live");
    EXPECT_TRUE(slice_is_empty(bare.slice));

    auto full = record_of<CreateEnvironmentArgs>(
        {"environment", "create", "--name", "Shop", "--slug", "shop", "--package", "p",
         "--client", "c", "--environment-mode", "test", "--cpu-request", "250", "--cpu-limit",
         "500", "--memory-request", "256", "--memory-limit", "512", "--storage-limit", "1024"});
    EXPECT_EQ(full.slug, "shop");
    EXPECT_EQ(full.client, "c");
    EXPECT_EQ(full.environment_mode, "test");
    // The five numbers are all different, so an option wired to a neighbour's field shows up:
    // cpu-request and cpu-limit swapped would give 500 where 250 is expected.
    EXPECT_EQ(full.slice.cpu_request, 250);
    EXPECT_EQ(full.slice.cpu_limit, 500);
    EXPECT_EQ(full.slice.memory_request, 256);
    EXPECT_EQ(full.slice.memory_limit, 512);
    EXPECT_EQ(full.slice.storage_limit, 1024);

    // A partial slice parses; the handler names what is missing.
    auto partial = record_of<CreateEnvironmentArgs>(
        {"environment", "create", "--name", "Shop", "--cpu-request", "1"});
    // The parser does not fill the limit from the request: 1 is recorded for one and nothing for
    // the other.
    EXPECT_EQ(partial.slice.cpu_request, 1);
    EXPECT_EQ(partial.slice.cpu_limit, std::nullopt);

    expect_missing({"environment", "create"}, {"--name <NAME>"});
    // Mode words are case-sensitive, so `LIVE` fails where `live` is the default. A second --name
    // is an error and does not replace the first, unlike --schedule of database-backup, which
    // collects its repeats.
    expect_refusals({
        {{"environment", "create", "--name", "n", "--environment-mode", "LIVE"},
         "error: invalid value 'LIVE' for '--environment-mode <live|test>'"},
        {{"environment", "create", "--name", "n", "--storage-limit", "0"},
         "error: invalid value '0' for '--storage-limit <MIB>': 0 is not in "
         "1..9223372036854775807"},
        {{"environment", "create", "--name", "n", "--name", "m"},
         "error: the argument '--name <NAME>' cannot be used multiple times"},
    });
}

TEST(EnvironmentSetupCommand, NameOrEnvironmentAndOneSource) {
    auto named = record_of<EnvironmentSetupArgs>(
        {"environment", "setup", "--file", "hosting.yaml", "--name", "Shop"});
    EXPECT_EQ(named.file, "hosting.yaml");
    EXPECT_EQ(named.name, "Shop");
    EXPECT_EQ(named.environment, std::nullopt);
    EXPECT_FALSE(named.switch_mode);
    // 1800 is what the record holds when --timeout is not written. The field is unsigned, hence
    // the `u` on the numbers it is compared with.
    EXPECT_EQ(named.timeout, 1800u);
    EXPECT_TRUE(slice_is_empty(named.slice));

    // --environment takes the place of the otherwise required --name. The slice options are
    // accepted here as well, and one limit alone is enough to parse.
    auto existing = record_of<EnvironmentSetupArgs>(
        {"environment", "setup", "--file", "f", "--environment", "e", "--source-dir", ".",
         "--switch-mode", "--timeout", "60", "--memory-limit", "512"});
    EXPECT_EQ(existing.environment, "e");
    EXPECT_EQ(existing.name, std::nullopt);
    EXPECT_EQ(existing.source_dir, ".");
    EXPECT_EQ(existing.source_archive, std::nullopt);
    EXPECT_TRUE(existing.switch_mode);
    EXPECT_EQ(existing.timeout, 60u);
    EXPECT_EQ(existing.slice.memory_limit, 512);
    // 18446744073709551615 is the largest unsigned 64-bit number. Reading the option through a
    // signed type would refuse or alter it, so this line guards the full width of the field.
    EXPECT_EQ(record_of<EnvironmentSetupArgs>({"environment", "setup", "--file", "f", "--name",
                                               "n", "--source-archive", "site.zip", "--timeout",
                                               "18446744073709551615"})
                  .timeout,
              18446744073709551615u);

    // With neither --name nor --environment the missing entry is reported as --name, although
    // --environment would also have satisfied the parser.
    expect_missing({"environment", "setup", "--file", "f"}, {"--name <NAME>"});
    expect_missing({"environment", "setup", "--name", "n"}, {"--file <FILE>"});
    // 59 is one below the smallest timeout, 60, which is accepted above. `-60` never gets as far
    // as the range: the number is unsigned, so the minus sign itself is the invalid digit. That
    // differs from --extra-days=-3, which is read and then found out of range. A separate `yes`
    // after --switch-mode is a stray word, because the flag takes no value.
    expect_refusals({
        {{"environment", "setup", "--file", "f", "--environment", "e", "--name", "n"},
         "error: the argument '--environment <ENVIRONMENT>' cannot be used with '--name <NAME>'"},
        {{"environment", "setup", "--file", "f", "--name", "n", "--source-dir", ".",
          "--source-archive", "a.zip"},
         "error: the argument '--source-dir <SOURCE_DIR>' cannot be used with '--source-archive "
         "<SOURCE_ARCHIVE>'"},
        {{"environment", "setup", "--file", "f", "--name", "n", "--timeout", "59"},
         "error: invalid value '59' for '--timeout <TIMEOUT>': 59 is not in "
         "60..18446744073709551615"},
        {{"environment", "setup", "--file", "f", "--name", "n", "--timeout=-60"},
         "error: invalid value '-60' for '--timeout <TIMEOUT>': invalid digit found in string"},
        {{"environment", "setup", "--file", "f", "--name", "n", "--switch-mode", "yes"},
         "error: unexpected argument 'yes' found"},
    });
}

TEST(EnvironmentLifecycleCommands, ReconcileScaleAndPortable) {
    // The field is called uuid, but `e` is accepted, so the parser does not check the form of the
    // identifier.
    EXPECT_EQ(record_of<EnvironmentReconcileArgs>({"environment", "reconcile", "e"}).uuid, "e");
    // Neither --cpu nor --memory is the handler's to refuse.
    auto bare = record_of<ScaleEnvironmentArgs>({"environment", "scale", "e"});
    EXPECT_EQ(bare.uuid, "e");
    EXPECT_EQ(bare.cpu, std::nullopt);
    EXPECT_EQ(bare.memory, std::nullopt);
    auto scaled = record_of<ScaleEnvironmentArgs>(
        {"environment", "scale", "e", "--cpu", "1", "--memory", "2048"});
    // 1 is the smallest --cpu the parser lets through; the refusal of 0 below marks the other side
    // of that edge.
    EXPECT_EQ(scaled.cpu, 1);
    EXPECT_EQ(scaled.memory, 2048);

    auto exported = record_of<portable::Export>({"environment", "portable", "export", "e"});
    EXPECT_EQ(exported.environment, "e");
    // Neither --selection nor --out has a default. Both stay nullopt, and code that uses the
    // record must handle their absence.
    EXPECT_EQ(exported.selection, std::nullopt);
    EXPECT_EQ(exported.out, std::nullopt);
    auto to_file = record_of<portable::Export>(
        {"environment", "portable", "export", "e", "--selection", "s.json", "--out", "p.yaml"});
    EXPECT_EQ(to_file.selection, "s.json");
    EXPECT_EQ(to_file.out, "p.yaml");
    auto preview = record_of<portable::Preview>(
        {"environment", "portable", "preview", "e", "--file", "p.yaml", "--bindings", "b.json"});
    EXPECT_EQ(preview.file, "p.yaml");
    EXPECT_EQ(preview.bindings, "b.json");
    auto prepare =
        record_of<portable::Prepare>({"environment", "portable", "prepare", "e", "--file", "p"});
    EXPECT_EQ(prepare.environment, "e");
    // --bindings may be left out: preview above carries it, while prepare records nullopt.
    EXPECT_EQ(prepare.bindings, std::nullopt);
    EXPECT_EQ(record_of<portable::Confirm>(
                  {"environment", "portable", "confirm", "e", "--file", "p"})
                  .file,
              "p");

    // `import` is refused within the portable group, whose known acts on these lines are export,
    // preview, prepare and confirm.
    expect_refusals({
        {{"environment", "scale", "e", "--cpu", "0"},
         "error: invalid value '0' for '--cpu <MILLICORES>': 0 is not in 1..9223372036854775807"},
        {{"environment", "reconcile"},
         "error: the following required arguments were not provided:"},
        {{"environment", "portable", "import", "e"}, "error: unrecognized subcommand 'import'"},
    });
    // The placeholder is `<PATH>` here and `<FILE>` for the --file of setup, so the two expected
    // entries are not interchangeable.
    expect_missing({"environment", "portable", "preview", "e"}, {"--file <PATH>"});
    // As with the other groups, a bare `portable` is expected to give its help and not a one-line
    // error.
    expect_help_as_failure({"environment", "portable"},
                           "harbrix environment portable [OPTIONS] <COMMAND>");
}

}  // namespace environment_lifecycle_commands_test
}  // namespace
}  // namespace harbrix::cli
