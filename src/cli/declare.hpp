#pragma once
// Typed declarations: each argument is declared together with the record field it fills, so
// the parser's declarations and the extraction of typed records can never disagree.
//
//   struct Requests { std::string environment; };
//
//   void declare_backups(Command& backups) {
//       Declare<Backups> command(backups);        // `backups` alone is a leaf too
//       command.arg(&Backups::environment, positional("environment").value_name("ENVIRONMENT"));
//       Group choice = command.subcommands(SubcommandRule::Optional);
//       choice.add<Requests>("requests")
//           .about("The fresh backups this environment has asked for, newest first")
//           .arg(&Requests::environment, positional("environment").value_name("ENVIRONMENT")
//                                            .required().help("..."))
//           .runs<run_backup_requests>();
//   }
//
// A parse yields the record of the one command it chose and nothing of its ancestors but the
// global options, so records never nest subcommand choices and no type spans the tree. A leaf
// whose parent takes a value before the verb (`site-user <ENVIRONMENT> invite`) copies that
// value into its own record with from_parent.
//
// Field types and what they mean:
//   bool                         a flag (false when absent)
//   T                            a required value of kind T (text: std::string)
//   std::optional<T>             an optional value
//   std::vector<T>               every value given, in command-line order; empty when absent
// Text and path fields get the text and path kinds unless the Arg names another kind.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

// Fills one field from the parse result. There is one filler per field type, shared by every
// record, so declaring a field instantiates nothing per field; the common field types are
// compiled once, in declare.cpp.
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

// The field types most records use, compiled once in declare.cpp.
extern template Result<void> fill_field<bool>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::string>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::optional<std::string>>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::vector<std::string>>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::filesystem::path>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::optional<std::filesystem::path>>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::vector<std::filesystem::path>>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::int64_t>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::optional<std::int64_t>>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::uint64_t>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::optional<std::uint64_t>>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::optional<std::uint16_t>>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<Uuid>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::optional<Uuid>>(const Matches&, const std::string&, void*);
extern template Result<void> fill_field<std::vector<Uuid>>(const Matches&, const std::string&, void*);

// The kind a field gets when its Arg names none.
enum class DefaultKind : unsigned char {
    None,  // a flag, or a kind the Arg must name
    Text,
    Path,
};

// What declaring a field of type M needs to know about M.
struct FieldInfo {
    FieldFill fill;
    DefaultKind default_kind;
    bool flag;
    bool list;
};

template <typename M>
inline constexpr FieldInfo kFieldInfo{
    &fill_field<M>,
    std::is_same_v<typename FieldShape<M>::Value, std::filesystem::path> ? DefaultKind::Path
    : std::is_same_v<typename FieldShape<M>::Value, std::string>         ? DefaultKind::Text
                                                                         : DefaultKind::None,
    std::is_same_v<M, bool>,
    FieldShape<M>::list,
};

// Where `field` lies inside an R.
template <typename R, typename M>
std::size_t offset_of(M R::*field) {
    const R probe{};
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*field)) -
                                    reinterpret_cast<const char*>(&probe));
}

template <typename R,
          harbrix::Status (*Handler)(platform::Context&, const GlobalOptions&, const R&)>
harbrix::Status run_leaf(platform::Context& context, const GlobalOptions& globals,
                         const ArgsBox& args) {
    return Handler(context, globals, args.get<R>());
}

// The part of a declaration that does not depend on the record type: everything but the
// typed front of Declare<R> is compiled once, in declare.cpp.
class DeclareBase {
  protected:
    // `base` is where the record being declared lies inside the command's record (non-zero
    // for an embedded record).
    DeclareBase(Command& command, std::string_view group, std::size_t base);

    void set_about(std::string_view text);
    void set_long_about(std::string_view text);
    void set_after_help(std::string_view text);
    void add_field(const Arg& arg, std::size_t offset, const FieldInfo& info);
    void add_parent_field(std::string_view id, std::size_t offset, const FieldInfo& info);

    Command* command_;
    std::size_t base_;
    std::optional<std::size_t> group_index_;
};

}  // namespace detail

template <typename R>
class Declare : detail::DeclareBase {
  public:
    // Declares `command` as the one whose extraction builds R.
    explicit Declare(Command& command) : DeclareBase(command, {}, 0) {
        command.make_record = &ArgsBox::make<R>;
    }

    Command& command() { return *command_; }

    Declare& about(std::string_view text) {
        set_about(text);
        return *this;
    }
    Declare& long_about(std::string_view text) {
        set_long_about(text);
        return *this;
    }
    Declare& after_help(std::string_view text) {
        set_after_help(text);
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

    // Declares `arg` and binds it to `field`. A text or path field gets the text or path kind
    // unless the Arg names another; any other field type but a flag needs the Arg to name the
    // kind that stores it.
    template <typename M>
    Declare& arg(M R::*field, const Arg& arg) {
        add_field(arg, detail::offset_of(field), detail::kFieldInfo<M>);
        return *this;
    }

    // Fills `field` from the argument `id` that the parent command declares: a value written
    // before the nested verb, such as the environment of `site-user <ENVIRONMENT> invite`.
    template <typename M>
    Declare& from_parent(M R::*field, std::string_view id) {
        add_parent_field(id, detail::offset_of(field), detail::kFieldInfo<M>);
        return *this;
    }

    // Adds the arguments of an embedded record, declared by `declare`, and fills `field` with
    // it in its place in the declaration order.
    template <typename M>
    Declare& include(M R::*field, void (*declare)(Declare<M>&), std::string_view group) {
        Declare<M> inner(*command_, group, base_ + detail::offset_of(field));
        declare(inner);
        return *this;
    }

    // The subcommands of this command. With SubcommandRule::Optional the command alone is a
    // leaf as well, with this record.
    Group subcommands(SubcommandRule rule);

  private:
    template <typename>
    friend class Declare;

    // An embedded record: its fields join those of the command's record.
    Declare(Command& command, std::string_view group, std::size_t base)
        : DeclareBase(command, group, base) {}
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

    // Adds the subcommand `name` whose parse gives the record Alt. The record's own arguments
    // are the command's; an embedded record's are listed in the group that `include` names.
    template <typename Alt>
    Declare<Alt> add(std::string_view name) {
        return Declare<Alt>(command_->add_subcommand(std::string(name)));
    }

    // Adds the subcommand `name` that only holds further subcommands, one of which is required.
    Group add_group(std::string_view name) {
        return Group(command_->add_subcommand(std::string(name)));
    }

    Command& command() { return *command_; }

  private:
    Command* command_;
};

template <typename R>
Group Declare<R>::subcommands(SubcommandRule rule) {
    return Group(*command_, rule);
}

}  // namespace harbrix::cli
