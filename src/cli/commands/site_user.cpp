#include "cli/commands/site_user.hpp"

namespace harbrix::cli {

void declare_site_user(Declare<SiteUser>& /*command*/) {}

}  // namespace harbrix::cli
