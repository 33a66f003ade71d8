#include "cli/tree/dns.hpp"

namespace harbrix::cli {

void declare_dns(Declare<Dns>& /*command*/) {}

}  // namespace harbrix::cli
