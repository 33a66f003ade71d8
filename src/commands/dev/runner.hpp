#pragma once
// `docker compose` in a dev copy's folder, and the run of one Compose command against a copy
// whose manifest says what it is. Compose's own output never mixes with our answer: what it
// prints is shown on our standard error (as text from outside: a terminal gets no control
// characters) unless we capture it.

#include <cstdint>
#include <string>
#include <vector>

#include "commands/dev/outcome.hpp"
#include "core/result.hpp"

namespace harbrix::platform {
class OutputStream;
}

namespace harbrix {

struct ComposeRun {
    std::string output;  // the captured standard output; empty when it was not captured
    std::uint32_t exit_code = 0;
};

// Runs `docker compose <arguments>` in `folder` with an empty standard input and waits for it,
// showing on `shown` what it prints as it comes: both streams, or its standard error alone when
// its standard output is captured. Fails only when Docker cannot be started at all.
Result<ComposeRun> run_docker_compose(platform::OutputStream& shown, const std::string& folder,
                                      const std::vector<std::string>& arguments, bool capture);

// Reads the copy's manifest (before Docker is run), runs Compose, its output shown on `shown`,
// and gives the outcome: the message, or "docker-failed" when Compose ended with another code
// than 0.
Result<DevOutcome> run_dev_compose_command(platform::OutputStream& shown, std::string action,
                                           const std::string& folder, const std::vector<std::string>& arguments,
                                           std::string message);

}  // namespace harbrix
