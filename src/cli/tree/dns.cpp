#include "cli/tree/dns.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_dns(Command& top) {
    Declare<Dns> command(top, "");
}

}  // namespace harbrix::cli
