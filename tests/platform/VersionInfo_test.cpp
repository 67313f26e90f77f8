/*
 * Checks that the version text is "Palomir-" followed by the build's PALOMIR_VERSION, and that the
 * build version is set.
 */
#include <gtest/gtest.h>

#include "platform/VersionInfo.h"

TEST(VersionInfo, TextIsProductNameDashBuildVersion)
{
    EXPECT_EQ(VersionInfo::versionText(), QStringLiteral("Palomir-") + QStringLiteral(PALOMIR_VERSION));
    EXPECT_FALSE(VersionInfo::buildVersion().isEmpty());
}
