/*
 * Writes the real tools into the isolated settings as soon as a bench's settings are made.
 */
#include "bench/support/benchsettings.h"

BenchSettings::BenchSettings()
{
    isolated.writeGoodTools();
}
