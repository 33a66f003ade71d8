#include "cli/tree/services.hpp"

namespace harbrix::cli {

void declare_services(Declare<Services>& command) {
    command.arg(&Services::environment, positional("environment")
                                            .value_name("ENVIRONMENT")
                                            .required()
                                            .help("The environment whose services to list"));
}

}  // namespace harbrix::cli
