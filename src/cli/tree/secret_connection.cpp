#include "cli/tree/secret_connection.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_secret_connection(Command& top) {
    Declare<SecretConnection> command(top, "");
}

}  // namespace harbrix::cli
