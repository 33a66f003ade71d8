// The command lines of files: the local copy commands over an environment's SFTP login, and
// the server-side imports from an old host.

#include <gtest/gtest.h>

#include "cli/help.hpp"
#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace files_commands_test {
namespace {

using cases::concat;
using cases::expect_help_as_failure;
using cases::expect_missing;
using cases::expect_refusals;
using cases::leaf_of;
using cases::record_of;
using cases::kMissing;

// Drives the files commands from argument lists to records, in two halves: copy commands that
// carry a login on each line, and imports that name an environment or a saved connection. concat
// joins a command's own words with kLogin, which supplies the environment and user the copy
// commands require. Where several verbs fill one record, leaf_of is checked beside it, since only
// the leaf says which verb was typed. Number ranges, path prefixes and address contents are mostly
// let through here, while conflicts and requirements between options are refused during parsing.
// The last test compares whole help pages, so wording and order in the command tree are fixed by
// it as well.
const std::vector<std::string> kLogin = {"--environment", "E", "--user", "U"};

TEST(FilesCommand, LocalCopyCommandsCarryTheirLogin) {
    // Only the login is typed, so these are the defaults: the path is "/" and the optional sign-in
    // settings are empty or false.
    auto ls = record_of<files::LsArgs>(concat({"files", "ls"}, kLogin));
    EXPECT_EQ(ls.path, "/");
    EXPECT_FALSE(ls.recursive);
    EXPECT_EQ(ls.login.environment, "E");
    EXPECT_EQ(ls.login.user, "U");
    EXPECT_EQ(ls.login.key_file, std::nullopt);
    EXPECT_FALSE(ls.login.password_stdin);
    EXPECT_EQ(ls.login.password_file, std::nullopt);
    // Now the path, flags and sign-in options are given, with the login after them, so the
    // position of options on the line does not matter.
    ls = record_of<files::LsArgs>(
        concat({"files", "ls", "env:/srv", "--recursive", "--key-file", "id", "--password-stdin"},
             kLogin));
    EXPECT_EQ(ls.path, "env:/srv");
    EXPECT_TRUE(ls.recursive);
    EXPECT_EQ(ls.login.key_file, std::filesystem::path("id"));
    EXPECT_TRUE(ls.login.password_stdin);

    auto copy = record_of<files::CopyArgs>(concat({"files", "copy", "./a", "env:/b"}, kLogin));
    EXPECT_EQ(copy.source, "./a");
    EXPECT_EQ(copy.target, "env:/b");
    EXPECT_EQ(record_of<files::MkdirArgs>(concat({"files", "mkdir", "env:/n"}, kLogin)).path,
              "env:/n");
    // Neither path carries the env: prefix and the line still parses, so telling an environment
    // path from a local one is not done at this stage.
    auto move = record_of<files::MoveArgs>(concat({"files", "move", "a", "b"}, kLogin));
    EXPECT_EQ(move.source, "a");
    EXPECT_EQ(move.target, "b");
    auto rm = record_of<files::RmArgs>(concat({"files", "rm", "x", "--recursive"}, kLogin));
    EXPECT_EQ(rm.path, "x");
    EXPECT_TRUE(rm.recursive);
    // Checked on a line of its own because --password-file cannot be combined with the
    // --password-stdin used earlier.
    EXPECT_EQ(record_of<files::RmArgs>(
                  concat({"files", "rm", "x", "--password-file", "p"}, kLogin))
                  .login.password_file,
              std::filesystem::path("p"));

    // pull and push share one record; the leaf says which way.
    auto pull = record_of<SyncArgs>(concat({"files", "pull", "env:/srv/a", "./a"}, kLogin));
    // The leaf is the only difference between a pull and a push, so code that takes a SyncArgs
    // also has to be told which command was chosen.
    EXPECT_EQ(leaf_of(concat({"files", "pull", "env:/srv/a", "./a"}, kLogin)), "files pull");
    EXPECT_EQ(pull.source, "env:/srv/a");
    EXPECT_EQ(pull.destination, "./a");
    // The trailing underscore is there because delete is a C++ keyword. The option itself is still
    // spelled --delete.
    EXPECT_FALSE(pull.delete_);
    EXPECT_EQ(pull.max_delete, std::nullopt);
    EXPECT_EQ(pull.backup_dir, std::nullopt);
    EXPECT_FALSE(pull.preview);
    EXPECT_FALSE(pull.with_wp_config);
    EXPECT_EQ(pull.login.user, "U");
    // --max-delete is given together with --delete because it is refused without it, as the next
    // test shows.
    auto push = record_of<SyncArgs>(
        concat({"files", "push", "./a", "env:/x", "--delete", "--max-delete", "5", "--backup-dir",
              "old", "--preview", "--with-wp-config"},
             kLogin));
    EXPECT_EQ(leaf_of(concat({"files", "push", "./a", "env:/x"}, kLogin)), "files push");
    EXPECT_TRUE(push.delete_);
    // The count is unsigned, which is why -1 is refused while parsing instead of arriving as a
    // negative limit.
    EXPECT_EQ(push.max_delete, 5U);
    EXPECT_EQ(push.backup_dir, std::filesystem::path("old"));
    EXPECT_TRUE(push.preview);
    EXPECT_TRUE(push.with_wp_config);

    // The remote side comes first and the local side second. Both are stored under those names and
    // not as source and target, since the sync goes both ways.
    auto sync = record_of<files::TwoWayArgs>(concat({"files", "sync", "env:/x", "./x"}, kLogin));
    EXPECT_EQ(sync.remote, "env:/x");
    EXPECT_EQ(sync.local, "./x");
    EXPECT_FALSE(sync.two_way);  // the handler refuses a sync without it
    EXPECT_EQ(sync.max_delete_percent, std::nullopt);
    // The percentage is carried as text, so even "abc" reaches the record. Code that uses it has
    // to read and check the number itself.
    sync = record_of<files::TwoWayArgs>(
        concat({"files", "sync", "env:/x", "./x", "--two-way", "--max-delete-percent", "abc",
              "--resync", "--with-wp-config", "--preview"},
             kLogin));
    EXPECT_TRUE(sync.two_way);
    EXPECT_EQ(sync.max_delete_percent, "abc");
    EXPECT_TRUE(sync.resync);
    EXPECT_TRUE(sync.with_wp_config);
    EXPECT_TRUE(sync.preview);

    auto mount = record_of<files::MountArgs>(concat({"files", "mount", "env:/x", "/mnt/x"}, kLogin));
    EXPECT_EQ(mount.remote, "env:/x");
    EXPECT_EQ(mount.mountpoint, "/mnt/x");
    EXPECT_EQ(mount.login.environment, "E");

    // connect keeps the environment, user and key file directly in its own record instead of a
    // nested login. It also lacks the password options: --password-stdin is refused below.
    auto connect = record_of<files::ConnectArgs>(concat({"files", "connect"}, kLogin));
    EXPECT_EQ(connect.environment, "E");
    EXPECT_EQ(connect.user, "U");
    EXPECT_EQ(connect.key_file, std::nullopt);
}

TEST(FilesCommand, LocalCopyRefusals) {
    // The two password options exclude each other, and the message names them in the same order
    // whichever was typed first. In --max-delete=-1 the equals sign ties the dash to the value, so
    // the refusal is about the number and not about an unknown option. Lines paired with kMissing
    // only check that something required is absent, without naming it.
    expect_refusals({
        {concat({"files", "push", "./a", "env:/x", "--password-stdin", "--password-file", "p"},
              kLogin),
         "error: the argument '--password-stdin' cannot be used with '--password-file <PATH>'"},
        {concat({"files", "ls", "--password-file", "p", "--password-stdin"}, kLogin),
         "error: the argument '--password-stdin' cannot be used with '--password-file <PATH>'"},
        {concat({"files", "pull", "a", "b", "--delete", "--max-delete=-1"}, kLogin),
         "error: invalid value '-1' for '--max-delete <N>': invalid digit found in string"},
        {{"files", "ls", "--environment", "E"}, kMissing},
        {{"files", "copy", "a", "b", "--user", "U"}, kMissing},
        {concat({"files", "copy", "a"}, kLogin), kMissing},
        {concat({"files", "connect", "--password-stdin"}, kLogin),
         "error: unexpected argument '--password-stdin' found"},
        {concat({"files", "pull", "a", "b", "--password", "x"}, kLogin),
         "error: unexpected argument '--password' found"},
    });
    // --max-delete needs --delete, typed: the default of 100 is the handler's.
    expect_missing(concat({"files", "pull", "env:/srv/a", "./a", "--max-delete", "5"}, kLogin),
                   {"--delete"});
    // A limit of 0 needs --delete just as 5 does: what counts is that the option was typed, not
    // its value.
    expect_missing(concat({"files", "push", "./a", "env:/x", "--max-delete", "0"}, kLogin),
                   {"--delete"});
    // --delete comes after --max-delete here and still satisfies it, so the requirement is judged
    // over the whole line and not at the moment --max-delete is read.
    EXPECT_EQ(record_of<SyncArgs>(concat({"files", "pull", "env:/srv/a", "./a", "--max-delete", "5",
                                        "--delete"},
                                       kLogin))
                  .max_delete,
              5U);
    // Both levels are groups: files alone and files import alone each need a further word, and
    // each has to show its own usage line.
    expect_help_as_failure({"files"}, "harbrix files [OPTIONS] <COMMAND>");
    expect_help_as_failure({"files", "import"}, "harbrix files import [OPTIONS] <COMMAND>");
}

TEST(FilesImportCommand, StartWithNothingLeavesEverythingToTheHandler) {
    // Not even the environment is required by the parser, so a record in which nothing was chosen
    // is a valid result that the handler must be ready for.
    auto start = record_of<files::ImportStartArgs>({"files", "import", "start"});
    // Takes the address of each optional text field so that one check covers them all. The list
    // compiles only while these fields share one type; the path, number and enum options are
    // therefore checked separately below.
    for (const auto* text : {&start.environment, &start.application, &start.connection,
                             &start.from, &start.source, &start.to, &start.limits.speed_limit,
                             &start.limits.retry_wait, &start.schedule.timezone,
                             &start.schedule.until}) {
        EXPECT_EQ(*text, std::nullopt);
    }
    EXPECT_EQ(start.limits.preset, std::nullopt);
    EXPECT_EQ(start.limits.connections, std::nullopt);
    EXPECT_EQ(start.limits.requests_per_second, std::nullopt);
    EXPECT_EQ(start.limits.host_imports, std::nullopt);
    EXPECT_TRUE(start.schedule.patterns.empty());
    EXPECT_FALSE(start.without_undo_point);
    EXPECT_FALSE(start.mirror);
    EXPECT_EQ(start.max_delete, std::nullopt);
    EXPECT_FALSE(start.preview_deletes);
    // The timeout is the one option here with a value of its own. A default does not count as
    // typed: this bare line parses, while an explicit --timeout without --preview-deletes is
    // refused.
    EXPECT_EQ(start.timeout, 1800U);
    EXPECT_FALSE(start.sign_in.password_stdin);
    EXPECT_EQ(start.sign_in.password_file, std::nullopt);
    EXPECT_EQ(start.sign_in.key_file, std::nullopt);
    EXPECT_FALSE(start.sign_in.generate_key);
    EXPECT_FALSE(start.sign_in.no_input);
}

TEST(FilesImportCommand, StartCarriesEveryOption) {
    // Nearly every option fits on one line. --source is absent because it conflicts with
    // --connection and --from, and --key-file stands alone because the four ways to sign in
    // exclude each other. --no-input is not one of those ways and combines with it.
    auto start = record_of<files::ImportStartArgs>(
        {"files", "import", "start", "--environment", "E", "--application", "A", "--connection",
         "old", "--from", "public_html", "--to", "wordpress/wp-content", "--preset", "very-gentle",
         "--connections", "99", "--speed-limit", "1M", "--requests-per-second=-1",
         "--host-imports", "0", "--retry-wait", "2m", "--without-undo-point", "--schedule",
         "0 2 * * 1-5", "--schedule", "0 3 * * 0", "--timezone", "Africa/Johannesburg", "--until",
         "2026-12-01T18:00Z", "--mirror", "--max-delete=-5", "--preview-deletes", "--timeout",
         "60", "--key-file", "id", "--no-input"});
    EXPECT_EQ(start.environment, "E");
    EXPECT_EQ(start.application, "A");
    EXPECT_EQ(start.connection, "old");
    EXPECT_EQ(start.from, "public_html");
    EXPECT_EQ(start.to, "wordpress/wp-content");
    EXPECT_EQ(start.limits.preset, OldHostLimitsPreset::VeryGentle);
    // The ranges the help names are held after parsing.
    EXPECT_EQ(start.limits.connections, 99);
    EXPECT_EQ(start.limits.speed_limit, "1M");
    // The help gives 1-8 connections, 1-20 requests a second and 1-4 imports to a host. The values
    // 99, -1 and 0 lie outside those ranges and must still arrive unchanged.
    EXPECT_EQ(start.limits.requests_per_second, -1);
    EXPECT_EQ(start.limits.host_imports, 0);
    EXPECT_EQ(start.limits.retry_wait, "2m");
    EXPECT_TRUE(start.without_undo_point);
    // --schedule may be repeated: each use adds one pattern, kept in the order typed. The five
    // fields of a pattern are one argument, so the spaces inside it do not split it.
    EXPECT_EQ(start.schedule.patterns, (std::vector<std::string>{"0 2 * * 1-5", "0 3 * * 0"}));
    EXPECT_EQ(start.schedule.timezone, "Africa/Johannesburg");
    EXPECT_EQ(start.schedule.until, "2026-12-01T18:00Z");
    EXPECT_TRUE(start.mirror);
    // This limit is signed, unlike the one for pull and push, so -5 gets through the parser and
    // has to be caught later.
    EXPECT_EQ(start.max_delete, -5);
    EXPECT_TRUE(start.preview_deletes);
    EXPECT_EQ(start.timeout, 60U);
    EXPECT_EQ(start.sign_in.key_file, std::filesystem::path("id"));
    EXPECT_TRUE(start.sign_in.no_input);

    // The password in an old-host address is refused by the handler, which reads the address.
    auto once = record_of<files::ImportStartArgs>(
        {"files", "import", "start", "--source", "sftp://u:pw@old.example:22/www", "--to", "/"});
    // The address is stored as one string, exactly as typed; its protocol, port and folder have
    // not been taken apart at this point.
    EXPECT_EQ(once.source, "sftp://u:pw@old.example:22/www");
    EXPECT_EQ(once.to, "/");
    // --preview-deletes is accepted because --mirror is there too, and it leaves the timeout at
    // the default of 1800 seconds.
    auto mirrored = record_of<files::ImportStartArgs>(
        {"files", "import", "start", "--mirror", "--preview-deletes"});
    EXPECT_EQ(mirrored.timeout, 1800U);
    // Covers the three words the help lists for --preset. The vector is a temporary, but the
    // range-based for keeps it alive until the loop ends, so the references bound from it stay
    // valid.
    for (const auto& [word, preset] :
         std::vector<std::pair<std::string, OldHostLimitsPreset>>{
             {"normal", OldHostLimitsPreset::Normal},
             {"gentle", OldHostLimitsPreset::Gentle},
             {"very-gentle", OldHostLimitsPreset::VeryGentle}}) {
        EXPECT_EQ(record_of<files::ImportStartArgs>({"files", "import", "start", "--preset", word})
                      .limits.preset,
                  preset);
    }
    // These two ways to sign in are flags and take no value, so each can be tried alone. Reaching
    // the leaf shows that neither needs a companion option.
    for (const char* source : {"--password-stdin", "--generate-key"}) {
        EXPECT_EQ(leaf_of({"files", "import", "start", source}), "files import start");
    }
}

TEST(FilesImportCommand, StartRefusesConflictsAndUntypedRequirements) {
    // The common beginning of the lines below. It is const, so each case extends its own joined
    // list and cannot affect the next one.
    const std::vector<std::string> start = {"files", "import", "start"};
    // Four ways to sign in give 4 * 3 / 2 = 6 pairs, all listed here. Within a pair the option
    // that comes first in the help stands first, because the expected message is built in that
    // order. A fifth way to sign in would need four more pairs.
    const std::vector<std::pair<std::string, std::string>> sign_in_pairs = {
        {"--password-stdin", "--password-file <PATH>"}, {"--password-stdin", "--key-file <PATH>"},
        {"--password-stdin", "--generate-key"},         {"--password-file <PATH>", "--key-file <PATH>"},
        {"--password-file <PATH>", "--generate-key"},   {"--key-file <PATH>", "--generate-key"},
    };
    // Each pair in both orders on the line: the refusal names the earlier declared option.
    auto typed = [](const std::string& display) {
        // Turns the displayed form back into what a user types by cutting at the first space:
        // "--key-file <PATH>" becomes "--key-file". "--generate-key" has no space, so find returns
        // npos and substr keeps the whole word.
        std::vector<std::string> words = {display.substr(0, display.find(' '))};
        // A space means the option shows a placeholder and so needs a value; any word will do,
        // because the conflict is what is being tested. A flag must get none, or the extra "x"
        // would itself be a stray argument.
        if (display.find(' ') != std::string::npos) {
            words.push_back("x");
        }
        return words;
    };
    for (const auto& [first, second] : sign_in_pairs) {
        // One text serves both orders, so the message must not depend on which option was typed
        // first.
        std::string expected =
            "error: the argument '" + first + "' cannot be used with '" + second + "'";
        expect_refusals({
            {concat(concat(start, typed(first)), typed(second)), expected},
            {concat(concat(start, typed(second)), typed(first)), expected},
        });
    }
    // --source is named first in both conflicts, although it is typed first in one and second in
    // the other. The last three lines fail on the value itself: a preset outside the list, a word
    // instead of a number, and a negative number of seconds.
    expect_refusals({
        {concat(start, {"--source", "sftp://u@h/", "--from", "www"}),
         "error: the argument '--source <URL>' cannot be used with '--from <FOLDER>'"},
        {concat(start, {"--connection", "old", "--source", "sftp://u@h/"}),
         "error: the argument '--source <URL>' cannot be used with '--connection <NAME_OR_UUID>'"},
        {concat(start, {"--preset", "polite"}),
         "error: invalid value 'polite' for '--preset <PRESET>'"},
        {concat(start, {"--connections", "many"}),
         "error: invalid value 'many' for '--connections <N>': invalid digit found in string"},
        {concat(start, {"--mirror", "--preview-deletes", "--timeout=-1"}),
         "error: invalid value '-1' for '--timeout <SECONDS>': invalid digit found in string"},
    });
    // The requirements form a chain: --timeout needs --preview-deletes, which needs --mirror, and
    // --max-delete needs --mirror directly.
    expect_missing(concat(start, {"--preview-deletes"}), {"--mirror"});
    expect_missing(concat(start, {"--max-delete", "3"}), {"--mirror"});
    // --mirror is given here so that --preview-deletes is the only thing missing and the reported
    // list has a single entry.
    expect_missing(concat(start, {"--mirror", "--timeout", "60"}), {"--preview-deletes"});
}

TEST(FilesImportCommand, FollowingAndControllingAnImport) {
    EXPECT_EQ(record_of<files::imports::List>({"files", "import", "list", "--environment", "E"})
                  .environment,
              "E");
    // Without --wait the timeout still holds its default of 1800, so wait is the field that says
    // whether to follow the import at all.
    auto status =
        record_of<files::imports::Status>({"files", "import", "status", "I", "--environment", "E"});
    EXPECT_EQ(status.import, "I");
    EXPECT_EQ(status.environment, "E");
    EXPECT_FALSE(status.wait);
    EXPECT_EQ(status.timeout, 1800U);
    status = record_of<files::imports::Status>(
        {"files", "import", "status", "I", "--environment", "E", "--wait", "--timeout", "30"});
    EXPECT_TRUE(status.wait);
    EXPECT_EQ(status.timeout, 30U);
    // As with import start, only a typed timeout triggers the requirement. Here the option it
    // depends on is --wait.
    expect_missing({"files", "import", "status", "I", "--environment", "E", "--timeout", "30"},
                   {"--wait"});

    // These five verbs take the same two arguments and fill the same record. As with pull and
    // push, the leaf is what tells a stop from an undo, so both are checked for each verb.
    for (const char* control : {"stop", "undo", "run-now", "pause", "resume"}) {
        const std::vector<std::string> argv = {"files", "import", control, "I", "--environment",
                                               "E"};
        EXPECT_EQ(leaf_of(argv), std::string("files import ") + control);
        auto target = record_of<ImportTarget>(argv);
        EXPECT_EQ(target.import, "I");
        EXPECT_EQ(target.environment, "E");
        // The import's own identifier is not enough: each of these verbs also requires the
        // environment.
        expect_refusals({{{"files", "import", control, "I"}, kMissing}});
    }

    // An edit that names no change still parses. An empty pattern list and nullopt mean "not
    // given", which the help promises will keep the current value, so they must not be read as a
    // request to clear it.
    auto unchanged = record_of<files::ScheduleEditArgs>(
        {"files", "import", "schedule", "I", "--environment", "E"});
    EXPECT_EQ(unchanged.target.import, "I");
    EXPECT_EQ(unchanged.target.environment, "E");
    EXPECT_TRUE(unchanged.schedule.patterns.empty());
    EXPECT_EQ(unchanged.schedule.until, std::nullopt);
    // The end date has three states: until holds a new one, no_until removes it, and with neither
    // set it stays as it is. A single optional could not tell the last two apart.
    EXPECT_FALSE(unchanged.no_until);
    auto endless = record_of<files::ScheduleEditArgs>(
        {"files", "import", "schedule", "I", "--environment", "E", "--no-until", "--schedule",
         "*/5 * * * *", "--timezone", "UTC"});
    EXPECT_TRUE(endless.no_until);
    EXPECT_EQ(endless.schedule.patterns, (std::vector<std::string>{"*/5 * * * *"}));
    EXPECT_EQ(endless.schedule.timezone, "UTC");

    // Setting and removing the end date on the same line contradict each other, so both orders are
    // refused with the same text. Even the unreadable time "x" gets the conflict message and no
    // complaint about its value. status has a --wait, but stop does not.
    expect_refusals({
        {{"files", "import", "schedule", "I", "--environment", "E", "--until", "2026-12-01T18:00Z",
          "--no-until"},
         "error: the argument '--no-until' cannot be used with '--until <TIME>'"},
        {{"files", "import", "schedule", "I", "--environment", "E", "--no-until", "--until", "x"},
         "error: the argument '--no-until' cannot be used with '--until <TIME>'"},
        {{"files", "import", "list"}, kMissing},
        {{"files", "import", "status", "--environment", "E"}, kMissing},
        {{"files", "import", "stop", "I", "--environment", "E", "--wait"},
         "error: unexpected argument '--wait' found"},
    });
}

// The short help of a command of the real tree, without the global options every page ends with.
std::string own_help(const std::vector<std::string>& path) {
    // Points into the command tree and moves one level down for each name; nothing is copied, so
    // the tree has to outlive this call.
    const Command* command = &cases::tree();
    for (const auto& name : path) {
        command = command->find_subcommand(name);
        // A wrong name is reported and an empty string returned before the null pointer can be
        // used, and the caller's comparison then fails too. ADD_FAILURE is used because the fatal
        // ASSERT macros only work in functions that return void.
        if (command == nullptr) {
            ADD_FAILURE() << "no command " << name;
            return {};
        }
    }
    platform::MapEnvironment env;
    std::string help = render_help(*command, false, env);
    // The marker starts with the newline of the blank line before the heading, so the kept text
    // ends with exactly one newline, after the --help entry. If a page had no such heading, find
    // would return npos and the whole page would be kept.
    return help.substr(0, help.find("\nGlobal options:\n"));
}

TEST(FilesImportCommand, HelpListsTheSubcommandsAndEveryStartOptionInOrder) {
    // Commands are expected in this order and not sorted by name. The descriptions line up two
    // spaces after the longest name, schedule, so a longer name would shift each row of this list.
    EXPECT_EQ(own_help({"files", "import"}),
              "Copy files from an old host into one application's folder; the copy runs on the "
              "server until it completes\n"
              "\n"
              "Usage: harbrix files import [OPTIONS] <COMMAND>\n"
              "\n"
              "Commands:\n"
              "  start     Preview with --dry-run, start with --confirm, or with --mirror "
              "--preview-deletes list what it would delete\n"
              "  list      The environment's imports, newest first\n"
              "  status    One import's state, attempt and progress. A finished import exits 0 "
              "completed, 1 otherwise\n"
              "  stop      Stop an import. Files already copied stay\n"
              "  undo      Undo a finished import from its undo point: the folder goes back to how "
              "it was before the copy\n"
              "  run-now   Start a run of a scheduled import now. The next scheduled run does not "
              "move\n"
              "  pause     Pause a schedule: no run starts until it is resumed. A run that is going "
              "finishes\n"
              "  resume    Resume a paused schedule from its next run; missed runs are not caught "
              "up\n"
              "  schedule  Change a schedule's patterns, timezone or end date; what is not given "
              "keeps its value\n"
              "\n"
              "Options:\n"
              "  -h, --help  Print help (see more with '--help')\n");

    // Descriptions start two spaces after the widest entry, the 32 characters of "--environment
    // <ENVIRONMENT_UUID>", and long ones run on without being wrapped. The preset words and the
    // 1800 default are appended in brackets, so this text has to change together with the presets
    // and the default timeout tested above.
    EXPECT_EQ(
        own_help({"files", "import", "start"}),
        "Preview with --dry-run, start with --confirm, or with --mirror --preview-deletes list "
        "what it would delete\n"
        "\n"
        "Usage: harbrix files import start [OPTIONS]\n"
        "\n"
        "Options:\n"
        "      --environment <ENVIRONMENT_UUID>  The environment the import runs in\n"
        "      --application <APPLICATION_UUID>  The application the files go into\n"
        "      --connection <NAME_OR_UUID>       The saved provider connection to copy from, by "
        "name or uuid. It must have passed a check\n"
        "      --from <FOLDER>                   The folder on the old host: the connection's "
        "start folder by default, a relative path is read inside it, and an absolute one from "
        "the login's root\n"
        "      --source <URL>                    Copy once from an old-host address (protocol, "
        "user, host, port and folder) without saving a connection\n"
        "      --to <FOLDER>                     The application folder the files go into: with "
        "one file tree, / is its root and wp-content/uploads a folder in it; with several, name "
        "the tree first, such as wordpress/wp-content\n"
        "      --preset <PRESET>                 The old-host limits in one word: normal, gentle "
        "or very-gentle [possible values: normal, gentle, very-gentle]\n"
        "      --connections <N>                 Connections at once to the old host (1-8)\n"
        "      --speed-limit <RATE>              A transfer rate such as 1M, or a timetable such "
        "as '08:00,512k 23:00,off'\n"
        "      --requests-per-second <N>         Requests a second to the old host (1-20)\n"
        "      --host-imports <N>                Imports at once to this host (1-4)\n"
        "      --retry-wait <WAIT>               How long to wait before a retry: seconds, or a "
        "value such as 30s or 2m (up to 10m)\n"
        "      --without-undo-point              Start without an undo point when the folder has "
        "one coming but there is no room for it\n"
        "      --schedule <CRON>                 A cron pattern the import runs on, such as '0 2 "
        "* * 1-5'; repeat it for up to 5 patterns\n"
        "      --timezone <ZONE>                 The IANA timezone the patterns run in, such as "
        "Africa/Johannesburg (default UTC)\n"
        "      --until <TIME>                    The date and time, with a zone, after which the "
        "schedule runs no more, such as 2026-12-01T18:00Z\n"
        "      --mirror                          Advanced: also delete files missing on the old "
        "host, guarded by --max-delete and an undo point or recovery folder\n"
        "      --max-delete <N>                  With --mirror: the most files one run may "
        "delete (the API's default otherwise)\n"
        "      --preview-deletes                 With --mirror: run the mirror once with rclone "
        "--dry-run, wait, and list the files it would delete. Changes nothing, so it needs no "
        "--confirm; it runs once now, whatever --schedule says\n"
        "      --timeout <SECONDS>               How long --preview-deletes follows the check, in "
        "seconds [default: 1800]\n"
        "      --password-stdin                  Read the password from standard input. It is "
        "never printed\n"
        "      --password-file <PATH>            Read the password from a private file (mode "
        "600). It is never printed\n"
        "      --key-file <PATH>                 SFTP only: sign in with the private key in this "
        "file (mode 600). It is never printed\n"
        "      --generate-key                    SFTP only: Hosting makes a key pair and prints "
        "the public half to add on the old host\n"
        "      --no-input                        Never prompt; refuse with the missing values "
        "named instead\n"
        "  -h, --help                            Print help (see more with '--help')\n");
}

}  // namespace
}  // namespace files_commands_test
}  // namespace harbrix::cli
