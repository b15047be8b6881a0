#include "lanes/OpenedEditor.h"
#include "X11Support.h"
#include "plugin/BrioSeq_ParamProfile.h"
#include "x11/ZoPointer.h"

#include <functional>

namespace
{
    const juce::Colour restingColour { 0xff27282c };

    // The editor attached to a window of a host's, as a host embeds it, with room of the host's
    // around it; the pointer works on the GATE section's cells, "A3" being step 3 of track A.
    struct EmbeddedGates
    {
        EmbeddedGates() = default;

        Mbutton& lane (int track) { return *gates().rows[(size_t) track].mbutton; }
        SecBase& gates() { return opened.editor->mainPanel->gateSec; }

        juce::Point<int> cellOnScreen (int track, int stepNumber)
        {
            auto& cell = lane (track).stepButtons[(size_t) (stepNumber - 1)];
            return OpenedEditor::onScreen (cell, cell.getLocalBounds().getCentre());
        }

        void moveTo (int track, int stepNumber)
        {
            const auto p = cellOnScreen (track, stepNumber);
            ASSERT_TRUE (X11Input::moveTo (p.x, p.y));
            ASSERT_TRUE (TestSupport::pumpUntil ([&] { return hovered().contains (name (track, stepNumber)); }))
                << name (track, stepNumber) << " is not hovered";
        }

        void clickOn (int track, int stepNumber)
        {
            moveTo (track, stepNumber);
            const auto p = cellOnScreen (track, stepNumber);
            ASSERT_TRUE (X11Input::clickAt (p.x, p.y));
            TestSupport::pumpPastOneShots (50);
        }

        // Into the host's window, beside the editor.
        void moveIntoTheHost()
        {
            ASSERT_TRUE (X11Input::moveTo (hostPoint.x, hostPoint.y));
            TestSupport::pumpPastOneShots (50);
        }

        static juce::String name (int track, int stepNumber)
        {
            return juce::String::charToString ((juce::juce_wchar) ('A' + track)) + juce::String (stepNumber);
        }

        // The cells the editor takes to be under the pointer.
        juce::StringArray hovered()
        {
            juce::StringArray names;

            for (int t = 0; t < 4; ++t)
                for (int i = 0; i < 16; ++i)
                    if (lane (t).stepButtons[(size_t) i].isHovered())
                        names.add (name (t, i + 1));

            return names;
        }

        // The cells not at rest, the playhead's aside: under the pointer, fading, or not in
        // their resting colour.
        juce::StringArray lit()
        {
            juce::StringArray names;

            for (int t = 0; t < 4; ++t)
                for (int i = 0; i < 16; ++i)
                {
                    auto& cell = lane (t).stepButtons[(size_t) i];

                    if (i == lane (t).playheadStep)
                        continue;

                    if (cell.isHovered() || cell.isFading() || cell.cellLook.background != restingColour)
                        names.add (name (t, i + 1));
                }

            return names;
        }

        // Waits for every cell to come to rest; the names of those that did not.
        juce::String litOnceSettled()
        {
            TestSupport::pumpUntil ([this] { return lit().isEmpty(); });
            return lit().joinIntoString (" ");
        }

        X11Support::HostWindow host { 0, 0, 1300, 1000 };
        OpenedEditor opened { host.nativeHandle(), { 40, 40 } };
        const juce::Point<int> hostPoint { 1250, 500 };
    };
}

// A cell lights while the pointer is on it and goes back to rest once the pointer has left it,
// whichever way it leaves: no other cell of the section lights with it, and nothing that
// happens afterwards (the playhead passing, the row enabled again) lights it again.
TEST (LaneHoverEndToEnd, ACellLightsOnlyWhileThePointerIsOnIt)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    struct Road
    {
        const char* name;
        std::function<void (EmbeddedGates&)> go;
    };

    const Road roads[] = {
        { "clicks on A3 and B5, then into the host", [] (EmbeddedGates& g)
          {
              g.clickOn (0, 3);
              EXPECT_EQ (g.hovered().joinIntoString (" "), "A3");
              g.clickOn (1, 5);
              EXPECT_EQ (g.hovered().joinIntoString (" "), "B5");
              g.moveIntoTheHost();
          } },
        { "onto A6 and straight into the host, then the playhead runs", [] (EmbeddedGates& g)
          {
              g.moveTo (0, 6);
              EXPECT_EQ (g.hovered().joinIntoString (" "), "A6");
              g.moveIntoTheHost();

              for (int step = 0; step < 16; ++step)
                  for (int t = 0; t < 4; ++t)
                      g.lane (t).setStepPos (step);

              for (int t = 0; t < 4; ++t)
                  g.lane (t).setStepPos (-1);
          } },
        { "across the rows in jumps, then out", [] (EmbeddedGates& g)
          {
              g.moveTo (0, 3);
              g.moveTo (2, 12);
              g.moveTo (3, 1);
              EXPECT_EQ (g.hovered().joinIntoString (" "), "D1");
              g.moveIntoTheHost();
          } },
        { "the host takes the pointer and it goes into the host", [] (EmbeddedGates& g)
          {
              g.moveTo (0, 6);
              ASSERT_TRUE (g.host.grabPointer());
              g.moveIntoTheHost();
              g.host.releasePointer();
          } },
        { "a drag from A3 released in the host", [] (EmbeddedGates& g)
          {
              g.moveTo (0, 3);
              const auto from = g.cellOnScreen (0, 3);
              ASSERT_TRUE (X11Input::dragFromTo (from.x, from.y, g.hostPoint.x, g.hostPoint.y));
          } },
        { "the row is disabled under the pointer, then enabled after it left", [] (EmbeddedGates& g)
          {
              g.moveTo (0, 3);
              g.opened.processor.setValueToValueTree (BrioSeq_ParamProfile::firstMuteIndex, 1.0f);
              ASSERT_FALSE (g.lane (0).isEnabled());
              g.moveIntoTheHost();
              g.opened.processor.setValueToValueTree (BrioSeq_ParamProfile::firstMuteIndex, 0.0f);
              ASSERT_TRUE (g.lane (0).isEnabled());
          } },
    };

    for (const auto& road : roads)
    {
        SCOPED_TRACE (road.name);
        EmbeddedGates g;
        ASSERT_TRUE (g.host.isOpen());
        ASSERT_TRUE (g.opened.editor->isShowing());

        road.go (g);
        EXPECT_EQ (g.litOnceSettled(), "");
    }
}

// Within one tick of the editor's clock the window system is asked for the pointer once, and
// every row's check sees that one answer: a pointer that moves during the tick is seen by the
// next one.
TEST (LaneHoverEndToEnd, OneTickReadsThePointerOnce)
{
    if (! X11Input::available())
        GTEST_SKIP() << "no display with XTEST";

    EmbeddedGates g;
    auto& editor = *g.opened.editor;
    const auto a = g.cellOnScreen (0, 3);
    const auto b = g.cellOnScreen (1, 5);
    ASSERT_TRUE (X11Input::moveTo (a.x, a.y));

    juce::Point<int> first, later;

    {
        const ZoPointer::SharedReading oneTick;
        first = ZoPointer::positionIn (editor);
        ASSERT_TRUE (X11Input::moveTo (b.x, b.y));
        later = ZoPointer::positionIn (editor);
    }

    EXPECT_EQ (later, first);
    EXPECT_EQ (ZoPointer::positionIn (editor) - first, b - a);
}
