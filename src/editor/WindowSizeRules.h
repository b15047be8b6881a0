#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <utility>
#include <vector>

// The editor window's size rules: which size is the user's, what the stored scale becomes, and
// when a size is fitted to the monitor. The stored scale is the user's alone: a fit to the
// monitor, a layout's height and a host's answer never become it.
//
//   who gives the size                  taken as                 stored scale                 fitted to the monitor
//   ----------------------------------  -----------------------  ---------------------------  ---------------------
//   the editor, opening                 own size                 the stored one, in limits    by the layout, next
//   the editor, for a layout            own size: user's width,  unchanged                    yes, never stored
//     (a section, the bottom panel)       the stored height
//   the user, by the host window's      the user's               its width, no larger than a  yes, a message later
//     edges                                                        scale whose editor fits
//   the user, by the editor's corner    the content's new width  the same, written as the     yes
//     (cornerDragged)                                              drag ends (below)
//   the host, handing an own size back  the host's answer        unchanged                    yes, a message later
//   the host, keeping its window        the host's answer        unchanged                    no (the window stays
//     larger (a band, room to the right)                                                        as the host keeps it)
//   anyone, while the corner is held    the host's answer        unchanged                    as above
//   anyone, a size outside the limits   ignored (a passing one,  unchanged                    no
//     (1 x 1)                             not given yet)
//
// A drag of the corner ends at its release, or without one (ZoResizeCorner): when the editor's
// window is hidden or closed, or once the pointer is found with no button held. The size it
// had reached is the user's; no size the drag's later events would give is taken.
//
// The host's answers (isHostsAnswer): the window's size as the host last gave it, handed back
// again; the editor's own size handed back, at once or late; and a size between an own size
// and a size the window had or was asked for, a window the host keeps at least as large as it
// was (Ardour never lets its window shrink below its first size, and hands back the window's
// size from before a request, then its new one). A host answers late, so an answer may be to
// any size the editor set since the user last gave one. The window's size as the host gave it
// is never the editor's own: a size the editor asks for may never reach the host (see
// below), and a passing size is none.
//
// A fit of a size from outside is asked for a message later (Window::layOutLater): JUCE's
// plug-in wrapper passes no size on to the host that the editor takes while the host gives it
// one, so the window would keep the host's size around a smaller editor.
//
// The rules act on the editor's window through Window, so they run without an editor.
class WindowSizeRules
{
public:
    // What the rules read and do of the editor's window.
    struct Window
    {
        virtual ~Window() = default;

        virtual juce::Rectangle<int> windowSize() const = 0;     // its size now, at the origin
        virtual void setWindowSize (juce::Rectangle<int>) = 0;   // the editor sets it
        virtual void layOutLater() = 0;                          // a message later: the layout again, fitted
        virtual juce::Rectangle<int> monitorArea() const = 0;    // its monitor's work area; empty when unknown
        virtual std::optional<int> screenTop() const = 0;        // its top on the screen, once shown
        virtual bool cornerHeld() const = 0;                     // the editor's corner is being dragged
        virtual float storedScaleFactor() const = 0;             // the stored scale, as held
        virtual void storeScale (float) = 0;                     // a new stored scale
    };

    static constexpr int baseWidth = 1142;
    static constexpr int baseHeight = 921;

    // Resize limits: the width always 628 to 4568 (0.55 and 4 times the base width); the height
    // 0.55 to 4 times the layout's.
    static constexpr int minimumWidth = 628;
    static constexpr int maximumWidth = 4568;

    // The band kept free below a window on its monitor, for the host's frame; and the room
    // kept above the editor for a host's title and tool bars while its place is not known
    // (Ardour's are 54 high on openbox).
    static constexpr int monitorMargin = 32;
    static constexpr int hostBarsAllowance = 64;

    explicit WindowSizeRules (Window&);

    // Whether the window can take this width: one inside the width limits.
    static bool isWindowWidth (int width) noexcept;

    // The stored scale as the sizes use it: at least 0.4.
    float storedScale() const noexcept;

    // The window's width at the user's scale: the stored scale's width, or the last width the
    // user gave the window. The window is narrower only while the fit to its monitor needs it.
    int userWidth() const noexcept { return userWindowWidth; }

    // The layout's height the limits and the fit are made for, and its least height.
    int layoutHeight() const noexcept { return currentLayoutHeight; }
    int minimumHeight() const noexcept;

    // The editor opening: the window takes the stored scale's size, and the stored scale is
    // the one the window can take (inside the limits, its width whole).
    void openAtStoredScale();

    // The user's size for a layout this high: the user's width, and the stored scale's height.
    // The limits and the fit follow this layout from now on.
    juce::Rectangle<int> sizeForLayout (int height);

    // The window's size has changed (see the table); a change while the editor sets its own
    // size is not from outside. A size that needs a fit to the monitor asks for the layout
    // again, a message later.
    void takeSizeFromOutside();
    bool isHostsAnswer (juce::Rectangle<int> size) const;

    // The editor sets the window's size. Until the host answers, its window has the size the
    // editor had.
    void setOwnSize (juce::Rectangle<int> size);

    // A drag of the editor's corner: the content's new width is the user's, at a scale whose
    // editor fits its monitor. The window takes the layout's size at it (sizeForLayout).
    void cornerDragged (int width);

    // The size a window of this size takes on its monitor: shrunk in proportion until it fits
    // (see the .cpp), or the same size.
    juce::Rectangle<int> fittedToMonitor (int width, int height) const;

    // The largest scale up to `scale` whose editor, in the layout with every section closed,
    // fits its monitor: a scale stored larger would open an editor taller than the screen.
    float scaleThatFits (float scale) const;

    // The stored factor is the user's scale, held inside the resize limits; only a changed one
    // is stored.
    void storeScaleFactor (float scale);

    // While one lives, the sizes the window takes are the editor's own.
    class OwnSize
    {
    public:
        explicit OwnSize (WindowSizeRules& r) : rules (r), was (std::exchange (r.settingOwnSize, true)) {}
        ~OwnSize() { rules.settingOwnSize = was; }

    private:
        WindowSizeRules& rules;
        const bool was;

        JUCE_DECLARE_NON_COPYABLE (OwnSize)
    };

private:
    Window& window;
    int userWindowWidth = 0;                 // see userWidth()
    int currentLayoutHeight = baseHeight;
    juce::Rectangle<int> knownSize;          // the size the editor last set itself, or the user's last
    juce::Rectangle<int> hostSize;           // the window's size as the host last gave it; empty until then
    std::vector<juce::Rectangle<int>> ownSizes;   // the sizes the editor set since the user's last
    static constexpr size_t maxOwnSizes = 64;
    bool settingOwnSize = false;             // while the editor sets its own size

    void takeUsersWidth (int width);
};
