// Draws the whole editor into PNGs, for a person to look at: at scale 1 with each lane section
// open in turn ("A_h" 0 to 3), with the bottom panel hidden ("A_g" 1), and with the About box
// open over its blurred backdrop (also in a window wider than the layout); the standard layout
// once more at twice the pixels; the header with the menu bar; the scale editor with D major,
// in and out of its edit mode; the sequencer control block and the pattern block close up; the
// rename dialog; the lane step editors on their own; the lane rows, the play-mode popup and the
// lane menus; and the editor after corner resizes to other scales, with its lane cells
// magnified.
//
// The editor's pictures are snapshots of the editor component. The rename dialog is a window
// of its own: it is put on the screen (a virtual one under the tests) and the screen grabbed.
// The settings file the editor writes goes to a temporary home folder, never the user's.
//
// Usage: kestrune_editor_render <output folder>

#include "BottomPanelPictures.h"
#include "RenderLanePictures.h"
#include "RenderMenuPictures.h"
#include "RenderResizedEditor.h"
#include "RenderScalePictures.h"
#include "RenderStepEditors.h"
#include "TestSupport.h"
#include "X11Support.h"
#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
    struct TemporaryHome
    {
        TemporaryHome()
        {
            char pattern[] = "/tmp/kestrune-render-home-XXXXXX";

            if (const char* dir = ::mkdtemp (pattern))
            {
                folder = juce::File (dir);
                ::setenv ("HOME", dir, 1);
                ::unsetenv ("XDG_CONFIG_HOME");
                ::unsetenv ("XDG_DATA_HOME");
            }
        }

        ~TemporaryHome() { folder.deleteRecursively(); }

        juce::File folder;
    };

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    }

    // The editor as it stands once its start-up work is done: the layout for the given state.
    void settle (PluginEditor& editor, PluginProcessor& processor, int openSection, int bottomHidden)
    {
        processor.mainTree.setProperty ("A_h", openSection, nullptr);
        processor.mainTree.setProperty ("A_g", bottomHidden, nullptr);
        editor.uiStateChanged();
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: kestrune_editor_render <output folder>\n";
        return 2;
    }

    TemporaryHome home;

    // JUCE's window code raises X errors on a display without a window manager; in a program
    // that is not a JUCE application they would end it.
    X11Support::installForgivingErrorHandler();
    juce::ScopedJuceInitialiser_GUI juceRuntime;

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    auto ok = true;

    const auto writeOrReport = [] (const juce::Image& image, const juce::File& file)
    {
        if (writePng (image, file))
            return true;

        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    };

    {
        PluginProcessor processor;
        processor.windowScaleFactor = 1.0f;
        std::unique_ptr<PluginEditor> editor (dynamic_cast<PluginEditor*> (processor.createEditor()));

        // Past the editor's start-up one-shots (the longest waits 500 ms: the scale name and
        // root, the preset name, the lanes' reset values).
        if (! TestSupport::pumpPastOneShots (1000))
        {
            std::cerr << "the editor's start-up did not finish\n";
            ok = false;
        }

        auto shoot = [&] (const juce::String& name, float scale)
        {
            const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, scale);
            ok = writeOrReport (image, folder.getChildFile (name + ".png")) && ok;
        };

        for (int openSection = 0; openSection <= 3; ++openSection)
        {
            settle (*editor, processor, openSection, 0);
            shoot ("editor-open-section-" + juce::String (openSection), 1.0f);
        }

        settle (*editor, processor, 0, 1);
        shoot ("editor-bottom-hidden", 1.0f);

        settle (*editor, processor, 0, 0);
        shoot ("editor-scale-2", 2.0f);

        ok = RenderMenuPictures::renderHeader (*editor, processor, folder, writeOrReport) && ok;
        ok = RenderScalePictures::renderScalePanel (*editor, processor, folder, writeOrReport) && ok;
        ok = BottomPanelPictures::render (*editor, processor, folder, writeOrReport) && ok;

        settle (*editor, processor, 0, 0);
        ok = RenderLanePictures::render (*editor, processor, folder, writeOrReport) && ok;

        editor->openAboutBox();
        editor->timerCallback (PluginEditor::backdropTimer);
        shoot ("editor-about-box", 1.0f);

        // Once more with the window wider than the layout's aspect, as a host may keep it: the
        // content drawn at the height's scale (1000 / 921), a band at its right.
        editor->closeAboutBox();
        editor->setSize (1600, 1000);
        editor->openAboutBox();
        editor->timerCallback (PluginEditor::backdropTimer);
        shoot ("editor-about-box-band", 1.0f);
    }

    ok = RenderMenuPictures::renderRenameDialog (folder, writeOrReport) && ok;
    ok = renderStepEditorPictures (folder, writeOrReport) && ok;
    ok = RenderResizedEditor::render (folder, writeOrReport) && ok;

    return ok ? 0 : 1;
}
