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
// The guard drops the errors of JUCE's connection, as JUCE's own handler drops them in a
// standalone JUCE program, and touches no other error. It does so inside that connection, never
// through the process's handler: Xlib turns each error that comes off a connection's wire into
// an event through a hook of that connection (XESetWireToError, one per error code), and a hook
// that answers False drops the error before the process's handler is called. So:
// - the process's handler is never ours. No error of the host's or of any other module passes
//   through our code, and none can be dropped or lost because of us, whatever handlers others
//   install, keep or put back, and in whatever order: there is no chain that we are part of;
// - nothing of ours is reachable once the library is unloaded. The hooks live in the record of
//   JUCE's connection, which JUCE frees when it closes the connection at its shutdown (a hook
//   of its closing forgets it); should the library be unloaded with the connection still open,
//   the hooks are taken out first (through a handle of Xlib kept open for that), and nothing but
//   JUCE's code, unloaded with it, reads that connection.
// Neither of the usual ways gives both: a process handler of ours that is installed only while
// our code runs can still be kept in another module's chain (it installed its own while ours was
// in, and calls ours after), and a library that is never unloaded (-z nodelete) still has to
// know whether the handler it finds leads back to its own.
//
// In a debug build each dropped error is written to the debug log, so that X faults of our own
// are not hidden from whoever works on the code.
//
// One error is let through: a refused MIT-SHM attach. JUCE probes for shared memory once, by an
// attach made under an error handler of its own that notes the refusal; dropped, the refusal
// would make JUCE paint through shared memory that the server cannot use. An attach refused
// after a successful probe goes on to the process's handler as well.
//
// The hooks are set by the first guard made after JUCE opened its connection (a guard opens it
// when there is none) and stay until JUCE closes it: the errors of that connection are JUCE's
// whether an editor is open or not (JUCE destroys the editor's window after the editor). The
// hook itself runs on whatever thread reads JUCE's connection, with the connection locked; it
// reads only what was set before it was installed. Message thread only,
// but for that hook.
//
// Every X11 call of the program lives in src/x11, beside this file.
class ZoXErrorGuard
{
public:
    ZoXErrorGuard();
    ~ZoXErrorGuard() = default;

    ZoXErrorGuard (const ZoXErrorGuard&) = delete;
    ZoXErrorGuard& operator= (const ZoXErrorGuard&) = delete;
};
