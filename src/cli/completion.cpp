/*
 * Renders a command tree as a tab-completion script for one of five shells. The tree is flattened
 * once into a list of nodes, and one renderer per shell turns that list into text. The scripts
 * share one scheme: walk the words before the cursor to find the current command, check whether
 * the previous word is an option still waiting for its value, and otherwise offer options when the
 * current word starts with a dash, or subcommands and positional values when it does not. Apart
 * from file names, the candidates are fixed when the script is rendered.
 */
#include "cli/completion.hpp"

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "cli/help.hpp"

namespace harbrix::cli {
namespace cli_completion {
namespace {

constexpr std::string_view kHelpDescription = "Print help";

// The description may be empty, and the renderers allow for that: zsh leaves out the colon, elvish
// shows the bare word, and PowerShell uses the word as the tooltip.
struct Candidate {
    std::string word;
    std::string description;
};

// Nothing does not mean the option is skipped. It still gets an entry in the script, so that after
// it the user is not offered subcommands where a free-form value belongs.
enum class ValueCompletion { Nothing, Words, Files };

// An option that takes a value: what to offer right after it.
struct ValueOption {
    std::vector<std::string> names;  // "--out", "-o"
    ValueCompletion completion = ValueCompletion::Nothing;
    // Filled exactly when completion is Words.
    std::vector<Candidate> words;
};

// One command of the tree as the scripts see it.
struct Node {
    std::string id;  // "harbrix__resource_report__cluster": a name every shell accepts
    // The typed word keeps its hyphens but the id does not, so a script needs this table to get
    // from one to the other.
    std::vector<std::pair<std::string, std::string>> steps;  // subcommand word -> its id
    std::vector<Candidate> subcommands;
    std::vector<Candidate> options;
    std::vector<Candidate> positional_words;
    // Can be set together with positional_words, when the command's positionals differ in kind;
    // the scripts then offer both.
    bool positional_files = false;
    std::vector<ValueOption> value_options;
};

// Help and about texts may span lines; a candidate's description is one line.
std::string one_line(std::string_view text) {
    std::string line;
    bool space = false;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            // Whitespace is only remembered here and written as a single space once another
            // visible character follows, so leading and trailing blanks vanish: "  Print\n  help "
            // becomes "Print help".
            space = !line.empty();
            continue;
        }
        if (space) {
            line += ' ';
            space = false;
        }
        line += c;
    }
    return line;
}

// Extends the parent's id by one level, so an id spells out the whole path: "harbrix" and
// "resource-report" give "harbrix__resource_report". Both loops in collect must build a child's id
// through this function, or a step would lead to a command that has no arm.
std::string id_of(const std::string& parent, const std::string& name) {
    std::string id = parent + "__";
    for (char c : name) {
        id += c == '-' ? '_' : c;
    }
    return id;
}

// An empty result means the kind lists no possible values; collect relies on that to choose
// between offering words, files or nothing.
std::vector<Candidate> words_of(const ValueKind& kind) {
    std::vector<Candidate> words;
    for (const PossibleValue& value : kind.possible_values) {
        words.push_back({value.word, one_line(value.help)});
    }
    return words;
}

// Appends the command and then its visible descendants, parent first, to the shared list. Each
// node is complete in itself, so the renderers loop over a flat list and never recurse.
void collect(const Command& command, const std::string& id, std::vector<Node>& nodes) {
    Node node;
    node.id = id;
    for (const auto& sub : command.subcommands()) {
        // Hidden subcommands are left out here and again in the recursion below. The two checks
        // must agree: together they remove the whole subtree, leaving neither a step into it nor a
        // node for it.
        if (sub->hidden) {
            continue;
        }
        node.steps.emplace_back(sub->name, id_of(id, sub->name));
        node.subcommands.push_back({sub->name, one_line(sub->about)});
    }
    for (const Arg* arg : visible_args(command)) {
        if (arg->is_hidden()) {
            continue;
        }
        if (arg->is_positional()) {
            // The first positional that has possible values supplies the words; those of later
            // positionals are ignored, because the scripts do not count which positional the
            // cursor is on.
            if (node.positional_words.empty()) {
                node.positional_words = words_of(arg->kind());
            }
            node.positional_files = node.positional_files || arg->kind().input == ValueInput::Bytes;
            continue;
        }
        ValueOption value;
        std::string help = one_line(arg->help());
        if (!arg->long_name().empty()) {
            node.options.push_back({"--" + arg->long_name(), help});
            value.names.push_back("--" + arg->long_name());
        }
        if (arg->short_flag() != 0) {
            node.options.push_back({std::string("-") + arg->short_flag(), help});
            value.names.push_back(std::string("-") + arg->short_flag());
        }
        // A flag is offered as an option but takes no value, so it gets no value entry and the
        // word after it is completed as usual.
        if (arg->is_flag()) {
            continue;
        }
        value.words = words_of(arg->kind());
        // Listed values win over files: an option that has possible values offers only those, even
        // if its input is Bytes.
        if (!value.words.empty()) {
            value.completion = ValueCompletion::Words;
        } else if (arg->kind().input == ValueInput::Bytes) {
            value.completion = ValueCompletion::Files;
        }
        node.value_options.push_back(std::move(value));
    }
    // Added by hand to each command, after its own options, so `-h` and `--help` are offered at
    // every level.
    node.options.push_back({"-h", std::string(kHelpDescription)});
    node.options.push_back({"--help", std::string(kHelpDescription)});
    nodes.push_back(std::move(node));
    for (const auto& sub : command.subcommands()) {
        if (!sub->hidden) {
            collect(*sub, id_of(id, sub->name), nodes);
        }
    }
}

// The root's id is its plain name. Each script starts with its command variable set to that same
// name, which is what lets the first typed word match a step such as "harbrix,domain".
std::vector<Node> collect_tree(const Command& root) {
    std::vector<Node> nodes;
    collect(root, root.name, nodes);
    return nodes;
}

// Single-quoted words for shells where a quote is written '\'' (bash, zsh).
std::string posix_quote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            // Closes the quoted part, adds an escaped quote and opens a new part, since nothing
            // can be escaped inside single quotes here: it's becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Single-quoted words where a quote is written twice (elvish, PowerShell).
std::string doubled_quote(std::string_view text) {
    // The quote itself is the only character that needs care: it's becomes 'it''s'.
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';
        }
    }
    return quoted + "'";
}

// Single-quoted words for fish, where a backslash and a quote are escaped with a backslash.
std::string fish_quote(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "'";
}

// Builds the list for bash's `compgen -W`, which splits it into words again. Descriptions are
// dropped because that list has no place for them.
std::string joined_words(const std::vector<Candidate>& candidates) {
    std::string words;
    for (const Candidate& candidate : candidates) {
        if (!words.empty()) {
            words += ' ';
        }
        words += candidate.word;
    }
    return words;
}

std::vector<Candidate> concat(std::vector<Candidate> first, const std::vector<Candidate>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Joins the spellings of one option into a single case pattern, so `--out` and `-o` share an arm
// written as --out|-o.
std::string pattern_of(const ValueOption& option, std::string_view separator) {
    std::string pattern;
    for (const std::string& name : option.names) {
        if (!pattern.empty()) {
            pattern += separator;
        }
        pattern += name;
    }
    return pattern;
}

// What the bash and zsh scripts differ in. Both walk the typed words to the command they name,
// then dispatch on that command and on the word before the cursor; only the arm syntax and
// what each arm offers differ.
struct CaseDialect {
    std::string_view arm_open;      // bash writes `word)`, zsh `(word)`
    std::string_view value_return;  // how an arm for an option's value ends
    // Returns whole script lines to put before value_return, or an empty string when there is
    // nothing to offer.
    std::string (*value_arm)(const ValueOption& option);
    // Must leave its `if` open after the last branch: append_case_body writes the closing `fi`.
    std::string (*command_arm)(const Node& node);  // the words offered when no value is due
};

// Continues a script in mid-statement. The caller has already opened the function, the loop over
// the typed words and a `case` on "command,word"; this fills in that `case`, closes it and the
// loop, and adds the second `case` that picks the candidates. The function itself stays open for
// the caller to finish.
void append_case_body(std::string& out, const std::vector<Node>& nodes, const CaseDialect& dialect) {
    for (const Node& node : nodes) {
        for (const auto& [word, child] : node.steps) {
            // One step of the walk, for example 'harbrix,dns') cmd=harbrix__dns ;; in bash. A word
            // without an arm, such as an option, leaves cmd as it was.
            out += fmt::format("            {}{}) cmd={} ;;\n", dialect.arm_open,
                               posix_quote(node.id + "," + word), child);
        }
    }
    out +=
        "        esac\n"
        "    done\n"
        "    case \"${cmd}\" in\n";
    for (const Node& node : nodes) {
        // Doubled braces come out as single ones because this text goes through fmt::format. The
        // pieces appended directly, like the one above, are written with single braces.
        out += fmt::format("        {}{})\n            case \"${{prev}}\" in\n", dialect.arm_open, node.id);
        for (const ValueOption& option : node.value_options) {
            out += fmt::format("                {}{})\n", dialect.arm_open, pattern_of(option, "|"));
            out += dialect.value_arm(option);
            // Returning here keeps the command's own words from being offered where an option's
            // value is due.
            out += fmt::format("                    {} ;;\n", dialect.value_return);
        }
        out += "            esac\n";
        out += dialect.command_arm(node);
        out += "            fi ;;\n";
    }
    out += "    esac\n";
}

// An empty string for Nothing leaves an arm holding only `return 0`, so COMPREPLY stays empty and
// no words are suggested.
std::string bash_value_arm(const ValueOption& option) {
    switch (option.completion) {
        case ValueCompletion::Words:
            return fmt::format(
                "                    mapfile -t COMPREPLY < <(compgen -W {} -- \"${{cur}}\")\n",
                posix_quote(joined_words(option.words)));
        case ValueCompletion::Files:
            return "                    compopt -o filenames 2>/dev/null\n"
                   "                    mapfile -t COMPREPLY < <(compgen -f -- \"${cur}\")\n";
        case ValueCompletion::Nothing:
            break;
    }
    return "";
}

// Only sets `words`; the matching against the typed prefix happens once, at the end of
// bash_script. File names are the exception and go straight into COMPREPLY.
std::string bash_command_arm(const Node& node) {
    std::string out = fmt::format(
        "            if [[ \"${{cur}}\" == -* ]]; then\n"
        "                words={}\n"
        "            else\n"
        "                words={}\n",
        posix_quote(joined_words(node.options)),
        posix_quote(joined_words(concat(node.subcommands, node.positional_words))));
    if (node.positional_files) {
        out +=
            "                compopt -o filenames 2>/dev/null\n"
            "                mapfile -t COMPREPLY < <(compgen -f -- \"${cur}\")\n";
    }
    return out;
}

// COMP_WORDS[0] is the program itself, so the walk starts at 1 and stops before the word under the
// cursor. prev stays empty for the first argument, because the word before it is the program name
// and not an option.
std::string bash_script(const std::string& name, const std::vector<Node>& nodes) {
    std::string out = fmt::format(
        "_{0}() {{\n"
        "    local i cur prev cmd words\n"
        "    COMPREPLY=()\n"
        "    cur=\"${{COMP_WORDS[COMP_CWORD]}}\"\n"
        "    prev=\"\"\n"
        "    if (( COMP_CWORD > 1 )); then\n"
        "        prev=\"${{COMP_WORDS[COMP_CWORD-1]}}\"\n"
        "    fi\n"
        "    cmd={0}\n"
        "    for (( i = 1; i < COMP_CWORD; i++ )); do\n"
        "        case \"${{cmd}},${{COMP_WORDS[i]}}\" in\n",
        name);
    append_case_body(out, nodes, {"", "return 0", bash_value_arm, bash_command_arm});
    // Reached only when no option value was due. The -O offset starts writing after the entries
    // already in COMPREPLY, so file names added by the command's arm are kept; without it they
    // would be overwritten.
    out += fmt::format(
        "    mapfile -t -O \"${{#COMPREPLY[@]}}\" COMPREPLY < <(compgen -W \"${{words}}\" -- "
        "\"${{cur}}\")\n"
        "    return 0\n"
        "}}\n"
        "\n"
        "complete -F _{0} {0}\n",
        name);
    return out;
}

// Renders candidates as the "word:description" entries that `_describe` expects. It splits at the
// first unescaped colon, so colons and backslashes in the word get a backslash: a:b described as
// "Pair" becomes 'a\:b:Pair'. The description needs no such escaping.
std::string zsh_items(const std::vector<Candidate>& candidates) {
    std::string items;
    for (const Candidate& candidate : candidates) {
        std::string word;
        for (char c : candidate.word) {
            if (c == ':' || c == '\\') {
                word += '\\';
            }
            word += c;
        }
        items += ' ';
        items +=
            posix_quote(candidate.description.empty() ? word : word + ":" + candidate.description);
    }
    return items;
}

// Unlike bash, a free-form value shows the message 'value' instead of staying silent.
std::string zsh_value_arm(const ValueOption& option) {
    switch (option.completion) {
        case ValueCompletion::Words:
            return fmt::format(
                "                    candidates=({})\n"
                "                    _describe -t values 'value' candidates\n",
                zsh_items(option.words));
        case ValueCompletion::Files:
            return "                    _files\n";
        case ValueCompletion::Nothing:
            break;
    }
    return "                    _message 'value'\n";
}

// `_describe` does its own prefix matching, so the lists are passed whole. `_files` adds file
// names to the command words and does not replace them.
std::string zsh_command_arm(const Node& node) {
    std::string out = fmt::format(
        "            if [[ \"${{cur}}\" == -* ]]; then\n"
        "                candidates=({})\n"
        "                _describe -t options 'option' candidates\n"
        "            else\n"
        "                candidates=({})\n"
        "                _describe -t commands 'command' candidates\n",
        zsh_items(node.options), zsh_items(concat(node.subcommands, node.positional_words)));
    if (node.positional_files) {
        out += "                _files\n";
    }
    return out;
}

// zsh arrays start at 1 and words[1] is the program, so the walk begins at 2, where the bash
// script begins at 1. The `#compdef` tag has to be the first line of the output, as compinit looks
// for it there.
std::string zsh_script(const std::string& name, const std::vector<Node>& nodes) {
    std::string out = fmt::format(
        "#compdef {0}\n"
        "\n"
        "_{0}() {{\n"
        "    local cmd={0} cur=\"${{words[CURRENT]}}\" prev=\"${{words[CURRENT-1]}}\" i\n"
        "    local -a candidates\n"
        "    for (( i = 2; i < CURRENT; i++ )); do\n"
        "        case \"${{cmd}},${{words[i]}}\" in\n",
        name);
    append_case_body(out, nodes, {"(", "return", zsh_value_arm, zsh_command_arm});
    // Covers both ways of loading the script. Autoloaded from fpath, the file's body runs as the
    // function itself, so it must call the function it has just defined; when sourced, it
    // registers that function with compdef.
    out += fmt::format(
        "}}\n"
        "\n"
        "if [ \"$funcstack[1]\" = \"_{0}\" ]; then\n"
        "    _{0} \"$@\"\n"
        "else\n"
        "    compdef _{0} {0}\n"
        "fi\n",
        name);
    return out;
}

// Each generated printf prints a word, a tab and a description, the form in which fish takes a
// candidate with its description. The backslashes are doubled so that the shell's printf, not C++,
// turns them into a tab and a newline.
std::string fish_lines(const std::vector<Candidate>& candidates, std::string_view indent) {
    std::string out;
    for (const Candidate& candidate : candidates) {
        out += fmt::format("{}printf '%s\\t%s\\n' {} {}\n", indent, fish_quote(candidate.word),
                           fish_quote(candidate.description));
    }
    return out;
}

// Fish syntax is too different for append_case_body, so the same two stages are written out here.
// `commandline -opc` gives the tokens before the cursor and `-ct` the one being typed; the program
// name is removed first, so prev is only set when a real argument precedes the cursor.
std::string fish_script(const std::string& name, const std::vector<Node>& nodes) {
    std::string out = fmt::format(
        "function __{0}_complete\n"
        "    set -l tokens (commandline -opc)\n"
        "    set -l cur (commandline -ct)\n"
        "    set -l cmd {0}\n"
        "    set -l prev ''\n"
        "    set -e tokens[1]\n"
        "    if set -q tokens[1]\n"
        "        set prev $tokens[-1]\n"
        "    end\n"
        "    for word in $tokens\n"
        "        switch \"$cmd,$word\"\n",
        name);
    for (const Node& node : nodes) {
        for (const auto& [word, child] : node.steps) {
            out += fmt::format("            case {}\n                set cmd {}\n",
                               fish_quote(node.id + "," + word), child);
        }
    }
    out +=
        "        end\n"
        "    end\n"
        "    switch $cmd\n";
    for (const Node& node : nodes) {
        out += fmt::format("        case {}\n", node.id);
        if (!node.value_options.empty()) {
            out += "            switch \"$prev\"\n";
            for (const ValueOption& option : node.value_options) {
                std::string names;
                for (const std::string& option_name : option.names) {
                    // Fish's `case` takes its alternatives as separate arguments, so each name is
                    // quoted alone: case '--out' '-o'.
                    names += ' ' + fish_quote(option_name);
                }
                out += fmt::format("                case{}\n", names);
                switch (option.completion) {
                    case ValueCompletion::Words:
                        out += fish_lines(option.words, "                    ");
                        break;
                    case ValueCompletion::Files:
                        out += "                    __fish_complete_path \"$cur\"\n";
                        break;
                    case ValueCompletion::Nothing:
                        break;
                }
                // Ends the function for Nothing too, so a free-form value is not followed by the
                // command's candidates.
                out += "                    return\n";
            }
            out += "            end\n";
        }
        out += "            if string match -q -- '-*' \"$cur\"\n";
        out += fish_lines(node.options, "                ");
        out += "            else\n";
        out += fish_lines(concat(node.subcommands, node.positional_words), "                ");
        if (node.positional_files) {
            out += "                __fish_complete_path \"$cur\"\n";
        }
        out += "            end\n";
    }
    // The first `complete` erases completions registered earlier for this name, so loading the
    // script again does not pile them up. The -f stops fish from adding file names itself; they
    // appear only where the function calls __fish_complete_path.
    out += fmt::format(
        "    end\n"
        "end\n"
        "\n"
        "complete -c {0} -e\n"
        "complete -c {0} -f -a '(__{0}_complete)'\n",
        name);
    return out;
}

// Gives a list of [word description] pairs, such as [['a' 'First'] ['b' '']]. The size is 1 only
// while nothing but the opening bracket is there, which is how the first pair goes without a
// leading space.
std::string elvish_list(const std::vector<Candidate>& candidates) {
    // Elements are separated by spaces: "[a][b]" would read as an index into a list.
    std::string out = "[";
    for (const Candidate& candidate : candidates) {
        out += fmt::format("{}[{} {}]", out.size() == 1 ? "" : " ", doubled_quote(candidate.word),
                           doubled_quote(candidate.description));
    }
    return out + "]";
}

// Puts the data in five maps and leaves the logic as fixed text, where the other scripts spell out
// an arm per command. Steps and values are keyed by "command,word", the rest by command id alone.
std::string elvish_script(const std::string& name, const std::vector<Node>& nodes) {
    std::string steps;
    std::string options;
    std::string commands;
    std::string files;
    std::string values;
    for (const Node& node : nodes) {
        for (const auto& [word, child] : node.steps) {
            steps += fmt::format("    &{}={}\n", doubled_quote(node.id + "," + word),
                                 doubled_quote(child));
        }
        options += fmt::format("    &{}={}\n", doubled_quote(node.id), elvish_list(node.options));
        commands += fmt::format("    &{}={}\n", doubled_quote(node.id),
                                elvish_list(concat(node.subcommands, node.positional_words)));
        if (node.positional_files) {
            // Only the key matters: the script tests this map with has-key and does not read the
            // value.
            files += fmt::format("    &{}=$true\n", doubled_quote(node.id));
        }
        for (const ValueOption& option : node.value_options) {
            for (const std::string& option_name : option.names) {
                // Each spelling gets its own entry, since a map key cannot hold alternatives the
                // way a case pattern can.
                std::string key = doubled_quote(node.id + "," + option_name);
                switch (option.completion) {
                    case ValueCompletion::Words:
                        values += fmt::format("    &{}={}\n", key, elvish_list(option.words));
                        break;
                    case ValueCompletion::Files:
                        values += fmt::format("    &{}=files\n", key);
                        break;
                    case ValueCompletion::Nothing:
                        // The empty list is needed: the key makes the script take the value branch
                        // and offer nothing, whereas a missing key would make it go on to the
                        // command's words.
                        values += fmt::format("    &{}=[]\n", key);
                        break;
                }
            }
        }
    }
    // An elvish map with no pairs is written [&].
    auto map = [](const std::string& pairs) { return pairs.empty() ? "[&]" : "[\n" + pairs + "]"; };
    // Doubled braces stand for elvish's own, and {0} to {5} are the program name and the five
    // maps. prev is read only when there are more than two words, because with two the one before
    // the cursor is the program name.
    return fmt::format(
        "use str\n"
        "\n"
        "var {0}-steps = {1}\n"
        "var {0}-options = {2}\n"
        "var {0}-commands = {3}\n"
        "var {0}-positional-files = {4}\n"
        "var {0}-values = {5}\n"
        "\n"
        "set edit:completion:arg-completer[{0}] = {{|@words|\n"
        "    var cur = $words[-1]\n"
        "    var prev = ''\n"
        "    if (> (count $words) 2) {{\n"
        "        set prev = $words[-2]\n"
        "    }}\n"
        "    var cmd = '{0}'\n"
        "    for word $words[1..-1] {{\n"
        "        var key = $cmd','$word\n"
        "        if (has-key ${0}-steps $key) {{\n"
        "            set cmd = ${0}-steps[$key]\n"
        "        }}\n"
        "    }}\n"
        "    var candidates = []\n"
        "    var key = $cmd','$prev\n"
        "    if (has-key ${0}-values $key) {{\n"
        "        if (eq ${0}-values[$key] files) {{\n"
        "            edit:complete-filename $cur\n"
        "            return\n"
        "        }}\n"
        "        set candidates = ${0}-values[$key]\n"
        "    }} elif (str:has-prefix $cur '-') {{\n"
        "        set candidates = ${0}-options[$cmd]\n"
        "    }} else {{\n"
        "        set candidates = ${0}-commands[$cmd]\n"
        "        if (has-key ${0}-positional-files $cmd) {{\n"
        "            edit:complete-filename $cur\n"
        "        }}\n"
        "    }}\n"
        "    for candidate $candidates {{\n"
        "        if (eq $candidate[1] '') {{\n"
        "            edit:complex-candidate $candidate[0]\n"
        "        }} else {{\n"
        "            edit:complex-candidate $candidate[0] &display=$candidate[0]' "
        "('$candidate[1]')'\n"
        "        }}\n"
        "    }}\n"
        "}}\n",
        name, map(steps), map(options), map(commands), map(files), map(values));
}

// The type argument names a CompletionResultType member and is written into the script unquoted.
std::string powershell_list(const std::vector<Candidate>& candidates, std::string_view type,
                            std::string_view indent) {
    std::string out;
    for (const Candidate& candidate : candidates) {
        // The CompletionResult constructor rejects an empty tooltip, so a candidate without a
        // description uses its own word.
        std::string tip = candidate.description.empty() ? candidate.word : candidate.description;
        out +=
            fmt::format("{0}[CompletionResult]::new({1}, {1}, [CompletionResultType]::{2}, {3})\n",
                        indent, doubled_quote(candidate.word), type, doubled_quote(tip));
    }
    return out;
}

// PowerShell compares strings without regard to case by default, so the script asks for
// case-sensitive switches and `-ceq`; otherwise short options like -v and -V would be confused.
// $prev is set on each pass of the walk and ends up as the last word before the cursor.
std::string powershell_script(const std::string& name, const std::vector<Node>& nodes) {
    std::string out = fmt::format(
        "using namespace System.Management.Automation\n"
        "using namespace System.Management.Automation.Language\n"
        "\n"
        "Register-ArgumentCompleter -Native -CommandName '{0}' -ScriptBlock {{\n"
        "    param($wordToComplete, $commandAst, $cursorPosition)\n"
        "\n"
        "    # Every word before the cursor; the word being completed is left out.\n"
        "    $elements = @($commandAst.CommandElements | Where-Object {{\n"
        "        $_.Extent.EndOffset -lt $cursorPosition -or $_.Extent.Text -ne $wordToComplete\n"
        "    }})\n"
        "    $cmd = '{0}'\n"
        "    $prev = ''\n"
        "    for ($i = 1; $i -lt $elements.Count; $i++) {{\n"
        "        $word = $elements[$i].Extent.Text\n"
        "        $prev = $word\n"
        "        switch -CaseSensitive (\"$cmd,$word\") {{\n",
        name);
    for (const Node& node : nodes) {
        for (const auto& [word, child] : node.steps) {
            out += fmt::format("            {} {{ $cmd = {}; break }}\n",
                               doubled_quote(node.id + "," + word), doubled_quote(child));
        }
    }
    out +=
        "        }\n"
        "    }\n"
        "    $completions = @(switch -CaseSensitive ($cmd) {\n";
    for (const Node& node : nodes) {
        out += fmt::format("        {} {{\n", doubled_quote(node.id));
        // The chain's opening differs only for its first test. Each later one starts with "}
        // elseif", which also closes the block before it, and a command without value options
        // simply begins with the dash test.
        std::string keyword = "if";
        for (const ValueOption& option : node.value_options) {
            std::string test;
            for (const std::string& option_name : option.names) {
                test += fmt::format("{}$prev -ceq {}", test.empty() ? "" : " -or ",
                                    doubled_quote(option_name));
            }
            out += fmt::format("            {} ({}) {{\n", keyword, test);
            keyword = "} elseif";
            // For Nothing the block stays empty, which still ends the chain and so offers no
            // candidates.
            if (option.completion == ValueCompletion::Words) {
                out += powershell_list(option.words, "ParameterValue", "                ");
            } else if (option.completion == ValueCompletion::Files) {
                out +=
                    "                Get-ChildItem -Path \"$wordToComplete*\" | ForEach-Object {\n"
                    "                    [CompletionResult]::new($_.Name, $_.Name, "
                    "[CompletionResultType]::ProviderItem, $_.Name)\n"
                    "                }\n";
            }
        }
        out += fmt::format("            {} ($wordToComplete.StartsWith('-')) {{\n", keyword);
        out += powershell_list(node.options, "ParameterName", "                ");
        out += "            } else {\n";
        out += powershell_list(node.subcommands, "ParameterValue", "                ");
        out += powershell_list(node.positional_words, "ParameterValue", "                ");
        out += "            }\n            break\n        }\n";
    }
    // The lists above are unfiltered, so the prefix match is applied here to all kinds of
    // candidates at once, followed by sorting.
    out +=
        "    })\n"
        "    $completions | Where-Object { $_.CompletionText -like \"$wordToComplete*\" } |\n"
        "        Sort-Object -Property ListItemText\n"
        "}\n";
    return out;
}

}  // namespace
}  // namespace cli_completion

// The root's name serves both as the completed program's name and as part of the generated
// function and variable names, so it has to be usable as an identifier in the chosen shell.
std::string render_completion_script(const Command& root, CompletionShell shell) {
    using namespace cli_completion;
    std::vector<Node> nodes = collect_tree(root);
    switch (shell) {
        case CompletionShell::Bash:
            return bash_script(root.name, nodes);
        case CompletionShell::Elvish:
            return elvish_script(root.name, nodes);
        case CompletionShell::Fish:
            return fish_script(root.name, nodes);
        case CompletionShell::Powershell:
            return powershell_script(root.name, nodes);
        case CompletionShell::Zsh:
            return zsh_script(root.name, nodes);
    }
    // Reached only if shell holds a value outside the five cases; the result is then an empty
    // string.
    return {};
}

}  // namespace harbrix::cli
