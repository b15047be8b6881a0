/*
 * Builds the two kinds of lane step editor on a processor of their own, outside any plugin editor:
 * four velocity slider lanes and four gate button lanes, each attached to its track in the
 * processor's tree. Step values and lock flags are written into the tree first, and the lanes are
 * attached afterwards. Each set of four is stacked on a plain dark sheet component, given a few
 * display states by hand, and snapshotted at scale 1.
 */
#include "RenderStepEditors.h"

#include "engine/ZoStateKeys.h"
#include "plugin/PluginProcessor.h"
#include "widgets/Mbutton.h"
#include "widgets/Mslider.h"

#include <array>
#include <cmath>
#include <memory>

namespace
{
    // Four lanes of one kind stacked in their slots on the editor's background.
    template <typename Lane>
    struct Sheet : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff0d0d0d)); }

        std::array<std::unique_ptr<Lane>, 4> lanes;
    };

    void setStep (PluginProcessor& p, int laneType, int track, int step, const juce::var& value)
    {
        // Value keys use the letter 'i' and lock keys (setLock below) the letter 'j'. Both are
        // built by ZoStateKeys::stepKey from lane type, track and step, and a lock is set by
        // writing 1.
        p.mainTree.setProperty (ZoStateKeys::stepKey (laneType, track, 'i', step), value, nullptr);
    }

    void setLock (PluginProcessor& p, int laneType, int track, int step)
    {
        p.mainTree.setProperty (ZoStateKeys::stepKey (laneType, track, 'j', step), 1, nullptr);
    }
}

bool renderStepEditorPictures (const juce::File& folder,
                               const std::function<bool (const juce::Image&, const juce::File&)>& write)
{
    const auto shoot = [&] (juce::Component& sheet, const char* name)
    {
        return write (sheet.createComponentSnapshot (sheet.getLocalBounds(), true, 1.0f), folder.getChildFile (name));
    };

    PluginProcessor processor;
    auto& tree = processor.mainTree;
    auto& undo = processor.undoManager;
    tree.setProperty ("A_x", 1, nullptr);
    auto ok = true;

    {
        const auto velo = ZoStateKeys::veloLane;

        for (int t = 0; t < 4; ++t)
            for (int s = 0; s < 16; ++s)
                setStep (processor, velo, t, s, 0.5 + 0.45 * std::sin (0.45 * s + 1.3 * t));

        setLock (processor, velo, 0, 2);
        setLock (processor, velo, 1, 9);
        setLock (processor, velo, 3, 14);

        Sheet<Mslider> sheet;
        sheet.setSize (912, 4 * 70);

        for (int t = 0; t < 4; ++t)
        {
            auto& lane = sheet.lanes[(size_t) t];
            lane = std::make_unique<Mslider> (processor.globalData, undo);
            // Attached under the same lane type and track whose step values were written above,
            // with 'i', the letter those values use.
            lane->setAttachment (tree, undo, ZoStateKeys::laneTypePrefix (velo) + ZoStateKeys::trackPrefix (t) + "i",
                                 velo, t, 0.79f, { 0.0, 1.0, 0.0, 1.0 });

            for (auto& bar : lane->stepSliders)
                bar.textFromValueFunction = [] (double v) { return juce::String ((int) std::floor ((float) v * 127.0f)); };

            sheet.addAndMakeVisible (*lane);
            // Each lane takes 69 of its 70-unit slot, so one line of the sheet's background shows
            // between lanes.
            lane->setBounds (0, 70 * t, 912, 69);
            lane->showHideLockBtns (true);
        }

        sheet.lanes[0]->setStepPos (5);
        sheet.lanes[1]->setStepPos (5);
        sheet.lanes[2]->forceValDisp (7, true);
        // The last lane is shortened to step size 11, to show how steps beyond the lane's length
        // are drawn.
        sheet.lanes[3]->setStepSize (11);
        ok = shoot (sheet, "step-editor-value-lanes.png") && ok;
    }

    {
        const int patterns[4] = { 0x9249, 0x1111, 0xa5a5, 0x0f0f };

        for (int t = 0; t < 4; ++t)
            for (int s = 0; s < 16; ++s)
                setStep (processor, ZoStateKeys::gateLane, t, s, ((patterns[t] >> s) & 1) != 0);

        setLock (processor, ZoStateKeys::gateLane, 0, 3);
        setLock (processor, ZoStateKeys::gateLane, 2, 10);

        Sheet<Mbutton> sheet;
        sheet.setSize (912, 4 * 53);

        for (int t = 0; t < 4; ++t)
        {
            auto& lane = sheet.lanes[(size_t) t];
            lane = std::make_unique<Mbutton> (undo);
            lane->setAttachment (tree, undo, "B_" + ZoStateKeys::trackPrefix (t) + "i", ZoStateKeys::gateLane, t);
            sheet.addAndMakeVisible (*lane);
            // Gate lanes sit in 53-unit slots and use 52 of them, leaving the same one-line gap as
            // the velocity sheet.
            lane->setBounds (0, 53 * t, 912, 52);
            lane->showHideLockBtns (true);
        }

        sheet.lanes[0]->setStepPos (6);
        sheet.lanes[2]->setStepPos (6);
        sheet.lanes[3]->setStepSize (11);
        ok = shoot (sheet, "step-editor-gate-lanes.png") && ok;
    }

    return ok;
}
