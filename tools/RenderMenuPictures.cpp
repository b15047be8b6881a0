/*
 * Puts the editor's header and menu bar into PNGs, first as the editor stands and then after a
 * preset name, an enabled undo button and a tree property change are applied. It also shows the
 * rename dialog as a real window and grabs the screen around it. Both functions run the system
 * message queue themselves through a local loop, so that asynchronous updates land before a
 * picture is taken. renderHeader afterwards clears the lock button's toggle value and disables
 * undo again, but the preset name it set stays on the processor.
 */
#include "RenderMenuPictures.h"

#include "X11Support.h"
#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "widgets/RenameWindow.h"

namespace juce
{
    // JUCE's own dispatch step; its message loop calls it the same way.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace RenderMenuPictures
{
namespace
{
    // Runs the message loop by hand for the given time. Each pass dispatches one pending system
    // message, or sleeps 1 ms when none is waiting, so timers and async callbacks that fall due in
    // that window get to run.
    void pumpMessages (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        while (juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }

    juce::Image headerOf (PluginEditor& editor)
    {
        // MainPanel::headerHeight is in unscaled layout units, so it is multiplied by the editor's
        // current scale factor and rounded to whole pixels. The snapshot spans the full width from
        // the top.
        const auto height = juce::roundToInt ((float) MainPanel::headerHeight * editor.scaleFactor);
        return editor.createComponentSnapshot ({ 0, 0, editor.getWidth(), height }, true, 2.0f);
    }

    // The menu bar alone, at three times the pixels.
    juce::Image menuBarOf (PluginEditor& editor)
    {
        const auto& bar = editor.mainPanel->menuPanel;
        // The bar's bounds are converted to the editor's coordinates, because
        // createComponentSnapshot is called on the editor and takes an area of the editor itself.
        const auto area = editor.getLocalArea (&bar, bar.getLocalBounds());
        return editor.createComponentSnapshot (area, true, 3.0f);
    }
}

bool renderHeader (PluginEditor& editor, PluginProcessor& processor, const juce::File& folder, const WritePng& write)
{
    auto& bar = editor.mainPanel->menuPanel;
    // Hands the processor's tree to the main panel and refreshes the preset name before the first
    // shot, so the at-rest header reflects the tree as it stands.
    editor.mainPanel->setScaleVt (processor.mainTree);
    bar.updatePresetName();

    auto ok = write (headerOf (editor), folder.getChildFile ("header.png"));
    ok = write (menuBarOf (editor), folder.getChildFile ("menu-bar-at-rest.png")) && ok;

    processor.setPresetName ("Bass Line 04");
    // The bar's value is pointed at the processor's name and the label refreshed by hand, so the
    // in-use picture shows the name without waiting for a listener.
    bar.presetName.referTo (processor.presetName);
    bar.updatePresetName();
    bar.undoButton.setEnabled (true);
    processor.mainTree.setProperty ("A_x", 1, nullptr);
    // Gives the listeners of the tree change time to run before the in-use picture is taken.
    pumpMessages (50);

    ok = write (menuBarOf (editor), folder.getChildFile ("menu-bar-in-use.png")) && ok;
    // Puts the lock toggle and the undo button back for the pictures that follow on the same
    // editor.
    bar.lockButton.getToggleStateValue() = false;
    bar.undoButton.setEnabled (false);
    return ok;
}

bool renderRenameDialog (const juce::File& folder, const WritePng& write)
{
    // Where the preset commands put it, for an editor at the screen's corner (550, 60).
    const juce::Rectangle<int> bounds (550, 60, 292, 136);
    // The grabbed area reaches 16 pixels past the dialog on every side, so its edges show against
    // the desktop. With the 292 by 136 bounds this makes it 324 by 168.
    constexpr int margin = 16;

    RenameWindow window;
    // A fully transparent background on a non-opaque window lets the desktop show through wherever
    // the dialog does not paint.
    window.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0x00000000));
    window.setOpaque (false);
    window.setBounds (bounds);
    // The last argument is false because the window lives on this stack frame and must not be
    // deleted when it is dismissed.
    window.enterModalState (true, nullptr, false);
    pumpMessages (300);   // shown, and the focus released after 50 ms: the hint shows

    const auto area = bounds.expanded (margin);
    const auto pixels = X11Support::grabScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    juce::Image image;

    // An empty grab means the screen could not be read. The component's own snapshot stands in,
    // without the desktop around it.
    if (pixels.empty())
    {
        image = window.createComponentSnapshot (window.getLocalBounds());
    }
    else
    {
        image = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), false);

        // The grabbed values come row by row, area width to a row, each taken as an ARGB colour.
        // In the 324-wide area, pixel (2, 1) is entry 1 × 324 + 2 = 326.
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                image.setPixelAt (x, y, juce::Colour (pixels[(size_t) (y * area.getWidth() + x)]));
    }

    // Leaves the modal state before the window is destroyed at the end of the function.
    window.exitModalState (0);
    // Doubled without smoothing, so each screen pixel becomes a 2 by 2 block.
    return write (image.rescaled (image.getWidth() * 2, image.getHeight() * 2, juce::Graphics::lowResamplingQuality),
                  folder.getChildFile ("rename-dialog.png"));
}
}
