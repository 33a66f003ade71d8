/*
 * Turns the process arguments into an exit status or a typed line, setting one of the two on each
 * return. Parsing yields help, a usage failure or matches; the first two are printed at once, with
 * status 0 or 2. Matches go on to extract_line, which reads the global options from the root, then
 * walks down to the chosen leaf for its record.
 */
#include "cli/cli.hpp"

#include "cli/help.hpp"
#include "output/failure_text.hpp"
#include "output/terminal_text.hpp"

namespace harbrix::cli {

Result<ParsedLine> extract_line(const Command& root, const Matches& matches) {
    ParsedLine line;
    line.path = chosen_path(matches);
    auto globals = root.extract(matches);
    if (!globals) {
        return std::move(globals).failure();
    }
    const auto* options = globals->get_if<GlobalOptions>();
    if (options == nullptr) {
        return make_unusable_failure("internal error: the root command declares no global options");
    }
    // Copied, because the record belongs to the local box and ends with it.
    line.globals = *options;
    const Matches* leaf = &matches;
    while (leaf->subcommand() != nullptr) {
        // Compared by address: a matching name is not enough, the parse must have chosen the very
        // object this tree declares.
        const Command* declared = leaf->command()->find_subcommand(leaf->subcommand_name());
        if (declared == nullptr || declared != leaf->subcommand()->command()) {
            return unrecognized_subcommand_failure(leaf->subcommand_name());
        }
        leaf = leaf->subcommand();
    }
    // The parser never ends on a command that needs a subcommand, and such a group carries no
    // record of its own.
    if (leaf->command()->subcommand_rule == SubcommandRule::Required) {
        return missing_subcommand_failure();
    }
    // When the root itself is the leaf, its record was already read as the globals; args then
    // stays empty, as for a leaf without a record.
    if (leaf != &matches && leaf->command()->has_record()) {
        auto args = leaf->command()->extract(*leaf);
        if (!args) {
            return std::move(args).failure();
        }
        line.args = std::move(*args);
    }
    return line;
}

CommandLine read_command_line(platform::Context& context, const Command& root,
                              const std::vector<std::string>& args) {
    CommandLine result;
    auto write = [](platform::OutputStream& stream, const std::string& text) {
        write_text(stream, text);
    };
    ParseOutcome outcome = parse_arguments(root, args, context.env, help_widths(context));
    if (outcome.kind == ParseOutcome::Kind::Help) {
        write(context.out, outcome.text);
        result.exit_status = 0;
        return result;
    }
    if (outcome.kind == ParseOutcome::Kind::UsageFailure) {
        show_text(context.err, failure_text(outcome.failure));
        result.exit_status = 2;
        return result;
    }
    auto line = extract_line(root, *outcome.matches);
    if (!line) {
        show_text(context.err, failure_text(render_usage_failure(root, line.failure().typed_message())));
        result.exit_status = 2;
        return result;
    }
    result.line = std::move(*line);
    return result;
}

}  // namespace harbrix::cli
