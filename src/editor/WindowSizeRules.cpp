#include "editor/WindowSizeRules.h"

#include "engine/ZoCompat.h"
#include "plugin/PluginSettingState.h"

#include <algorithm>

WindowSizeRules::WindowSizeRules (Window& w) : window (w)
{
}

bool WindowSizeRules::isWindowWidth (int width) noexcept
{
    return width >= minimumWidth && width <= maximumWidth;
}

float WindowSizeRules::storedScale() const noexcept
{
    // A value that is not a number counts as 0.
    return PluginSettingState::limitScaleFactor ((double) window.storedScaleFactor());
}

int WindowSizeRules::minimumHeight() const noexcept
{
    return (int) (0.55f * (float) currentLayoutHeight);
}

void WindowSizeRules::openAtStoredScale()
{
    const OwnSize own (*this);

    // Truncated, but the width a stored scale was made from comes back whole: the float scale
    // times the base width can fall a hair short of it.
    const auto s = storedScale();
    userWindowWidth = juce::jlimit (minimumWidth, maximumWidth, (int) ((double) baseWidth * (double) s + 0.001));
    storeScaleFactor ((float) userWindowWidth / (float) baseWidth);
    setOwnSize ({ userWindowWidth, (int) ((float) baseHeight * storedScale()) });
}

juce::Rectangle<int> WindowSizeRules::sizeForLayout (int height)
{
    currentLayoutHeight = height;
    const auto s = storedScale();

    if (! isWindowWidth (userWindowWidth))
        userWindowWidth = juce::jlimit (minimumWidth, maximumWidth, juce::roundToInt (s * (float) baseWidth));

    return { userWindowWidth, (int) (s * (float) height) };
}

// A size outside the limits is a passing one, such as the 1 x 1 of an embedding window not
// given its size yet: ignored. The user's size becomes the stored scale, no larger than one
// whose editor fits its monitor, and is fitted to the monitor, as is the editor's own size
// handed back once the window is on the screen: the layout again, a message later. A larger
// window the host keeps is taken as it is: fitting it would not make the host's window
// smaller, only the content.
void WindowSizeRules::takeSizeFromOutside()
{
    if (settingOwnSize)
        return;

    const auto size = window.windowSize();

    if (! isWindowWidth (size.getWidth()) || size.getHeight() < minimumHeight())
        return;

    const auto hostsAnswer = isHostsAnswer (size);
    hostSize = size;

    if (! hostsAnswer)
    {
        takeUsersWidth (size.getWidth());
        knownSize = size;
        ownSizes.clear();
    }
    else if (size != knownSize)
    {
        return;
    }

    if (fittedToMonitor (size.getWidth(), size.getHeight()) != size)
        window.layOutLater();
}

bool WindowSizeRules::isHostsAnswer (juce::Rectangle<int> size) const
{
    if (window.cornerHeld() || size == hostSize)
        return true;

    // The window the host keeps around an own size: at least as large, and no larger than
    // the size the window had or was asked for.
    const auto keptAround = [this, size] (juce::Rectangle<int> own)
    {
        if (size == own)
            return true;

        if (size.getWidth() < own.getWidth() || size.getHeight() < own.getHeight())
            return false;

        const auto within = [own, size] (juce::Rectangle<int> other) { return own.getUnion (other).contains (size); };
        return within (hostSize) || std::any_of (ownSizes.begin(), ownSizes.end(), within);
    };

    return keptAround (knownSize) || std::any_of (ownSizes.begin(), ownSizes.end(), keptAround);
}

void WindowSizeRules::setOwnSize (juce::Rectangle<int> size)
{
    const OwnSize own (*this);
    knownSize = size.withZeroOrigin();

    if (ownSizes.size() >= maxOwnSizes)
        ownSizes.erase (ownSizes.begin());

    ownSizes.push_back (knownSize);
    window.setWindowSize (knownSize);
}

void WindowSizeRules::cornerDragged (int width)
{
    takeUsersWidth (width);
}

// The user's width, at a scale whose editor fits its monitor, becomes the stored scale.
void WindowSizeRules::takeUsersWidth (int width)
{
    const auto limited = juce::jlimit (minimumWidth, maximumWidth, width);
    const auto wanted = (float) limited / (float) baseWidth;
    const auto scale = scaleThatFits (wanted);

    userWindowWidth = juce::jlimit (minimumWidth, maximumWidth, scale < wanted ? (int) ((float) baseWidth * scale) : limited);
    storeScaleFactor ((float) userWindowWidth / (float) baseWidth);
}

// A window that would reach below its monitor's work area less a margin, or is wider than the
// monitor, shrinks, both sides in proportion, until it fits. A host shows the editor below its
// own title and tool bars and puts a frame around it: the margin keeps the frame's bottom edge
// and resize corner on the screen. The editor's top is its place on the screen once it is
// shown, but never above the work area's top plus room for the host's bars: before the window
// is shown a host may already take the editor's size as its first (Ardour keeps that as the
// least), and just after, JUCE may not have read the place yet (it reads 0). Never below the
// minimum size limits, and in neither direction while the monitor's size in it is unknown.
juce::Rectangle<int> WindowSizeRules::fittedToMonitor (int width, int height) const
{
    const juce::Rectangle<int> unchanged (width, height);

    if (width <= 0 || height <= 0)
        return unchanged;

    const auto monitor = window.monitorArea();
    const auto w = (float) width;
    const auto h = (float) height;
    auto factor = 1.0f;

    if (monitor.getHeight() > 0)
    {
        auto top = monitor.getY() + hostBarsAllowance;

        if (const auto shownTop = window.screenTop())
            top = juce::jmax (top, *shownTop);

        const auto allowed = (float) (monitor.getBottom() - monitorMargin - top);

        if (h > allowed)
            factor = allowed / h;
    }

    if (monitor.getWidth() > 0 && w > (float) monitor.getWidth())
        factor = juce::jmin (factor, 1.0f - (w - (float) monitor.getWidth()) / w);

    if (factor >= 1.0f)
        return unchanged;

    factor = juce::jmax (factor, (float) minimumHeight() / h, (float) minimumWidth / w);

    if (factor >= 1.0f)
        return unchanged;

    return { juce::roundToInt (w * factor), juce::roundToInt (h * factor) };
}

float WindowSizeRules::scaleThatFits (float scale) const
{
    const auto width = (int) ((float) baseWidth * scale);
    const auto fitted = fittedToMonitor (width, (int) ((float) baseHeight * scale));
    return fitted.getWidth() < width ? (float) fitted.getWidth() / (float) baseWidth : scale;
}

void WindowSizeRules::storeScaleFactor (float scale)
{
    const auto limited = juce::jlimit ((float) minimumWidth / (float) baseWidth,
                                       (float) maximumWidth / (float) baseWidth, scale);

    if (! ZoCompat::approximatelyEqual (limited, window.storedScaleFactor()))
        window.storeScale (limited);
}
