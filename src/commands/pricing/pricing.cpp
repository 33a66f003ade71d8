#include "commands/pricing/pricing.hpp"

#include <fmt/format.h>

#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/top_level.hpp"
#include "api/render_error.hpp"
#include "cli/tree/pricing.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace pricing {
namespace {

Text price_list_text(const api::PublicPriceListData& list) {
    if (list.items.empty())
        return text::format("No prices are published (quoted {}).", list.quotedAt);
    std::vector<Text> lines;
    lines.push_back(text::format("Published prices ({}), quoted {}", list.currency, list.quotedAt));
    for (const auto& price : list.items) {
        lines.push_back(text::format(
            "  {}  {}  {}  {}  net {}  vat {}  from {}", price.product, price.priceKey,
            price.amountBasis, format_price_list_amount(price.grossCents, list.currency),
            format_price_list_amount(price.netCents, list.currency),
            format_price_list_amount(price.vatCents, list.currency), price.effectiveFrom));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace pricing

Status run_pricing(platform::Context& context, const GlobalOptions& globals, const cli::Pricing& /*args*/) {
    using namespace pricing;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto list = client::call<operations::PublicPricing>(client, {});
    if (!list) return render_api_error(list.error(), "the published price list");
    Json document = Json::object();
    document["kind"] = "pricing";
    document["currency"] = list->currency;
    document["quotedAt"] = list->quotedAt;
    document["items"] = json::to_json_value(list->items);
    return print_read_answer(context, output_mode(globals.json), document, price_list_text(*list));
}

}  // namespace harbrix
