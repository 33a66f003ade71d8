// The parser and the typed extraction, on a small tree that uses every kind of declaration.

#include "cli/parser.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "cli/cli.hpp"
#include "cli/declare.hpp"
#include "cli/help.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
namespace {
namespace parser_test {

struct Show {
    std::string uuid;
};
struct Put {
    std::string name;
    std::optional<std::int64_t> size;
    std::vector<std::string> tags;
    bool force = false;
    bool verbose = false;
    std::optional<std::filesystem::path> file;
    std::optional<CompletionShell> shell;
    std::optional<std::string> level;
    std::optional<std::string> secret;
};
struct Thing {};

struct Requests {
    std::string environment;
};
struct Backups {
    std::optional<std::string> environment;
};

struct Keys {
    std::vector<std::string> args;
    std::optional<std::string> name;
};
struct Watch {
    std::vector<std::string> environments;
};
struct Copy {
    std::string source;
    std::string destination;
    bool a = false;
    bool b = false;
    std::optional<std::string> c;
    std::optional<std::string> d;
};
struct Plain {};

struct Member {
    std::string company;
};
struct MemberAdd {
    std::string company;
    std::string email;
};
struct Pick {
    std::string mode;
    std::optional<std::string> key;
    std::optional<std::string> name;
    std::optional<std::string> id;
};

// The test tool's global options fill the program's own record.
using Root = GlobalOptions;

std::unique_ptr<Command> test_tree() {
    auto root = std::make_unique<Command>("tool");
    Declare<Root> declare(*root);
    declare.about("A tool.");
    declare.arg(
        &Root::token,
        option("token", "token").value_name("TOKEN").env("TOOL_TOKEN").hide_env_value().global());
    declare.arg(&Root::profile,
                option("profile", "profile").value_name("NAME").env("TOOL_PROFILE").global());
    declare.arg(&Root::json, flag("json", "json").global());
    Group top = declare.subcommands(SubcommandRule::Required);

    Group things = top.add_group("thing");
    things.add<Show>("show")
        .arg(&Show::uuid, positional("uuid").value_name("UUID").required());
    things.add<Put>("put")
        .arg(&Put::name, option("name", "name").value_name("NAME").required())
        .arg(&Put::size,
             option("size", "size").value_name("GB").kind(make_whole_gb_capacity_parser()))
        .arg(&Put::tags, option("tags", "tag").value_name("TAG"))
        .arg(&Put::force, flag("force", "force"))
        .arg(&Put::verbose, flag("verbose", "verbose").short_name('v'))
        .arg(&Put::file, option("file", "file").value_name("PATH"))
        .arg(&Put::shell, option("shell", "shell").short_name('s').kind(completion_shell_kind()))
        .arg(&Put::level, option("level", "level")
                              .value_name("LEVEL")
                              .kind(word_list_kind({"info", "debug"}))
                              .default_value("info"))
        .arg(&Put::secret, option("secret", "secret").hidden());

    auto backups = top.add<Backups>("backups");
    backups.subcommands(SubcommandRule::Optional)
        .add<Requests>("requests")
        .arg(&Requests::environment,
             positional("environment").value_name("ENVIRONMENT").required());
    backups.arg(&Backups::environment, positional("environment").value_name("ENVIRONMENT"));

    top.add<Keys>("keys")
        .arg(&Keys::args, positional("args").value_name("ARGS").values(1, 2))
        .arg(&Keys::name, option("name", "name").value_name("NAME"));
    top.add<Watch>("watch")
        .arg(&Watch::environments, positional("environments").value_name("UUID").one_or_more());
    top.add<Copy>("copy")
        .arg(&Copy::source, positional("source").value_name("SRC").required())
        .arg(&Copy::destination, positional("destination").value_name("DST").required())
        .arg(&Copy::a, flag("a", "a").conflicts_with("b"))
        .arg(&Copy::b, flag("b", "b"))
        .arg(&Copy::c, option("c", "c").value_name("C").requires_arg("d"))
        .arg(&Copy::d, option("d", "d").value_name("D").default_value("x"));
    top.add<Plain>("plain");

    // The company comes before the verb, and the verb's record carries it.
    auto member = top.add<Member>("member");
    member.arg(&Member::company, positional("company").value_name("COMPANY").required());
    member.subcommands(SubcommandRule::Required)
        .add<MemberAdd>("add")
        .from_parent(&MemberAdd::company, "company")
        .arg(&MemberAdd::email, option("email", "email").value_name("EMAIL").required());
    top.add<Pick>("pick")
        .arg(&Pick::mode, option("mode", "mode")
                              .value_name("MODE")
                              .kind(word_list_kind({"one", "all"}))
                              .default_value("one"))
        .arg(&Pick::key, option("key", "key").value_name("KEY").required_if_equals("mode", "all"))
        .arg(&Pick::name, option("name", "name").value_name("NAME").required_unless("id"))
        .arg(&Pick::id, option("id", "id").value_name("ID"));
    return root;
}

// A parsed line: the root's global options and the chosen command with its own record.
struct Parsed {
    Root root;
    std::string leaf;  // the chosen command's path below the root: "thing show"
    ArgsBox args;

    template <typename T>
    const T& leaf_record() const {
        static const T missing{};
        const T* record = args.get_if<T>();
        EXPECT_NE(record, nullptr) << leaf;
        return record != nullptr ? *record : missing;
    }
};

struct ParseRun {
    ParseOutcome::Kind kind;
    std::string text;
    std::optional<Parsed> parsed;
};

ParseRun run(const std::vector<std::string>& args,
             std::map<std::string, std::string, std::less<>> env = {}) {
    static const std::unique_ptr<Command> tree = test_tree();
    platform::MapEnvironment environment(std::move(env));
    ParseOutcome outcome = parse_arguments(*tree, args, environment);
    ParseRun result{outcome.kind, outcome.text, std::nullopt};
    if (outcome.kind == ParseOutcome::Kind::Parsed) {
        auto root = tree->extract(*outcome.matches);
        EXPECT_TRUE(root.ok()) << (root.ok() ? "" : root.failure().message);
        const Matches* leaf = outcome.matches.get();
        while (leaf->subcommand() != nullptr)
            leaf = leaf->subcommand();
        auto record = leaf->command()->extract(*leaf);
        EXPECT_TRUE(record.ok()) << (record.ok() ? "" : record.failure().message);
        if (root && record) {
            std::string path = leaf->command()->path();
            result.parsed =
                Parsed{root->get<Root>(), path.substr(path.find(' ') + 1), std::move(*record)};
        }
    }
    return result;
}

std::string usage_failure(std::string_view message, std::string_view usage) {
    return fmt::format("error: {}\n\nUsage: {}\n\nFor more information, try '--help'.\n", message,
                       usage);
}

TEST(Parser, ParsesArgvIntoTypedRecords) {
    struct Case {
        std::vector<std::string> argv;
        std::function<void(const Parsed&)> check;
    };
    std::vector<Case> cases = {
        {{"thing", "show", "u1"},
         [](const Parsed& r) { EXPECT_EQ(r.leaf_record<Show>().uuid, "u1"); }},
        // Global options before the command, after it, and after a second-level subcommand.
        {{"--json", "--token", "t", "thing", "show", "u1"},
         [](const Parsed& r) {
             EXPECT_TRUE(r.root.json);
             EXPECT_EQ(r.root.token, "t");
         }},
        {{"thing", "show", "u1", "--json", "--token=t"},
         [](const Parsed& r) {
             EXPECT_TRUE(r.root.json);
             EXPECT_EQ(r.root.token, "t");
         }},
        {{"thing", "put", "--name", "n", "--size", "10", "--tag", "a", "--tag", "b", "--force",
          "-v", "--file", "/tmp/x", "-s", "zsh"},
         [](const Parsed& r) {
             const Put& put = r.leaf_record<Put>();
             EXPECT_EQ(put.name, "n");
             EXPECT_EQ(put.size, 10);
             EXPECT_EQ(put.tags, (std::vector<std::string>{"a", "b"}));
             EXPECT_TRUE(put.force);
             EXPECT_TRUE(put.verbose);
             EXPECT_EQ(put.file, std::filesystem::path("/tmp/x"));
             EXPECT_EQ(put.shell, CompletionShell::Zsh);
             EXPECT_EQ(put.level, "info");  // the default
             EXPECT_FALSE(r.root.json);
         }},
        {{"thing", "put", "--name=n", "-vszsh", "--level", "debug", "--secret", "s"},
         [](const Parsed& r) {
             const Put& put = r.leaf_record<Put>();
             EXPECT_TRUE(put.verbose);
             EXPECT_EQ(put.shell, CompletionShell::Zsh);
             EXPECT_EQ(put.level, "debug");
             EXPECT_EQ(put.secret, "s");  // hidden, still accepted
             EXPECT_FALSE(put.force);
             EXPECT_TRUE(put.tags.empty());
             EXPECT_FALSE(put.size);
         }},
        // An optional subcommand: absent, a positional instead, or the subcommand itself.
        {{"backups"},
         [](const Parsed& r) {
             EXPECT_EQ(r.leaf, "backups");
             EXPECT_FALSE(r.leaf_record<Backups>().environment);
         }},
        {{"backups", "env-1"},
         [](const Parsed& r) {
             EXPECT_EQ(r.leaf, "backups");
             EXPECT_EQ(r.leaf_record<Backups>().environment, "env-1");
         }},
        {{"backups", "requests", "env-1"},
         [](const Parsed& r) {
             EXPECT_EQ(r.leaf, "backups requests");
             EXPECT_EQ(r.leaf_record<Requests>().environment, "env-1");
         }},
        // A positional equal to a subcommand's name elsewhere in the tree stays a positional.
        {{"thing", "show", "requests"},
         [](const Parsed& r) { EXPECT_EQ(r.leaf_record<Show>().uuid, "requests"); }},
        {{"watch", "copy", "thing"},
         [](const Parsed& r) {
             EXPECT_EQ(r.leaf_record<Watch>().environments,
                       (std::vector<std::string>{"copy", "thing"}));
         }},
        {{"watch"},
         [](const Parsed& r) { EXPECT_TRUE(r.leaf_record<Watch>().environments.empty()); }},
        {{"keys"}, [](const Parsed& r) { EXPECT_TRUE(r.leaf_record<Keys>().args.empty()); }},
        {{"keys", "remove", "u"},
         [](const Parsed& r) {
             EXPECT_EQ(r.leaf_record<Keys>().args, (std::vector<std::string>{"remove", "u"}));
         }},
        // After "--" everything is a positional, dashes included.
        {{"copy", "--", "-a", "--b"},
         [](const Parsed& r) {
             const auto& c = r.leaf_record<Copy>();
             EXPECT_EQ(c.source, "-a");
             EXPECT_EQ(c.destination, "--b");
             EXPECT_FALSE(c.a);
         }},
        {{"copy", "s", "d", "--c", "1", "--d", "2"},
         [](const Parsed& r) { EXPECT_EQ(r.leaf_record<Copy>().d, "2"); }},
        {{"plain"}, [](const Parsed& r) { EXPECT_EQ(r.leaf, "plain"); }},
        // A path is bytes: no UTF-8 check.
        {{"thing", "put", "--name", "n", "--file", "/tmp/\xff"},
         [](const Parsed& r) {
             EXPECT_EQ(r.leaf_record<Put>().file, std::filesystem::path("/tmp/\xff"));
         }},
    };
    for (const auto& c : cases) {
        ParseRun result = run(c.argv);
        ASSERT_EQ(result.kind, ParseOutcome::Kind::Parsed)
            << fmt::format("{}", fmt::join(c.argv, " ")) << "\n"
            << result.text;
        c.check(*result.parsed);
    }
}

TEST(Parser, RefusesWithTheMessageAndUsage) {
    struct Case {
        std::vector<std::string> argv;
        std::string text;
    };
    std::vector<Case> cases = {
        {{"--json"},
         usage_failure("'tool' requires a subcommand but one was not provided\n"
                       "  [subcommands: thing, backups, keys, watch, copy, plain, member, pick]",
                       "tool [OPTIONS] <COMMAND>")},
        {{"help"}, usage_failure("unrecognized subcommand 'help'", "tool [OPTIONS] <COMMAND>")},
        {{"plain", "--version"},
         usage_failure("unexpected argument '--version' found", "tool plain [OPTIONS]")},
        {{"plain", "extra"},
         usage_failure("unexpected argument 'extra' found", "tool plain [OPTIONS]")},
        {{"--token", "a", "plain", "--token", "b"},
         usage_failure("the argument '--token <TOKEN>' cannot be used multiple times",
                       "tool plain [OPTIONS]")},
        {{"plain", "--json", "--json"},
         usage_failure("the argument '--json' cannot be used multiple times",
                       "tool plain [OPTIONS]")},
        {{"plain", "--token"},
         usage_failure("a value is required for '--token <TOKEN>' but none was supplied",
                       "tool plain [OPTIONS]")},
        {{"plain", "--token", "--json"},
         usage_failure("a value is required for '--token <TOKEN>' but none was supplied",
                       "tool plain [OPTIONS]")},
        {{"plain", "--json=yes"},
         usage_failure("unexpected value 'yes' for '--json' found; no more were expected",
                       "tool plain [OPTIONS]")},
        {{"thing", "put"},
         usage_failure("the following required arguments were not provided:\n  --name <NAME>",
                       "tool thing put [OPTIONS] --name <NAME>")},
        {{"thing", "put", "--name", "n", "--size", "9"},
         usage_failure("invalid value '9' for '--size <GB>': 9 is not in 10..=100000",
                       "tool thing put [OPTIONS] --name <NAME>")},
        {{"thing", "put", "--name", "n", "-s", "Bash"},
         usage_failure("invalid value 'Bash' for '--shell <SHELL>'\n"
                       "  [possible values: bash, elvish, fish, powershell, zsh]\n\n"
                       "  tip: a similar value exists: 'bash'",
                       "tool thing put [OPTIONS] --name <NAME>")},
        {{"thing", "put", "--name", "\xff"},
         usage_failure("invalid UTF-8 was detected in one or more arguments",
                       "tool thing put [OPTIONS] --name <NAME>")},
        {{"thing", "put", "--name", "n", "-x"},
         usage_failure("unexpected argument '-x' found", "tool thing put [OPTIONS] --name <NAME>")},
        {{"thing", "show"},
         usage_failure("the following required arguments were not provided:\n  <UUID>",
                       "tool thing show [OPTIONS] <UUID>")},
        {{"thing", "--json"},
         usage_failure("'tool thing' requires a subcommand but one was not provided\n"
                       "  [subcommands: show, put]",
                       "tool thing [OPTIONS] <COMMAND>")},
        {{"thing", "nope"},
         usage_failure("unrecognized subcommand 'nope'", "tool thing [OPTIONS] <COMMAND>")},
        {{"keys", "a", "b", "c"},
         usage_failure("unexpected argument 'c' found", "tool keys [OPTIONS] [ARGS]...")},
        {{"copy", "s", "d", "--a", "--b"},
         usage_failure("the argument '--a' cannot be used with '--b'",
                       "tool copy [OPTIONS] <SRC> <DST>")},
        // A default does not satisfy a requirement.
        {{"copy", "s", "d", "--c", "1"},
         usage_failure("the following required arguments were not provided:\n  --d <D>",
                       "tool copy [OPTIONS] <SRC> <DST>")},
    };
    for (const auto& c : cases) {
        ParseRun result = run(c.argv);
        EXPECT_EQ(result.kind, ParseOutcome::Kind::UsageFailure)
            << fmt::format("{}", fmt::join(c.argv, " "));
        EXPECT_EQ(result.text, c.text) << fmt::format("{}", fmt::join(c.argv, " "));
    }
}

// A command that needs a verb takes its own positionals first; the verb's record reads them.
TEST(Parser, PositionalsBeforeARequiredVerbReachItsRecord) {
    ParseRun added = run({"member", "acme", "add", "--email", "a@b"});
    ASSERT_TRUE(added.parsed) << added.text;
    EXPECT_EQ(added.parsed->leaf, "member add");
    EXPECT_EQ(added.parsed->leaf_record<MemberAdd>().company, "acme");
    EXPECT_EQ(added.parsed->leaf_record<MemberAdd>().email, "a@b");

    const std::string usage = "tool member [OPTIONS] <COMPANY> <COMMAND>";
    EXPECT_EQ(run({"member", "add", "acme"}).text,
              usage_failure("unexpected argument 'acme' found",
                            "tool member add [OPTIONS] --email <EMAIL>"));
    EXPECT_EQ(run({"member", "acme"}).text,
              usage_failure("'tool member' requires a subcommand but one was not provided\n"
                            "  [subcommands: add]",
                            usage));
    EXPECT_EQ(run({"member", "acme", "drop"}).text,
              usage_failure("unrecognized subcommand 'drop'", usage));
    // A command whose verb is optional takes it after its positional too, once that is given:
    // then nothing else can be meant.
    EXPECT_EQ(run({"backups", "e", "requests"}).text,
              usage_failure("the following required arguments were not provided:\n"
                            "  <ENVIRONMENT>",
                            "tool backups requests [OPTIONS] <ENVIRONMENT>"));
    ParseRun both = run({"backups", "e", "requests", "f"});
    ASSERT_TRUE(both.parsed) << both.text;
    EXPECT_EQ(both.parsed->leaf, "backups requests");
    EXPECT_EQ(both.parsed->leaf_record<Requests>().environment, "f");
    EXPECT_EQ(run({"backups", "e", "f"}).text,
              usage_failure("unexpected argument 'f' found",
                            "tool backups [OPTIONS] [ENVIRONMENT] [COMMAND]"));
}

// A mistyped word gets the closest known one as a tip, when one is close enough.
TEST(Parser, SuggestsTheClosestKnownWord) {
    const std::string put = "tool thing put [OPTIONS] --name <NAME>";
    struct Case {
        std::vector<std::string> argv;
        std::string text;
    };
    std::vector<Case> cases = {
        {{"thnig", "show", "u"},
         usage_failure("unrecognized subcommand 'thnig'\n\n"
                       "  tip: a similar subcommand exists: 'thing'",
                       "tool [OPTIONS] <COMMAND>")},
        {{"thing", "shows", "u"},
         usage_failure("unrecognized subcommand 'shows'\n\n"
                       "  tip: a similar subcommand exists: 'show'",
                       "tool thing [OPTIONS] <COMMAND>")},
        {{"thing", "put", "--nmae", "n"},
         usage_failure("unexpected argument '--nmae' found\n\n"
                       "  tip: a similar argument exists: '--name'",
                       put)},
        // Global options of the ancestors count, and so does help; a value given inline is not
        // part of the name.
        {{"thing", "put", "--name", "n", "--tokne=t"},
         usage_failure("unexpected argument '--tokne=t' found\n\n"
                       "  tip: a similar argument exists: '--token'",
                       put)},
        {{"plain", "--hlep"},
         usage_failure("unexpected argument '--hlep' found\n\n"
                       "  tip: a similar argument exists: '--help'",
                       "tool plain [OPTIONS]")},
        {{"thing", "put", "--name", "n", "--level", "debgu"},
         usage_failure("invalid value 'debgu' for '--level <LEVEL>'\n"
                       "  [possible values: info, debug]\n\n"
                       "  tip: a similar value exists: 'debug'",
                       put)},
        // Nothing close enough, or only a hidden option close: no tip.
        {{"thing", "put", "--name", "n", "--level", "warn"},
         usage_failure("invalid value 'warn' for '--level <LEVEL>'\n"
                       "  [possible values: info, debug]",
                       put)},
        {{"thing", "put", "--name", "n", "--secrte", "s"},
         usage_failure("unexpected argument '--secrte' found", put)},
        {{"thing", "remove"},
         usage_failure("unrecognized subcommand 'remove'", "tool thing [OPTIONS] <COMMAND>")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.argv).text, c.text) << fmt::format("{}", fmt::join(c.argv, " "));
    }
}

// A number option takes "-3" as its value, for its kind to judge; anything else with a dash is
// still an option.
TEST(Parser, NumberOptionsTakeNegativeNumbers) {
    const std::string put = "tool thing put [OPTIONS] --name <NAME>";
    EXPECT_EQ(run({"thing", "put", "--name", "n", "--size", "-5"}).text,
              usage_failure("invalid value '-5' for '--size <GB>': -5 is not in 10..=100000", put));
    EXPECT_EQ(run({"thing", "put", "--name", "n", "--size", "-v"}).text,
              usage_failure("a value is required for '--size <GB>' but none was supplied", put));
    EXPECT_EQ(run({"thing", "put", "--name", "-5"}).text,
              usage_failure("a value is required for '--name <NAME>' but none was supplied", put));
}

TEST(Parser, RequirementsThatDependOnOtherArguments) {
    const std::string usage = "tool pick [OPTIONS]";
    EXPECT_EQ(run({"pick", "--mode", "all", "--name", "n"}).text,
              usage_failure("the following required arguments were not provided:\n  --key <KEY>",
                            usage));
    EXPECT_EQ(run({"pick"}).text,
              usage_failure("the following required arguments were not provided:\n  --name <NAME>",
                            usage));
    for (const std::vector<std::string>& argv : std::vector<std::vector<std::string>>{
             {"pick", "--name", "n"},
             {"pick", "--id", "i"},
             {"pick", "--mode", "all", "--key", "k", "--id", "i"},
             {"pick", "--mode", "one", "--key", "k", "--name", "n"},
         }) {
        EXPECT_TRUE(run(argv).parsed) << fmt::format("{}", fmt::join(argv, " "));
    }
}

TEST(Parser, ACommandNeedingASubcommandGivenNothingShowsItsHelpAsAFailure) {
    ParseRun root = run({});
    EXPECT_EQ(root.kind, ParseOutcome::Kind::UsageFailure);
    EXPECT_TRUE(root.text.starts_with("A tool.\n\nUsage: tool [OPTIONS] <COMMAND>\n")) << root.text;
    ParseRun thing = run({"thing"});
    EXPECT_EQ(thing.kind, ParseOutcome::Kind::UsageFailure);
    EXPECT_TRUE(thing.text.starts_with("Usage: tool thing [OPTIONS] <COMMAND>\n\nCommands:\n"))
        << thing.text;
}

TEST(Parser, HelpAtAnyLevelIsHelpOfThatCommand) {
    ParseRun short_help = run({"--json", "thing", "-h"});
    EXPECT_EQ(short_help.kind, ParseOutcome::Kind::Help);
    EXPECT_TRUE(short_help.text.starts_with("Usage: tool thing [OPTIONS] <COMMAND>"))
        << short_help.text;
    ParseRun long_help = run({"thing", "put", "--help", "--unknown"});
    EXPECT_EQ(long_help.kind, ParseOutcome::Kind::Help);
    EXPECT_TRUE(long_help.text.starts_with("Usage: tool thing put [OPTIONS] --name <NAME>"));
    EXPECT_NE(long_help.text.find("Print help (see a summary with '-h')"), std::string::npos);
    EXPECT_EQ(long_help.text.find("--secret"), std::string::npos) << "hidden arguments stay out";
}

TEST(Parser, EnvironmentValuesFillAbsentOptionsAndTheFlagWins) {
    ParseRun from_env = run({"plain"}, {{"TOOL_TOKEN", "env-token"}, {"TOOL_PROFILE", "p"}});
    ASSERT_TRUE(from_env.parsed);
    EXPECT_EQ(from_env.parsed->root.token, "env-token");
    EXPECT_EQ(from_env.parsed->root.profile, "p");
    ParseRun flag_wins = run({"plain", "--token", "flag-token"}, {{"TOOL_TOKEN", "env-token"}});
    ASSERT_TRUE(flag_wins.parsed);
    EXPECT_EQ(flag_wins.parsed->root.token, "flag-token");
}

TEST(Parser, HelpNamesVariablesAndShowsValuesOnlyWhereAllowed) {
    ParseRun help = run({"-h"}, {{"TOOL_TOKEN", "sekrit"}, {"TOOL_PROFILE", "work"}});
    EXPECT_EQ(help.text.find("sekrit"), std::string::npos);
    EXPECT_NE(help.text.find("[env: TOOL_TOKEN]"), std::string::npos) << help.text;
    EXPECT_NE(help.text.find("[env: TOOL_PROFILE=work]"), std::string::npos) << help.text;
}

TEST(Help, ShortAndLongPagesOfOneCommand) {
    struct Limits {
        std::optional<OldHostLimitsPreset> preset;
        std::string shell;
        std::optional<std::string> level;
    };
    Command command("limits");
    Declare<Limits> declare(command);
    declare.about("The old-host limits").long_about("The old-host limits.\n\nEach flag overrides.");
    declare.arg(&Limits::preset, option("preset", "preset")
                                     .value_name("PRESET")
                                     .kind(old_host_limits_preset_kind())
                                     .help("The limits in one word"));
    declare.arg(&Limits::shell, positional("shell")
                                    .value_name("SHELL")
                                    .required()
                                    .kind(word_list_kind({"bash", "zsh"}))
                                    .help("The shell"));
    declare.arg(&Limits::level, option("level", "level")
                                    .value_name("LEVEL")
                                    .default_value("info")
                                    .env("LIMITS_LEVEL")
                                    .help("How much to say")
                                    .long_help("How much to say.\nMore with debug."));
    declare.after_help("Read the guide.");
    platform::MapEnvironment env;
    EXPECT_EQ(render_help(command, false, env),
              "The old-host limits\n"
              "\n"
              "Usage: limits [OPTIONS] <SHELL>\n"
              "\n"
              "Arguments:\n"
              "  <SHELL>  The shell [possible values: bash, zsh]\n"
              "\n"
              "Options:\n"
              "      --preset <PRESET>  The limits in one word [possible values: normal, gentle, "
              "very-gentle]\n"
              "      --level <LEVEL>    How much to say [default: info] [env: LIMITS_LEVEL]\n"
              "  -h, --help             Print help (see more with '--help')\n"
              "\n"
              "Read the guide.\n");
    env.set("LIMITS_LEVEL", "debug");
    EXPECT_EQ(render_help(command, true, env),
              "The old-host limits.\n"
              "\n"
              "Each flag overrides.\n"
              "\n"
              "Usage: limits [OPTIONS] <SHELL>\n"
              "\n"
              "Arguments:\n"
              "  <SHELL>\n"
              "          The shell\n"
              "\n"
              "          [possible values: bash, zsh]\n"
              "\n"
              "Options:\n"
              "      --preset <PRESET>\n"
              "          The limits in one word\n"
              "\n"
              "          Possible values:\n"
              "          - normal: Two connections, no speed or request limit\n"
              "          - gentle: One connection, two requests a second\n"
              "          - very-gentle: One connection, 1M a second, one request a second\n"
              "\n"
              "      --level <LEVEL>\n"
              "          How much to say.\n"
              "          More with debug.\n"
              "\n"
              "          [default: info] [env: LIMITS_LEVEL=debug]\n"
              "\n"
              "  -h, --help\n"
              "          Print help (see a summary with '-h')\n"
              "\n"
              "Read the guide.\n");
}

TEST(Extraction, FailuresAreTheThreeSentences) {
    auto tree = test_tree();
    // A parse result and declarations at odds: built by hand, as the parser never would.
    Matches no_sub(tree.get());
    no_sub.values_of("json").values = {std::any(false)};
    auto missing = extract_line(*tree, no_sub);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().message, "a subcommand is required but one was not provided");
    EXPECT_EQ(missing.failure().exit_kind, ExitKind::Unusable);

    Matches foreign(tree.get());
    foreign.values_of("json").values = {std::any(false)};
    foreign.set_subcommand("nope", std::make_unique<Matches>(tree.get()));
    auto unknown = extract_line(*tree, foreign);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.failure().message, "the subcommand 'nope' wasn't recognized");

    Matches lacking_flag(tree.get());
    lacking_flag.set_subcommand("plain", std::make_unique<Matches>(tree->find_subcommand("plain")));
    auto flag = extract_line(*tree, lacking_flag);
    ASSERT_FALSE(flag.ok());
    EXPECT_EQ(flag.failure().message, "the following required argument was not provided: json");

    // A failure in the chosen command's own record surfaces unchanged.
    Matches nested(tree.get());
    nested.values_of("json").values = {std::any(false)};
    const Command* thing = tree->find_subcommand("thing");
    auto thing_matches = std::make_unique<Matches>(thing);
    thing_matches->set_subcommand("show",
                                  std::make_unique<Matches>(thing->find_subcommand("show")));
    nested.set_subcommand("thing", std::move(thing_matches));
    auto deep = extract_line(*tree, nested);
    ASSERT_FALSE(deep.ok());
    EXPECT_EQ(deep.failure().message, "the following required argument was not provided: uuid");
}

TEST(Extraction, ReadingAValueAsAnotherKindIsAnInternalErrorNotACrash) {
    auto tree = test_tree();
    Matches matches(tree.get());
    matches.values_of("token").values = {std::any(42)};
    auto value = matches.get_one<std::string>("token");
    ASSERT_FALSE(value.ok());
    EXPECT_NE(value.failure().message.find("internal error"), std::string::npos);
}

TEST(Model, ACommandHoldsItsRecordsArgumentsInDeclarationOrder) {
    auto tree = test_tree();
    const Command* put = tree->find_subcommand("thing")->find_subcommand("put");
    std::vector<std::string> ids;
    for (const Arg& arg : put->args()) ids.push_back(arg.id());
    EXPECT_EQ(ids, (std::vector<std::string>{"name", "size", "tags", "force", "verbose", "file", "shell", "level",
                                             "secret"}));
    EXPECT_TRUE(put->groups().empty());
    EXPECT_TRUE(tree->find_subcommand("plain")->args().empty());
}

}  // namespace parser_test
}  // namespace
}  // namespace harbrix::cli
