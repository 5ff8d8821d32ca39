/*
 * Measures how a module changes the level of a sine and builds the sorted frequency grid for
 * response tables.
 */
#include "EqTestSupport.h"

#include <algorithm>
#include <cmath>

namespace kol::test
{

double sineLevelChangeDb (Module& module, double sampleRate, double hz, float amplitude)
{
    const int n = int (sampleRate);
    auto buffer = stereo (signal::sine (n, hz, sampleRate, amplitude));
    // Measured before runModule overwrites the buffer; the first half is skipped to let the
    // filters settle.
    const double in = rms (buffer.getReadPointer (0), n / 2, n);
    runModule (module, buffer, sampleRate);
    return 20.0 * std::log10 (rms (buffer.getReadPointer (0), n / 2, n) / in);
}

std::vector<double> probeGrid (std::vector<double> extra)
{
    std::vector<double> grid;
    // Gives 10, 12.6, 15.9, 20 Hz and so on.
    for (double hz = 10.0; hz <= 20000.0; hz *= std::pow (2.0, 1.0 / 3.0))
        grid.push_back (hz);
    grid.insert (grid.end(), extra.begin(), extra.end());
    std::sort (grid.begin(), grid.end());
    return grid;
}

} // namespace kol::test
