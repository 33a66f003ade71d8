// The command reference: argument rows, wrapping, the operation table and the document.

#include "commands/reference/reference.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "cli/cli.hpp"
#include "cli/tree/root.hpp"
#include "reference/operation_map.hpp"
#include "reference/reference_rows.hpp"

namespace harbrix {
namespace reference_test {
namespace {

using reference::ReferenceArgumentRow;

// Drains the row iterator, which signals its end with an empty optional. `include_global` decides
// whether options marked global are listed among the command's own.
std::vector<ReferenceArgumentRow> rows_of(const cli::Command& command, bool include_global) {
    reference::ReferenceArgumentRows rows(command, include_global);
    std::vector<ReferenceArgumentRow> all;
    while (auto row = rows.next()) {
        all.push_back(*row);
    }
    return all;
}

// Collects what the wrapper yields, one string for each line of the source text. A source line
// that had to be wrapped is still one string, with newlines inside it.
std::vector<std::string> wrapped(std::string_view text, std::string_view prefix) {
    reference::ReferenceLineWrapper wrapper(text, prefix);
    std::vector<std::string> lines;
    // The loop tests the optional and not the text, so an empty line is collected and does not end
    // the walk.
    while (auto line = wrapper.next()) {
        lines.push_back(*line);
    }
    return lines;
}

TEST(ReferenceRows, NamesValuesAndDescriptions) {
    cli::Command command("thing");
    // The help text holds what would upset a Markdown table cell: braces, a line break and a bar.
    command.add_arg(cli::option("token", "token")
                        .value_name("TOKEN")
                        .env("HARBRIX_TOKEN")
                        .help("A bearer {token}\nfor a|b"));
    command.add_arg(cli::flag("json", "json").global().help("Print JSON"));
    command.add_arg(cli::flag("secret", "secret").hidden().help("Never listed"));
    command.add_arg(cli::positional("environments").value_name("UUID").help("Which ones"));
    // With no value name given, the row falls back to the argument's own name, `<folder>`.
    command.add_arg(cli::positional("folder"));
    // An empty long name leaves only the short one, so the row must read `-v`.
    command.add_arg(cli::flag("verbose", "").short_name('v'));

    std::vector<ReferenceArgumentRow> own = rows_of(command, false);
    // Six arguments were added; the global `--json` and the hidden `--secret` are left out here.
    ASSERT_EQ(own.size(), 4U);
    EXPECT_EQ(own[0].name, "--token");
    EXPECT_EQ(own[0].takes_value, "yes");
    // Braces and the bar gain a backslash, the line break becomes a space, and the environment
    // variable is appended in parentheses.
    EXPECT_EQ(own[0].description, "A bearer \\{token\\} for a\\|b (or HARBRIX_TOKEN)");
    EXPECT_EQ(own[1].name, "<UUID>");
    EXPECT_EQ(own[1].description, "Which ones");
    EXPECT_EQ(own[2].name, "<folder>");
    EXPECT_EQ(own[2].description, "");
    EXPECT_EQ(own[3].name, "-v");
    EXPECT_EQ(own[3].takes_value, "no");

    // Asking for globals brings back `--json` but not the hidden flag.
    std::vector<ReferenceArgumentRow> root = rows_of(command, true);
    ASSERT_EQ(root.size(), 5U);
    // The global option takes the place it was declared in, between `--token` and `<UUID>`, and is
    // not moved to the end.
    EXPECT_EQ(root[1].name, "--json");
    EXPECT_EQ(root[1].takes_value, "no");
}

TEST(ReferenceRows, Braces) {
    // Braces are escaped one by one, with no need for them to pair up.
    EXPECT_EQ(reference::escape_reference_braces("{a} }{"), "\\{a\\} \\}\\{");
}

TEST(ReferenceRows, WrappedLinesAndTheirContinuations) {
    // The two leading spaces are an indent, which each continuation line has to repeat before its
    // prefix.
    std::string words = "  ";
    while (words.size() < 300) {
        // The number is the length of the text so far, which makes each word different, so a lost
        // or swapped word would show in the rejoined text.
        words += "word" + std::to_string(words.size()) + " ";
    }
    // Drops the space after the last word, which would otherwise have to survive the wrapping for
    // the final comparison to hold.
    words.pop_back();
    std::string text = reference::wrap_reference_text(words, ">>");
    std::vector<std::string> lines;
    // The bound is `<=` so that a newline at the very end would still give a last, empty line to
    // check.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        // On the last line `end` is `npos`, and the oversized count is cut by `substr` to what is
        // left.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    // The text has at least 299 characters and two lines of 116 hold only 232, so fewer than three
    // lines would mean a limit was broken.
    ASSERT_GE(lines.size(), 3U);
    std::string rejoined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The limit of 116 covers the whole line, indent and prefix included.
        EXPECT_LE(lines[i].size(), 116U) << lines[i];
        EXPECT_TRUE(lines[i].starts_with(i == 0 ? "  word" : "  >>word")) << lines[i];
        // Four characters go from each continuation line, two of indent and two of `>>`, and one
        // space stands in for the line break.
        rejoined += (i == 0 ? lines[i] : " " + lines[i].substr(4));
    }
    EXPECT_EQ(rejoined, words);

    // An empty line in the middle is kept, but the final newline does not open another line.
    EXPECT_EQ(wrapped("a\n\nb\n", ""), (std::vector<std::string>{"a", "", "b"}));
    // A carriage return goes together with its newline.
    EXPECT_EQ(wrapped("crlf\r\n", ""), (std::vector<std::string>{"crlf"}));
    // At 130 characters the word is longer than a line may be. It is left whole on a line of its
    // own rather than split, and the text after it starts afresh.
    std::string long_word(130, 'x');
    EXPECT_EQ(wrapped("short " + long_word + " tail", ""),
              (std::vector<std::string>{"short\n" + long_word + "\ntail"}));
}

TEST(OperationMap, ReadsRowsAndRefusesBadLines) {
    // The comment, the empty line and the line of spaces give no rows. The three rows after them
    // vary what may follow the keyword: extra spaces around a command path, a carriage return, and
    // a milestone in lower case in the middle of a reason.
    auto rows = command_map::parse_operation_map(
        "# comment\n"
        "\n"
        "   \n"
        "a.show\tGET\t/a/{id}\tcommand  auth closure show \n"
        "b.store\tPOST\t/b\tdeferred M4 -- not a CLI command (protocol) -- why\r\n"
        "c.store\tPOST\t/c\tdeferred waits for m12\n");
    ASSERT_TRUE(rows.ok()) << rows.failure().message;
    ASSERT_EQ(rows->size(), 3U);
    EXPECT_EQ((*rows)[0].path, "/a/{id}");
    // Spaces around the path are trimmed, while those between its words stay.
    EXPECT_EQ(std::get<command_map::CommandCoverage>((*rows)[0].coverage).path,
              "auth closure show");
    // The parser keeps the whole reason, dashes included; cutting it short is left to the
    // document.
    EXPECT_EQ(std::get<command_map::DeferredCoverage>((*rows)[1].coverage).reason,
              "M4 -- not a CLI command (protocol) -- why");
    EXPECT_EQ(std::get<command_map::DeferredCoverage>((*rows)[2].coverage).reason, "waits for m12");

    struct Bad {
        std::string text;
        std::string message;
    };
    const std::vector<Bad> bad = {
        {"# one\na\tGET\t/a\n", "operations.tsv:2: expected 4 tab-separated fields, found 3"},
        {"a\tGET\t/a\tcommand x\textra\n",
         "operations.tsv:1: expected 4 tab-separated fields, found 5"},
        {"a\tGET\t/a\tcommand   \n", "operations.tsv:1: a command coverage must name the command"},
        {"a\tGET\t/a\tdeferred XM4 later\n",
         "operations.tsv:1: a deferral must name its milestone as Mn: XM4 later"},
        {"a\tGET\t/a\tdeferred soon\n",
         "operations.tsv:1: a deferral must name its milestone as Mn: soon"},
        {"a\tGET\t/a\tcovered\n",
         "operations.tsv:1: coverage must start with `command ` or `deferred `: covered"},
        {"a\tGET\t/a\tcommand x\nb\tGET\t/b\n",
         "operations.tsv:2: expected 4 tab-separated fields, found 3"},
    };
    for (const Bad& b : bad) {
        auto read = command_map::parse_operation_map(b.text);
        ASSERT_FALSE(read.ok()) << b.text;
        EXPECT_EQ(read.failure().message, b.message);
    }
}

// The carried table: every row reads, no id twice, and a row that names a command names one the
// parser ends on whose handler is part of this build, so the table never claims more than the
// binary does.
TEST(OperationMap, CarriedTableMatchesTheCommandTree) {
    auto rows = command_map::read_operation_map();
    ASSERT_TRUE(rows.ok()) << rows.failure().message;
    ASSERT_FALSE(rows->empty());
    std::unique_ptr<cli::Command> root = cli::define_root_command();
    std::set<std::string> ids;
    for (const auto& row : *rows) {
        // `insert` reports false in `second` when the id is already in the set.
        EXPECT_TRUE(ids.insert(row.id).second) << "twice: " << row.id;
        EXPECT_TRUE(row.method == "GET" || row.method == "POST" || row.method == "PUT" ||
                    row.method == "PATCH" || row.method == "DELETE")
            << row.id;
        EXPECT_TRUE(row.path.starts_with('/')) << row.id;
        // Deferred rows give a null pointer here and are skipped, as they name no command to look
        // up.
        const auto* command = std::get_if<command_map::CommandCoverage>(&row.coverage);
        if (command == nullptr) {
            continue;
        }
        // Follows the path from the root one word at a time. An unknown word makes `at` null,
        // which ends the loop before it can be dereferenced. The pointer borrows from `root`,
        // which has to outlive it.
        const cli::Command* at = root.get();
        std::istringstream words(command->path);
        for (std::string word; words >> word && at != nullptr;) {
            at = at->find_subcommand(word);
        }
        // Fatal, because the two checks below dereference `at`.
        ASSERT_NE(at, nullptr) << row.id << ": no command `" << command->path << "`";
        EXPECT_NE(at->handler, nullptr) << row.id << ": `" << command->path << "` has no handler";
        // A command that requires a subcommand cannot run by itself, so a row naming it would
        // claim coverage that the user cannot reach.
        EXPECT_NE(at->subcommand_rule, cli::SubcommandRule::Required)
            << row.id << ": `" << command->path << "` is a group, not a command that runs";
    }
}

TEST(ReferenceDocument, PreambleGlobalOptionsAndSections) {
    std::unique_ptr<cli::Command> root = cli::define_root_command();
    // An empty operation table leaves nothing waiting, which decides the closing section checked
    // at the end.
    std::string document = render_reference_document(*root, {});
    EXPECT_TRUE(document.starts_with("---\ntitle: harbrix command reference\n")) << document;
    // The exit status section is the root command's own closing help, taken word for word, so the
    // two cannot drift apart.
    EXPECT_NE(document.find("## Exit status\n\n" + root->after_help + "\n\n## Global options\n\n"),
              std::string::npos);
    const std::string globals =
        "| Argument | Takes a value | What it does |\n"
        "| --- | --- | --- |\n"
        "| `--api-url` | yes | The API base URL, including its /api/v1 path (or HARBRIX_API_URL) "
        "|\n"
        "| `--token` | yes | A bearer token to use instead of a stored credential (or "
        "HARBRIX_TOKEN) |\n"
        "| `--token-file` | yes | Read the bearer token from a file, so it never reaches argv |\n"
        "| `--token-stdin` | no | Read the bearer token from stdin, so it never reaches argv or "
        "the shell history |\n";
    EXPECT_NE(document.find(globals), std::string::npos);
    std::size_t commands = document.find("\n## Commands\n\n### `resource-report`\n\n");
    // Fatal, because the offset is where the next search starts: from `npos` it would find nothing
    // and pass without having looked.
    ASSERT_NE(commands, std::string::npos);
    // Subcommand tables never repeat the global options.
    EXPECT_EQ(document.find("| `--json` |", commands), std::string::npos);
    // One section in full: heading, description, usage line and argument table, with the blank
    // lines between them.
    EXPECT_NE(document.find("#### `harbrix pool blocks purchase`\n\n"
                            "Hold up to a stated total of blocks, at the price a quote states. "
                            "Blocks are only ever added\n\n"
                            "```text\nharbrix pool blocks purchase [OPTIONS] --blocks <N>\n```\n\n"
                            "| Argument | Takes a value | What it does |\n| --- | --- | --- |\n"
                            "| `--blocks` | yes | The 10 GB blocks to hold in total after the "
                            "purchase, as a whole number of at least 1 |\n\n"),
              std::string::npos);
    EXPECT_NE(document.find("```text\nSign in through your browser"), std::string::npos);
    // Braces in running text are escaped as they are in the table rows.
    EXPECT_NE(document.find("Rotate the login using JSON \\{credential: ...\\}"),
              std::string::npos);
    EXPECT_TRUE(document.ends_with(
        "## Not in this binary yet\n\n"
        "These API operations have no command in this binary yet. Use the panel for them until "
        "they are ported.\n\nEvery client operation has a command.\n"));
}

TEST(ReferenceDocument, ListsOperationsWaitingToBePorted) {
    std::unique_ptr<cli::Command> root = cli::define_root_command();
    // Four rows, of which two are to be listed: `d.four` has a command, and `b.two` is marked as
    // not a CLI command.
    auto rows = command_map::parse_operation_map(
        "a.one\tGET\t/a\tdeferred M4 not yet ported -- later\n"
        "b.two\tPOST\t/b\tdeferred M4 -- not a CLI command (protocol) not yet ported\n"
        "c.three\tPUT\t/c\tdeferred M9 TypeScript a|b\n"
        "d.four\tGET\t/d\tcommand pool\n");
    ASSERT_TRUE(rows.ok());
    std::string document = render_reference_document(*root, *rows);
    // The reason is cut at the ` -- `, so `a.one` loses `later`, and the bar in the last row is
    // escaped to keep it within its cell. Matching the end of the document also shows that no
    // further row follows.
    EXPECT_TRUE(
        document.ends_with("| Operation | Route | Why |\n| --- | --- | --- |\n"
                           "| `a.one` | `GET /a` | M4 not yet ported |\n"
                           "| `c.three` | `PUT /c` | M9 TypeScript a\\|b |\n"))
        << document.substr(document.size() - 300);
}

}  // namespace
}  // namespace reference_test
}  // namespace harbrix
