#pragma once

// Keeps X errors on JUCE's own connection to the display away from the host.
//
// Xlib reports every X error of a process to the one error handler that the process has set,
// whichever connection made the failed request. In a host that handler is the host's (GTK's, in
// Ardour), and it may end the program on the first error. JUCE's window code makes requests on
// windows that a host can destroy at any moment: on every move of a top-level window on the
// screen it walks up from each of its windows through the host's windows to the root
// (XQueryTree), it asks which window has the keyboard focus and walks up from there, and until
// the host calls removed() it paints into, reads and finally destroys the editor's window, which
// goes with the host's window when the host destroys that first. Any of these can meet a window
// that is already gone (BadWindow), and no order of calls on our side can rule that out.
//
// While a guard exists, and until the message loop has run once after the last one went (the
// editor goes before JUCE destroys its window), a handler of ours sits in front of the host's:
// errors on JUCE's connection are counted and dropped, as JUCE's own handler drops them in a
// standalone JUCE program; every other error goes on to the host's handler unchanged. The
// handler is taken away again only when it is still the one installed; at the latest when the
// plug-in's library is unloaded. Message thread only (the handler itself runs wherever Xlib
// reports an error).
class ZoXErrorGuard
{
public:
    ZoXErrorGuard();
    ~ZoXErrorGuard();

    // Whether our handler is installed now.
    static bool isInstalled() noexcept;

    // The errors on JUCE's connection that the handler has dropped so far.
    static int errorsKeptBack() noexcept;

    ZoXErrorGuard (const ZoXErrorGuard&) = delete;
    ZoXErrorGuard& operator= (const ZoXErrorGuard&) = delete;
};
