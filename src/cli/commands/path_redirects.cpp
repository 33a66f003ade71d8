#include "cli/commands/path_redirects.hpp"

namespace harbrix::cli {

void declare_path_redirects(Declare<PathRedirects>& /*command*/) {}

}  // namespace harbrix::cli
