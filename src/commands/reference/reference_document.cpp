/*
 * Renders the Markdown command reference as one string and prints it. run_reference reads the
 * operation table, then builds the command tree, and hands both to render_reference_document. That
 * function appends the preamble, the root's after-help text, the global options, the visible
 * commands with their subcommands, and last the operations still waiting for a command. The
 * helpers share no state, so the order of the appends is the order of the page.
 */
#include "commands/reference/reference.hpp"

#include <fmt/format.h>

#include "cli/help.hpp"
#include "cli/tree/root.hpp"
#include "output/terminal_text.hpp"
#include "reference/reference_rows.hpp"

namespace harbrix {
namespace reference_document {
namespace {

constexpr std::string_view kPreamble =
    "---\n"
    "title: harbrix command reference\n"
    "description: Every command the harbrix binary registers, with the arguments and flags each "
    "one accepts.\n"
    "---\n"
    "\n"
    "Generated from the binary's own parser by `harbrix reference`. The repository compares this "
    "page with that output,\n"
    "so it is not edited by hand. `harbrix <command> --help` prints the same usage at a "
    "terminal.\n"
    "\n"
    "## Exit status\n"
    "\n";

// A bare bar would end a Markdown table cell, so each one gets a backslash in front: "a|b" becomes
// "a\|b".
std::string escape_bars(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '|') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// The header is added only when the first row arrives, so a command without rows gives an empty
// string, and command_section relies on that to leave the table out.
std::string argument_table(const cli::Command& command, bool include_global) {
    reference::ReferenceArgumentRows rows(command, include_global);
    std::string table;
    while (auto row = reference::next_reference_argument_row(rows)) {
        if (table.empty()) {
            table =
                "| Argument | Takes a value | What it does |\n"
                "| --- | --- | --- |\n";
        }
        table += fmt::format("| `{}` | {} | {} |\n", escape_bars(row->name), row->takes_value,
                             row->description);
    }
    return table;
}

std::string fenced(std::string_view text) {
    return fmt::format("```text\n{}\n```\n\n", reference::wrap_reference_text(text, "    "));
}

std::string command_section(const cli::Command& command) {
    std::string section;
    // The long description wins and the short one is the fallback. If both are empty, the section
    // starts straight with the fenced blocks.
    const std::string& description =
        command.long_about.empty() ? command.about : command.long_about;
    if (!description.empty()) {
        section +=
            reference::wrap_reference_text(reference::escape_reference_braces(description), "");
        section += "\n\n";
    }
    if (!command.after_help.empty()) {
        section += fenced(command.after_help);
    }
    section += fenced(cli::render_usage(command));
    if (std::string table = argument_table(command, false); !table.empty()) {
        section += table;
        section += '\n';
    }
    return section;
}

// Walks depth first, so a command is followed at once by its own descendants. The heading level
// stays the same at every depth, and the full path in it tells the commands apart. The hidden
// check comes before the recursion, so hiding a command also hides everything below it.
void subcommand_sections(const cli::Command& command, std::string& document) {
    for (const auto& sub : command.subcommands()) {
        if (sub->hidden) {
            continue;
        }
        document += fmt::format("#### `{}`\n\n", sub->path());
        document += command_section(*sub);
        subcommand_sections(*sub, document);
    }
}

// Deferred operations that are waiting to be ported, as opposed to ones no command will have.
bool awaits_porting(std::string_view reason) {
    auto has = [reason](std::string_view part) {
        return reason.find(part) != std::string_view::npos;
    };
    // The two exclusions win over the two matches: a reason holding both "not yet ported" and
    // "never exposed" gives false. The search is for exact, case-sensitive parts of the text, so
    // rewording a reason in the table can move its row in or out of the page.
    return (has("not yet ported") || has("TypeScript")) && !has("not a CLI command") &&
           !has("never exposed");
}

std::string missing_operations(const std::vector<command_map::OperationMapRow>& rows) {
    std::string table;
    for (const auto& row : rows) {
        const auto* deferred = std::get_if<command_map::DeferredCoverage>(&row.coverage);
        if (deferred == nullptr || !awaits_porting(deferred->reason)) {
            continue;
        }
        if (table.empty()) {
            table =
                "| Operation | Route | Why |\n"
                "| --- | --- | --- |\n";
        }
        std::string_view why = deferred->reason;
        // Keeps the part before the first " -- ": "not yet ported -- needs paging" is shown as
        // "not yet ported". Without a separator, find returns npos and substr keeps the whole
        // text. The filter above has already searched the full reason, including what is cut off
        // here.
        why = why.substr(0, why.find(" -- "));
        table += fmt::format("| `{}` | `{} {}` | {} |\n", row.id, row.method, row.path,
                             escape_bars(why));
    }
    return table.empty() ? "Every client operation has a command.\n" : table;
}

}  // namespace
}  // namespace reference_document

std::string render_reference_document(const cli::Command& root,
                                      const std::vector<command_map::OperationMapRow>& rows) {
    using namespace reference_document;
    std::string document(kPreamble);
    // The preamble ends with the "Exit status" heading, so the root's after-help text becomes the
    // body of that section.
    document += root.after_help;
    document += "\n\n## Global options\n\n";
    document += argument_table(root, true);
    document += "\n## Commands\n\n";
    for (const auto& command : root.subcommands()) {
        if (command->hidden) {
            continue;
        }
        document += fmt::format("### `{}`\n\n", command->name);
        document += command_section(*command);
        subcommand_sections(*command, document);
    }
    document +=
        "## Not in this binary yet\n"
        "\n"
        "These API operations have no command in this binary yet. Use the panel for them until "
        "they are ported.\n"
        "\n";
    document += missing_operations(rows);
    return document;
}

Status run_reference(platform::Context& context, const GlobalOptions& /*globals*/,
                     const cli::Reference& /*args*/) {
    auto rows = command_map::read_operation_map();
    // A failed read returns before anything is written, so no partial page reaches the output.
    if (!rows) {
        return std::move(rows).failure();
    }
    std::unique_ptr<cli::Command> root = cli::define_root_command();
    write_text(context.out, render_reference_document(*root, *rows));
    return ok_status();
}

}  // namespace harbrix
