#pragma once
// The command model: every command and argument of the program is declared once, as data.
// The parser, the -h and --help texts, the usage errors and the dispatcher's per-command facts
// are all read from these declarations; nothing about a command is written twice.
//
//   Command& login = root.add_subcommand("login");
//   login.about = "Sign in and store a credential for this profile";
//   login.add_arg(option("client_id", "client-id").value_name("ID").env("HARBRIX_CLIENT_ID"));
//
// Typed records are bound to the declarations by cli/declare.hpp, which is what most
// declarations use. A parse yields the global options and the typed record of the one command
// it chose (the leaf); the leaf names the handler that runs it.

#include <any>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/args_box.hpp"
#include "core/result.hpp"

namespace harbrix {
struct GlobalOptions;
namespace platform {
struct Context;
}
}  // namespace harbrix

namespace harbrix::cli {

// One word of a closed value set, with its help text (empty when it has none).
struct PossibleValue {
    std::string word;
    std::string help;
};

// What a value reader made of one text: the typed value, or the reason it was refused.
struct ValueReading {
    std::any value;
    std::optional<std::string> refusal;

    template <typename T>
    static ValueReading accept(T value) {
        return ValueReading{std::any(std::move(value)), std::nullopt};
    }
    static ValueReading refuse(std::string reason) { return ValueReading{{}, std::move(reason)}; }
};

// Text arguments must be valid UTF-8; path arguments are bytes and are never checked.
enum class ValueInput { Text, Bytes };

// How an argument's text becomes its typed value.
struct ValueKind {
    std::function<ValueReading(std::string_view text)> read;
    // The words help and completion offer, in set order; empty for open values.
    std::vector<PossibleValue> possible_values;
    ValueInput input = ValueInput::Text;
    // A number: a next word such as "-3" is this value, for the kind to judge, rather than an
    // option.
    bool number = false;
};

enum class ArgAction {
    Flag,   // no value; stored as true when given, false otherwise
    Value,  // one value per occurrence
};

class Arg {
  public:
    // Named constructors: the argument's id, and its long name without the dashes.
    friend Arg option(std::string_view id, std::string_view long_name);
    friend Arg flag(std::string_view id, std::string_view long_name);
    friend Arg positional(std::string_view id);

    // Out of line, like the builders below: the hundreds of declarations that build arguments
    // then call them rather than each compiling its own copies.
    Arg(const Arg& other);
    Arg(Arg&& other) noexcept;
    Arg& operator=(const Arg& other);
    Arg& operator=(Arg&& other) noexcept;
    ~Arg();

    Arg& short_name(char name);
    Arg& value_name(std::string_view name);
    Arg& help(std::string_view text);
    Arg& long_help(std::string_view text);
    // The variable read when the argument is absent from the command line.
    Arg& env(std::string_view name);
    // Help names the variable but never prints its value (for variables holding secrets).
    Arg& hide_env_value();
    Arg& kind(ValueKind kind);
    Arg& default_value(std::string_view text);
    Arg& required(bool value = true);
    // Accepted before the subcommand and after it at any depth; stored where it is declared.
    Arg& global(bool value = true);
    Arg& hidden(bool value = true);
    // May be given more than once; every value is kept in command-line order.
    Arg& repeatable(bool value = true);
    // The next argument is this option's value even when it is a negative number ("-3"),
    // which would otherwise read as an option. Options of a number kind always allow it; a text
    // option that its command reads as a number declares it.
    Arg& allow_negative_numbers(bool value = true);
    Arg& conflicts_with(std::string_view id);
    // The other argument must be given when this one is (a default value does not count).
    Arg& requires_arg(std::string_view id);
    // Required unless the other argument is given.
    Arg& required_unless(std::string_view id);
    // Required when the other argument holds exactly this text (a default value counts).
    Arg& required_if_equals(std::string_view id, std::string_view text);
    // For a positional: how many values this place takes.
    Arg& values(std::size_t min, std::size_t max);
    Arg& one_or_more();

    [[nodiscard]] const std::string& id() const { return id_; }
    [[nodiscard]] const std::string& long_name() const { return long_name_; }
    [[nodiscard]] char short_flag() const { return short_name_; }
    [[nodiscard]] const std::string& value_name() const { return value_name_; }
    [[nodiscard]] const std::string& help() const { return help_; }
    [[nodiscard]] const std::string& long_help() const { return long_help_; }
    [[nodiscard]] const std::string& env() const { return env_; }
    [[nodiscard]] bool shows_env_value() const { return show_env_value_; }
    [[nodiscard]] const ValueKind& kind() const { return kind_; }
    [[nodiscard]] const std::optional<std::string>& default_text() const { return default_value_; }
    [[nodiscard]] bool is_required() const { return required_; }
    [[nodiscard]] bool is_global() const { return global_; }
    [[nodiscard]] bool is_hidden() const { return hidden_; }
    [[nodiscard]] bool is_repeatable() const { return repeatable_; }
    [[nodiscard]] bool allows_negative_numbers() const {
        return negative_numbers_ || kind_.number;
    }
    [[nodiscard]] const std::vector<std::string>& conflicts() const { return conflicts_; }
    [[nodiscard]] const std::vector<std::string>& requirements() const { return requires_; }
    [[nodiscard]] const std::vector<std::string>& required_unless_given() const {
        return required_unless_;
    }
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& required_if_holding()
        const {
        return required_if_;
    }
    [[nodiscard]] ArgAction action() const { return action_; }
    [[nodiscard]] bool is_positional() const { return long_name_.empty() && short_name_ == 0; }
    [[nodiscard]] bool is_flag() const { return action_ == ArgAction::Flag; }
    [[nodiscard]] std::size_t min_values() const { return min_values_; }
    [[nodiscard]] std::size_t max_values() const { return max_values_; }
    // Shown in usage and messages: "--token <TOKEN>", "--json", "<SHELL>", "[UUID]...".
    [[nodiscard]] std::string display() const;
    [[nodiscard]] std::string placeholder() const;

    static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

  private:
    Arg();

    std::string id_;
    std::string long_name_;
    char short_name_ = 0;
    std::string value_name_;
    std::string help_;
    std::string long_help_;
    std::string env_;
    bool show_env_value_ = true;
    ValueKind kind_;
    std::optional<std::string> default_value_;
    bool required_ = false;
    bool global_ = false;
    bool hidden_ = false;
    bool repeatable_ = false;
    bool negative_numbers_ = false;
    std::vector<std::string> conflicts_;
    std::vector<std::string> requires_;
    std::vector<std::string> required_unless_;
    std::vector<std::pair<std::string, std::string>> required_if_;
    ArgAction action_ = ArgAction::Value;
    std::size_t min_values_ = 1;
    std::size_t max_values_ = 1;
};

Arg option(std::string_view id, std::string_view long_name);
Arg flag(std::string_view id, std::string_view long_name);
Arg positional(std::string_view id);

// A named set of argument ids: the arguments of a record that a command's record embeds
// (`Declare::include`); the command's own arguments fill the rest. Every group of the program
// allows several of its members together and requires none, so groups change no parse; they
// are there for the reference and for whoever walks the declarations.
struct ArgGroup {
    std::string id;
    std::vector<std::string> members;
};

enum class SubcommandRule { None, Required, Optional };

class Matches;
class Command;

// Fills one field of a record, reached through its place in the record, from a parse result.
using FieldFill = Result<void> (*)(const Matches& matches, const std::string& id, void* field);

// One declared argument bound to the record field it fills.
struct FieldBinding {
    std::string id;
    std::size_t offset = 0;
    FieldFill fill = nullptr;
    // The argument is the parent command's, written before the nested verb.
    bool from_parent = false;
};

// Makes the empty record of a command, ready for its fields to be filled.
using RecordMaker = ArgsBox (*)();

// Runs a leaf: the handler its declaration named, called with the leaf's own record.
using LeafHandler = harbrix::Status (*)(platform::Context& context, const GlobalOptions& globals,
                                        const ArgsBox& args);

class Command {
  public:
    explicit Command(std::string name) : name(std::move(name)) {}
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    std::string name;
    std::string about;
    std::string long_about;
    std::string after_help;
    bool hidden = false;
    SubcommandRule subcommand_rule = SubcommandRule::None;
    // Per-command facts for the dispatcher. Unset means "as the parent says"; the nearest
    // declaration along the command path wins (see reads_company / needs_account below).
    std::optional<bool> reads_company;
    std::optional<bool> needs_account;
    // Null for a command that carries no record of its own (a group that needs a subcommand).
    RecordMaker make_record = nullptr;
    // The record's fields, filled in declaration order.
    std::vector<FieldBinding> fields;
    // Null while the command's handler is not part of this build.
    LeafHandler handler = nullptr;

    Arg& add_arg(Arg arg);
    ArgGroup& add_group(ArgGroup group);
    Command& add_subcommand(std::string name);

    [[nodiscard]] const std::vector<Arg>& args() const { return args_; }
    [[nodiscard]] const std::vector<ArgGroup>& groups() const { return groups_; }
    ArgGroup& group_at(std::size_t index) { return groups_[index]; }
    [[nodiscard]] const std::vector<std::unique_ptr<Command>>& subcommands() const {
        return subcommands_;
    }
    [[nodiscard]] const Command* parent() const { return parent_; }
    [[nodiscard]] const Command* find_subcommand(std::string_view name) const;
    [[nodiscard]] Command* find_subcommand(std::string_view name);
    [[nodiscard]] const Arg* find_arg(std::string_view id) const;
    [[nodiscard]] bool has_subcommands() const { return !subcommands_.empty(); }
    [[nodiscard]] bool has_record() const { return make_record != nullptr; }
    // Builds this command's typed record from its parse result.
    [[nodiscard]] Result<ArgsBox> extract(const Matches& matches) const;
    // "harbrix billing invoices": the names from the root down to this command.
    [[nodiscard]] std::string path() const;

  private:
    std::vector<Arg> args_;
    std::vector<ArgGroup> groups_;
    std::vector<std::unique_ptr<Command>> subcommands_;
    Command* parent_ = nullptr;
};

// Where a stored value came from.
enum class ValueSource { Default, Environment, CommandLine };

struct ArgValues {
    std::vector<std::any> values;
    ValueSource source = ValueSource::Default;
    std::size_t occurrences = 0;
};

// The parse result of one command: its arguments' values by id and the chosen subcommand.
class Matches {
  public:
    explicit Matches(const Command* command) : command_(command) {}

    [[nodiscard]] const Command* command() const { return command_; }
    ArgValues& values_of(const std::string& id) { return args_[id]; }
    [[nodiscard]] const ArgValues* find(std::string_view id) const;
    // Given on the command line or through the environment; a default does not count.
    [[nodiscard]] bool explicitly_given(std::string_view id) const;

    void set_subcommand(std::string name, std::unique_ptr<Matches> matches);
    [[nodiscard]] const std::string& subcommand_name() const { return subcommand_name_; }
    // The parse result of the command this one is a subcommand of; null for the root.
    [[nodiscard]] const Matches* parent() const { return parent_; }
    [[nodiscard]] const Matches* subcommand() const { return subcommand_.get(); }
    [[nodiscard]] Matches* subcommand() { return subcommand_.get(); }

    // The value stored under `id` as T: absent gives nothing. Asking for another type than the
    // declared kind stores is a defect of the declarations, reported as an internal error.
    template <typename T>
    Result<std::optional<T>> get_one(std::string_view id) const {
        const ArgValues* found = find(id);
        if (found == nullptr || found->values.empty()) {
            return std::optional<T>();
        }
        const T* value = std::any_cast<T>(&found->values.front());
        if (value == nullptr) {
            return wrong_type(id);
        }
        return std::optional<T>(*value);
    }

    // Every value stored under `id` as T, in command-line order; absent gives an empty list.
    template <typename T>
    Result<std::vector<T>> get_many(std::string_view id) const {
        std::vector<T> list;
        const ArgValues* found = find(id);
        if (found == nullptr) {
            return list;
        }
        for (const std::any& any : found->values) {
            const T* value = std::any_cast<T>(&any);
            if (value == nullptr) {
                return wrong_type(id);
            }
            list.push_back(*value);
        }
        return list;
    }

  private:
    [[nodiscard]] static CommandFailure wrong_type(std::string_view id);

    const Command* command_;
    std::map<std::string, ArgValues, std::less<>> args_;
    std::string subcommand_name_;
    std::unique_ptr<Matches> subcommand_;
    const Matches* parent_ = nullptr;
};

// The chain of commands a parse result chose, root first.
std::vector<const Command*> chosen_path(const Matches& root);

// Whether the command at the end of the path reads --company, and whether it needs an
// account: the nearest declaration along the path wins; with none, it does.
bool reads_company(const std::vector<const Command*>& path);
bool needs_account(const std::vector<const Command*>& path);

// The three sentences of an extraction that found the parse result and the declarations at
// odds. Each is a usage failure (exit status 2).
CommandFailure missing_subcommand_failure();
CommandFailure unrecognized_subcommand_failure(std::string_view name);
CommandFailure missing_argument_failure(std::string_view id);

}  // namespace harbrix::cli
