#include "cli/tree/company.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

void declare_company(Command& top) {
    Declare<Company> command(top, "");
}

}  // namespace harbrix::cli
