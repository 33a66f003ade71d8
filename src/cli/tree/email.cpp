#include "cli/tree/email.hpp"

namespace harbrix::cli {

void declare_email(Declare<Email>& /*command*/) {}

}  // namespace harbrix::cli
