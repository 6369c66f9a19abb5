/*
 * Keeps a single recorder pointer for the whole program and passes reported events to it, dropping
 * them while it is null.
 */
#include "game/common/AudioTrace.h"

namespace
{
AudioTrace* installedRecorder = nullptr;
}

void AudioTrace::setRecorder(AudioTrace* recorder)
{
    installedRecorder = recorder;
}

AudioTrace* AudioTrace::getRecorder()
{
    return installedRecorder;
}

void AudioTrace::report(const AudioEvent& event)
{
    if (installedRecorder != nullptr)
        installedRecorder->record(event);
}
