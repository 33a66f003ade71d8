/*
 * Turns one field declaration into two entries on a Command: the argument the parser accepts and a
 * binding that later writes the parsed value into the record. A binding holds the argument's id,
 * the field's byte offset in the command's record and the filler for its type, so nothing here
 * needs the record type. Arguments added through a DeclareBase made with a group name also join
 * that group.
 */
#include "cli/declare.hpp"

#include <cassert>

namespace harbrix::cli::detail {

// This list mirrors the extern template declarations in the header. A type declared there but
// missing here fails to link where it is used; a type in neither list is instantiated in each file
// that uses it.
template Result<void> fill_field<bool>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::string>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::optional<std::string>>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::vector<std::string>>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::filesystem::path>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::optional<std::filesystem::path>>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::vector<std::filesystem::path>>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::int64_t>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::optional<std::int64_t>>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::uint64_t>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::optional<std::uint64_t>>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::optional<std::uint16_t>>(const Matches&, const std::string&, void*);
template Result<void> fill_field<Uuid>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::optional<Uuid>>(const Matches&, const std::string&, void*);
template Result<void> fill_field<std::vector<Uuid>>(const Matches&, const std::string&, void*);

DeclareBase::DeclareBase(Command& command, std::string_view group, std::size_t base)
    : command_(&command), base_(base) {
    if (!group.empty()) {
        // Read before add_group, so the count is the new group's index: with two groups present it
        // is 2. With an empty name the index stays unset and add_field joins no group.
        group_index_ = command.groups().size();
        command.add_group(ArgGroup{std::string(group), {}});
    }
}

void DeclareBase::set_about(std::string_view text) {
    command_->about = text;
}

void DeclareBase::set_long_about(std::string_view text) {
    command_->long_about = text;
}

void DeclareBase::set_after_help(std::string_view text) {
    command_->after_help = text;
}

void DeclareBase::add_field(const Arg& declared, std::size_t offset, const FieldInfo& info) {
    Arg arg = declared;
    // An Arg without a reader has named no kind, so the field's type picks one.
    if (!arg.kind().read) {
        switch (info.default_kind) {
            case DefaultKind::Text:
                arg.kind(text_kind());
                break;
            case DefaultKind::Path:
                arg.kind(path_kind());
                break;
            case DefaultKind::None:
                // Any other field type but a flag needs the Arg to name the kind that stores it.
                assert(info.flag);
                break;
        }
    }
    if (info.list && !arg.is_positional()) {
        arg.repeatable();
    }
    // Copied before arg is moved away, since the group and the binding both need the id.
    std::string id = arg.id();
    command_->add_arg(std::move(arg));
    if (group_index_) {
        // Groups are stored by value; look the group up again each time.
        command_->group_at(*group_index_).members.push_back(id);
    }
    // An embedded record at offset 32 with a field at 8 binds at 40, counted from the start of the
    // command's record.
    command_->fields.push_back(FieldBinding{std::move(id), base_ + offset, info.fill});
}

void DeclareBase::add_parent_field(std::string_view id, std::size_t offset,
                                   const FieldInfo& info) {
    // The parent lists the argument in its own help and groups; the leaf only reads it.
    command_->fields.push_back(FieldBinding{std::string(id), base_ + offset, info.fill, true});
}

}  // namespace harbrix::cli::detail
