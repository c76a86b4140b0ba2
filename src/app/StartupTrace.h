#pragma once

namespace pvx {

// Timestamps of the start's phases, for measuring how long the way to the first window takes.
// With PARLAVOX_STARTUP_TRACE=1 each phase writes one line to standard error,
// "parlavox-startup <phase> <ns>", where <ns> is the monotonic clock in nanoseconds (the clock a
// benchmark that started the process reads too). With PARLAVOX_STARTUP_TRACE=exit the application
// also quits as soon as the first window has been painted, so a benchmark can start it many
// times. Off (the variable unset or any other value) each call costs one test of a cached flag.
class StartupTrace
{
public:
    enum class Mode { off, trace, traceAndExit };

    // The mode the environment asks for; read once.
    static Mode mode();
    static bool enabled() { return mode() != Mode::off; }

    // Writes the phase's line when tracing.
    static void mark(const char *phase);

    // When tracing, watches the application's windows and marks "first-window" once the first
    // top-level window has been exposed and painted what it was opened for (see pageShown), then
    // quits in the exit mode. The window's first paint of any kind is marked "first-paint". Needs
    // the application object; call it once, before the first window shows.
    static void watchFirstWindow();

    // The window now shows its first page of substance: the main content or the onboarding, not
    // the blank moment it waits for the keychain's answer. Its next paint is the first window.
    // Marks "page-shown" the first time.
    static void pageShown();
};

}  // namespace pvx
