#include "commands/platform/purchases.hpp"

#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_companies.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/purchases/purchase_page.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {

// One request, no walk: the next page is the operator's to ask for with the cursor printed.
// The window and the limit go as typed (a negative limit included): the API judges them. Only
// the global --company option narrows the periods; no company scope is resolved.
Status run_platform_purchases(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::Purchases& args) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto page = client::call<operations::PlatformHostingPurchaseIndex>(
        client, {}, {args.from, args.to, args.limit, args.cursor, globals.company});
    if (!page) return render_api_error(page.error(), "the platform purchases");
    Json value = Json::object();
    value["kind"] = "purchases";
    value["scope"] = "platform";
    value["schemaVersion"] = page->schemaVersion;
    value["periods"] = json::to_json_value(page->periods);
    value["nextCursor"] = page->nextCursor ? Json(*page->nextCursor) : Json(nullptr);
    return print_read_answer(context, output_mode(globals.json), value, render_purchase_period_page(*page));
}

}  // namespace harbrix
