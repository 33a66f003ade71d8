#include "cli/commands/dns.hpp"

namespace harbrix::cli {

void declare_dns(Declare<Dns>& /*command*/) {}

}  // namespace harbrix::cli
