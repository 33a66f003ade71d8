#include "commands/provider_connections/check.hpp"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/provider_connections.hpp"
#include "api/render_error.hpp"
#include "clock/deadline.hpp"
#include "commands/common/deadline_run.hpp"
#include "commands/provider_connections/output.hpp"
#include "core/failure.hpp"
#include "output/terminal_text.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace provider_connections_check {
namespace {

constexpr std::chrono::seconds kPollInterval{2};

}  // namespace
}  // namespace provider_connections_check

Result<api::HostingProviderCheckData> read_provider_connection_check(platform::Context& context,
                                                                     const ApiClient& client,
                                                                     std::string_view company,
                                                                     const api::HostingProviderCheckData& check,
                                                                     std::uint64_t limit_seconds) {
    using namespace provider_connections_check;
    const std::string recovery = describe_connection_recovery(check.connectionUuid, check.uuid);
    auto out_of_time = [&] {
        return make_unusable_failure(failure_format(
            "Stopped waiting after {}s; the server check may still be running. {}", limit_seconds, recovery));
    };
    // A limit too far away to represent is no limit in practice: the farthest instant stands in.
    const Deadline deadline = Deadline::after(context.clock, limit_seconds)
                                  .value_or(Deadline(Deadline::Instant::max()));
    DeadlineRun run{context.clock, client, deadline};
    api::HostingProviderCheckData current = check;
    auto finished = follow_record(
        run, PollPace{kPollInterval}, current,
        [&]() -> Result<api::HostingProviderCheckData> {
            auto read = client::call<operations::HostingProviderConnectionsChecksShow>(
                run.client(), {std::string(company), check.uuid});
            if (!read) return render_api_error(read.error(), FailureMessage::value(recovery));
            return std::move(*read);
        },
        [](const api::HostingProviderCheckData& seen) { return seen.finished; });
    if (!finished) return finished.failure();
    if (!*finished) return out_of_time();
    return current;
}

Result<api::HostingProviderCheckData> start_provider_connection_check(platform::Context& context,
                                                                      const ApiClient& client,
                                                                      std::string_view company,
                                                                      std::string_view connection,
                                                                      const json::Uuid& environment) {
    api::StoreHostingProviderConnectionCheckRequest body;
    body.environment = environment;
    auto started = client::call<operations::HostingProviderConnectionsCheck>(
        client, {std::string(company), std::string(connection)}, {}, &body);
    if (!started) {
        show_text(context.err, text::format("{}\n", describe_connection_recovery(connection, std::nullopt)));
        return render_api_error(started.error(), "starting the provider check");
    }
    show_text(context.err,
              text::format("Check {} may take up to {} seconds. If interrupted, read progress with `harbrix "
                           "provider-connections check-show {}` using the same --company and API settings.\n",
                           started->uuid, kSetupCheckLimitSeconds, started->uuid));
    HARBRIX_TRY(api::HostingProviderCheckData finished,
                read_provider_connection_check(context, client, company, *started, kSetupCheckLimitSeconds));
    for (const std::string& line : render_check_stage_lines(finished.stages)) {
        write_text(context.err, line + "\n");
    }
    return finished;
}

}  // namespace harbrix
