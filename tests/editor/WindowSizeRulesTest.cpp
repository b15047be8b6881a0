#include "editor/WindowSizeRules.h"
#include "editor/ZoResizeCorner.h"
#include "x11/ZoPointer.h"
#include "PointerPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <optional>

namespace
{
    // The editor's window as the rules see it, on a 1920 x 1200 work area whose place on the
    // screen is not known yet (the room for a host's bars counts): an editor at most
    // 1200 - 32 - 64 = 1104 high fits.
    struct FakeWindow : WindowSizeRules::Window
    {
        juce::Rectangle<int> size;
        juce::Rectangle<int> monitor { 0, 0, 1920, 1200 };
        std::optional<int> top;
        bool corner = false;
        const ZoResizeCorner* cornerComponent = nullptr;   // when set, it says whether it is held
        float stored = 1.0f;
        int stores = 0;
        std::vector<juce::Rectangle<int>> set;   // the sizes the editor set, in order
        WindowSizeRules* rules = nullptr;
        std::function<void (juce::Rectangle<int>)> changed;   // the editor's new size, as it reaches the host
        std::function<void()> later;                          // layOutLater

        juce::Rectangle<int> windowSize() const override { return size; }

        void setWindowSize (juce::Rectangle<int> s) override
        {
            set.push_back (s);
            const auto was = std::exchange (size, s);

            // As JUCE does: the window's resized() runs inside the editor's own setBounds.
            if (rules != nullptr)
                rules->takeSizeFromOutside();

            if (s != was && changed != nullptr)
                changed (s);
        }

        void layOutLater() override
        {
            if (later != nullptr)
                later();
        }

        juce::Rectangle<int> monitorArea() const override { return monitor; }
        std::optional<int> screenTop() const override { return top; }
        bool cornerHeld() const override { return cornerComponent != nullptr ? cornerComponent->isHeld() : corner; }
        float storedScaleFactor() const override { return stored; }

        void storeScale (float s) override
        {
            stored = s;
            ++stores;
        }
    };

    constexpr int fittingHeight = 1200 - WindowSizeRules::monitorMargin - WindowSizeRules::hostBarsAllowance;

    // Rules on a fake window, with a message queue: the layout the rules ask for a message
    // later (layOutLater) runs in runMessages(). answer() is a host that answers as Ardour 7.3
    // does, at once: its window never becomes smaller than the first size it answered.
    struct Rig
    {
        explicit Rig (float storedScale)
        {
            window.stored = storedScale;
            window.rules = &rules;
            window.later = [this] { post ([this] { layOut (rules.layoutHeight()); }); };
            rules.openAtStoredScale();
        }

        // The editor lays out a layout this high (a section opened or closed).
        void layOut (int height)
        {
            const auto size = rules.sizeForLayout (height);
            rules.setOwnSize (rules.fittedToMonitor (size.getWidth(), size.getHeight()));
        }

        // The host's answer to the editor's size `own`.
        juce::Rectangle<int> ardoursAnswer (juce::Rectangle<int> own)
        {
            if (! first.has_value())
                first = own;

            return { juce::jmax (first->getWidth(), own.getWidth()), juce::jmax (first->getHeight(), own.getHeight()) };
        }

        // A size given from outside, as the window's resized() hands it to the rules. JUCE's
        // plug-in wrapper passes no size the editor takes meanwhile on to the host.
        void give (juce::Rectangle<int> size)
        {
            const juce::ScopedValueSetter<bool> giving (givingSize, true);
            window.size = size;
            rules.takeSizeFromOutside();
        }

        void answer() { give (ardoursAnswer (window.set.back())); }

        void post (std::function<void()> message) { messages.push_back (std::move (message)); }

        void runMessages()
        {
            for (int i = 0; i < 1000 && ! messages.empty(); ++i)
            {
                const auto message = std::move (messages.front());
                messages.pop_front();
                message();
            }

            EXPECT_TRUE (messages.empty()) << "the messages never end";
        }

        FakeWindow window;
        WindowSizeRules rules { window };
        std::optional<juce::Rectangle<int>> first;   // the host window's first size
        std::deque<std::function<void()>> messages;
        bool givingSize = false;
    };

    // Ardour 7.3's plug-in window as its calls reach the rules (seen in a log of them). It
    // never becomes smaller than its first size, the view's as Ardour takes it. A message
    // after the editor asks for a size, it hands the view the window's size from before (not
    // always: handsSizeBefore), then its new one; it answers a size that leaves its window as
    // it was all the same. A size the editor takes while Ardour gives one never reaches it
    // (JUCE's wrapper passes none on then). It keeps its window, hidden, across the editor's
    // close and reopen, and as it loads a project it makes and drops views: the view it keeps
    // finds the window at their size. Taking the view, it hands it that size, a passing 1 x 1,
    // then the window's size; a size asked for meanwhile is answered with that last one.
    struct ArdourWindow
    {
        explicit ArdourWindow (Rig& r, juce::Rectangle<int> before) : rig (r), size (before)
        {
            rig.window.changed = [this] (juce::Rectangle<int> asked)
            {
                if (rig.givingSize || ! first.has_value())
                    return;

                if (takingView)
                    askedWhileTaking = asked;
                else
                    handBack (asked);
            };
        }

        // Ardour takes the view and shows the window at `top`; the editor's main panel lays its
        // layout out from a one-shot, before the passing size or while the view has it.
        void takeView (int top, bool layoutWhilePassing)
        {
            first = rig.window.size;
            takingView = true;
            post (size);
            const auto oneShot = [this] { rig.layOut (rig.rules.layoutHeight()); };

            if (! layoutWhilePassing)
                rig.post (oneShot);

            post ({ 1, 1 });
            rig.post ([this, top] { rig.window.top = top; });

            if (layoutWhilePassing)
                rig.post (oneShot);

            rig.post ([this]
            {
                takingView = false;

                if (askedWhileTaking.has_value())
                    handBack (*askedWhileTaking);
                else
                    rig.give (size = *first);
            });
        }

        void handBack (juce::Rectangle<int> asked)
        {
            if (handsSizeBefore)
                post (size);

            size = { juce::jmax (first->getWidth(), asked.getWidth()), juce::jmax (first->getHeight(), asked.getHeight()) };
            post (size);
        }

        void post (juce::Rectangle<int> given) { rig.post ([this, given] { rig.give (given); }); }

        Rig& rig;
        juce::Rectangle<int> size;                    // the window's, the view's part of it
        std::optional<juce::Rectangle<int>> first;
        bool handsSizeBefore = true;
        bool takingView = false;
        std::optional<juce::Rectangle<int>> askedWhileTaking;
    };

    // An editor opened with VELOCITY open in Ardour at a stored scale of `width` / 1142, then
    // VELOCITY closed: the host keeps its window as high as VELOCITY's fit to the screen.
    void openWithVelocityThenClose (Rig& rig)
    {
        rig.layOut (1197);
        rig.answer();
        rig.layOut (921);
        rig.answer();
    }

    int widthOf (float scale) { return (int) std::lround (1142.0 * (double) scale); }

    // A mouse event of a drag on the corner, pressed at its middle, with the pointer `at` from
    // there (in the corner's pixels, which are the screen's: nothing is scaled).
    juce::MouseEvent cornerEvent (ZoResizeCorner& corner, juce::Point<float> at)
    {
        const juce::Point<float> down (9.0f, 9.0f);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), down + at, {},
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &corner, &corner, now, down, now, 1, at != juce::Point<float>());
    }
    // The editor's corner driving the size rules on the fake window, with the window server's
    // word on the buttons and whether the editor's window is on the screen.
    struct CornerRig
    {
        CornerRig()
            : previousSource (ZoPointer::setSource ([this] { return ZoPointer::Reading { {}, buttonDown }; })),
              corner (editor, { [] { return juce::Rectangle<int> (1142, 921); },
                                [this] (int width) { rig.rules.cornerDragged (width); rig.layOut (921); },
                                [this] { written.push_back (rig.window.stored); },
                                [this] { return shown; } })
        {
            rig.window.cornerComponent = &corner;
            editor.setSize (1142, 921);
            editor.addAndMakeVisible (corner);
            corner.setBounds (1124, 903, 18, 18);
        }

        ~CornerRig() { ZoPointer::setSource (std::move (previousSource)); }

        void press() { corner.mouseDown (cornerEvent (corner, {})); }
        void move (int dx) { corner.mouseDrag (cornerEvent (corner, { (float) dx, 0.0f })); }
        void release (int dx) { corner.mouseUp (cornerEvent (corner, { (float) dx, 0.0f })); }
        void check() { corner.timerCallback(); }

        Rig rig { 1.0f };
        juce::Component editor;
        bool shown = true;            // the editor's window is on the screen
        bool buttonDown = true;       // what the window server says of the buttons
        std::vector<float> written;   // the stored scale at each end of a drag
        ZoPointer::Source previousSource;
        ZoResizeCorner corner;
    };
}

// Ardour keeps its window at the size it first had, with VELOCITY open and fitted to the
// screen, so once VELOCITY closes a band stays below the content: 1.0998 stored, a window of
// 1256 x 1104 showing content 1256 x 1013. A drag of the editor's corner over the band scales
// from the content as shown and follows the pointer with no jump; the host's sizes with the
// band are never the user's; and no scale is stored whose editor is taller than the screen.
TEST (WindowSizeRules, ACornerDragOverTheBandScalesFromTheContentShown)
{
    const auto stored = 1256.0f / 1142.0f;
    const juce::Rectangle<int> shown { 1256, 1013 };

    {
        Rig rig (stored);
        rig.layOut (1197);                       // VELOCITY open: fitted to the screen
        rig.answer();
        ASSERT_EQ (rig.window.size, juce::Rectangle<int> (1054, fittingHeight));
        rig.layOut (921);                        // VELOCITY closed: the host keeps the band
        rig.answer();
        ASSERT_EQ (rig.window.size, juce::Rectangle<int> (1256, 1104));
        EXPECT_FLOAT_EQ (rig.window.stored, stored) << "a window that only adds a band is not the user's size";
    }

    struct Drag { int way; int width; };
    const Drag drags[] = {
        { 50, ZoResizeCorner::widthFor (shown, 50, 50 * 1104 / 1256) },   // follows the pointer
        { 400, widthOf ((float) fittingHeight / 921.0f) },              // no taller than the screen
    };

    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.way);
        Rig again (stored);
        openWithVelocityThenClose (again);
        again.window.corner = true;
        auto lastWidth = shown.getWidth();

        for (int step = 1; step <= 5; ++step)
        {
            const auto dx = d.way * step / 5;
            again.rules.cornerDragged (ZoResizeCorner::widthFor (shown, dx, dx * 1104 / 1256));
            again.layOut (921);
            const auto width = again.window.set.back().getWidth();
            EXPECT_GE (width, lastWidth) << "step " << step;
            EXPECT_LE (width - shown.getWidth(), dx * 2) << "no jump at step " << step;
            lastWidth = width;
            again.answer();                      // with the band: held, so the host's
            again.give (again.ardoursAnswer (again.window.set.front()));   // a late answer as well
        }

        again.window.corner = false;
        again.give (again.ardoursAnswer (again.window.set[again.window.set.size() - 3]));   // later still

        EXPECT_NEAR (again.window.stored, (float) d.width / 1142.0f, 1.0f / 1142.0f);
        EXPECT_LE ((int) (921.0f * again.window.stored), fittingHeight);
        EXPECT_NEAR (again.rules.userWidth(), d.width, 1);
    }
}

// Who gives a size, and what becomes of it: the table in WindowSizeRules.h. Each row starts
// from an editor opened at 1.0 (1142 x 921), then laid out with HOLD open (1142 x 1133, fitted
// to 1113 x 1104) and closed again, with no answer of the host yet.
TEST (WindowSizeRules, WhoGivesASize)
{
    struct Case
    {
        const char* who;
        std::function<void (Rig&)> give;
        float stored;                        // the stored scale afterwards
        juce::Rectangle<int> window;         // the window's size afterwards
    };

    const auto give = [] (juce::Rectangle<int> size) { return [size] (Rig& r) { r.give (size); }; };

    const Case cases[] = {
        { "a passing 1 x 1", give ({ 1, 1 }), 1.0f, { 1, 1 } },
        { "the host handing the last own size back", give ({ 1142, 921 }), 1.0f, { 1142, 921 } },
        { "the host handing an earlier own size back late", give ({ 1113, 1104 }), 1.0f, { 1113, 1104 } },
        { "the host keeping its window larger", give ({ 1142, 1010 }), 1.0f, { 1142, 1010 } },
        { "the user at the host window's edges", give ({ 1300, 1048 }), 1300.0f / 1142.0f, { 1300, 1048 } },
        { "the user at the edges, past the screen's height",
          give ({ 1500, 1210 }), (float) widthOf ((float) fittingHeight / 921.0f) / 1142.0f,
          { widthOf ((float) fittingHeight / 921.0f), fittingHeight } },
        { "anyone while the corner is held",
          [] (Rig& r) { r.window.corner = true; r.give ({ 1300, 1048 }); }, 1.0f, { 1300, 1048 } },
        { "the editor's corner", [] (Rig& r) { r.window.corner = true; r.rules.cornerDragged (1300); r.layOut (921); },
          1300.0f / 1142.0f, { 1300, 1048 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.who);
        Rig rig (1.0f);
        rig.layOut (1133);
        rig.layOut (921);
        ASSERT_EQ (rig.window.set[1], juce::Rectangle<int> (1113, 1104));

        c.give (rig);
        rig.runMessages();
        EXPECT_NEAR (rig.window.stored, c.stored, 1.0f / 1142.0f);
        EXPECT_NEAR (rig.window.size.getWidth(), c.window.getWidth(), 1);
        EXPECT_NEAR (rig.window.size.getHeight(), c.window.getHeight(), 1);
    }
}

// The fit to the monitor, for a window of 1142 x 1197 (scale 1, VELOCITY open) unless a row
// says otherwise. A shown window's top counts, but never above the room for the host's bars.
TEST (WindowSizeRules, FittedToMonitor)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> monitor;
        std::optional<int> top;
        juce::Point<int> size;
        juce::Rectangle<int> fitted;
    };

    const Case cases[] = {
        { "the monitor unknown", {}, {}, { 1142, 1197 }, { 1142, 1197 } },
        { "a monitor it fits", { 0, 0, 1920, 2000 }, {}, { 1142, 1197 }, { 1142, 1197 } },
        { "too tall, not shown yet", { 0, 0, 1920, 1200 }, {}, { 1142, 1197 }, { 1053, 1104 } },
        { "too tall, shown lower", { 0, 0, 1920, 1200 }, 200, { 1142, 1197 }, { 924, 968 } },
        { "shown higher than the bars' room", { 0, 0, 1920, 1200 }, 10, { 1142, 1197 }, { 1053, 1104 } },
        { "a monitor below another", { 0, 1200, 1920, 1200 }, {}, { 1142, 1197 }, { 1053, 1104 } },
        { "too wide", { 0, 0, 1000, 3000 }, {}, { 1142, 921 }, { 1000, 806 } },
        { "not below the least height", { 0, 0, 1920, 500 }, {}, { 1142, 1197 }, { 628, 658 } },
        { "no size", { 0, 0, 1920, 1200 }, {}, { 0, 0 }, { 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        FakeWindow window;
        window.monitor = c.monitor;
        window.top = c.top;
        WindowSizeRules rules (window);
        rules.sizeForLayout (c.size.y == 1197 ? 1197 : 921);
        EXPECT_EQ (rules.fittedToMonitor (c.size.x, c.size.y), c.fitted);
    }
}

// A stored scale opens the window at the width it was made from, whole, and stores nothing
// new; a scale outside the limits (or not a number) is stored as the limit, once.
TEST (WindowSizeRules, TheStoredScaleOpensAtItsWidth)
{
    for (int width = WindowSizeRules::minimumWidth; width <= WindowSizeRules::maximumWidth; ++width)
    {
        FakeWindow window;
        window.monitor = {};
        window.stored = (float) width / 1142.0f;
        WindowSizeRules rules (window);
        rules.openAtStoredScale();

        if (rules.userWidth() != width || window.stores != 0)
        {
            ADD_FAILURE() << "a scale stored for " << width << " opened at " << rules.userWidth()
                          << " and stored " << window.stores << " time(s)";
            break;
        }
    }

    const struct { float stored; int width; } limited[] = {
        { 0.1f, WindowSizeRules::minimumWidth },
        { 9.0f, WindowSizeRules::maximumWidth },
        { std::numeric_limits<float>::quiet_NaN(), WindowSizeRules::minimumWidth },
    };

    for (const auto& c : limited)
    {
        SCOPED_TRACE (c.stored);
        FakeWindow window;
        window.monitor = {};
        window.stored = c.stored;
        WindowSizeRules rules (window);
        rules.openAtStoredScale();
        EXPECT_EQ (rules.userWidth(), c.width);
        EXPECT_EQ (window.set.back().getWidth(), c.width);
        EXPECT_EQ (window.stores, 1);
    }
}

// A drag of the host window's edges that hands the same size again and again stores it once.
TEST (WindowSizeRules, OnlyAChangedScaleIsStored)
{
    Rig rig (1.0f);
    rig.answer();

    for (int i = 0; i < 5; ++i)
        rig.give ({ 1300, 1048 });

    rig.give ({ 1350, 1088 });
    rig.give ({ 1350, 1088 });
    EXPECT_EQ (rig.window.stores, 2);
    EXPECT_NEAR (rig.window.stored, 1350.0f / 1142.0f, 1.0e-6f);
}

// A project saved with HOLD open, opened again in Ardour at a stored scale of 1255 / 1142:
// the editor opens fitted to the screen (1113 x 1104, less once the window's place on the
// screen is known), then HOLD's title closes HOLD, a step is clicked, HOLD is opened and
// closed again. Wherever the window is placed and however Ardour's sizes fall, no fit becomes
// the user's size: the stored scale stays, the editor always fills the window Ardour keeps (no
// band beside a smaller editor), and with HOLD closed it is 1255 wide again.
TEST (WindowSizeRules, AFitIsNeverTheUsersSizeAcrossARestartWithHoldOpen)
{
    const auto stored = 1255.0f / 1142.0f;

    struct Placement { const char* name; int top; };
    const Placement placements[] = {
        { "placed high, below the room for the host's bars", 54 },
        { "placed lower", 73 },
        { "placed lower still", 93 },
    };

    // The ways Ardour's sizes fall, one bit each.
    enum { layoutWhilePassing = 1, clickHandsSizeAgain = 2, noSizeFromBefore = 4, allWays = 8 };

    for (const auto& placement : placements)
        for (int ways = 0; ways < allWays; ++ways)
        {
            SCOPED_TRACE (juce::String (placement.name)
                          + ((ways & layoutWhilePassing) != 0 ? ", the first layout while the view is 1 x 1" : "")
                          + ((ways & clickHandsSizeAgain) != 0 ? ", the step click makes Ardour hand its size again" : "")
                          + ((ways & noSizeFromBefore) != 0 ? ", Ardour hands no size from before a request" : ""));
            Rig rig (stored);
            ArdourWindow ardour (rig, { 1255, 1104 });
            ardour.handsSizeBefore = (ways & noSizeFromBefore) == 0;
            rig.layOut (1133);                   // opened with HOLD open, before Ardour has the view
            ardour.takeView (placement.top, (ways & layoutWhilePassing) != 0);
            rig.runMessages();

            const auto expectTheUsersSize = [&] (const char* when, bool holdOpen)
            {
                SCOPED_TRACE (when);
                EXPECT_FLOAT_EQ (rig.window.stored, stored);
                EXPECT_EQ (rig.window.stores, 0);
                EXPECT_EQ (rig.rules.userWidth(), 1255);
                EXPECT_EQ (rig.window.size, ardour.size) << "the editor does not fill the window";

                if (! holdOpen)
                    EXPECT_EQ (rig.window.size.getWidth(), 1255);
            };

            expectTheUsersSize ("restarted", true);
            rig.layOut (921);                    // HOLD's title: closed
            rig.runMessages();
            expectTheUsersSize ("HOLD closed", false);

            if ((ways & clickHandsSizeAgain) != 0)
            {
                ardour.post (ardour.size);
                rig.runMessages();
            }

            rig.layOut (1133);                   // HOLD's title: open
            rig.runMessages();
            expectTheUsersSize ("HOLD opened again", true);
            rig.layOut (921);
            rig.runMessages();
            expectTheUsersSize ("HOLD closed again", false);
        }
}

// A drag of the editor's corner from content shown 1142 x 921: the content's new width
// follows the pointer by the larger of its two movements, each against the side it runs
// along, outwards or inwards; the drag ends once, at the release.
TEST (WindowSizeRules, ACornerDragFollowsThePointerHoweverItMoves)
{
    struct Case { const char* way; int dx, dy, width; };
    const Case cases[] = {
        { "sideways, out", 60, 0, 1202 },
        { "sideways, in", -60, 0, 1082 },
        { "sideways in, 10 down", -60, 10, 1082 },
        { "sideways out, 10 up", 60, -10, 1202 },
        { "down", 0, 46, 1199 },
        { "up", 0, -46, 1085 },
        { "down, 10 in", -10, 46, 1199 },
        { "diagonal, out", 57, 46, 1199 },
        { "diagonal, in", -57, -46, 1085 },
        { "diagonal, steeper than the content", 20, 46, 1199 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.way);
        juce::Component editor;
        editor.setSize (1142, 1104);              // a band below the content
        std::vector<int> widths;
        int ends = 0;
        ZoResizeCorner corner (editor, { [] { return juce::Rectangle<int> (1142, 921); },
                                         [&] (int width) { widths.push_back (width); },
                                         [&] { ++ends; } });
        editor.addAndMakeVisible (corner);
        corner.setBounds (1124, 1086, 18, 18);

        const auto event = [&corner] (juce::Point<float> at) { return cornerEvent (corner, at); };
        const PointerPlacement buttonHeld ({}, true);

        corner.mouseDown (event ({}));
        EXPECT_TRUE (corner.isHeld());
        corner.mouseDrag (event ({ (float) c.dx / 2.0f, (float) c.dy / 2.0f }));
        corner.mouseDrag (event ({ (float) c.dx, (float) c.dy }));
        corner.mouseUp (event ({ (float) c.dx, (float) c.dy }));

        ASSERT_FALSE (widths.empty());
        EXPECT_NEAR (widths.back(), c.width, 1);
        EXPECT_EQ (ends, 1);
        EXPECT_FALSE (corner.isHeld());
    }
}

// The editor's corner driving the size rules, on the fake window: a drag that reaches 1202
// wide (60 pixels sideways from content shown 1142 x 921), and then what happens after it.
// JUCE keeps a drag going until it sees a release, and hands the corner every later move (and
// a later click) as the drag's; it never sees the release when the button is let go while the
// window is hidden (Ardour hides its window on close) or over a window that holds the pointer.
// Whatever comes, the drag ends once, with the size it had reached written, and nothing after
// its end is taken; a release that does reach JUCE still counts where it was made.
TEST (WindowSizeRules, ACornerDragEndsWithTheSizeItReachedWhenItsReleaseIsMissed)
{
    struct Case { const char* what; std::function<void (CornerRig&)> after; int width; };
    const Case cases[] = {
        { "the window hidden, the release outside it, the window shown again, a move and a click",
          [] (CornerRig& r) { r.shown = false; r.check(); r.buttonDown = false; r.check(); r.shown = true;
                              r.move (-230); r.buttonDown = true; r.move (-230); r.release (-230); },
          1202 },
        { "the window hidden, moves and the release over another editor of ours before a check",
          [] (CornerRig& r) { r.shown = false; r.move (300); r.release (300); },
          1202 },
        { "the release over a window that holds the pointer, seen at two checks; the pointer back, a click",
          [] (CornerRig& r) { r.buttonDown = false; r.check(); r.check();
                              r.move (-100); r.buttonDown = true; r.move (-100); r.release (-100); },
          1202 },
        { "the pointer back with no button held before a check, then a release JUCE heard of late",
          [] (CornerRig& r) { r.buttonDown = false; r.move (-100); r.check(); r.release (-100); },
          1202 },
        { "a check with no button held while the release is on its way",
          [] (CornerRig& r) { r.buttonDown = false; r.check(); r.move (70); r.release (70); },
          1212 },
        { "checks while the button is held",
          [] (CornerRig& r) { r.check(); r.check(); r.move (70); r.release (70); },
          1212 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        CornerRig r;
        r.press();
        r.move (30);
        r.move (60);
        ASSERT_EQ (r.rig.window.size.getWidth(), 1202);

        c.after (r);
        EXPECT_FALSE (r.corner.isHeld());
        ASSERT_EQ (r.written.size(), 1u) << "the drag ends once";
        EXPECT_NEAR (r.written.front(), (float) c.width / 1142.0f, 1.0e-6f);
        EXPECT_NEAR (r.rig.window.stored, (float) c.width / 1142.0f, 1.0e-6f);
        EXPECT_EQ (r.rig.window.size.getWidth(), c.width);
    }
}
