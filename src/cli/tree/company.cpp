#include "cli/tree/company.hpp"

namespace harbrix::cli {

void declare_company(Declare<Company>& /*command*/) {}

}  // namespace harbrix::cli
