/*
 * Declares a command that reads what a company was sold within a time window, one page at a time.
 * declare_purchases binds the two required instants and the two optional paging values to the
 * Purchases record and hands it to run_purchases. There are no subcommands.
 */
#include "cli/tree/purchases.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/purchases/purchases.hpp"

namespace harbrix::cli {

void declare_purchases(Command& top) {
    Declare<Purchases> command(top);
    // The instants get no kind, so they stay text, and their format and order are not checked
    // here. The limit is a signed integer without bounds, so zero or a negative number is left to
    // the code behind it.
    command
        .arg(&Purchases::from, option("from", "from")
                                   .value_name("ISO")
                                   .required()
                                   .help("The first instant of the window, as an ISO timestamp"))
        .arg(&Purchases::to, option("to", "to")
                                 .value_name("ISO")
                                 .required()
                                 .help("The last instant of the window, as an ISO timestamp"))
        .arg(&Purchases::limit, option("limit", "limit")
                                    .value_name("N")
                                    .kind(signed_integer_kind(std::nullopt, std::nullopt))
                                    .help("How many periods to ask for at once"))
        .arg(&Purchases::cursor, option("cursor", "cursor")
                                     .value_name("TOKEN")
                                     .help("The cursor a previous page reported"))
        .runs<run_purchases>();
}

const TopLevelCommand kPurchasesCommand{"purchases", "What the company was sold, for a billing system to read",
                                   SubcommandRule::None, true, true, declare_purchases};

}  // namespace harbrix::cli
