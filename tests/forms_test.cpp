// Form effects on a real top-level window of the test, each step seen through the
// injected yield.
#include "forms/forms.h"
#include "host/host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quenwick;

namespace {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "form", WS_POPUP, 0, 0,
                                  100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(form_, nullptr);
        // Each yield notes the form's place as the step before it left it.
        SetYield([this] {
            if (::IsWindow(form_)) seen_.push_back(FormPlacement(form_));
            if (onYield_) onYield_();
        });
    }
    void TearDown() override {
        SetYield(nullptr);
        if (::IsWindow(form_)) ::DestroyWindow(form_);
    }
    void Place(double top, double left, double width, double height) {
        FormTwips p;
        p.top = top;
        p.left = left;
        p.width = width;
        p.height = height;
        PlaceForm(form_, p);
    }

    HWND form_ = nullptr;
    std::vector<FormTwips> seen_;
    std::function<void()> onYield_;
};

}  // namespace

TEST_F(FormsTest, PlacementKeepsTwipsAndRoundsOnlyTheWindow) {
    Place(100.5, 22, 2655, 11);
    const FormTwips p = FormPlacement(form_);
    EXPECT_EQ(p.top, 100.5);
    EXPECT_EQ(p.height, 11);
    RECT r{};
    ::GetWindowRect(form_, &r);
    WindowDC screen(nullptr);
    const double perPixel = 1440.0 / ::GetDeviceCaps(screen.get(), LOGPIXELSY);
    EXPECT_EQ(r.top, std::lround(100.5 / perPixel));
    EXPECT_EQ(r.bottom - r.top, std::lround(11 / perPixel));
    // Moved by someone else, the window reads as it now is.
    ::SetWindowPos(form_, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(FormPlacement(form_).top, 50 * perPixel);
}

TEST_F(FormsTest, SlidesStepThreeHundredTwipsUntilTheirStopTest) {
    const double screen = ScreenWidthTwips();
    struct Case {
        void (*slide)(HWND);
        double top, left, width, height;
        int steps;
        double endTop, endLeft;
    };
    const Case cases[] = {
        {SlideFormDown, 7300, 0, 1000, 1000, 1, 7600, 0},        // already past 7,200: one step
        {SlideFormDown, 100.5, 0, 1000, 1000, 24, 7300, 0},      // the fraction goes first
        {SlideFormUp, 0, 0, 1000, 2000, 7, -2100, 0},            // ends below −2,000
        {SlideFormUp, -2500, 0, 1000, 2000, 1, -2800, 0},
        {SlideFormLeft, 0, 0, 3000, 1000, 11, 0, -3300},
        {SlideFormRight, 0, 0, 1000, 1000, static_cast<int>(std::floor(screen / 300)) + 1, 0,
         (std::floor(screen / 300) + 1) * 300},
    };
    for (const Case& c : cases) {
        Place(c.top, c.left, c.width, c.height);
        seen_.clear();
        c.slide(form_);
        const FormTwips end = FormPlacement(form_);
        EXPECT_EQ(static_cast<int>(seen_.size()), c.steps) << c.top << " " << c.left;
        EXPECT_EQ(end.top, c.endTop) << c.top;
        EXPECT_EQ(end.left, c.endLeft) << c.left;
        EXPECT_TRUE(::IsWindow(form_));  // left where it is, still loaded
    }
    // The 100.5-twip Top: the first step moves it to 400.
    Place(100.5, 0, 1000, 1000);
    seen_.clear();
    SlideFormDown(form_);
    ASSERT_GE(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].top, 100.5);
    EXPECT_EQ(seen_[1].top, 400);
}

TEST_F(FormsTest, ImplodeShrinksHeightThenWidthInTwipsAndUnloadsTheForm) {
    Place(500, 700, 4000, 2655);
    ImplodeForm(form_);
    EXPECT_FALSE(::IsWindow(form_));  // unloaded
    // 265 height steps (of the 1,328 allowed) take 2655 down to 5, then 399 width steps
    // take 4000 down to 10.
    ASSERT_EQ(seen_.size(), 265u + 399u);
    const double screenHeight = ScreenHeightTwips(), screenWidth = ScreenWidthTwips();
    for (std::size_t i = 1; i < 265; ++i) {
        const double height = 2655 - 10.0 * static_cast<double>(i);
        ASSERT_EQ(seen_[i].height, height) << i;
        ASSERT_EQ(seen_[i].top, std::trunc(std::nearbyint(screenHeight - height) / 2)) << i;
    }
    // The first width step sees the height set to 30 and the window really that small.
    EXPECT_EQ(seen_[265].height, 30);
    EXPECT_EQ(seen_[265].width, 4000);
    EXPECT_EQ(seen_.back().width, 20);
    EXPECT_EQ(seen_.back().left, std::trunc(std::nearbyint(screenWidth - 20) / 2));
    // The program goes on: no quit was asked for.
    MSG m;
    EXPECT_FALSE(::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST_F(FormsTest, ImplodeReallyShrinksTheWindowInPixels) {
    Place(500, 700, 300, 300);
    LONG smallest = 1 << 30;
    onYield_ = [&] {
        RECT r{};
        if (::GetWindowRect(form_, &r)) smallest = std::min(smallest, r.bottom - r.top);
    };
    ImplodeForm(form_);
    EXPECT_LE(smallest, 1);  // 11 twips or less is at most a pixel
}

TEST_F(FormsTest, AFormClosedDuringAnEffectEndsIt) {
    Place(0, 0, 1000, 1000);
    int yields = 0;
    onYield_ = [&] {
        if (++yields == 3) ::DestroyWindow(form_);
    };
    SlideFormDown(form_);
    EXPECT_EQ(yields, 3);
    form_ = ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "form", WS_POPUP, 0, 0,
                              100, 100, nullptr, nullptr, nullptr, nullptr);
    Place(0, 0, 1000, 1000);
    yields = 0;
    ImplodeForm(form_);
    EXPECT_EQ(yields, 3);
    // No form at all: nothing, and no yield.
    yields = 0;
    SlideFormLeft(nullptr);
    ImplodeForm(nullptr);
    EXPECT_EQ(yields, 0);
}
