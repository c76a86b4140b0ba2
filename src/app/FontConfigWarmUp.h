#pragma once

#include <thread>

namespace pvx {

// Reads the system's font configuration on a thread of its own while the start builds what does not
// need fonts. Fontconfig's first initialisation parses every configuration file and font cache (some
// milliseconds); the first text Qt lays out would otherwise do it on the main thread. Fontconfig
// initialises once per process, so Qt's own call later finds it done.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    // Waits until the configuration has been read; call before the first widget is laid out.
    void wait();

private:
    std::thread m_thread;
};

}  // namespace pvx
