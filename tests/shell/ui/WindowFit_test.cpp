/*
 * Checks WindowFit::fitted against one free screen area of 910x480 through four parameterized
 * cases: a rectangle that already fits, one larger than the area, one past the right and bottom
 * edges, and one above and left of it. Each case's name becomes the name of its test.
 */
#include "shell/ui/WindowFit.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a QRect as "x,y WxH" in a failed EXPECT_EQ instead of as raw bytes.
inline void PrintTo(const QRect &r, std::ostream *out)
{
    *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

struct FitCase
{
    const char *name;
    QRect wanted;
    QRect expected;
};

// 1366x768 at 150%: 910x512 logical pixels, less a 32-pixel panel.
const QRect kScaledLaptop(0, 0, 910, 480);

class WindowFitCases : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(WindowFitCases, TheWindowEndsInsideTheFreeArea)
{
    const FitCase &c = GetParam();
    EXPECT_EQ(WindowFit::fitted(c.wanted, kScaledLaptop), c.expected);
}

// In saindo_pela_direita the right edge 500+800=1300 passes 910, so x must become 910-800=110; the
// bottom 100+400=500 passes 480, so y must become 480-400=80, and the size is kept.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowFitCases,
    ::testing::Values(FitCase{"cabe_como_esta", QRect(10, 20, 800, 400), QRect(10, 20, 800, 400)},
                      FitCase{"maior_que_a_tela", QRect(0, 0, 1280, 800), QRect(0, 0, 910, 480)},
                      FitCase{"saindo_pela_direita", QRect(500, 100, 800, 400), QRect(110, 80, 800, 400)},
                      FitCase{"acima_e_a_esquerda", QRect(-300, -50, 600, 300), QRect(0, 0, 600, 300)}),
    [](const ::testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

} // namespace
