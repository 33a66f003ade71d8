/*
 * Builds the tree of command and argument declarations, and turns a parse result into the typed
 * record of the chosen command. Declarations come first: builders fill an `Arg`, `add_arg` and
 * `add_subcommand` hang it and nested commands on a `Command`. A parse result is a parallel chain
 * of `Matches`, linked both ways between parent and subcommand. `extract` then joins the two
 * sides, running each field binding against the level of the chain that holds its value. Failures
 * are returned as unusable-input results.
 */
#include "cli/model.hpp"

#include <fmt/format.h>

#include "core/strings.hpp"

namespace harbrix::cli {

Arg::Arg() = default;
Arg::Arg(const Arg& other) = default;
Arg::Arg(Arg&& other) noexcept = default;
Arg& Arg::operator=(const Arg& other) = default;
Arg& Arg::operator=(Arg&& other) noexcept = default;
Arg::~Arg() = default;

Arg option(std::string_view id, std::string_view long_name) {
    Arg arg;
    arg.id_ = id;
    arg.long_name_ = long_name;
    return arg;
}

Arg flag(std::string_view id, std::string_view long_name) {
    Arg arg = option(id, long_name);
    arg.action_ = ArgAction::Flag;
    return arg;
}

// The empty long name is what marks the argument as positional; calling `short_name` on the result
// would turn it into an option.
Arg positional(std::string_view id) {
    return option(id, "");
}

Arg& Arg::short_name(char name) {
    short_name_ = name;
    return *this;
}

Arg& Arg::value_name(std::string_view name) {
    value_name_ = name;
    return *this;
}

Arg& Arg::help(std::string_view text) {
    help_ = text;
    return *this;
}

Arg& Arg::long_help(std::string_view text) {
    long_help_ = text;
    return *this;
}

Arg& Arg::env(std::string_view name) {
    env_ = name;
    return *this;
}

Arg& Arg::hide_env_value() {
    show_env_value_ = false;
    return *this;
}

Arg& Arg::kind(ValueKind kind) {
    kind_ = std::move(kind);
    return *this;
}

Arg& Arg::default_value(std::string_view text) {
    default_value_ = std::string(text);
    return *this;
}

Arg& Arg::required(bool value) {
    required_ = value;
    return *this;
}

Arg& Arg::global(bool value) {
    global_ = value;
    return *this;
}

Arg& Arg::hidden(bool value) {
    hidden_ = value;
    return *this;
}

Arg& Arg::repeatable(bool value) {
    repeatable_ = value;
    return *this;
}

Arg& Arg::allow_negative_numbers(bool value) {
    negative_numbers_ = value;
    return *this;
}

// Calls add up, so an argument can name several others. The id is stored only on this argument and
// isn't checked here against the declared ones.
Arg& Arg::conflicts_with(std::string_view id) {
    conflicts_.emplace_back(id);
    return *this;
}

Arg& Arg::requires_arg(std::string_view id) {
    requires_.emplace_back(id);
    return *this;
}

Arg& Arg::required_unless(std::string_view id) {
    required_unless_.emplace_back(id);
    return *this;
}

Arg& Arg::required_if_equals(std::string_view id, std::string_view text) {
    required_if_.emplace_back(std::string(id), std::string(text));
    return *this;
}

Arg& Arg::values(std::size_t min, std::size_t max) {
    min_values_ = min;
    max_values_ = max;
    return *this;
}

Arg& Arg::one_or_more() {
    return values(1, kUnbounded);
}

// With no value name, the id in upper case stands in: a positional "uuid" with the default one
// value shows as "[UUID]", as "<UUID>" once required, and as "<UUID>..." after `one_or_more` as
// well.
std::string Arg::placeholder() const {
    std::string name = value_name_;
    if (name.empty()) {
        name = ascii_uppercase(id_);
    }
    if (!is_positional()) {
        return fmt::format("<{}>", name);
    }
    bool many = max_values_ > 1;
    // A required positional that accepts zero values still shows in square brackets, since it may
    // be left empty.
    if (required_ && min_values_ > 0) {
        return fmt::format("<{}>{}", name, many ? "..." : "");
    }
    return fmt::format("[{}]{}", name, many ? "..." : "");
}

std::string Arg::display() const {
    if (is_positional()) {
        return placeholder();
    }
    std::string shown =
        long_name_.empty() ? fmt::format("-{}", short_name_) : fmt::format("--{}", long_name_);
    if (is_flag()) {
        return shown;
    }
    return fmt::format("{} {}", shown, placeholder());
}

// The reference points into a vector, so the next `add_arg` on this command may invalidate it;
// finish the builder chain before adding another.
Arg& Command::add_arg(Arg arg) {
    args_.push_back(std::move(arg));
    return args_.back();
}

ArgGroup& Command::add_group(ArgGroup group) {
    groups_.push_back(std::move(group));
    return groups_.back();
}

// Each subcommand is held by its own pointer, so the returned reference stays valid as siblings
// are added. The child keeps a plain pointer back to this command, which is why commands can't be
// copied.
Command& Command::add_subcommand(std::string name) {
    subcommands_.push_back(std::make_unique<Command>(std::move(name)));
    subcommands_.back()->parent_ = this;
    // Only the unset rule is raised to Required, so a command already declared Optional stays so.
    if (subcommand_rule == SubcommandRule::None) {
        subcommand_rule = SubcommandRule::Required;
    }
    return *subcommands_.back();
}

const Command* Command::find_subcommand(std::string_view name) const {
    for (const auto& sub : subcommands_) {
        if (sub->name == name) {
            return sub.get();
        }
    }
    return nullptr;
}

Command* Command::find_subcommand(std::string_view name) {
    for (auto& sub : subcommands_) {
        if (sub->name == name) {
            return sub.get();
        }
    }
    return nullptr;
}

const Arg* Command::find_arg(std::string_view id) const {
    for (const Arg& arg : args_) {
        if (arg.id() == id) {
            return &arg;
        }
    }
    return nullptr;
}

// `matches` must be the level parsed for this command, because bindings look up ids there or one
// level above. The first field that fails ends the work and the partly filled record is dropped.
Result<ArgsBox> Command::extract(const Matches& matches) const {
    if (make_record == nullptr) {
        return make_unusable_failure(
            failure_format("internal error: `{}` declares no record of its own", path()));
    }
    ArgsBox record = make_record();
    for (const FieldBinding& binding : fields) {
        // The offset counts bytes from the start of the record, so it must belong to the type
        // `make_record` creates; `fill` gets an untyped pointer and can't check it.
        void* field = static_cast<char*>(record.address()) + binding.offset;
        const Matches* source = binding.from_parent ? matches.parent() : &matches;
        // A binding to the parent's argument has nowhere to read from at the root, which is
        // reported as a missing argument.
        if (source == nullptr) {
            return missing_argument_failure(binding.id);
        }
        if (auto done = binding.fill(*source, binding.id, field); !done) {
            return std::move(done).failure();
        }
    }
    return record;
}

std::string Command::path() const {
    if (parent_ == nullptr) {
        return name;
    }
    return fmt::format("{} {}", parent_->path(), name);
}

const ArgValues* Matches::find(std::string_view id) const {
    auto found = args_.find(id);
    return found == args_.end() ? nullptr : &found->second;
}

// A value from the environment counts as given, as only the Default source is excluded.
bool Matches::explicitly_given(std::string_view id) const {
    const ArgValues* found = find(id);
    return found != nullptr && found->source != ValueSource::Default;
}

void Matches::set_subcommand(std::string name, std::unique_ptr<Matches> matches) {
    subcommand_name_ = std::move(name);
    subcommand_ = std::move(matches);
    // The child points back at this object, so a `Matches` must stay at its address once its
    // subcommand is set. `matches` must not be null.
    subcommand_->parent_ = this;
}

CommandFailure Matches::wrong_type(std::string_view id) {
    return make_unusable_failure(failure_format(
        "internal error: the argument `{}` was read as another kind than it was declared with",
        id));
}

std::vector<const Command*> chosen_path(const Matches& root) {
    std::vector<const Command*> path;
    for (const Matches* level = &root; level != nullptr; level = level->subcommand()) {
        path.push_back(level->command());
    }
    return path;
}

namespace cli_model {
namespace {

// Walks from the leaf back to the root and stops at the first command that sets the fact. With
// root true, group false and leaf unset, the answer is false; an empty path or no setting gives
// true.
bool nearest_fact(const std::vector<const Command*>& path, std::optional<bool> Command::*fact) {
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (((**it).*fact).has_value()) {
            return *((**it).*fact);
        }
    }
    return true;
}

}  // namespace
}  // namespace cli_model

bool reads_company(const std::vector<const Command*>& path) {
    using namespace cli_model;
    return nearest_fact(path, &Command::reads_company);
}

bool needs_account(const std::vector<const Command*>& path) {
    using namespace cli_model;
    return nearest_fact(path, &Command::needs_account);
}

CommandFailure missing_subcommand_failure() {
    return make_unusable_failure("a subcommand is required but one was not provided");
}

CommandFailure unrecognized_subcommand_failure(std::string_view name) {
    return make_unusable_failure(failure_format("the subcommand '{}' wasn't recognized", name));
}

CommandFailure missing_argument_failure(std::string_view id) {
    return make_unusable_failure(
        failure_format("the following required argument was not provided: {}", id));
}

}  // namespace harbrix::cli
