#include "game/services/AdNetwork.h"

// Everything of the base is inline; this file keeps the class in the one-pair-per-class layout.
