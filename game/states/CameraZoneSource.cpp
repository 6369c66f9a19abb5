/*
 * Keeps one shared pointer to the installed source, null until install is called.
 */
#include "game/states/CameraZoneSource.h"

namespace
{

const CameraZoneSource* installed = nullptr;

} // namespace

const CameraZoneSource* CameraZoneSource::current()
{
    return installed;
}

void CameraZoneSource::install(const CameraZoneSource* source)
{
    installed = source;
}
