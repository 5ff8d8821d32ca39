#pragma once

namespace kol::dynamics
{

/** One step of a peak envelope in dB: towards the level with the attack coefficient when the
    level is above the envelope, else with the release coefficient. */
inline double followEnvelope (double envelopeDb, double levelDb, double attackCoeff, double releaseCoeff) noexcept
{
    const double c = levelDb > envelopeDb ? attackCoeff : releaseCoeff;
    return (1.0 - c) * levelDb + c * envelopeDb;
}

} // namespace kol::dynamics
