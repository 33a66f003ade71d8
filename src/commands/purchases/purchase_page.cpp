/*
 * Turns one page of purchase periods into a heading, an indented line for each period and a
 * closing line on how to continue.
 */
#include "commands/purchases/purchase_page.hpp"

#include <fmt/format.h>

#include "model/hosting/purchase_period.hpp"

namespace harbrix {

Text render_purchase_period_page(const api::HostingPurchasePeriodPageData& page) {
    if (page.periods.empty())
        return text::format("No purchase periods in this window (schema {}).", page.schemaVersion);
    Text text =
        text::format("Purchase periods ({}), schema {}:", page.periods.size(), page.schemaVersion);
    for (const auto& period : page.periods) {
        // CPU figures are millicores, so 250 and 500 print as 250m/500m. A period without an end
        // reason is shown as still running.
        text += text::format("\n  {}  cpu {}m/{}m  ended: {}", period.companySlug,
                             period.cpuRequestMillicores, period.cpuLimitMillicores,
                             period.endReason.value_or("still running"));
    }
    text += page.nextCursor ? text::format("\nNext page: --cursor {}", *page.nextCursor)
                            : "\nNo further pages.";
    return text;
}

}  // namespace harbrix
