/*
 * Checks ChromiumSandbox::switchesFor over a table of cases. For root, --no-sandbox is appended
 * after a space to the current switches unless it is already there; for any other user the
 * switches come back unchanged.
 */
#include "shell/ui/ChromiumSandbox.h"

#include <gtest/gtest.h>

namespace {

struct SwitchCase
{
    const char *name;
    const char *current;
    bool root;
    const char *expected;
};

class ChromiumSandboxSwitches : public ::testing::TestWithParam<SwitchCase>
{
};

TEST_P(ChromiumSandboxSwitches, OnlyRootRunsWithoutTheSandbox)
{
    const SwitchCase &c = GetParam();
    EXPECT_EQ(ChromiumSandbox::switchesFor(QByteArray(c.current), c.root), QByteArray(c.expected));
}

// The lambda makes each case's name field the test's suffix, so a failure reports a case such as
// root_ja_sem_sandbox.
INSTANTIATE_TEST_SUITE_P(
    Users, ChromiumSandboxSwitches,
    ::testing::Values(SwitchCase{"root_sem_opcoes", "", true, "--no-sandbox"},
                      SwitchCase{"root_com_outras_opcoes", "--disable-gpu", true, "--disable-gpu --no-sandbox"},
                      SwitchCase{"root_ja_sem_sandbox", "--no-sandbox --disable-gpu", true, "--no-sandbox --disable-gpu"},
                      SwitchCase{"usuario_comum", "", false, ""},
                      SwitchCase{"usuario_comum_com_opcoes", "--disable-gpu", false, "--disable-gpu"}),
    [](const ::testing::TestParamInfo<SwitchCase> &info) { return std::string(info.param.name); });

} // namespace
