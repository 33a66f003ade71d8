// A stand-in process entry that ends with a failure built from its arguments, so the tests can
// watch the top-level failure rendering from outside, as a user would:
//   failure_probe [--json] [--refused] [--reported] [--status N] [--request-id ID]
//                 [--field NAME]... MESSAGE

#include <string>
#include <string_view>

#include "commands/failure_output.hpp"
#include "platform/io.hpp"

int main(int argc, char** argv) {
    harbrix::platform::ignore_broken_pipes();
    harbrix::platform::ProcessContext process;
    harbrix::CommandFailure failure;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--refused") {
            failure.exit_kind = harbrix::ExitKind::Refused;
        } else if (arg == "--reported") {
            failure.reported = true;
        } else if (arg == "--status" && i + 1 < argc) {
            failure.status = static_cast<std::uint16_t>(std::stoi(argv[++i]));
        } else if (arg == "--request-id" && i + 1 < argc) {
            failure.request_id = argv[++i];
        } else if (arg == "--field" && i + 1 < argc) {
            failure.field_errors[argv[++i]];
        } else {
            failure.message = std::string(arg);
        }
    }
    return harbrix::render_failure(process.context(), failure, json);
}
