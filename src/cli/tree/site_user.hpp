#pragma once
// `harbrix site-user`: the people a company has given site access to. declare_site_user declares
// its subcommands; the top-level table then sets its about text and settings.

#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace site_user {

struct List {};

struct Show {
    std::string uuid;
};

// The account stays when disabled, and can be enabled again.
struct Disable {
    std::string uuid;
};

struct Enable {
    std::string uuid;
};

}  // namespace site_user

struct SiteUser {};

void declare_site_user(Command& command);
extern const TopLevelCommand kSiteUserCommand;

}  // namespace harbrix::cli
