#include "cli/help.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace harbrix::cli {
namespace {

constexpr std::string_view kShortHelpLine = "Print help (see more with '--help')";
constexpr std::string_view kLongHelpLine = "Print help (see a summary with '-h')";

// One row of an argument listing: the flags and value names, then the help lines.
struct Row {
    std::string label;
    std::string help;
    std::vector<std::string> details;  // "[env: X]", "[default: y]", "[possible values: ...]"
    std::vector<PossibleValue> described_values;  // long form: words with help texts
};

std::string arg_label(const Arg& arg) {
    if (arg.is_positional()) {
        return arg.placeholder();
    }
    std::string label = arg.short_flag() != 0 ? fmt::format("-{}, ", arg.short_flag()) : "    ";
    if (!arg.long_name().empty()) {
        label += "--";
        label += arg.long_name();
    } else if (arg.short_flag() != 0) {
        label.resize(label.size() - 2);
    }
    if (!arg.is_flag()) {
        label += ' ';
        label += arg.placeholder();
    }
    return label;
}

Row arg_row(const Arg& arg, bool long_form, const platform::Environment& env) {
    Row row;
    row.label = arg_label(arg);
    row.help = long_form && !arg.long_help().empty() ? arg.long_help() : arg.help();
    const auto& words = arg.kind().possible_values;
    bool any_word_help = std::any_of(words.begin(), words.end(),
                                     [](const PossibleValue& v) { return !v.help.empty(); });
    if (!words.empty()) {
        if (long_form && any_word_help) {
            row.described_values = words;
        } else {
            std::vector<std::string> list;
            for (const auto& word : words) {
                list.push_back(word.word);
            }
            row.details.push_back(fmt::format("[possible values: {}]", fmt::join(list, ", ")));
        }
    }
    if (arg.default_text()) {
        row.details.push_back(fmt::format("[default: {}]", *arg.default_text()));
    }
    if (!arg.env().empty()) {
        std::optional<std::string> value =
            arg.shows_env_value() ? env.get(arg.env()) : std::nullopt;
        row.details.push_back(value ? fmt::format("[env: {}={}]", arg.env(), *value)
                                    : fmt::format("[env: {}]", arg.env()));
    }
    return row;
}

Row help_row(bool long_form) {
    return Row{"-h, --help", std::string(long_form ? kLongHelpLine : kShortHelpLine), {}, {}};
}

void write_section(std::string& page, std::string_view title, const std::vector<Row>& rows,
                   bool long_form) {
    if (rows.empty()) {
        return;
    }
    page += fmt::format("{}:\n", title);
    std::size_t width = 0;
    for (const Row& row : rows) {
        width = std::max(width, row.label.size());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (!long_form) {
            std::string text = row.help;
            for (const auto& detail : row.details) {
                text += (text.empty() ? "" : " ") + detail;
            }
            std::string line = fmt::format("  {}", row.label);
            if (!text.empty()) {
                line += std::string(width - row.label.size() + 2, ' ') + text;
            }
            page += line + "\n";
            continue;
        }
        page += fmt::format("  {}\n", row.label);
        std::vector<std::string> blocks;
        if (!row.help.empty()) {
            blocks.push_back(row.help);
        }
        if (!row.described_values.empty()) {
            std::string block = "Possible values:";
            for (const auto& value : row.described_values) {
                block += fmt::format("\n- {}{}{}", value.word, value.help.empty() ? "" : ": ",
                                     value.help);
            }
            blocks.push_back(block);
        }
        if (!row.details.empty()) {
            blocks.push_back(fmt::format("{}", fmt::join(row.details, " ")));
        }
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (b > 0) {
                page += "\n";
            }
            std::size_t start = 0;
            const std::string& block = blocks[b];
            while (start <= block.size()) {
                std::size_t end = block.find('\n', start);
                std::string_view line = std::string_view(block).substr(
                    start, end == std::string::npos ? std::string::npos : end - start);
                page += line.empty() ? "\n" : fmt::format("          {}\n", line);
                if (end == std::string::npos) {
                    break;
                }
                start = end + 1;
            }
        }
        if (i + 1 < rows.size()) {
            page += "\n";
        }
    }
}

}  // namespace

std::vector<const Arg*> visible_args(const Command& command) {
    std::vector<const Arg*> args;
    for (const Arg& arg : command.args()) {
        args.push_back(&arg);
    }
    for (const Command* up = command.parent(); up != nullptr; up = up->parent()) {
        for (const Arg& arg : up->args()) {
            if (arg.is_global()) {
                args.push_back(&arg);
            }
        }
    }
    return args;
}

std::string render_usage(const Command& command) {
    std::string usage = fmt::format("{} [OPTIONS]", command.path());
    for (const Arg* arg : visible_args(command)) {
        if (!arg->is_positional() && arg->is_required() && !arg->is_hidden()) {
            usage += ' ';
            usage += arg->display();
        }
    }
    for (const Arg& arg : command.args()) {
        if (arg.is_positional() && !arg.is_hidden()) {
            usage += ' ';
            usage += arg.placeholder();
        }
    }
    if (command.subcommand_rule == SubcommandRule::Required) {
        usage += " <COMMAND>";
    } else if (command.subcommand_rule == SubcommandRule::Optional) {
        usage += " [COMMAND]";
    }
    return usage;
}

std::string render_help(const Command& command, bool long_form, const platform::Environment& env) {
    std::string page;
    const std::string& about =
        long_form && !command.long_about.empty() ? command.long_about : command.about;
    if (!about.empty()) {
        page += about + "\n\n";
    }
    page += fmt::format("Usage: {}\n", render_usage(command));

    std::vector<Row> commands;
    for (const auto& sub : command.subcommands()) {
        if (!sub->hidden) {
            commands.push_back(Row{sub->name, sub->about, {}, {}});
        }
    }
    std::vector<Row> positionals;
    std::vector<Row> options;
    for (const Arg* arg : visible_args(command)) {
        if (arg->is_hidden()) {
            continue;
        }
        (arg->is_positional() ? positionals : options).push_back(arg_row(*arg, long_form, env));
    }
    options.push_back(help_row(long_form));

    // Commands are always listed one per line; only arguments grow in the long form.
    if (!commands.empty()) {
        page += "\n";
        write_section(page, "Commands", commands, false);
    }
    if (!positionals.empty()) {
        page += "\n";
        write_section(page, "Arguments", positionals, long_form);
    }
    page += "\n";
    write_section(page, "Options", options, long_form);
    if (!command.after_help.empty()) {
        page += fmt::format("\n{}\n", command.after_help);
    }
    return page;
}

std::string render_usage_failure(const Command& command, std::string_view message) {
    return fmt::format("error: {}\n\nUsage: {}\n\nFor more information, try '--help'.\n", message,
                       render_usage(command));
}

}  // namespace harbrix::cli
