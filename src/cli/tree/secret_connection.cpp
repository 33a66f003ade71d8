#include "cli/tree/secret_connection.hpp"

namespace harbrix::cli {

void declare_secret_connection(Declare<SecretConnection>& /*command*/) {}

}  // namespace harbrix::cli
