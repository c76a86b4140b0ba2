// The program tst_AudioModule starts to see how a run ends: with its first argument "audio" it lists
// the audio inputs (which opens the audio module and connects Qt Multimedia to the audio server),
// with "silent" it touches no audio; "leak" is "audio" with a block left unreferenced. Each then
// registers an exit handler of its own, writes a line it does not flush, and ends through
// AudioModule::endRun with status 5, as the application's main() does.

#include "platform/AudioModule.h"
#include "platform/PulseAudioCapture.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void exitHandler()
{
    std::fputs("exit handlers ran\n", stdout);
}

// Kept where no root of the leak checker reaches it once the function returns.
void leakBlock()
{
    auto *volatile block = new char[64];
    block[0] = 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    const bool audio = std::strcmp(mode, "audio") == 0 || std::strcmp(mode, "leak") == 0;
    {
        QCoreApplication app(argc, argv);
        if (audio) {
            pvx::PulseAudioCapture capture;
            std::printf("inputs %lld\n", static_cast<long long>(capture.inputs().size()));
        }
        if (std::strcmp(mode, "leak") == 0)
            leakBlock();
    }
    // Registered after Qt Multimedia's own, so it would run before them at an exit.
    std::atexit(exitHandler);
    std::fputs("run finished\n", stdout);
    return pvx::AudioModule::endRun(5);
}
