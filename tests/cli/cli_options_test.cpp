#include "cli/cli_options.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Args = std::vector<std::string>;

CliParsing Parse(const Args& args) {
    return ParseCliOptions(args);
}

TEST(CliNumber, TakesDecimalAndHexadecimalOnly) {
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } rows[] = {
        {"0", 0},
        {"160", 160},
        {"0xa0", 160},
        {"0XA0", 160},
        {"010", 10},
        {"-4", -4},
        {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"a0", std::nullopt},
        {"1a", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x-1", std::nullopt},
        {"--5", std::nullopt},
        {"-0x10", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ParseCliNumber(row.text), row.value) << '"' << row.text << '"';
    }
}

TEST(CliOptions, DefaultsForAPlainScan) {
    const CliParsing p = Parse({"scan"});
    ASSERT_TRUE(p) << p.error;
    EXPECT_EQ(p.options->command, CliCommand::Scan);
    EXPECT_EQ(p.options->port, 0x378);
    EXPECT_EQ(p.options->delay, 3);
    EXPECT_FALSE(p.options->simulation);
    EXPECT_FALSE(p.options->type);
}

TEST(CliOptions, CommonOptionsInEitherFormAndPlace) {
    const CliParsing p = Parse({"--port=632", "scan", "--delay", "0x10"});
    ASSERT_TRUE(p) << p.error;
    EXPECT_EQ(p.options->port, 0x278);
    EXPECT_EQ(p.options->delay, 16);

    const CliParsing q = Parse({"--port", "0x3BC", "--delay=1000", "scan"});
    ASSERT_TRUE(q) << q.error;
    EXPECT_EQ(q.options->port, 0x3BC);
    EXPECT_EQ(q.options->delay, 1000);
}

TEST(CliOptions, ChipCommandsTakeTypeAndFile) {
    const CliParsing read = Parse({"read", "--type", "24C16", "a.eep"});
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.options->command, CliCommand::Read);
    EXPECT_EQ(read.options->type->name, "24C16");
    EXPECT_EQ(read.options->file, "a.eep");
    EXPECT_FALSE(read.options->smallPages);

    const CliParsing write = Parse({"write", "--8b", "b.eep", "--type=24c04"});
    ASSERT_TRUE(write) << write.error;
    EXPECT_EQ(write.options->command, CliCommand::Write);
    EXPECT_EQ(write.options->type->blocks, 2);
    EXPECT_TRUE(write.options->smallPages);

    const CliParsing verify = Parse({"verify", "--type", "24c512", "--", "-odd.eep"});
    ASSERT_TRUE(verify) << verify.error;
    EXPECT_EQ(verify.options->command, CliCommand::Verify);
    EXPECT_EQ(verify.options->file, "-odd.eep");
}

TEST(CliOptions, TransferItemsInOrder) {
    const CliParsing p = Parse({"transfer", "0xa0", "0", "RS", "161", "r:2", "rs", "r:0x10"});
    ASSERT_TRUE(p) << p.error;
    using K = TransferItem::Kind;
    const std::vector<TransferItem> expected{{K::Byte, 0xA0}, {K::Byte, 0}, {K::RepeatedStart, 0},
                                             {K::Byte, 0xA1}, {K::Read, 2}, {K::RepeatedStart, 0},
                                             {K::Read, 16}};
    EXPECT_EQ(p.options->items, expected);
}

TEST(CliOptions, SimulationAndTrace) {
    const CliParsing p = Parse({"--simulate", "24c02,device@0x40", "--trace", "bus.vcd", "scan"});
    ASSERT_TRUE(p) << p.error;
    ASSERT_TRUE(p.options->simulation);
    EXPECT_EQ(p.options->simulation->items.size(), 2u);
    EXPECT_EQ(p.options->trace, "bus.vcd");
}

TEST(CliOptions, HelpWinsOverEverythingElse) {
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"scan", "--bogus", "--help"},
                             Args{"--port", "7", "-h"}}) {
        const CliParsing p = Parse(args);
        ASSERT_TRUE(p) << args.back();
        EXPECT_EQ(p.options->command, CliCommand::Help);
    }
}

TEST(CliOptions, EveryUsageErrorNamesItsArgument) {
    const struct {
        const char* name;
        Args args;
        const char* message;
    } rows[] = {
        {"nothing", {}, "no command given (scan, read, write, verify, transfer, check)"},
        {"unknown command", {"erase"}, "unknown command 'erase'"},
        {"unknown option", {"--bogus", "scan"}, "unknown option '--bogus'"},
        {"unknown short option", {"scan", "-v"}, "unknown option '-v'"},
        {"option without value", {"scan", "--port"}, "--port needs a value"},
        {"port not a number",
         {"--port", "x378", "scan"},
         "--port: 'x378' is not a number (decimal or 0x hexadecimal)"},
        {"port not a parallel port",
         {"--port", "0x300", "scan"},
         "--port: 0x300 is not a parallel-port base (0x378, 0x3bc, 0x278)"},
        {"delay zero", {"--delay", "0", "scan"}, "--delay: 0 is outside 1..1000"},
        {"delay negative", {"--delay=-4", "scan"}, "--delay: -4 is outside 1..1000"},
        {"delay too long", {"--delay", "1001", "scan"}, "--delay: 1001 is outside 1..1000"},
        {"delay with unit",
         {"--delay", "3ms", "scan"},
         "--delay: '3ms' is not a number (decimal or 0x hexadecimal)"},
        {"8b with value", {"write", "--8b=1", "--type", "24c16", "a"}, "--8b takes no value"},
        {"8b on read", {"read", "--8b", "--type", "24c16", "a"}, "--8b applies to write only"},
        {"type missing",
         {"read", "a.eep"},
         "read needs --type (24c02 24c04 24c08 24c16 24c32 24c64 24c128 24c256 24c512)"},
        {"type unknown",
         {"write", "--type", "24c1024", "a.eep"},
         "--type: unknown type '24c1024' (24c02 24c04 24c08 24c16 24c32 24c64 24c128 24c256 "
         "24c512)"},
        {"type on scan", {"scan", "--type", "24c02"}, "--type is not used by scan"},
        {"file missing", {"verify", "--type", "24c02"}, "verify needs a FILE"},
        {"two files", {"write", "--type", "24c02", "a", "b"}, "unexpected argument 'b'"},
        {"scan argument", {"scan", "all"}, "unexpected argument 'all'"},
        {"transfer empty", {"transfer"}, "transfer needs at least one item (a byte, rs or r:N)"},
        {"transfer word",
         {"transfer", "0xa0", "ack"},
         "transfer item 'ack' is not a byte, rs or r:N"},
        {"transfer byte too big",
         {"transfer", "0x1a0"},
         "transfer item '0x1a0': 0x1a0 is outside 0..255"},
        {"transfer read none",
         {"transfer", "0xa1", "r:0"},
         "transfer item 'r:0': 0 is outside 1..65536"},
        {"transfer read count bad",
         {"transfer", "0xa1", "r:two"},
         "transfer item 'r:two': 'two' is not a number (decimal or 0x hexadecimal)"},
        {"trace without simulation",
         {"--trace", "bus.vcd", "scan"},
         "--trace records the simulated bus only; give --simulate too"},
        {"trace without name",
         {"--trace=", "--simulate", "24c02", "scan"},
         "--trace needs a file name"},
        {"first error wins",
         {"--delay", "0", "--port", "1", "erase"},
         "--delay: 0 is outside 1..1000"},
    };
    for (const auto& row : rows) {
        const CliParsing p = Parse(row.args);
        EXPECT_FALSE(p) << row.name;
        EXPECT_EQ(p.error, row.message) << row.name;
    }
}

TEST(CliOptions, SimulateErrorsComeFromTheProgramsParser) {
    const CliParsing p = Parse({"--simulate", "24c03", "scan"});
    ASSERT_FALSE(p);
    const SimulateParsing own = ParseSimulateOption("24c03");
    EXPECT_EQ(p.error, own.error);
}

} // namespace
