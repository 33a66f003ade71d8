#include "cli/commands/realm.hpp"

namespace harbrix::cli {

void declare_realm(Declare<Realm>& /*command*/) {}

}  // namespace harbrix::cli
