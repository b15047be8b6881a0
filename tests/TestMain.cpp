#include "X11Support.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace
{
    // Every run gets an empty home folder of its own, so no test reads or writes the user's
    // settings, presets or scale files.
    struct TemporaryHome
    {
        TemporaryHome()
        {
            char pattern[] = "/tmp/kestrune-test-home-XXXXXX";

            if (const char* dir = ::mkdtemp (pattern))
            {
                path = dir;
                ::setenv ("HOME", dir, 1);
                ::unsetenv ("XDG_CONFIG_HOME");
                ::unsetenv ("XDG_DATA_HOME");
            }
        }

        ~TemporaryHome()
        {
            std::error_code ignored;

            if (! path.empty())
                std::filesystem::remove_all (path, ignored);
        }

        std::filesystem::path path;
    };
}

// One JUCE message manager for the whole run; the test thread is the message thread.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // A write into a pipe whose reader has gone (the test runner's output pipe, the X
    // connection) returns an error instead of ending the run with a bare signal that says
    // nothing of where it came from.
    std::signal (SIGPIPE, SIG_IGN);
    TemporaryHome home;
    X11Support::installForgivingErrorHandler();
    X11Support::keepServerFromResetting();
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    return RUN_ALL_TESTS();
}
