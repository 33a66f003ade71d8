#pragma once
// `harbrix company`: the companies this account belongs to, their members and invitations, the
// company's activity and sent-email archive, and its brand assets. declare_company declares its
// subcommands; the top-level table then sets its about text and settings.

#include <optional>
#include <string>

#include "cli/groups.hpp"
#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace company {

// `role` is exactly "admin" or "member": the parser refuses any other word.
struct InviteArgs {
    std::string email;
    std::string name;
    std::string role;
};

struct SignupStatus {};
struct Prices {};
struct List {};
struct Show {};
struct Members {};
struct Invitations {};
struct Member {
    std::string user;
};
struct Invite {
    InviteArgs invitee;
};
struct CancelInvitation {
    std::string invitation;
};
struct InvitationPreview {
    std::string invitation;
};
struct InvitationAccept {
    std::string invitation;
};
struct Activity {
    // Absent: the whole retained log.
    std::optional<std::string> uuid;
};
struct SentEmail {
    SentEmailFilters filters;
};
struct SentEmailShow {
    SentEmailShowArgs email;
};
struct Create {
    std::string name;
    std::optional<std::string> slug;
};
struct Update {
    std::string name;
};
struct AddMember {
    std::string email;
    std::string name;
    std::string role;
};
struct MemberRole {
    std::string user;
    std::string role;
};
struct RemoveMember {
    std::string user;
};

// `logo` and `favicon` share one declaration; each leaf names its own handler, which knows the
// asset it changes.
namespace asset {
struct Set {
    // Optional here: the handler reads the image and refuses a missing path.
    std::optional<std::string> image_file;
};
struct Remove {};
}  // namespace asset

}  // namespace company

struct Company {};

void declare_company(Command& command);
extern const TopLevelCommand kCompanyCommand;

}  // namespace harbrix::cli
