/*
 * Turns a list of arguments into a tree of matches, a help page or a usage failure. Tokens are
 * read from left to right by one cursor, and each is handled as a long option, a cluster of short
 * ones or a plain word, which may be a value or a verb. A verb adds a level, so the stack of
 * levels is the path from the root to the command now being filled. When the tokens run out, each
 * level first gets its environment and default values and is then checked against its command's
 * rules. The first refusal or help request ends the parse.
 */
#include "cli/parser.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "cli/help.hpp"
#include "cli/suggest.hpp"
#include "core/utf8.hpp"

namespace harbrix::cli {
namespace cli_parser {
namespace {

// A failure of one parse: the command it is reported against and the message.
struct Refusal {
    const Command* command;
    // The tokens typed are values in it: a terminal shows them inside their row.
    FailureMessage message;
};

// "-x", "--name": a token that reads as an option rather than a value ("-" alone is a value).
bool looks_like_option(const std::string& token) {
    // A negative number such as "-3" passes this test too, so a caller that accepts one has to ask
    // is_negative_number as well.
    return token.size() > 1 && token[0] == '-';
}

// "-3": a minus sign and a digit; the value's kind judges the rest.
bool is_negative_number(const std::string& token) {
    // "-3x" passes and is left to the kind's reader, while "-.5" does not, since its second
    // character is no digit. Only take asks this, about the token after an option.
    return token.size() > 1 && token[0] == '-' && token[1] >= '0' && token[1] <= '9';
}

// One command on the path from the root to the deepest verb typed. Both pointers are borrowed: the
// matches belong to the tree that run starts and hands to the outcome at the end.
struct Level {
    const Command* command;
    Matches* matches;
    std::size_t positional = 0;  // index among the command's positionals
    std::size_t taken_here = 0;  // values taken by that positional so far
    // Set by the first positional stored and not cleared again; word uses it to choose between
    // "unrecognized subcommand" and "unexpected argument".
    bool took_positional = false;
};

// The refusal, followed by the known word closest to the one typed when one is close enough.
FailureMessage with_tip(FailureMessage message, std::string_view what, std::string_view typed,
                        const std::vector<std::string>& known, std::string_view prefix = {}) {
    // The prefix is for display alone: the word is compared without its dashes, and "--" is put
    // back in the tip. With no close word the message is returned unchanged.
    if (auto similar = closest_word(typed, known)) {
        message += failure_format("\n\n  tip: a similar {} exists: '{}{}'", what, prefix, *similar);
    }
    return message;
}

// The long options a user may mean at `command`: its own and its ancestors' global ones, as
// help lists them, then the help option.
std::vector<std::string> long_names_at(const Command& command) {
    std::vector<std::string> names;
    for (const Arg* arg : visible_args(command)) {
        if (!arg->is_positional() && !arg->is_hidden() && !arg->long_name().empty()) {
            names.push_back(arg->long_name());
        }
    }
    // Added by hand because long_option answers it directly instead of finding it through lookup.
    names.emplace_back("help");
    return names;
}

std::vector<std::string> subcommand_names(const Command& command) {
    std::vector<std::string> names;
    for (const auto& sub : command.subcommands()) {
        if (!sub->hidden) {
            names.push_back(sub->name);
        }
    }
    return names;
}

// Keeps the order of declaration, which is what Level::positional indexes. The pointers refer to
// the command's own arguments.
std::vector<const Arg*> positionals_of(const Command& command) {
    std::vector<const Arg*> list;
    for (const Arg& arg : command.args()) {
        if (arg.is_positional()) {
            list.push_back(&arg);
        }
    }
    return list;
}

class Parser {
  public:
    Parser(const Command& root, const std::vector<std::string>& args,
           const platform::Environment& env, HelpWidths widths)
        : root_(root), args_(args), env_(env), widths_(widths) {}

    // Works on state that is not reset, so a Parser serves a single run.
    ParseOutcome run() {
        auto root_matches = std::make_unique<Matches>(&root_);
        levels_.push_back(Level{&root_, root_matches.get()});
        // This covers an entirely empty command line. If there are arguments but no verb among
        // them, validate reports the missing subcommand instead.
        if (args_.empty() && root_.subcommand_rule == SubcommandRule::Required) {
            return usage_text(render_help(root_, false, env_, widths_.err));
        }
        while (next_ < args_.size()) {
            // An empty result means carry on; a value is the final outcome, and the remaining
            // tokens are not read.
            std::optional<ParseOutcome> stop = step();
            if (stop) {
                return std::move(*stop);
            }
        }
        // Every level is filled before any is checked. Rules that look at another argument's value
        // therefore see defaults and environment values, and an unreadable variable of a
        // subcommand is reported ahead of an argument missing at the root.
        for (const Level& level : levels_) {
            if (auto refused = apply_absent_values(level)) {
                return failure(*refused);
            }
        }
        // Levels run from the root inwards, so the outermost command's complaint is the one
        // reported.
        for (const Level& level : levels_) {
            if (auto refused = validate(level)) {
                return failure(*refused);
            }
        }
        ParseOutcome outcome;
        outcome.kind = ParseOutcome::Kind::Parsed;
        outcome.matches = std::move(root_matches);
        return outcome;
    }

  private:
    ParseOutcome usage_text(std::string text) { return usage_failure(own_failure_words(text)); }

    ParseOutcome usage_failure(FailureMessage failure) {
        ParseOutcome outcome;
        outcome.kind = ParseOutcome::Kind::UsageFailure;
        // The text has to be taken before the next line moves the failure away.
        outcome.text = failure.text();
        outcome.failure = std::move(failure);
        return outcome;
    }

    ParseOutcome failure(const Refusal& refusal) {
        return usage_failure(render_usage_failure(*refusal.command, refusal.message));
    }

    ParseOutcome help(bool long_form) {
        ParseOutcome outcome;
        outcome.kind = ParseOutcome::Kind::Help;
        // Describes the deepest command reached so far: in "a --help b" the page is for "a", as
        // "b" has not been read yet.
        outcome.text = render_help(*levels_.back().command, long_form, env_, widths_.out);
        return outcome;
    }

    const Command& current() const { return *levels_.back().command; }

    // The option named `name` (long when `short_name` is 0) among the current command's own
    // arguments and the global arguments of its ancestors, with the level that stores it.
    std::pair<const Arg*, Level*> lookup(std::string_view long_name, char short_name) {
        // Walks from the innermost command outwards, so a command's own option hides an ancestor's
        // global one of the same name. The level returned is the one that declares the option,
        // which means a global typed after a verb is still stored with its ancestor. The pointer
        // refers into levels_ and holds until word adds another level.
        for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
            bool own = level == levels_.rbegin();
            for (const Arg& arg : level->command->args()) {
                if (arg.is_positional() || (!own && !arg.is_global())) {
                    continue;
                }
                bool hit =
                    short_name != 0 ? arg.short_flag() == short_name : arg.long_name() == long_name;
                if (hit) {
                    return {&arg, &*level};
                }
            }
        }
        return {nullptr, nullptr};
    }

    std::optional<ParseOutcome> step() {
        // The cursor moves on before the token is handled, so that take finds a separate value at
        // args_[next_].
        const std::string& token = args_[next_++];
        // Just the first "--" is dropped. In "-- -- x" the second one reaches word as a plain
        // value, followed by "x".
        if (!only_positionals_ && token == "--") {
            only_positionals_ = true;
            return std::nullopt;
        }
        if (!only_positionals_ && token.size() > 2 && token.starts_with("--")) {
            return long_option(token);
        }
        if (!only_positionals_ && token.size() > 1 && token[0] == '-') {
            return short_options(token);
        }
        return word(token);
    }

    std::optional<ParseOutcome> long_option(const std::string& token) {
        std::string_view body = std::string_view(token).substr(2);
        std::optional<std::string> inline_value;
        // Splits at the first equals sign, so "--filter=a=b" gives the name "filter" and the value
        // "a=b". "--filter=" gives an empty value, which differs from no value at all.
        if (auto eq = body.find('='); eq != std::string_view::npos) {
            inline_value = std::string(body.substr(eq + 1));
            body = body.substr(0, eq);
        }
        // Tested ahead of lookup, so a bare "--help" gives the page whatever options the command
        // declares.
        if (body == "help" && !inline_value) {
            return help(true);
        }
        auto [arg, level] = lookup(body, 0);
        if (arg == nullptr) {
            // The message quotes the whole token, with any "=value", but the tip is sought for the
            // name alone.
            return failure(
                {&current(),
                 with_tip(failure_format("unexpected argument '{}' found",
                                      utf8::replace_invalid_bytes(token)),
                          "argument", body, long_names_at(current()), "--")});
        }
        return take(*arg, *level, std::move(inline_value));
    }

    std::optional<ParseOutcome> short_options(const std::string& token) {
        // Reads a cluster byte by byte. Flags are taken one at a time, and the first option that
        // needs a value claims the remainder: with a flag v and a valued option o, "-vofile",
        // "-vo=file" and "-vo file" all give o the value "file".
        for (std::size_t at = 1; at < token.size(); ++at) {
            char name = token[at];
            // Help counts only where a name is expected. In "-vh" it follows the flag, but in
            // "-oh" the letter is the value of a valued option o.
            if (name == 'h') {
                return help(false);
            }
            auto [arg, level] = lookup({}, name);
            if (arg == nullptr) {
                return failure({&current(), failure_format("unexpected argument '-{}' found",
                                                        utf8::replace_invalid_bytes(std::string(1, name)))});
            }
            if (arg->is_flag()) {
                if (auto stop = take(*arg, *level, std::nullopt)) {
                    return stop;
                }
                continue;
            }
            std::optional<std::string> rest;
            // When the option ends the token, rest stays unset and take reads the next argument.
            // "-o=" sets it to an empty string, so no further argument is consumed.
            if (at + 1 < token.size()) {
                std::string_view tail = std::string_view(token).substr(at + 1);
                // Drops one equals sign at most: "-o==x" gives "=x".
                if (tail.starts_with('=')) {
                    tail.remove_prefix(1);
                }
                rest = std::string(tail);
            }
            return take(*arg, *level, std::move(rest));
        }
        return std::nullopt;
    }

    // Stores one occurrence of an option, taking its value from `inline_value` or the next
    // argument.
    std::optional<ParseOutcome> take(const Arg& arg, Level& level,
                                     std::optional<std::string> inline_value) {
        ArgValues& stored = level.matches->values_of(arg.id());
        // Because lookup leads a global option to the same level wherever it is typed, giving it
        // once before a verb and once after it counts as two uses.
        if (stored.occurrences > 0 && !arg.is_repeatable()) {
            return failure(
                {&current(),
                 failure_format("the argument '{}' cannot be used multiple times", arg.display())});
        }
        if (arg.is_flag()) {
            if (inline_value) {
                return failure(
                    {&current(), failure_format("unexpected value '{}' for '{}' found; no more were "
                                             "expected",
                                             utf8::replace_invalid_bytes(*inline_value), arg.display())});
            }
            stored.occurrences += 1;
            stored.source = ValueSource::CommandLine;
            // Assigned rather than appended: a repeatable flag given three times holds a single
            // true and an occurrence count of 3.
            stored.values = {std::any(true)};
            return std::nullopt;
        }
        std::string value;
        if (inline_value) {
            // An attached value is not tested for a leading dash, so "--name=-x" gives "-x" where
            // "--name -x" is refused for want of a value.
            value = std::move(*inline_value);
        } else if (next_ < args_.size() && (!looks_like_option(args_[next_]) ||
                                            (arg.allows_negative_numbers() &&
                                             is_negative_number(args_[next_])))) {
            // Steps past the value, so that step does not read it again as a token of its own.
            value = args_[next_++];
        } else {
            return failure(
                {&current(),
                 failure_format("a value is required for '{}' but none was supplied", arg.display())});
        }
        if (auto refused = store(current(), arg, stored, value, ValueSource::CommandLine)) {
            return failure(*refused);
        }
        stored.occurrences += 1;
        return std::nullopt;
    }

    // Reads one text through the argument's kind and keeps the typed value.
    std::optional<Refusal> store(const Command& command, const Arg& arg, ArgValues& stored,
                                 const std::string& text, ValueSource source) {
        // Checked before the kind's reader runs. Kinds with another input are handed the bytes as
        // they were typed.
        if (arg.kind().input == ValueInput::Text && !utf8::is_valid(text)) {
            return Refusal{&command, "invalid UTF-8 was detected in one or more arguments"};
        }
        ValueReading reading =
            arg.kind().read ? arg.kind().read(text) : ValueReading::accept(std::string(text));
        if (reading.refusal) {
            FailureMessage message =
                failure_format("invalid value '{}' for '{}'", utf8::replace_invalid_bytes(text), arg.display());
            // A reader may refuse with an empty reason. The message then lists the kind's possible
            // values and may add a tip; a reason that is not empty takes the place of both.
            if (!reading.refusal->empty()) {
                message += failure_format(": {}", *reading.refusal);
            } else if (!arg.kind().possible_values.empty()) {
                std::vector<std::string> words;
                for (const auto& value : arg.kind().possible_values) {
                    words.push_back(value.word);
                }
                message += failure_format("\n  [possible values: {}]", fmt::format("{}", fmt::join(words, ", ")));
                message = with_tip(std::move(message), "value", text, words);
            }
            return Refusal{&command, message};
        }
        // Values of two sources are not mixed: a change of source discards what was held, while a
        // repeat from the same source appends, so "--tag a --tag b" keeps both.
        if (stored.source != source) {
            stored.values.clear();
        }
        stored.source = source;
        stored.values.push_back(std::move(reading.value));
        return std::nullopt;
    }

    std::optional<ParseOutcome> word(const std::string& token) {
        Level& level = levels_.back();
        const Command& command = *level.command;
        std::vector<const Arg*> places = positionals_of(command);
        // Moves past places that are full before the word is judged. With places of at most 1 and
        // 2 values, the fourth word finds positional equal to 2, the number of places, and has no
        // place left.
        while (level.positional < places.size() &&
               level.taken_here >= places[level.positional]->max_values()) {
            level.positional += 1;
            level.taken_here = 0;
        }
        // A command that needs a subcommand takes its own positionals first, then the verb
        // (`site-user <ENVIRONMENT> invite`). One whose subcommand is optional reads a word after
        // its positionals as another positional while one has room for it; once every place is
        // filled nothing else can be meant than the verb (`storage adoption <BUCKET> [ACTION]`,
        // `email sending-activity [MESSAGE] [list]`).
        const bool positionals_filled =
            command.subcommand_rule == SubcommandRule::Optional && level.positional >= places.size();
        // Only where a verb is all that can follow is another word an unknown verb; after an
        // optional positional it stays an unexpected argument (`backups <ENVIRONMENT> extra`).
        const bool only_a_verb_may_follow =
            !level.took_positional || command.subcommand_rule == SubcommandRule::Required ||
            (positionals_filled && std::all_of(places.begin(), places.end(),
                                               [](const Arg* arg) { return arg->is_required(); }));
        // Take an optional subcommand "list" and one optional place. A first word "list" is the
        // verb, but "hello" fills the place. After "hello", "list" is the verb because every place
        // is filled, while "extra" is an unexpected argument because the place was not a required
        // one.
        bool verb_may_follow = only_a_verb_may_follow || positionals_filled;
        if (!only_positionals_ && verb_may_follow) {
            // The verb is tried before the places, so where one may follow, a word equal to a
            // subcommand's name is that subcommand. After "--" this step is skipped and the same
            // word is a value.
            if (const Command* sub = command.find_subcommand(token)) {
                auto matches = std::make_unique<Matches>(sub);
                // Taken before ownership passes to the parent's matches; the new level fills the
                // object through this pointer.
                Matches* raw = matches.get();
                level.matches->set_subcommand(sub->name, std::move(matches));
                // Adding a level may reallocate levels_ and leave the reference held in level
                // dangling, so it must not be used below this line.
                levels_.push_back(Level{sub, raw});
                // A verb that ends the line but needs one of its own is answered with its help. If
                // anything follows it, parsing goes on and validate reports a subcommand still
                // missing.
                bool nothing_follows = next_ == args_.size();
                if (nothing_follows && sub->subcommand_rule == SubcommandRule::Required) {
                    return usage_text(render_help(*sub, false, env_, widths_.err));
                }
                return std::nullopt;
            }
        }
        if (level.positional >= places.size()) {
            if (command.subcommand_rule != SubcommandRule::None && only_a_verb_may_follow) {
                return failure(
                    {&command,
                     with_tip(failure_format("unrecognized subcommand '{}'",
                                          utf8::replace_invalid_bytes(token)),
                              "subcommand", token, subcommand_names(command))});
            }
            return failure(
                {&command, failure_format("unexpected argument '{}' found", utf8::replace_invalid_bytes(token))});
        }
        const Arg& arg = *places[level.positional];
        ArgValues& stored = level.matches->values_of(arg.id());
        if (auto refused = store(command, arg, stored, token, ValueSource::CommandLine)) {
            return failure(*refused);
        }
        // Each word counts as an occurrence. A positional's limit is max_values, applied by the
        // loop above, and is_repeatable is not asked.
        stored.occurrences += 1;
        level.taken_here += 1;
        level.took_positional = true;
        return std::nullopt;
    }

    // Environment values, then defaults, for the arguments the command line left out. Flags
    // are always present: false unless given. A variable's value is read like a typed one.
    std::optional<Refusal> apply_absent_values(const Level& level) {
        // Occurrences stay at 0 for what is filled in here; the source records where the value
        // came from.
        for (const Arg& arg : level.command->args()) {
            ArgValues& stored = level.matches->values_of(arg.id());
            if (stored.occurrences > 0) {
                continue;
            }
            if (arg.is_flag()) {
                stored.values = {std::any(false)};
                stored.source = ValueSource::Default;
                continue;
            }
            std::optional<std::string> value;
            if (!arg.env().empty()) {
                value = env_.get(arg.env());
            }
            if (value) {
                if (auto refused =
                        store(*level.command, arg, stored, *value, ValueSource::Environment)) {
                    return refused;
                }
                // A variable that is set wins over the default, which is then not read at all.
                continue;
            }
            if (arg.default_text()) {
                if (auto refused = store(*level.command, arg, stored, *arg.default_text(),
                                         ValueSource::Default)) {
                    return refused;
                }
            }
        }
        return std::nullopt;
    }

    // Whether an argument left out is one the command line needed, given what else it holds.
    static bool required_here(const Arg& arg, const Matches& matches) {
        if (arg.is_required()) {
            return true;
        }
        const auto& unless = arg.required_unless_given();
        // One given argument of the list is enough to lift the requirement. The test for an empty
        // list is needed because none_of is true of an empty range, which would make every
        // argument without such a list required.
        if (!unless.empty() &&
            std::none_of(unless.begin(), unless.end(),
                         [&](const std::string& id) { return matches.explicitly_given(id); })) {
            return true;
        }
        // Any one pair that matches is enough. The values compared may come from a default or a
        // variable, as those are in place by now.
        for (const auto& [id, text] : arg.required_if_holding()) {
            const ArgValues* other = matches.find(id);
            if (other == nullptr) {
                continue;
            }
            for (const std::any& value : other->values) {
                // The cast gives null for a value of another type, so only values kept as strings
                // can match the text.
                const auto* held = std::any_cast<std::string>(&value);
                if (held != nullptr && *held == text) {
                    return true;
                }
            }
        }
        return false;
    }

    // Looks at one level alone. A conflict returns at once, while missing arguments are gathered
    // and reported together, so a conflict is reported even when an earlier argument is missing.
    std::optional<Refusal> validate(const Level& level) {
        const Command& command = *level.command;
        const Matches& matches = *level.matches;
        std::vector<std::string> missing;
        for (const Arg& arg : command.args()) {
            const ArgValues* stored = matches.find(arg.id());
            // Counts values from any source, so a required argument filled by a variable or a
            // default is not missing.
            std::size_t count = stored == nullptr ? 0 : stored->values.size();
            bool given = matches.explicitly_given(arg.id());
            // An absent flag still holds its false value, so for a flag only giving it counts.
            const bool absent = count == 0 || (arg.is_flag() && !given);
            if (absent && required_here(arg, matches)) {
                missing.push_back(arg.display());
            } else if (arg.is_positional() && given && count < arg.min_values()) {
                missing.push_back(arg.display());
            }
            // The rules below start from given arguments, so one that merely holds its default
            // neither conflicts with another nor requires it.
            if (!given) {
                continue;
            }
            for (const std::string& other : arg.conflicts()) {
                if (matches.explicitly_given(other)) {
                    const Arg* with = command.find_arg(other);
                    return Refusal{&command,
                                   failure_format("the argument '{}' cannot be used with '{}'",
                                               arg.display(), with ? with->display() : other)};
                }
            }
            for (const std::string& needed : arg.requirements()) {
                // Asks whether the other argument was given, not whether it holds a value.
                if (!matches.explicitly_given(needed)) {
                    const Arg* want = command.find_arg(needed);
                    missing.push_back(want ? want->display() : needed);
                }
            }
        }
        if (!missing.empty()) {
            FailureMessage message = "the following required arguments were not provided:";
            for (const auto& name : missing) {
                message += failure_format("\n  {}", name);
            }
            return Refusal{&command, message};
        }
        // Reached once no argument is missing, so a command lacking both an argument and a verb is
        // told about the argument first.
        if (command.subcommand_rule == SubcommandRule::Required &&
            matches.subcommand() == nullptr) {
            FailureMessage message =
                failure_format("'{}' requires a subcommand but one was not provided", command.path());
            std::vector<std::string> names = subcommand_names(command);
            if (!names.empty()) {
                message += failure_format("\n  [subcommands: {}]", fmt::format("{}", fmt::join(names, ", ")));
            }
            return Refusal{&command, message};
        }
        return std::nullopt;
    }

    const Command& root_;
    const std::vector<std::string>& args_;
    const platform::Environment& env_;
    HelpWidths widths_;
    // The root comes first and the current command last. Only run and word add to it, and nothing
    // is removed.
    std::vector<Level> levels_;
    // The first token not yet read, moved on by step and by take when a value stands apart from
    // its option.
    std::size_t next_ = 0;
    // Stays set to the end of the parse, so after "--" no option or verb is recognized.
    bool only_positionals_ = false;
};

}  // namespace
}  // namespace cli_parser

ParseOutcome parse_arguments(const Command& root, const std::vector<std::string>& args,
                             const platform::Environment& env, HelpWidths help_widths) {
    using namespace cli_parser;
    return Parser(root, args, env, help_widths).run();
}

}  // namespace harbrix::cli
