#include "commands/billing/prologue.hpp"

#include <chrono>
#include <utility>

#include "commands/billing/inputs.hpp"
#include "store/access.hpp"

namespace harbrix::billing {

Result<ApiClient> open_billing_client(platform::Context& context, const GlobalOptions& globals) {
    return make_api_client(context, globals);
}

Result<CompanyClient> open_billing_company(platform::Context& context, const GlobalOptions& globals) {
    HARBRIX_TRY(ApiClient client, open_billing_client(context, globals));
    HARBRIX_TRY(std::string company, resolve_billing_company(context, globals, client));
    return CompanyClient{std::move(client), std::move(company)};
}

json::DateTime utc_wire_date_time(const OffsetDateTime& value) {
    using namespace std::chrono;
    const OffsetDateTime utc = to_utc(value);
    const hh_mm_ss<nanoseconds> time(utc.time_of_day);
    json::DateTime wire;
    wire.year = static_cast<std::int16_t>(static_cast<int>(utc.date.year()));
    wire.month = static_cast<std::uint8_t>(static_cast<unsigned>(utc.date.month()));
    wire.day = static_cast<std::uint8_t>(static_cast<unsigned>(utc.date.day()));
    wire.hour = static_cast<std::uint8_t>(time.hours().count());
    wire.minute = static_cast<std::uint8_t>(time.minutes().count());
    wire.second = static_cast<std::uint8_t>(time.seconds().count());
    wire.nanosecond = static_cast<std::uint32_t>(time.subseconds().count());
    return wire;
}

}  // namespace harbrix::billing
