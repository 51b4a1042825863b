/*
 * Answers every query with "on"; no setting is read here.
 */
#include "game/audio/SoundSwitch.h"

bool SoundSwitch::IsOn() { return true; }
