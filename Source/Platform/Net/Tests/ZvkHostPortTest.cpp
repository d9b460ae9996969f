/*
 * Runs a table of texts through ZvkParseHostPort, with 27961 as the port expected wherever the
 * text names none.
 */
#include "Platform/Net/ZvkHostPort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
TEST(HostPort, ParsesHostAndPort)
{
    // The rows sit on the limits: outer spaces are dropped but inner ones refused, ports 0 and
    // 65536 fail as does the six-digit 000080, and a host may have 253 characters but not 254.
    const struct
    {
        std::string Text;
        bool bValid;
        std::string Host;
        int32_t Port;
    } Cases[] = {
        {"  records.example.org:27962 ", true, "records.example.org", 27962},
        {"records.example.org", true, "records.example.org", 27961},
        {"records.example.org:", true, "records.example.org", 27961},
        {"_.-", true, "_.-", 27961},
        {"10.0.0.2:1", true, "10.0.0.2", 1},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:000080", false, "", 0},
        {"host: 80", false, "", 0},
        {"a:b:80", false, "", 0},
        {"ho st", false, "", 0},
        {"", false, "", 0},
        {std::string(253, 'h'), true, std::string(253, 'h'), 27961},
        {std::string(254, 'h'), false, "", 0},
    };
    for (const auto& Case : Cases)
    {
        std::string Host;
        int32_t Port = 0;
        EXPECT_EQ(hv::ZvkParseHostPort(Case.Text, 27961, Host, Port), Case.bValid) << Case.Text;
        // Host and Port are compared for valid rows only; what a refused text leaves in them is
        // not fixed here.
        if (Case.bValid)
        {
            EXPECT_EQ(Host, Case.Host) << Case.Text;
            EXPECT_EQ(Port, Case.Port) << Case.Text;
        }
    }
}
}
