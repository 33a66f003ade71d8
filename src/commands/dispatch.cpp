#include "commands/dispatch.hpp"

#include <fmt/format.h>

#include "store/access.hpp"

namespace harbrix {

Status run_command(platform::Context& context, cli::ParsedLine& line) {
    const cli::Command& leaf = line.leaf();
    // Nothing is read or sent before these rules have spoken.
    if (line.globals.company && !cli::reads_company(line.path)) {
        return make_unusable_failure(
            "--company only applies to company commands, and this command does not read it");
    }
    if (leaf.handler == nullptr) {
        return make_unusable_failure(failure_format("{} is not available in this build.",
                                                 leaf.path().substr(leaf.path().find(' ') + 1)));
    }
    if (cli::needs_account(line.path)) {
        HARBRIX_TRY(ApiAccess access, resolve_dispatch_access(context, line.globals));
        line.globals.resolved_access = std::move(access);
    }
    return leaf.handler(context, line.globals, line.args);
}

}  // namespace harbrix
