/*
 * Gives the abstract player its out-of-line destructor and its moc code.
 */
#include "platform/AudioPlayback.h"

namespace pvx {

AudioPlayback::~AudioPlayback() = default;

}  // namespace pvx

#include "moc_AudioPlayback.cpp"
