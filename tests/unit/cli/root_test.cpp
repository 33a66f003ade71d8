// The program's own command tree: its root, its well-formedness and its per-command facts.

#include "cli/tree/root.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cli/cli.hpp"
#include "cli/help.hpp"
#include "command_records.hpp"

namespace harbrix::cli {
namespace {
namespace root_test {

// One command line's result. `line` is filled only when both parsing and extraction succeed, while
// `text` is kept for every outcome so a failed assertion can print what the parser said.
struct Parsed {
    std::optional<ParsedLine> line;
    std::string text;
};

// Builds the tree on the first call and hands every test the same object afterwards. Tests rely on
// that identity: comparing the address of a parsed leaf with an entry of `subcommands()` only
// works because both come from this one tree.
const Command& tree() {
    static const std::unique_ptr<Command> root = define_root_command();
    return *root;
}

// Runs the two stages in turn: `parse_arguments` matches the words against the tree, then
// `extract_line` turns the matches into typed globals and a command record. The environment comes
// from `env`, empty unless a test passes one, so variables have to be given explicitly.
Parsed parse(const std::vector<std::string>& args,
             std::map<std::string, std::string, std::less<>> env = {}) {
    platform::MapEnvironment environment(std::move(env));
    ParseOutcome outcome = parse_arguments(tree(), args, environment);
    Parsed parsed;
    parsed.text = outcome.text;
    // Matches are dereferenced only for this kind; for any other outcome, `line` stays empty and
    // the caller sees just the text.
    if (outcome.kind == ParseOutcome::Kind::Parsed) {
        auto line = extract_line(tree(), *outcome.matches);
        // A fatal gtest assertion cannot be used in a function that returns a value, so a failed
        // extraction is recorded here and the caller's ASSERT on `line` stops the test.
        EXPECT_TRUE(line.ok());
        if (line) {
            parsed.line = std::move(*line);
        }
    }
    return parsed;
}

TEST(Root, GlobalOptionsFillCliWhereverTheyAreWritten) {
    // The byte 0xfe can never occur in valid UTF-8, so `--token-file` must carry its path through
    // unconverted. "not a url" shows that parsing accepts the address text as it is written.
    Parsed before = parse({"--json", "--token", "t", "--token-file", "/tmp/\xfe", "--token-stdin",
                           "--company", "acme", "--profile", "work", "--api-url", "not a url",
                           "--dry-run", "--confirm", "whoami"});
    Parsed after = parse({"whoami", "--json", "--token", "t", "--token-file", "/tmp/\xfe",
                          "--token-stdin", "--company", "acme", "--profile", "work", "--api-url",
                          "not a url", "--dry-run", "--confirm"});
    for (const Parsed* parsed : {&before, &after}) {
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(parsed->line) << parsed->text;
        const GlobalOptions& cli = parsed->line->globals;
        EXPECT_EQ(cli.api_url, "not a url");
        EXPECT_EQ(cli.token, "t");
        EXPECT_EQ(cli.token_file, std::filesystem::path("/tmp/\xfe"));
        EXPECT_TRUE(cli.token_stdin);
        EXPECT_EQ(cli.company, "acme");
        EXPECT_EQ(cli.profile, "work");
        EXPECT_TRUE(cli.json);
        EXPECT_TRUE(cli.dry_run);
        EXPECT_TRUE(cli.confirm);
        EXPECT_NE(parsed->line->args.get_if<Whoami>(), nullptr);
    }
}

// Before the command, between its names or after it: each global option gives the same line.
TEST(Root, EachGlobalOptionIsAcceptedAnywhereOnTheLine) {
    // Each entry holds an option together with its value, if it takes one, so the pair is inserted
    // as a unit and never split.
    const std::vector<std::vector<std::string>> globals = {
        {"--api-url", "http://127.0.0.1:9/api/v1"},
        {"--token", "t"},
        {"--token-file", "/tmp/t"},
        {"--token-stdin"},
        {"--company", "acme"},
        {"--profile", "work"},
        {"--json"},
        {"--dry-run"},
        {"--confirm"}};
    const std::vector<std::string> command = {"pool", "blocks", "quote", "--blocks", "2"};
    for (const auto& global : globals) {
        // Position 0 is before "pool", 2 lies between "blocks" and "quote", and 5 is after the
        // final "2". For `--json` at 2 the line is `pool blocks --json quote --blocks 2`. None of
        // the positions separates `--blocks` from its value, which would change the meaning of the
        // line.
        for (std::size_t at : {std::size_t{0}, std::size_t{2}, command.size()}) {
            std::vector<std::string> args = command;
            args.insert(args.begin() + static_cast<std::ptrdiff_t>(at), global.begin(),
                        global.end());
            Parsed parsed = parse(args);
            ASSERT_TRUE(parsed.line) << global[0] << " at " << at << "\n" << parsed.text;
            EXPECT_EQ(parsed.line->leaf().path(), "harbrix pool blocks quote");
            const GlobalOptions& options = parsed.line->globals;
            // Each line carries one global option and the environment is empty, so any field being
            // set can only come from that option. Which field belongs to which option is checked
            // by the test above.
            const bool set = options.api_url || options.token || options.token_file ||
                             options.token_stdin || options.company || options.profile ||
                             options.json || options.dry_run || options.confirm;
            EXPECT_TRUE(set) << global[0] << " at " << at;
        }
    }
}

// A variable fills its option only when the line leaves that option out; the same `env` is used
// with and without the flags to show both sides.
TEST(Root, VariablesStandInForAbsentOptions) {
    std::map<std::string, std::string, std::less<>> env = {{"HARBRIX_API_URL", "http://a/api/v1"},
                                                           {"HARBRIX_TOKEN", "env-token"},
                                                           {"HARBRIX_PROFILE", "env-profile"},
                                                           {"HARBRIX_COMPANY", "not-read-here"}};
    Parsed from_env = parse({"status"}, env);
    ASSERT_TRUE(from_env.line);
    EXPECT_EQ(from_env.line->globals.api_url, "http://a/api/v1");
    EXPECT_EQ(from_env.line->globals.token, "env-token");
    EXPECT_EQ(from_env.line->globals.profile, "env-profile");
    // `HARBRIX_COMPANY` is set in `env`, yet the parsed globals must leave the company empty:
    // parsing does not take it from the variable.
    EXPECT_EQ(from_env.line->globals.company, std::nullopt);
    Parsed flags = parse({"status", "--token", "flag-token", "--profile", "p"}, env);
    ASSERT_TRUE(flags.line);
    EXPECT_EQ(flags.line->globals.token, "flag-token");
    EXPECT_EQ(flags.line->globals.profile, "p");

    // The byte 0xff is not valid UTF-8. A bad value from a variable fails the whole parse with the
    // message used for arguments, even though `--token` is not on the line.
    Parsed bad = parse({"status"}, {{"HARBRIX_TOKEN", "\xff"}});
    EXPECT_FALSE(bad.line);
    EXPECT_TRUE(bad.text.starts_with("error: invalid UTF-8 was detected in one or more arguments"));
}

TEST(Root, TopLevelCommandsInOrderWithTheirSettings) {
    const auto& subs = tree().subcommands();
    // Fatal, since index 45 is read below. The count and the checked positions pin the declaration
    // order, so adding or moving a top-level command means updating them; 45 is the third from
    // last of 48.
    ASSERT_EQ(subs.size(), 48U);
    EXPECT_EQ(subs.front()->name, "resource-report");
    EXPECT_EQ(subs[45]->name, "environment");
    EXPECT_EQ(subs.back()->name, "dns");
    std::set<std::string> optional;
    for (const auto& sub : subs) {
        // Names are gathered in a set, so the comparison below depends on which groups are
        // optional and not on their order.
        if (sub->subcommand_rule == SubcommandRule::Optional) {
            optional.insert(sub->name);
        }
        EXPECT_TRUE(sub->long_about.empty() || sub->name == "keys") << sub->name;
    }
    EXPECT_EQ(optional, (std::set<std::string>{"backup-destination", "backups", "pool"}));
    // Each command that may stand alone parses into its own record. Some need their required
    // arguments to parse at all.
    const std::map<std::string, std::vector<std::string>> required = {
        {"contact", {"--file", "f"}},
        {"purchases", {"--from", "a", "--to", "b"}},
        {"completions", {"bash"}},
        {"services", {"env"}},
    };
    for (std::size_t i = 0; i < subs.size(); ++i) {
        // Such a group cannot end a line, so its bare name would not parse.
        if (subs[i]->subcommand_rule == SubcommandRule::Required) {
            continue;
        }
        std::vector<std::string> args = {subs[i]->name};
        if (auto found = required.find(subs[i]->name); found != required.end()) {
            args.insert(args.end(), found->second.begin(), found->second.end());
        }
        Parsed parsed = parse(args);
        ASSERT_TRUE(parsed.line) << subs[i]->name << "\n" << parsed.text;
        // Compares addresses, not names: the line must end on this very node. For a group with an
        // optional subcommand, that is the group itself.
        EXPECT_EQ(&parsed.line->leaf(), subs[i].get()) << subs[i]->name;
        EXPECT_FALSE(parsed.line->args.empty()) << subs[i]->name;
    }
}

TEST(Root, PerCommandFactsForTheDispatcher) {
    // Returns the pair (reads_company, needs_account) for the path from the root to a top-level
    // command. The expectations below cover all four combinations, so neither fact can be derived
    // from the other.
    auto facts = [](const char* name) {
        std::vector<const Command*> path = {&tree(), tree().find_subcommand(name)};
        return std::pair<bool, bool>(reads_company(path), needs_account(path));
    };
    EXPECT_EQ(facts("contact"), std::make_pair(false, false));
    EXPECT_EQ(facts("login"), std::make_pair(true, false));
    EXPECT_EQ(facts("whoami"), std::make_pair(false, true));
    EXPECT_EQ(facts("status"), std::make_pair(false, false));
    EXPECT_EQ(facts("environments"), std::make_pair(true, true));
    EXPECT_EQ(facts("platform"), std::make_pair(false, true));
    EXPECT_EQ(facts("billing"), std::make_pair(true, true));
    EXPECT_EQ(facts("storage-class"), std::make_pair(false, true));
    EXPECT_EQ(facts("completions"), std::make_pair(false, false));

    // A subcommand's own declaration wins over its group's.
    Command group("auth");
    // The group says false and `impersonate` says true, so the deeper declaration must win.
    // `logout` declares nothing and takes the group's false.
    group.reads_company = false;
    Command& start = group.add_subcommand("impersonate");
    start.reads_company = true;
    start.needs_account = false;
    Command& logout = group.add_subcommand("logout");
    // `group` is never attached to the tree; the lookup works from the list of commands it is
    // given, ordered from root to leaf.
    EXPECT_TRUE(reads_company({&tree(), &group, &start}));
    EXPECT_FALSE(needs_account({&tree(), &group, &start}));
    EXPECT_FALSE(reads_company({&tree(), &group, &logout}));
}

// Every declaration in the tree keeps the rules the parser relies on; a command added later
// that breaks one fails here rather than at a user's command line.
void check_command(const Command& command, std::set<std::string> inherited_longs) {
    // Adds the command's path to each failure reported below, and the recursion stacks these, so a
    // message leads to the exact command.
    SCOPED_TRACE(command.path());
    std::set<std::string> ids;
    // Starts from the global long names of the commands above. If an ancestor has a global
    // `--json`, a command below that declares its own `--json` is reported as a duplicate, because
    // both would be accepted on the same line.
    std::set<std::string> longs = inherited_longs;
    bool optional_positional_seen = false;
    for (const Arg& arg : command.args()) {
        EXPECT_TRUE(ids.insert(arg.id()).second) << "duplicate id " << arg.id();
        // `-h` and `--help` are kept for the help page, so no argument may claim either.
        EXPECT_NE(arg.short_flag(), 'h') << arg.id();
        EXPECT_NE(arg.long_name(), "help") << arg.id();
        if (!arg.long_name().empty()) {
            EXPECT_TRUE(longs.insert(arg.long_name()).second) << "duplicate --" << arg.long_name();
        }
        if (!arg.is_flag()) {
            EXPECT_TRUE(static_cast<bool>(arg.kind().read)) << arg.id() << " has no value kind";
        }
        if (arg.is_positional()) {
            // Positionals are filled in order. With an optional one before a required one, a
            // single word could belong to either. The check comes before the update below, so an
            // argument is compared only with earlier ones.
            EXPECT_FALSE(optional_positional_seen && arg.is_required())
                << "a required positional after an optional one: " << arg.id();
            optional_positional_seen = optional_positional_seen || !arg.is_required();
        }
    }
    // A second pass, because an argument may name another declared after it; `ids` has to be
    // complete before any reference is looked up.
    for (const Arg& arg : command.args()) {
        for (const auto& other : arg.conflicts()) {
            EXPECT_TRUE(ids.count(other)) << arg.id() << " conflicts with unknown " << other;
        }
        for (const auto& other : arg.requirements()) {
            EXPECT_TRUE(ids.count(other)) << arg.id() << " requires unknown " << other;
        }
    }
    for (const ArgGroup& group : command.groups()) {
        for (const auto& member : group.members) {
            EXPECT_TRUE(ids.count(member)) << group.id << " lists unknown " << member;
        }
    }
    std::set<std::string> names;
    // Only global long names travel down. Ordinary ones stay in `longs`, so a subcommand may reuse
    // a plain option name of its parent, and siblings may share names.
    std::set<std::string> globals = inherited_longs;
    for (const Arg& arg : command.args()) {
        if (arg.is_global() && !arg.long_name().empty()) {
            globals.insert(arg.long_name());
        }
    }
    for (const auto& sub : command.subcommands()) {
        EXPECT_NE(sub->name, "help");
        EXPECT_TRUE(names.insert(sub->name).second) << "duplicate subcommand " << sub->name;
        // A command the parser may end on builds its record; a group that needs a subcommand
        // never stands alone and has nothing to build.
        if (sub->subcommand_rule != SubcommandRule::Required) {
            EXPECT_TRUE(sub->has_record()) << sub->name << " has no record";
            // Every command of this build runs: none is left to say it is not available.
            EXPECT_TRUE(sub->handler != nullptr) << sub->name << " has no handler";
        }
        EXPECT_FALSE(sub->handler != nullptr && sub->subcommand_rule == SubcommandRule::Required)
            << sub->name << " names a handler it can never run";
        check_command(*sub, globals);
    }
}

TEST(Root, TheTreeIsWellFormed) {
    check_command(tree(), {});
}

// Follows parents up to the command that has none. The two trees being compared each have their
// own root, and parsing has to start from the matching one.
const Command* tree_root_of(const Command& command) {
    const Command* root = &command;
    while (root->parent() != nullptr) root = root->parent();
    return root;
}

// Every command below one top-level command, walked in step in the whole tree and in the tree
// declared on demand for a line naming it: the same pages, the same subcommands, and each
// leaf's words parse alike to the same handler.
void expect_same_subtree(const Command& whole, const Command& on_demand,
                         std::vector<std::string> words) {
    platform::MapEnvironment env;
    const std::string path = whole.path();
    EXPECT_EQ(render_help(on_demand, false, env), render_help(whole, false, env)) << path;
    EXPECT_EQ(render_help(on_demand, true, env), render_help(whole, true, env)) << path;
    EXPECT_EQ(on_demand.handler, whole.handler) << path;
    // Fatal, because the loop below indexes both lists with the same `i`. It leaves only this
    // call, so the caller goes on to the next sibling.
    ASSERT_EQ(on_demand.subcommands().size(), whole.subcommands().size()) << path;
    // Only leaves are parsed, with just their names as words. A leaf that needs arguments fails in
    // both trees, and then the error texts are what is compared.
    if (!whole.has_subcommands()) {
        const Command& whole_root = *tree_root_of(whole);
        const Command& on_demand_root = *tree_root_of(on_demand);
        ParseOutcome a = parse_arguments(whole_root, words, env);
        ParseOutcome b = parse_arguments(on_demand_root, words, env);
        EXPECT_EQ(b.kind, a.kind) << path;
        EXPECT_EQ(b.text, a.text) << path;
    }
    for (std::size_t i = 0; i < whole.subcommands().size(); ++i) {
        const Command& sub = *whole.subcommands()[i];
        ASSERT_EQ(on_demand.subcommands()[i]->name, sub.name) << path;
        // Each child gets its own copy, so siblings do not see each other's names: {"pool"} grows
        // to {"pool", "blocks"} and then {"pool", "blocks", "quote"}.
        std::vector<std::string> deeper = words;
        deeper.push_back(sub.name);
        expect_same_subtree(sub, *on_demand.subcommands()[i], deeper);
    }
}

TEST(Root, TheTreeDeclaredOnDemandReadsLikeTheWholeOne) {
    platform::MapEnvironment env;
    for (const auto& top : tree().subcommands()) {
        // The leading `--json` means the command's name has to be found behind an option, not just
        // as the first word.
        std::unique_ptr<Command> on_demand = define_root_command_on_demand({"--json", top->name});
        // The root's page must match even though only one command is fully declared, so the others
        // still need what that page shows about them.
        EXPECT_EQ(render_help(*on_demand, true, env), render_help(tree(), true, env));
        for (const auto& other : on_demand->subcommands()) {
            if (other->name == top->name) {
                expect_same_subtree(*top, *other, {top->name});
            } else {
                // Only the command the line names is declared.
                EXPECT_TRUE(other->subcommands().empty() && other->args().empty()) << other->name;
            }
        }
    }
    // Lines that reach no top-level command: the root's own page and failures.
    std::unique_ptr<Command> bare = define_root_command_on_demand({});
    // One tree declared for an empty line serves every case here. "enviroment" matches no command,
    // so the whole error text for an unknown name must agree between the bare tree and the full
    // one.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"--help"}, {"-h"}, {"enviroment"}, {"--company", "acme"}, {"--bogus"}}) {
        ParseOutcome a = parse_arguments(tree(), args, env);
        ParseOutcome b = parse_arguments(*bare, args, env);
        EXPECT_EQ(b.kind, a.kind) << ::testing::PrintToString(args);
        EXPECT_EQ(b.text, a.text) << ::testing::PrintToString(args);
    }
}

}  // namespace root_test
}  // namespace
}  // namespace harbrix::cli
