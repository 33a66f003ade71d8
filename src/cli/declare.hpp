#pragma once
// Typed declarations: each argument is declared together with the record field it fills, so
// the parser's declarations and the extraction of typed records can never disagree.
//
//   struct Requests { std::string environment; };
//   using BackupsCommand = std::variant<Requests, RequestShow, Request>;
//   struct Backups { std::optional<BackupsCommand> command; std::optional<std::string> environment;
//   };
//
//   void declare_backups(Declare<Backups>& backups) {
//       auto choice = backups.choice(&Backups::command);          // optional: the field is
//       optional choice.add<Requests>("requests", "Requests")
//           .about("The fresh backups this environment has asked for, newest first")
//           .arg(&Requests::environment, positional("environment").value_name("ENVIRONMENT")
//                                            .required().help("..."));
//       backups.arg(&Backups::environment, positional("environment").value_name("ENVIRONMENT"));
//   }
//
// Field types and what they mean:
//   bool                         a flag (false when absent)
//   T                            a required value of kind T (text: std::string)
//   std::optional<T>             an optional value
//   std::vector<T>               every value given, in command-line order; empty when absent
//   a std::variant of records    a required subcommand choice; std::optional<...> makes it optional
// Text and path fields get the text and path kinds unless the Arg names another kind.

#include <any>
#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/model.hpp"
#include "cli/value_kinds.hpp"

namespace harbrix::cli {

template <typename V>
class ChoiceDecl;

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

// The field extractors of one record, run in declaration order.
template <typename R>
using Fields = std::vector<std::function<Result<void>(const Matches&, R&)>>;

template <typename R>
Result<R> run_fields(const Fields<R>& fields, const Matches& matches) {
    R record{};
    for (const auto& field : fields) {
        if (auto done = field(matches, record); !done) {
            return std::move(done).failure();
        }
    }
    return record;
}

// The alternatives of one choice, by subcommand name, in declaration order.
template <typename V>
using Alternatives = std::vector<std::pair<std::string, std::function<Result<V>(const Matches&)>>>;

// Finds the chosen alternative by comparing the subcommand's name with the choice's names in
// order. `optional` gives nothing for an absent or foreign subcommand instead of a failure.
template <typename V>
Result<std::optional<V>> extract_choice(const Alternatives<V>& alternatives, const Matches& matches,
                                        bool optional) {
    const Matches* chosen = matches.subcommand();
    if (chosen == nullptr) {
        if (optional) {
            return std::optional<V>();
        }
        return missing_subcommand_failure();
    }
    for (const auto& [name, extract] : alternatives) {
        if (name == matches.subcommand_name()) {
            auto value = extract(*chosen);
            if (!value) {
                return std::move(value).failure();
            }
            return std::optional<V>(std::move(*value));
        }
    }
    if (optional) {
        return std::optional<V>();
    }
    return unrecognized_subcommand_failure(matches.subcommand_name());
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
    // For a group whose subcommands are declared elsewhere: it still needs one of them.
    Declare& subcommand_rule(SubcommandRule rule) {
        command_->subcommand_rule = rule;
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
        fields_->push_back([field, id](const Matches& matches, R& record) -> Result<void> {
            if constexpr (std::is_same_v<M, bool>) {
                auto value = matches.get_one<bool>(id);
                if (!value)
                    return std::move(value).failure();
                if (!*value)
                    return missing_argument_failure(id);
                record.*field = **value;
            } else if constexpr (Shape::list) {
                auto values = matches.get_many<T>(id);
                if (!values)
                    return std::move(values).failure();
                record.*field = std::move(*values);
            } else {
                auto value = matches.get_one<T>(id);
                if (!value)
                    return std::move(value).failure();
                if constexpr (Shape::optional) {
                    record.*field = std::move(*value);
                } else {
                    if (!*value)
                        return missing_argument_failure(id);
                    record.*field = std::move(**value);
                }
            }
            return {};
        });
        return *this;
    }

    // Adds the arguments of an embedded record, declared by `declare`, and fills `field` with
    // it in its place in the declaration order.
    template <typename M>
    Declare& include(M R::*field, const std::function<void(Declare<M>&)>& declare,
                     std::string group) {
        Declare<M> inner(*command_, std::move(group), false);
        declare(inner);
        auto inner_fields = inner.fields();
        fields_->push_back(
            [field, inner_fields](const Matches& matches, R& record) -> Result<void> {
                auto value = detail::run_fields(*inner_fields, matches);
                if (!value)
                    return std::move(value).failure();
                record.*field = std::move(*value);
                return {};
            });
        return *this;
    }

    // The subcommand choice that fills `field`: required for a plain field, optional for an
    // optional one. Subcommands are added to the returned declaration.
    template <typename V>
    ChoiceDecl<V> choice(V R::*field);
    template <typename V>
    ChoiceDecl<V> choice(std::optional<V> R::*field);

    [[nodiscard]] std::shared_ptr<detail::Fields<R>> fields() const { return fields_; }

  private:
    template <typename>
    friend class Declare;

    Declare(Command& command, std::string group, bool owns_extraction)
        : command_(&command), fields_(std::make_shared<detail::Fields<R>>()) {
        if (!group.empty()) {
            group_index_ = command.groups().size();
            command.add_group(ArgGroup{std::move(group), {}});
        }
        if (owns_extraction) {
            command.extract = [fields = fields_](const Matches& matches) -> Result<std::any> {
                auto record = detail::run_fields(*fields, matches);
                if (!record)
                    return std::move(record).failure();
                return std::any(std::move(*record));
            };
        }
    }

    Command* command_;
    std::shared_ptr<detail::Fields<R>> fields_;
    std::optional<std::size_t> group_index_;
};

// The subcommands of one command, each one alternative of the choice V.
template <typename V>
class ChoiceDecl {
  public:
    ChoiceDecl(Command& command, std::shared_ptr<detail::Alternatives<V>> alternatives)
        : command_(&command), alternatives_(std::move(alternatives)) {}

    // Adds the subcommand `name` whose record is the alternative Alt of V.
    template <typename Alt>
    Declare<Alt> add(std::string name, std::string group = {}) {
        Command& sub = command_->add_subcommand(name);
        Declare<Alt> declare(sub, std::move(group));
        Command* sub_ptr = &sub;
        alternatives_->emplace_back(
            std::move(name), [sub_ptr](const Matches& matches) -> Result<V> {
                auto any = sub_ptr->extract(matches);
                if (!any)
                    return std::move(any).failure();
                return V(std::in_place_type<Alt>, std::any_cast<Alt>(std::move(*any)));
            });
        return declare;
    }

    // Adds the subcommand `name` that carries the nested choice V2 directly, as the alternative
    // V2 of V. Its own subcommands are added to the returned declaration.
    template <typename V2>
    ChoiceDecl<V2> add_choice(std::string name) {
        Command& sub = command_->add_subcommand(name);
        auto nested = std::make_shared<detail::Alternatives<V2>>();
        sub.subcommand_rule = SubcommandRule::Required;
        sub.extract = [nested](const Matches& matches) -> Result<std::any> {
            auto value = detail::extract_choice(*nested, matches, false);
            if (!value)
                return std::move(value).failure();
            return std::any(std::move(**value));
        };
        Command* sub_ptr = &sub;
        alternatives_->emplace_back(
            std::move(name), [sub_ptr](const Matches& matches) -> Result<V> {
                auto any = sub_ptr->extract(matches);
                if (!any)
                    return std::move(any).failure();
                return V(std::in_place_type<V2>, std::any_cast<V2>(std::move(*any)));
            });
        return ChoiceDecl<V2>(sub, nested);
    }

    Command& command() { return *command_; }

  private:
    Command* command_;
    std::shared_ptr<detail::Alternatives<V>> alternatives_;
};

template <typename R>
template <typename V>
ChoiceDecl<V> Declare<R>::choice(V R::*field) {
    auto alternatives = std::make_shared<detail::Alternatives<V>>();
    command_->subcommand_rule = SubcommandRule::Required;
    fields_->push_back([field, alternatives](const Matches& matches, R& record) -> Result<void> {
        auto value = detail::extract_choice(*alternatives, matches, false);
        if (!value)
            return std::move(value).failure();
        record.*field = std::move(**value);
        return {};
    });
    return ChoiceDecl<V>(*command_, alternatives);
}

template <typename R>
template <typename V>
ChoiceDecl<V> Declare<R>::choice(std::optional<V> R::*field) {
    auto alternatives = std::make_shared<detail::Alternatives<V>>();
    command_->subcommand_rule = SubcommandRule::Optional;
    fields_->push_back([field, alternatives](const Matches& matches, R& record) -> Result<void> {
        auto value = detail::extract_choice(*alternatives, matches, true);
        if (!value)
            return std::move(value).failure();
        record.*field = std::move(*value);
        return {};
    });
    return ChoiceDecl<V>(*command_, alternatives);
}

}  // namespace harbrix::cli
