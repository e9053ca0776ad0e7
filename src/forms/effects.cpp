// effects.cpp — effects on the program's own forms: four slides off the screen and the
// implode that shrinks a form to nothing in the middle of the screen and unloads it.
//
// A form's Top, Left, Width and Height are twips, and a pixel is several twips (15 at
// 96 DPI). The effects work those twips as numbers and round to the nearest pixel only
// when they apply them, so a step smaller than a pixel still adds up; the twips last
// applied are kept with the window, so reading them back gives what was set.
#include "forms/forms.h"

#include "host/client.h"
#include "host/loop.h"
#include "host/operation.h"
#include "host/tree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quenwick {

namespace {

constexpr double kSlideStep = 300;
constexpr double kSlideDownStop = 7200;  // a fixed 7,200 twips, not the screen's height
constexpr double kShrinkStep = 10;
constexpr double kShrinkSmallest = 11;
constexpr double kHeightAfterShrink = 30;

// The twips kept with a window, in thousandths of a twip.
const char* const kProperty[4] = {"Quenwick.TopTwips", "Quenwick.LeftTwips",
                                  "Quenwick.WidthTwips", "Quenwick.HeightTwips"};
constexpr double kKeptScale = 1000;
constexpr double kKeptLimit = 2.0e6;  // twips; ±2,000,000 thousandths fit any pointer

double TwipsPerPixelX() {
    WindowDC screen(nullptr);
    const int dpi = ::GetDeviceCaps(screen.get(), LOGPIXELSX);
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

double TwipsPerPixelY() {
    WindowDC screen(nullptr);
    const int dpi = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

long ToPixels(double twips, double perPixel) { return std::lround(twips / perPixel); }

// Only a window of this process is one of the program's own forms; the effects leave
// any other window (the client's, say) alone.
bool IsOwnForm(HWND form) { return IsOwnWindow(form); }  // none for a window gone

// A form's yield; false once the form has gone meanwhile (closed by its user) or the
// one stop test of every wait says stop (the caller's cancel or time limit, the
// program's end), when the effect ends.
bool YieldAndGoOn(HWND form) {
    YieldToMessageLoop();
    return WindowExists(form) && CallerStop().Done();
}

// The screen's size less a size, rounded and halved with the remainder dropped.
double Centred(int screen, double size) {
    const double whole = RoundHalfEven(static_cast<double>(screen) - size);
    return std::trunc(whole / 2);
}

// A count held as a 16-bit whole number: half the size, rounded; a size too large for
// one is held as the largest, so a huge form still shrinks.
int HalfCount(double size) {
    const double half = RoundHalfEven(size / 2);
    if (half > INT16_MAX) return INT16_MAX;
    if (half < INT16_MIN) return INT16_MIN;
    return static_cast<int>(half);
}

}  // namespace

int ScreenWidthTwips() {
    WindowDC screen(nullptr);
    return ::MulDiv(::GetSystemMetrics(SM_CXSCREEN), 1440, ::GetDeviceCaps(screen.get(), LOGPIXELSX));
}

int ScreenHeightTwips() {
    WindowDC screen(nullptr);
    return ::MulDiv(::GetSystemMetrics(SM_CYSCREEN), 1440, ::GetDeviceCaps(screen.get(), LOGPIXELSY));
}

FormTwips FormPlacement(HWND form) {
    FormTwips place;
    RECT r{};
    if (!form || !::GetWindowRect(form, &r)) return place;
    const double perX = TwipsPerPixelX(), perY = TwipsPerPixelY();
    const long pixels[4] = {r.top, r.left, r.right - r.left, r.bottom - r.top};
    const double per[4] = {perY, perX, perX, perY};
    double* out[4] = {&place.top, &place.left, &place.width, &place.height};
    for (int i = 0; i < 4; ++i) {
        *out[i] = pixels[i] * per[i];
        // The twips applied last count while the window still stands where they put it;
        // a window moved or sized since (by the user, or the system) reads as it is.
        const auto kept = reinterpret_cast<INT_PTR>(::GetPropA(form, kProperty[i]));
        if (!kept) continue;
        const double twips = static_cast<double>(kept - 1) / kKeptScale;
        if (ToPixels(twips, per[i]) == pixels[i]) *out[i] = twips;
    }
    return place;
}

void PlaceForm(HWND form, const FormTwips& place) {
    if (!IsOwnForm(form)) return;
    const double perX = TwipsPerPixelX(), perY = TwipsPerPixelY();
    ::SetWindowPos(form, nullptr, ToPixels(place.left, perX), ToPixels(place.top, perY),
                   ToPixels(std::max(place.width, 0.0), perX),
                   ToPixels(std::max(place.height, 0.0), perY),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    const double values[4] = {place.top, place.left, place.width, place.height};
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(values[i]) > kKeptLimit) {
            ::RemovePropA(form, kProperty[i]);
            continue;
        }
        // Kept one above its value, so that a kept 0 is not taken for no property.
        const INT_PTR kept = static_cast<INT_PTR>(std::llround(values[i] * kKeptScale)) + 1;
        ::SetPropA(form, kProperty[i], reinterpret_cast<HANDLE>(kept));
    }
}

namespace {

enum class Edge { Top, Left };

// One slide: a step (yield, the coordinate's whole part moved by the change), then the
// stop test on the place read back; so there is always at least one step.
void Slide(HWND form, Edge edge, double change, bool (*done)(const FormTwips&)) {
    if (!IsOwnForm(form)) return;
    for (;;) {
        if (!YieldAndGoOn(form)) return;
        FormTwips place = FormPlacement(form);
        double& coordinate = edge == Edge::Top ? place.top : place.left;
        coordinate = std::floor(coordinate) + change;
        PlaceForm(form, place);
        if (done(FormPlacement(form))) return;
    }
}

}  // namespace

void SlideFormDown(HWND form) {
    Slide(form, Edge::Top, +kSlideStep, [](const FormTwips& p) { return p.top > kSlideDownStop; });
}

void SlideFormUp(HWND form) {
    Slide(form, Edge::Top, -kSlideStep, [](const FormTwips& p) { return p.top < -p.height; });
}

void SlideFormLeft(HWND form) {
    Slide(form, Edge::Left, -kSlideStep, [](const FormTwips& p) { return p.left < -p.width; });
}

void SlideFormRight(HWND form) {
    Slide(form, Edge::Left, +kSlideStep,
          [](const FormTwips& p) { return p.left > ScreenWidthTwips(); });
}

void ImplodeForm(HWND form) {
    if (!IsOwnForm(form)) return;
    // The place is worked here in twips from start to end: read back from the window
    // in whole pixels, a 10-twip step would be lost to rounding and never shrink it.
    FormTwips place = FormPlacement(form);
    const int heightSteps = HalfCount(place.height);
    for (int i = 0; i < heightSteps; ++i) {
        if (!YieldAndGoOn(form)) return;
        place.height -= kShrinkStep;
        place.top = Centred(ScreenHeightTwips(), place.height);
        PlaceForm(form, place);
        if (place.height <= kShrinkSmallest) break;
    }
    place.height = kHeightAfterShrink;
    PlaceForm(form, place);
    const int widthSteps = HalfCount(place.width);
    for (int i = 0; i < widthSteps; ++i) {
        if (!YieldAndGoOn(form)) return;
        place.width -= kShrinkStep;
        place.left = Centred(ScreenWidthTwips(), place.width);
        PlaceForm(form, place);
        if (place.width <= kShrinkSmallest) break;
    }
    // Unloading is destroying the window; the program goes on (its own code decides
    // whether the last window's going ends it).
    ::DestroyWindow(form);
}

}  // namespace quenwick
