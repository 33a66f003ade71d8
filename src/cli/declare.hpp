#pragma once
// Typed declarations: each argument is declared together with the record field it fills, so
// the parser's declarations and the extraction of typed records can never disagree.
//
//   struct Requests { std::string environment; };
//
//   void declare_backups(Command& backups) {
//       Declare<Backups> command(backups, "Backups");        // `backups` alone is a leaf too
//       command.arg(&Backups::environment, positional("environment").value_name("ENVIRONMENT"));
//       Group choice = command.subcommands(SubcommandRule::Optional);
//       choice.add<Requests>("requests", "Requests")
//           .about("The fresh backups this environment has asked for, newest first")
//           .arg(&Requests::environment, positional("environment").value_name("ENVIRONMENT")
//                                            .required().help("..."))
//           .runs<run_backup_requests>();
//   }
//
// A parse yields the record of the one command it chose and nothing of its ancestors but the
// global options, so records never nest subcommand choices and no type spans the tree.
//
// Field types and what they mean:
//   bool                         a flag (false when absent)
//   T                            a required value of kind T (text: std::string)
//   std::optional<T>             an optional value
//   std::vector<T>               every value given, in command-line order; empty when absent
// Text and path fields get the text and path kinds unless the Arg names another kind.

#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/model.hpp"
#include "cli/value_kinds.hpp"

namespace harbrix::cli {

class Group;

namespace detail {

template <typename T>
struct FieldShape {
    using Value = T;
    static constexpr bool optional = false;
    static constexpr bool list = false;
};
template <typename T>
struct FieldShape<std::optional<T>> {
    using Value = T;
    static constexpr bool optional = true;
    static constexpr bool list = false;
};
template <typename T>
struct FieldShape<std::vector<T>> {
    using Value = T;
    static constexpr bool optional = false;
    static constexpr bool list = true;
};

// Fills one field, reached through its place in the record, from the parse result. There is
// one filler per field type, shared by every record: declaring a field instantiates nothing
// per field, which keeps the declarations of hundreds of commands cheap to compile.
using FieldFill = Result<void> (*)(const Matches& matches, const std::string& id, void* field);

struct FieldBinding {
    std::string id;
    std::size_t offset = 0;
    FieldFill fill = nullptr;
};

// The fields of one record, filled in declaration order.
using Fields = std::vector<FieldBinding>;

template <typename M>
Result<void> fill_field(const Matches& matches, const std::string& id, void* field) {
    using Shape = FieldShape<M>;
    using T = typename Shape::Value;
    M& target = *static_cast<M*>(field);
    if constexpr (std::is_same_v<M, bool>) {
        auto value = matches.get_one<bool>(id);
        if (!value)
            return std::move(value).failure();
        if (!*value)
            return missing_argument_failure(id);
        target = **value;
    } else if constexpr (Shape::list) {
        auto values = matches.get_many<T>(id);
        if (!values)
            return std::move(values).failure();
        target = std::move(*values);
    } else {
        auto value = matches.get_one<T>(id);
        if (!value)
            return std::move(value).failure();
        if constexpr (Shape::optional) {
            target = std::move(*value);
        } else {
            if (!*value)
                return missing_argument_failure(id);
            target = std::move(**value);
        }
    }
    return {};
}

// Where `field` lies inside an R.
template <typename R, typename M>
std::size_t offset_of(M R::*field) {
    const R probe{};
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*field)) -
                                    reinterpret_cast<const char*>(&probe));
}

template <typename R>
Result<R> run_fields(const Fields& fields, const Matches& matches) {
    R record{};
    for (const FieldBinding& binding : fields) {
        void* field = reinterpret_cast<char*>(&record) + binding.offset;
        if (auto done = binding.fill(matches, binding.id, field); !done) {
            return std::move(done).failure();
        }
    }
    return record;
}

template <typename R,
          harbrix::Status (*Handler)(platform::Context&, const GlobalOptions&, const R&)>
harbrix::Status run_leaf(platform::Context& context, const GlobalOptions& globals,
                         const ArgsBox& args) {
    return Handler(context, globals, args.get<R>());
}

}  // namespace detail

template <typename R>
class Declare {
  public:
    // Declares `command` as the one whose extraction builds R. `group` names the argument group
    // that lists the record's own arguments; empty for a record without one.
    Declare(Command& command, std::string group) : Declare(command, std::move(group), true) {}

    Command& command() { return *command_; }

    Declare& about(std::string text) {
        command_->about = std::move(text);
        return *this;
    }
    Declare& long_about(std::string text) {
        command_->long_about = std::move(text);
        return *this;
    }
    Declare& after_help(std::string text) {
        command_->after_help = std::move(text);
        return *this;
    }
    Declare& reads_company(bool value) {
        command_->reads_company = value;
        return *this;
    }
    Declare& needs_account(bool value) {
        command_->needs_account = value;
        return *this;
    }
    Declare& hidden() {
        command_->hidden = true;
        return *this;
    }

    // The handler this command runs when the parse ends on it.
    template <harbrix::Status (*Handler)(platform::Context&, const GlobalOptions&, const R&)>
    Declare& runs() {
        command_->handler = &detail::run_leaf<R, Handler>;
        return *this;
    }

    // Declares `arg` and binds it to `field`.
    template <typename M>
    Declare& arg(M R::*field, Arg arg) {
        using Shape = detail::FieldShape<M>;
        using T = typename Shape::Value;
        if constexpr (std::is_same_v<T, std::filesystem::path>) {
            if (!arg.kind().read) {
                arg.kind(path_kind());
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!arg.kind().read) {
                arg.kind(text_kind());
            }
        } else if constexpr (!std::is_same_v<M, bool>) {
            // Any other field type needs the Arg to name the kind that stores it.
            assert(arg.kind().read);
        }
        if constexpr (Shape::list) {
            if (!arg.is_positional()) {
                arg.repeatable();
            }
        }
        std::string id = arg.id();
        command_->add_arg(std::move(arg));
        if (group_index_) {
            // Groups are stored by value; look the group up again each time.
            command_->group_at(*group_index_).members.push_back(id);
        }
        fields_->push_back(
            detail::FieldBinding{std::move(id), detail::offset_of(field), &detail::fill_field<M>});
        return *this;
    }

    // Adds the arguments of an embedded record, declared by `declare`, and fills `field` with
    // it in its place in the declaration order.
    template <typename M>
    Declare& include(M R::*field, const std::function<void(Declare<M>&)>& declare,
                     std::string group) {
        Declare<M> inner(*command_, std::move(group), false);
        declare(inner);
        const std::size_t base = detail::offset_of(field);
        for (detail::FieldBinding binding : *inner.fields()) {
            binding.offset += base;
            fields_->push_back(std::move(binding));
        }
        return *this;
    }

    // The subcommands of this command. With SubcommandRule::Optional the command alone is a
    // leaf as well, with this record.
    Group subcommands(SubcommandRule rule);

    [[nodiscard]] std::shared_ptr<detail::Fields> fields() const { return fields_; }

  private:
    template <typename>
    friend class Declare;

    Declare(Command& command, std::string group, bool owns_extraction)
        : command_(&command), fields_(std::make_shared<detail::Fields>()) {
        if (!group.empty()) {
            group_index_ = command.groups().size();
            command.add_group(ArgGroup{std::move(group), {}});
        }
        if (owns_extraction) {
            command.extract = [fields = fields_](const Matches& matches) -> Result<ArgsBox> {
                auto record = detail::run_fields<R>(*fields, matches);
                if (!record)
                    return std::move(record).failure();
                return ArgsBox::of(std::move(*record));
            };
        }
    }

    Command* command_;
    std::shared_ptr<detail::Fields> fields_;
    std::optional<std::size_t> group_index_;
};

// The subcommands of one command. Each is either a leaf with its own record, or a group of
// further subcommands.
class Group {
  public:
    // The subcommands of `command`, which needs one of them unless `rule` says otherwise.
    explicit Group(Command& command, SubcommandRule rule = SubcommandRule::Required)
        : command_(&command) {
        command.subcommand_rule = rule;
    }

    // Adds the subcommand `name` whose parse gives the record Alt; `group` names the argument
    // group of its own arguments.
    template <typename Alt>
    Declare<Alt> add(std::string name, std::string group = {}) {
        return Declare<Alt>(command_->add_subcommand(std::move(name)), std::move(group));
    }

    // Adds the subcommand `name` that only holds further subcommands, one of which is required.
    Group add_group(std::string name) { return Group(command_->add_subcommand(std::move(name))); }

    Command& command() { return *command_; }

  private:
    Command* command_;
};

template <typename R>
Group Declare<R>::subcommands(SubcommandRule rule) {
    return Group(*command_, rule);
}

}  // namespace harbrix::cli
