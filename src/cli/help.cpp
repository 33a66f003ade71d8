#include "cli/help.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "cli/text.hpp"

namespace harbrix::cli {
namespace cli_help {
namespace {

constexpr std::string_view kShortHelpLine = "Print help (see more with '--help')";
constexpr std::string_view kLongHelpLine = "Print help (see a summary with '-h')";
// Where a text set below its label starts.
constexpr std::size_t kTextIndent = 10;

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

// `text` set from `column` onward: its first line carries on a line already begun there, and
// every later line, its own or one that wrapping makes, starts `column` spaces in. A line that
// wraps keeps its own indent on its further lines, and a list item ("- word: text") hangs them
// under its text rather than its dash. Without a width the text comes back as it is.
std::string hang(std::string_view text, std::size_t column, std::optional<std::size_t> width) {
    if (!width) {
        return std::string(text);
    }
    std::size_t room = *width > column ? *width - column : 1;
    std::string set;
    std::size_t start = 0;
    for (bool first = true; start <= text.size(); first = false) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!first) {
            set += '\n';
        }
        std::size_t lead = line.find_first_not_of(' ');
        if (lead == std::string_view::npos) {
            continue;  // a blank line stays blank, without trailing spaces
        }
        std::size_t hanging = lead + (line.substr(lead).starts_with("- ") ? 2 : 0);
        auto pieces = wrap_words(line.substr(lead), room > hanging ? room - hanging : 1);
        set += std::string(first ? 0 : column, ' ') + std::string(line.substr(0, lead));
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            if (p > 0) {
                set += '\n' + std::string(column + hanging, ' ');
            }
            set += pieces[p];
        }
    }
    return set;
}

// The text of a row in the short form: its help, then its details.
std::string short_text(const Row& row) {
    std::string text = row.help;
    for (const auto& detail : row.details) {
        text += (text.empty() ? "" : " ") + detail;
    }
    return text;
}

void write_section(std::string& page, std::string_view title, const std::vector<Row>& rows,
                   bool long_form, std::optional<std::size_t> width) {
    if (rows.empty()) {
        return;
    }
    page += fmt::format("{}:\n", title);
    std::size_t label_width = 0;
    for (const Row& row : rows) {
        label_width = std::max(label_width, row.label.size());
    }
    std::size_t column = 2 + label_width + 2;
    // When the labels take much of a narrow terminal and a text would wrap, each text starts on
    // the line below its label instead, as in the long form, rather than in a thin column.
    bool below = long_form;
    if (width && !long_form && column * 5 > *width * 2) {
        below = std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
            return column + text_columns(short_text(row)) > *width;
        });
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // A label wider than the terminal breaks between the option and its value name; one that
        // fits is left whole.
        std::string label = hang(row.label, 2, width);
        if (!long_form) {
            std::string text = short_text(row);
            std::string line = fmt::format("  {}", label);
            if (!text.empty() && below) {
                line += "\n" + std::string(kTextIndent, ' ') + hang(text, kTextIndent, width);
            } else if (!text.empty()) {
                line += std::string(column - 2 - row.label.size(), ' ') + hang(text, column, width);
            }
            page += line + "\n";
            if (below && i + 1 < rows.size()) {
                page += "\n";
            }
            continue;
        }
        page += fmt::format("  {}\n", label);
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
                page += line.empty() ? "\n"
                                     : fmt::format("{}{}\n", std::string(kTextIndent, ' '),
                                                   hang(line, kTextIndent, width));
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

// The global arguments of the command's ancestors, nearest first, each in its declared order.
std::vector<const Arg*> inherited_globals(const Command& command) {
    std::vector<const Arg*> args;
    for (const Command* up = command.parent(); up != nullptr; up = up->parent()) {
        for (const Arg& arg : up->args()) {
            if (arg.is_global()) {
                args.push_back(&arg);
            }
        }
    }
    return args;
}

}  // namespace
}  // namespace cli_help

std::vector<const Arg*> visible_args(const Command& command) {
    using namespace cli_help;
    std::vector<const Arg*> args;
    for (const Arg& arg : command.args()) {
        args.push_back(&arg);
    }
    for (const Arg* arg : inherited_globals(command)) {
        args.push_back(arg);
    }
    return args;
}

std::optional<std::size_t> help_width(const platform::OutputStream& stream,
                                      const platform::Environment& env) {
    if (!stream.is_terminal()) {
        return std::nullopt;
    }
    std::optional<std::size_t> columns;
    if (auto text = env.get("COLUMNS")) {
        std::size_t value = 0;
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (error == std::errc() && end == text->data() + text->size() && value > 0) {
            columns = value;
        }
    }
    if (!columns) {
        columns = stream.columns();
    }
    if (!columns) {
        return std::nullopt;
    }
    return std::clamp(*columns, kMinimumHelpWidth, kMaximumHelpWidth);
}

HelpWidths help_widths(const platform::Context& context) {
    return HelpWidths{help_width(context.out, context.env), help_width(context.err, context.env)};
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

std::string render_help(const Command& command, bool long_form, const platform::Environment& env,
                        std::optional<std::size_t> width) {
    using namespace cli_help;
    std::string page;
    const std::string& about =
        long_form && !command.long_about.empty() ? command.long_about : command.about;
    if (!about.empty()) {
        page += hang(about, 0, width) + "\n\n";
    }
    constexpr std::string_view kUsage = "Usage: ";
    page += fmt::format("{}{}\n", kUsage, hang(render_usage(command), kUsage.size(), width));

    std::vector<Row> commands;
    for (const auto& sub : command.subcommands()) {
        if (!sub->hidden) {
            commands.push_back(Row{sub->name, sub->about, {}, {}});
        }
    }
    std::vector<Row> positionals;
    std::vector<Row> options;
    for (const Arg& arg : command.args()) {
        if (!arg.is_hidden()) {
            (arg.is_positional() ? positionals : options).push_back(arg_row(arg, long_form, env));
        }
    }
    options.push_back(help_row(long_form));
    // The options every command takes follow the command's own, so its own are read first.
    std::vector<Row> globals;
    for (const Arg* arg : inherited_globals(command)) {
        if (!arg->is_hidden()) {
            globals.push_back(arg_row(*arg, long_form, env));
        }
    }

    // Commands are always listed one per line; only arguments grow in the long form.
    if (!commands.empty()) {
        page += "\n";
        write_section(page, "Commands", commands, false, width);
    }
    if (!positionals.empty()) {
        page += "\n";
        write_section(page, "Arguments", positionals, long_form, width);
    }
    page += "\n";
    write_section(page, "Options", options, long_form, width);
    if (!globals.empty()) {
        page += "\n";
        write_section(page, "Global options", globals, long_form, width);
    }
    if (!command.after_help.empty()) {
        page += fmt::format("\n{}\n", hang(command.after_help, 0, width));
    }
    return page;
}

FailureMessage render_usage_failure(const Command& command, const FailureMessage& message) {
    return "error: " + message +
           own_failure_words(fmt::format("\n\nUsage: {}\n\nFor more information, try '--help'.\n", render_usage(command)));
}

}  // namespace harbrix::cli
