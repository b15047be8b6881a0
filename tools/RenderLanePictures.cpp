#include "RenderLanePictures.h"

#include "TestSupport.h"

#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

namespace RenderLanePictures
{
namespace
{
    // A component's area of the editor, with a margin, at twice the pixels.
    juce::Image areaOf (PluginEditor& editor, juce::Component& c, int margin = 0)
    {
        const auto area = editor.getLocalArea (&c, c.getLocalBounds()).expanded (margin)
                              .getIntersection (editor.getLocalBounds());
        return editor.createComponentSnapshot (area, true, 2.0f);
    }

    juce::CallOutBox* openBox (PluginEditor& editor)
    {
        for (auto* child : editor.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return box;

        return nullptr;
    }

    void closeBox (PluginEditor& editor)
    {
        if (auto* box = openBox (editor))
        {
            box->exitModalState (0);
            box->setVisible (false);
        }

        TestSupport::pumpMessages (30);
    }

    // Clicks a menu button on and shoots the call-out box it opens, with a margin, inside the
    // editor (a box that reaches outside the editor shows cut off, as it would on screen).
    bool shootMenu (PluginEditor& editor, juce::Button& button, const juce::File& file, const WritePng& write)
    {
        button.setToggleState (false, juce::dontSendNotification);
        button.setToggleState (true, juce::sendNotificationSync);
        auto* box = openBox (editor);

        if (box == nullptr)
            return false;

        const auto area = box->getBoundsInParent().expanded (8).getIntersection (editor.getLocalBounds());
        const auto ok = write (editor.createComponentSnapshot (area, true, 2.0f), file);
        closeBox (editor);
        button.setToggleState (false, juce::dontSendNotification);
        return ok;
    }
}

bool render (PluginEditor& editor, PluginProcessor& processor, const juce::File& folder, const WritePng& write)
{
    auto& panel = *editor.mainPanel;
    auto& tree = processor.mainTree;
    auto ok = true;

    auto shoot = [&] (juce::Component& c, const juce::String& name, int margin = 0)
    {
        ok = write (areaOf (editor, c, margin), folder.getChildFile (name + ".png")) && ok;
    };

    // A pitch row and a gate row of five steps, the flag over their last cell.
    for (auto key : { "C_A_h", "B_A_h" })
        tree.setProperty (key, 4.0, nullptr);

    ok = TestSupport::pumpUntil ([&]
    {
        return panel.laneRow (0, 0).ctrlPanel2.stepSizeBox.getValue() == 4.0
            && panel.laneRow (1, 0).ctrlPanel2.stepSizeBox.getValue() == 4.0;
    }) && ok;

    // The boxes' own listeners follow a moment later and show the flags; let them, so that the
    // flags below are the only ones shown.
    TestSupport::pumpMessages (50);

    for (auto type : { 1, 0 })
    {
        auto& row = panel.laneRow (type, 0);
        row.placeFlag (4);
        row.stepFlag.setVisible (true);
        shoot (row, type == 1 ? "lane-row-pitch-flag" : "lane-row-gate-flag");
        row.stepFlag.setVisible (false);
    }

    // Track B muted: its rows disabled, its letters grey.
    processor.setValueToValueTree (87, 1.0f);
    TestSupport::pumpMessages (30);
    shoot (panel.laneRow (0, 1), "lane-row-muted");
    processor.setValueToValueTree (87, 0.0f);

    // The play-mode popup of pitch lane A, with the strip it belongs to.
    auto& strip = panel.laneRow (1, 0).ctrlPanel;
    strip.dirClicked();
    ok = write (editor.createComponentSnapshot ({ 0, 330, 340, 120 }, true, 2.0f),
                folder.getChildFile ("play-mode-popup.png")) && ok;
    strip.closeDirSelWindow();

    // A column frame over PITCH, the whole editor.
    panel.ptchSec.rows[2].selColumn (5);
    ok = write (editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f),
                folder.getChildFile ("editor-column-frame.png")) && ok;
    panel.ptchSec.rows[2].selColumn (-1);

    for (auto key : { "C_A_h", "B_A_h" })
        tree.setProperty (key, 15.0, nullptr);

    TestSupport::pumpMessages (30);

    // Every lane kind's lane menu (track A, and velocity track D, the lowest row) and section
    // menu, at scales 1 and 1.4, with the section open that shows the lane.
    const char* const kinds[] = { "gate", "pitch", "length", "hold", "velocity" };
    const int openSectionOf[] = { 0, 0, 1, 2, 3 };

    for (auto scale : { 1.0f, 1.4f })
    {
        const auto suffix = scale == 1.0f ? juce::String ("-1") : juce::String ("-1.4");
        processor.windowScaleFactor = scale;
        editor.setSize ((int) (1142.0f * scale), (int) (921.0f * scale));

        for (int type = 0; type < 5; ++type)
        {
            tree.setProperty ("A_h", openSectionOf[type], nullptr);
            editor.uiStateChanged();

            const auto name = juce::String (kinds[type]) + suffix + ".png";
            ok = shootMenu (editor, panel.laneRow (type, 0).ctrlPanel2.menuButton,
                            folder.getChildFile ("lane-menu-" + name), write) && ok;
            ok = shootMenu (editor, panel.section (type).header.menuButton,
                            folder.getChildFile ("section-menu-" + name), write) && ok;

            if (type == 4)
                ok = shootMenu (editor, panel.laneRow (type, 3).ctrlPanel2.menuButton,
                                folder.getChildFile ("lane-menu-velocity-d" + suffix + ".png"), write) && ok;
        }
    }

    processor.windowScaleFactor = 1.0f;
    editor.setSize (1142, 921);
    tree.setProperty ("A_h", 0, nullptr);
    editor.uiStateChanged();
    return ok;
}
}
