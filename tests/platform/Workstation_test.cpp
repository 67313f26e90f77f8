/*
 * Tests how this machine's IPv4 address is chosen from a list of interface addresses, then checks
 * the live address, user name and program folder. chooseIPv4Address works on the list passed to
 * it, so its rules are checked with fixed lists. The other tests only check properties that should
 * hold on any machine.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/Workstation.h"
#include "support/QtPrinting.h"

namespace {

using Workstation::InterfaceAddress;

TEST(Workstation, ChoosesTheFirstUsableIPv4Address)
{
    const InterfaceAddress loopback{QStringLiteral("127.0.0.1"), true, true};
    // This address has the same flags as the LAN address, so the chooser has to reject it by the
    // address itself.
    const InterfaceAddress debianHostLine{QStringLiteral("127.0.1.1"), true, false};
    const InterfaceAddress down{QStringLiteral("10.0.0.9"), false, false};
    const InterfaceAddress linkLocal{QStringLiteral("169.254.3.4"), true, false};
    const InterfaceAddress lan{QStringLiteral("192.168.0.15"), true, false};
    const InterfaceAddress vpn{QStringLiteral("10.8.0.2"), true, false};
    struct Case
    {
        const char *name;
        QList<InterfaceAddress> addresses;
        QString expected;
    };
    // The cases show these rules. List order decides among ordinary addresses. A 169.254
    // link-local address wins only when nothing else qualifies. An empty or unusable list falls
    // back to 127.0.0.1.
    const Case cases[] = {
        {"no interface", {}, QStringLiteral("127.0.0.1")},
        {"loopback only", {loopback, debianHostLine}, QStringLiteral("127.0.0.1")},
        {"interface down", {loopback, down}, QStringLiteral("127.0.0.1")},
        {"first usable in system order", {loopback, down, lan, vpn}, QStringLiteral("192.168.0.15")},
        {"ordinary before link-local", {linkLocal, vpn}, QStringLiteral("10.8.0.2")},
        {"link-local when nothing else", {loopback, linkLocal}, QStringLiteral("169.254.3.4")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Workstation::chooseIPv4Address(c.addresses), c.expected);
    }
}

TEST(Workstation, ThisMachineHasADottedIPv4AddressThatFitsTheStampColumns)
{
    const QString address = Workstation::ipv4Address();
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{1,3}(\.\d{1,3}){3}$)")).match(address).hasMatch())
        << address.toStdString();
    EXPECT_LE(address.size(), 15);
}

TEST(Workstation, KnowsTheUserAndTheProgramFolder)
{
    EXPECT_FALSE(Workstation::userName().isEmpty());
    const QString folder = Workstation::programFolder();
    EXPECT_TRUE(QFileInfo(folder).isAbsolute());
    // test_platform must sit in the returned folder, so programFolder has to name the folder that
    // holds this test program.
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("test_platform"))))
        << folder.toStdString();
}

} // namespace
