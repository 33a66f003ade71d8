// Help pages: where the options every command takes are listed, and how pages wrap to a
// terminal's width.

#include "cli/help.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "cli/cli.hpp"
#include "cli/tree/root.hpp"
#include "cli/declare.hpp"
#include "cli/text.hpp"
#include "cli/value_kinds.hpp"
#include "platform/io.hpp"

namespace harbrix::cli {
namespace help_test {
namespace {

// Receives what the fetch subcommand reads from a command line. tool_tree binds each field through
// a pointer to member; the tests only render pages and never parse, so the pages depend on the
// declarations and not on the values held here.
struct Fetch {
    std::string archive;
    // Optional because the option may be left out, while archive is a plain string because its
    // positional is declared required.
    std::optional<std::string> source;
    bool keep = false;
};
struct Tool {
    std::optional<std::string> token;
    std::optional<std::string> profile;
    bool json = false;
};

// Builds the small tree that the page tests render. The pages are compared as exact text, so a
// change to a name, a help text or the order of the calls here changes the expected strings
// further down. The caller owns the tree and must keep it alive while it uses a reference from
// fetch_of.
std::unique_ptr<Command> tool_tree() {
    auto root = std::make_unique<Command>("tool");
    Declare<Tool> declare(*root);
    declare.about("A tool.");
    // The global() mark is what makes this option show up on the page of fetch as well as on the
    // root's own. The env() name becomes a note: it follows the help text on a short page and gets
    // a paragraph of its own on a long one.
    declare.arg(&Tool::token, option("token", "token")
                                  .value_name("TOKEN")
                                  .env("TOOL_TOKEN")
                                  .help("A bearer token to use instead of a stored one")
                                  .global());
    declare.arg(
        &Tool::profile,
        option("profile", "profile").value_name("NAME").help("The stored profile to use").global());
    declare.arg(&Tool::json, flag("json", "json").help("Print the answer as JSON").global());
    // From add<Fetch> on, the chained calls describe the subcommand and no longer the root, which
    // is why they bind members of Fetch and why this about() text heads the page of fetch.
    declare.subcommands(SubcommandRule::Required)
        .add<Fetch>("fetch")
        .about("Copy a site's files from an old host into an application, on the server")
        .arg(&Fetch::archive,
             positional("archive").value_name("ARCHIVE").required().help("The archive to copy"))
        .arg(&Fetch::source,
             option("source", "source")
                 .value_name("URL")
                 .help("Where the files are read from, such as "
                       "https://old-host.example.com/exports/site-files-archive.tar.gz, "
                       "over TLS"))
        .arg(&Fetch::keep, flag("keep", "keep").help("Keep the copy"));
    return root;
}

// Returns a reference into the tree it is given, so the root has to outlive it. The lookup result
// is dereferenced directly, which makes a subcommand named fetch a precondition.
const Command& fetch_of(const Command& root) {
    return *root.find_subcommand("fetch");
}

TEST(Help, ASubcommandListsTheGlobalOptionsAfterItsOwn) {
    auto root = tool_tree();
    // Left empty, so the expected text cannot depend on variables set on the machine that runs the
    // test.
    platform::MapEnvironment env;
    // With no width given nothing wraps, and the line for --source stays whole at any length. Each
    // block aligns its texts to its own longest entry: 6 + 14 + 2 = 22 columns for "--source
    // <URL>", but 6 + 16 + 2 = 24 for "--profile <NAME>".
    EXPECT_EQ(render_help(fetch_of(*root), false, env),
              "Copy a site's files from an old host into an application, on the server\n"
              "\n"
              "Usage: tool fetch [OPTIONS] <ARCHIVE>\n"
              "\n"
              "Arguments:\n"
              "  <ARCHIVE>  The archive to copy\n"
              "\n"
              "Options:\n"
              "      --source <URL>  Where the files are read from, such as "
              "https://old-host.example.com/exports/site-files-archive.tar.gz, over TLS\n"
              "      --keep          Keep the copy\n"
              "  -h, --help          Print help (see more with '--help')\n"
              "\n"
              "Global options:\n"
              "      --token <TOKEN>   A bearer token to use instead of a stored one "
              "[env: TOOL_TOKEN]\n"
              "      --profile <NAME>  The stored profile to use\n"
              "      --json            Print the answer as JSON\n");

    // The long form puts each text on a line below its option, indented by ten spaces, with a
    // blank line between entries. The searched part begins at the help entry to show that it
    // closes the command's own options and that the global ones follow directly.
    std::string long_page = render_help(fetch_of(*root), true, env);
    EXPECT_NE(long_page.find("  -h, --help\n"
                             "          Print help (see a summary with '-h')\n"
                             "\n"
                             "Global options:\n"
                             "      --token <TOKEN>\n"
                             "          A bearer token to use instead of a stored one\n"
                             "\n"
                             "          [env: TOOL_TOKEN]\n"
                             "\n"
                             "      --profile <NAME>\n"
                             "          The stored profile to use\n"
                             "\n"
                             "      --json\n"
                             "          Print the answer as JSON\n"),
              std::string::npos)
        << long_page;
    // The search above would accept further text after the match; this pins the last global option
    // as the end of the page, without a trailing blank line.
    EXPECT_TRUE(long_page.ends_with("Print the answer as JSON\n")) << long_page;
}

TEST(Help, TheRootListsItsGlobalOptionsAsItsOwn) {
    auto root = tool_tree();
    platform::MapEnvironment env;
    std::string page = render_help(*root, false, env);
    // The same three options are declared on this command itself, so a separate heading for them
    // would be wrong here.
    EXPECT_EQ(page.find("Global options:"), std::string::npos) << page;
    // The capital letter keeps this search from matching inside a "Global options:" heading. All
    // entries now share one block, so the text of --help moves out to column 24 along with the
    // others, where on the page of fetch it starts at 22.
    EXPECT_NE(page.find("Options:\n"
                        "      --token <TOKEN>   A bearer token to use instead of a stored one "
                        "[env: TOOL_TOKEN]\n"
                        "      --profile <NAME>  The stored profile to use\n"
                        "      --json            Print the answer as JSON\n"
                        "  -h, --help            Print help (see more with '--help')\n"),
              std::string::npos)
        << page;
}

TEST(Help, PagesWrapToTheWidthGiven) {
    struct Case {
        std::size_t width;
        bool long_form;
        // The whole page is compared, so blank lines and indents count as much as the breaks.
        std::string page;
    };
    // A line may fill the width exactly. At 60, the --source text starts after 22 columns and
    // "Where the files are read from, such as" takes 38, which makes 60. At 40, texts start after
    // 10 columns, and "Where the files are read from," fills the remaining 30. The choice to move
    // texts below is made per block: at 40 the short page still keeps the archive's text beside
    // its name, while both option blocks change layout.
    const std::vector<Case> cases = {
        // Wide: only the line that is longer than the page breaks; the long address stays whole.
        {100, false,
         "Copy a site's files from an old host into an application, on the server\n"
         "\n"
         "Usage: tool fetch [OPTIONS] <ARCHIVE>\n"
         "\n"
         "Arguments:\n"
         "  <ARCHIVE>  The archive to copy\n"
         "\n"
         "Options:\n"
         "      --source <URL>  Where the files are read from, such as\n"
         "                      https://old-host.example.com/exports/site-files-archive.tar.gz, "
         "over TLS\n"
         "      --keep          Keep the copy\n"
         "  -h, --help          Print help (see more with '--help')\n"
         "\n"
         "Global options:\n"
         "      --token <TOKEN>   A bearer token to use instead of a stored one [env: TOOL_TOKEN]\n"
         "      --profile <NAME>  The stored profile to use\n"
         "      --json            Print the answer as JSON\n"},
        // Texts go on under the option column; a word wider than the room left is not cut.
        {60, false,
         "Copy a site's files from an old host into an application, on\n"
         "the server\n"
         "\n"
         "Usage: tool fetch [OPTIONS] <ARCHIVE>\n"
         "\n"
         "Arguments:\n"
         "  <ARCHIVE>  The archive to copy\n"
         "\n"
         "Options:\n"
         "      --source <URL>  Where the files are read from, such as\n"
         "                      https://old-host.example.com/exports/site-files-archive.tar.gz,\n"
         "                      over TLS\n"
         "      --keep          Keep the copy\n"
         "  -h, --help          Print help (see more with '--help')\n"
         "\n"
         "Global options:\n"
         "      --token <TOKEN>   A bearer token to use instead of a\n"
         "                        stored one [env: TOOL_TOKEN]\n"
         "      --profile <NAME>  The stored profile to use\n"
         "      --json            Print the answer as JSON\n"},
        // Narrow: the option column would leave too little room, so texts start below it.
        {40, false,
         "Copy a site's files from an old host\n"
         "into an application, on the server\n"
         "\n"
         "Usage: tool fetch [OPTIONS] <ARCHIVE>\n"
         "\n"
         "Arguments:\n"
         "  <ARCHIVE>  The archive to copy\n"
         "\n"
         "Options:\n"
         "      --source <URL>\n"
         "          Where the files are read from,\n"
         "          such as\n"
         "          https://old-host.example.com/exports/site-files-archive.tar.gz,\n"
         "          over TLS\n"
         "\n"
         "      --keep\n"
         "          Keep the copy\n"
         "\n"
         "  -h, --help\n"
         "          Print help (see more with\n"
         "          '--help')\n"
         "\n"
         "Global options:\n"
         "      --token <TOKEN>\n"
         "          A bearer token to use instead\n"
         "          of a stored one [env:\n"
         "          TOOL_TOKEN]\n"
         "\n"
         "      --profile <NAME>\n"
         "          The stored profile to use\n"
         "\n"
         "      --json\n"
         "          Print the answer as JSON\n"},
        {40, true,
         "Copy a site's files from an old host\n"
         "into an application, on the server\n"
         "\n"
         "Usage: tool fetch [OPTIONS] <ARCHIVE>\n"
         "\n"
         "Arguments:\n"
         "  <ARCHIVE>\n"
         "          The archive to copy\n"
         "\n"
         "Options:\n"
         "      --source <URL>\n"
         "          Where the files are read from,\n"
         "          such as\n"
         "          https://old-host.example.com/exports/site-files-archive.tar.gz,\n"
         "          over TLS\n"
         "\n"
         "      --keep\n"
         "          Keep the copy\n"
         "\n"
         "  -h, --help\n"
         "          Print help (see a summary with\n"
         "          '-h')\n"
         "\n"
         "Global options:\n"
         "      --token <TOKEN>\n"
         "          A bearer token to use instead\n"
         "          of a stored one\n"
         "\n"
         "          [env: TOOL_TOKEN]\n"
         "\n"
         "      --profile <NAME>\n"
         "          The stored profile to use\n"
         "\n"
         "      --json\n"
         "          Print the answer as JSON\n"},
    };
    // One tree serves all the cases, since rendering takes the command as const and leaves nothing
    // behind for the next case.
    auto root = tool_tree();
    platform::MapEnvironment env;
    for (const Case& c : cases) {
        // The form is printed along with the width because two cases share the width 40.
        EXPECT_EQ(render_help(fetch_of(*root), c.long_form, env, c.width), c.page)
            << "width " << c.width << (c.long_form ? ", long form" : ", short form");
    }
}

TEST(Help, AWrappedPossibleValueHangsUnderItsText) {
    struct Limits {
        std::optional<OldHostLimitsPreset> preset;
    };
    // A command without a parent or globals is enough here, as only the list of values under one
    // option is examined.
    Command command("limits");
    Declare<Limits> declare(command);
    declare.arg(&Limits::preset, option("preset", "preset")
                                     .value_name("PRESET")
                                     .kind(old_host_limits_preset_kind())
                                     .help("The limits in one word"));
    platform::MapEnvironment env;
    // The long form is needed, because it is the one that lists the possible values with their
    // descriptions.
    std::string page = render_help(command, true, env, 40);
    // The dash stands after ten spaces and the following lines after twelve, so they align with
    // the value's name and not with the dash. The line "connection, 1M a second, one" is 28
    // columns wide and ends exactly at 40.
    EXPECT_NE(page.find("          Possible values:\n"
                        "          - normal: Two connections,\n"
                        "            no speed or request limit\n"
                        "          - gentle: One connection,\n"
                        "            two requests a second\n"
                        "          - very-gentle: One\n"
                        "            connection, 1M a second, one\n"
                        "            request a second\n"),
              std::string::npos)
        << page;
}

TEST(Help, WordsBreakOnlyAtSpaces) {
    struct Case {
        std::string line;
        std::size_t width;
        // The expected views point into string literals, which live as long as the program, so
        // copying a case leaves them valid.
        std::vector<std::string_view> pieces;
    };
    // A piece may be as wide as the limit: "one two" takes all 7 columns. A line of spaces yields
    // one empty piece, not an empty list. The accented case has 11 bytes but 6 columns, so it
    // stays whole at 6. The wide letters need 4 + 1 + 4 = 9 columns and break at 8, though they
    // are only 5 code points; the combining accent case is 8 code points but 7 columns, and fits
    // in 7.
    const std::vector<Case> cases = {
        {"fits as it is", 13, {"fits as it is"}},
        {"one two three", 7, {"one two", "three"}},
        // Inner runs of spaces stay where no break falls; the run at a break goes.
        {"build, then    deploy", 15, {"build, then", "deploy"}},
        {"a  b   c", 8, {"a  b   c"}},
        {"see https://example.com/a/long/path now",
         10,
         {"see", "https://example.com/a/long/path", "now"}},
        {"   ", 10, {""}},
        // Columns, not bytes: each of these letters takes two bytes.
        {"\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9",
         6,
         {"\xc3\xa9\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9"}},
        // Display columns, not code points: a wide letter takes two, a combining accent none.
        {"\xe6\x97\xa5\xe6\x9c\xac \xe6\x97\xa5\xe6\x9c\xac", 8, {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"}},
        {"ce\xcc\x81 caf\xc3\xa9", 7, {"ce\xcc\x81 caf\xc3\xa9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrap_words(c.line, c.width), c.pieces) << c.line << " at " << c.width;
    }
}

TEST(Help, TheWidthComesFromATerminalOnly) {
    struct Case {
        std::string name;
        bool terminal;
        // The size the stream reports for itself; empty stands for a terminal that cannot tell.
        std::optional<std::size_t> columns;
        // Empty means that COLUMNS is not set at all, which is different from set to something
        // unusable.
        std::optional<std::string> columns_variable;
        // An empty result means that pages are not wrapped.
        std::optional<std::size_t> width;
    };
    // The cases fix an order of decisions: a stream that is no terminal ends the matter first,
    // then a usable COLUMNS wins over the reported size, and the limits apply last to whichever
    // was chosen. So 72 with "64" gives 64, 72 with "0" falls back to 72, and "500" is capped even
    // though the terminal reports no size.
    const std::vector<Case> cases = {
        {"a pipe never wraps", false, std::nullopt, std::nullopt, std::nullopt},
        {"COLUMNS does not make a pipe wrap", false, std::nullopt, "60", std::nullopt},
        {"a terminal of unknown size does not wrap", true, std::nullopt, std::nullopt,
         std::nullopt},
        {"the terminal's width", true, 72, std::nullopt, 72},
        {"COLUMNS before the terminal's own", true, 72, "64", 64},
        {"COLUMNS that is no number is ignored", true, 72, "wide", 72},
        {"COLUMNS of zero is ignored", true, 72, "0", 72},
        {"a tiny terminal gets the minimum", true, 12, std::nullopt, kMinimumHelpWidth},
        {"a huge terminal gets the cap", true, 300, std::nullopt, kMaximumHelpWidth},
        {"so does a wide COLUMNS", true, std::nullopt, "500", kMaximumHelpWidth},
        {"COLUMNS past any number is ignored", true, 72, "99999999999999999999999", 72},
    };
    for (const Case& c : cases) {
        // Stream and environment are made anew for each case, so a COLUMNS value set by one cannot
        // reach the next.
        platform::StringOutputStream stream(c.terminal, c.columns);
        platform::MapEnvironment env;
        if (c.columns_variable) {
            env.set("COLUMNS", *c.columns_variable);
        }
        EXPECT_EQ(help_width(stream, env), c.width) << c.name;
    }
}

// Every page of the program's own tree, at a few widths: no line is wider than the width
// unless it is one unbreakable word after its indent, and no word is lost or changed.
TEST(Help, EveryPageOfTheProgramWrapsWithoutLosingAWord) {
    // Taking the program's real tree means that a newly declared command is covered without a
    // change to this test.
    auto root = define_root_command();
    platform::MapEnvironment env;
    // Splits at any whitespace, so two pages that differ only in breaks and indents give equal
    // lists, while a word that is cut, dropped or moved makes them differ.
    auto words = [](const std::string& text) {
        std::vector<std::string> list;
        std::istringstream in(text);
        for (std::string word; in >> word;) {
            list.push_back(word);
        }
        return list;
    };
    // A std::function and not a plain auto lambda, because the body calls itself by name to go
    // down the tree.
    std::function<void(const Command&)> check = [&](const Command& command) {
        for (bool long_form : {false, true}) {
            // The unwrapped page is the reference that each wrapped one is compared with, word by
            // word.
            std::string plain = render_help(command, long_form, env);
            // The two constants are the bounds that help_width keeps to, with one width in
            // between. The 57 is spelled as a std::size_t because a braced list in a range-based
            // for needs a single element type.
            for (std::size_t width : {kMinimumHelpWidth, std::size_t{57}, kMaximumHelpWidth}) {
                std::string page = render_help(command, long_form, env, width);
                EXPECT_EQ(words(page), words(plain)) << command.path() << " at " << width;
                std::istringstream lines(page);
                for (std::string line; std::getline(lines, line);) {
                    std::size_t lead = line.find_first_not_of(' ');
                    // A blank line counts as one word. That also protects the index below: gap
                    // then becomes npos, and one_option is false before line[lead] is evaluated.
                    bool one_word =
                        lead == std::string::npos || line.find(' ', lead) == std::string::npos;
                    // An option and its value name stay together on their own line, as typed.
                    std::size_t gap = one_word ? std::string::npos : line.find(' ', lead);
                    // For "      --source <URL>", lead is 6 and gap is 14, " <" follows there and
                    // no further space comes after it, so the line may exceed the width. A line
                    // such as "  -h, --help" does not qualify, since a dash and not "<" follows
                    // its first space.
                    bool one_option = gap != std::string::npos && line[lead] == '-' &&
                                      line.compare(gap, 2, " <") == 0 &&
                                      line.find(' ', gap + 1) == std::string::npos;
                    // Measured in display columns, not bytes, so that letters of several bytes are
                    // not counted as too wide.
                    EXPECT_TRUE(text_columns(line) <= width || one_word || one_option)
                        << command.path() << " at " << width << ": " << line;
                    // The spaces at a break must go, not stay at the end of the line. getline has
                    // already removed the newline, so the last character is the one printed last.
                    EXPECT_FALSE(line.ends_with(' ')) << command.path() << ": " << line;
                }
            }
        }
        // Visits the children after the command itself, so the one call on the root below reaches
        // every command at any depth.
        for (const auto& sub : command.subcommands()) {
            check(*sub);
        }
    };
    check(*root);
}

}  // namespace
}  // namespace help_test
}  // namespace harbrix::cli
