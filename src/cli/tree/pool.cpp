/*
 * Declares the pool command tree: showing what is held, pricing and buying units, two staff-set
 * totals, and a nested group for NVMe blocks. declare_pool is reached through the pointer in
 * kPoolCommand; it binds each leaf to a record holding one count and names the handler to run.
 * Both levels that have children make the subcommand optional, so each also has a handler of its
 * own. No price is worked out here and no holding is changed: that is left to the handlers.
 */
#include "cli/tree/pool.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/pool/pool.hpp"

namespace harbrix::cli {
namespace {

// The id doubles as the long option name, so the id units gives --units. The option is required
// and must be at least 1, so the 0 a record starts with is not a value a user can enter.
Arg count_option(const char* id, const char* help) {
    return option(id, id).value_name("N").kind(make_at_least_one_parser()).required().help(help);
}

}  // namespace

void declare_pool(Command& top) {
    Declare<Pool> command(top);
    command.runs<run_pool_show>();
    using namespace pool;
    auto choice = command.subcommands(SubcommandRule::Optional);
    choice.add<Quote>("quote")
        .about("What a stated quantity costs for a full billing month. A read: nothing is bought")
        .arg(&Quote::units,
             count_option("units",
                          "The units of the base pack to price, as a whole number of at least 1"))
        .runs<run_pool_quote>();
    choice.add<Purchase>("purchase")
        .about("Buy the company's first units at the price a quote states")
        .arg(&Purchase::units,
             count_option("units",
                          "The units of the base pack to buy, as a whole number of at least 1"))
        .runs<run_pool_purchase>();
    choice.add<Agree>("agree")
        .about(
            "Staff agree a new total after a current-pool read and quote; existing billing "
            "entitlement and history stay in place")
        .arg(&Agree::units, count_option("units",
                                         "The total units after the agreement, not an "
                                         "increment"))
        .runs<run_pool_agree>();
    // The count is the whole holding. By the help's figure, --units 3 stands for 3 x 40 = 120 GiB
    // of shared storage.
    choice.add<Provision>("provision")
        .about(
            "Staff assign a total unbilled holding before billing starts. No invoice details "
            "or paid activation")
        .arg(&Provision::units, count_option("units",
                                             "The total unbilled units, not an increment. One unit "
                                             "includes 40 GiB shared storage"))
        .runs<run_pool_provision>();
    auto blocks = choice.add<Blocks>("blocks");
    blocks.about(
        "The NVMe blocks the company bought: what it holds, what a total costs, and the "
        "purchase that raises it");
    blocks.runs<run_pool_blocks_show>();
    auto blocks_choice = blocks.subcommands(SubcommandRule::Optional);
    // The local variable blocks does not hide the namespace here, because C++ ignores variables
    // when it looks up a name before a double colon. The qualifier is needed: plain Quote would be
    // the record that counts units.
    blocks_choice.add<blocks::Quote>("quote")
        .about(
            "What a stated total of blocks costs for the billing month a purchase now would "
            "land in. A read")
        .arg(&blocks::Quote::blocks,
             count_option("blocks", "The 10 GB blocks to price, as a whole number of at least 1"))
        .runs<run_pool_blocks_quote>();
    // The count is a target, not an addition: a company holding 5 blocks that wants 2 more enters
    // --blocks 7.
    blocks_choice.add<blocks::Purchase>("purchase")
        .about(
            "Hold up to a stated total of blocks, at the price a quote states. Blocks are only "
            "ever added")
        .arg(&blocks::Purchase::blocks,
             count_option("blocks",
                          "The 10 GB blocks to hold in total after the purchase, as a "
                          "whole number of at least 1"))
        .runs<run_pool_blocks_purchase>();
}

const TopLevelCommand kPoolCommand{"pool", "A company's capacity pool: what it holds, what a quantity costs, and the " "purchase that records it",
                                   SubcommandRule::Optional, true, true, declare_pool};

}  // namespace harbrix::cli
