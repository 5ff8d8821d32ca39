#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kol::dynamics
{

namespace detail
{
/** 1/c and ln c for the 64 intervals the logarithm reduces to: c is the interval's centre
    (exactly 1 for the interval holding 1); every mantissa of an interval lies within 1/128 of
    c relative to c. */
struct LogEntry
{
    double inverseCentre, lnCentre;
};

inline constexpr LogEntry logTable[64] = {
    { 0x1.6c16c16c16c17p+0, -0x1.68ac83e9c6a15p-2 },
    { 0x1.6816816816817p+0, -0x1.5d5bddf595f31p-2 },
    { 0x1.642c8590b2164p+0, -0x1.522ae0738a3d7p-2 },
    { 0x1.6058160581606p+0, -0x1.4718dc271c41cp-2 },
    { 0x1.5c9882b931057p+0, -0x1.3c25277333183p-2 },
    { 0x1.58ed2308158edp+0, -0x1.314f1e1d35ce3p-2 },
    { 0x1.5555555555555p+0, -0x1.269621134db91p-2 },
    { 0x1.51d07eae2f815p+0, -0x1.1bf99635a6b95p-2 },
    { 0x1.4e5e0a72f0539p+0, -0x1.1178e8227e47ap-2 },
    { 0x1.4afd6a052bf5bp+0, -0x1.07138604d5864p-2 },
    { 0x1.47ae147ae147bp+0, -0x1.f991c6cb3b37ap-3 },
    { 0x1.446f86562d9fbp+0, -0x1.e530effe71013p-3 },
    { 0x1.4141414141414p+0, -0x1.d1037f2655e7bp-3 },
    { 0x1.3e22cbce4a902p+0, -0x1.bd087383bd8aap-3 },
    { 0x1.3b13b13b13b14p+0, -0x1.a93ed3c8ad9e5p-3 },
    { 0x1.3813813813814p+0, -0x1.95a5adcf70182p-3 },
    { 0x1.3521cfb2b78c1p+0, -0x1.823c16551a3c0p-3 },
    { 0x1.323e34a2b10bfp+0, -0x1.6f0128b756ab9p-3 },
    { 0x1.2f684bda12f68p+0, -0x1.5bf406b543db0p-3 },
    { 0x1.2c9fb4d812ca0p+0, -0x1.4913d8333b563p-3 },
    { 0x1.29e4129e4129ep+0, -0x1.365fcb0159014p-3 },
    { 0x1.27350b8812735p+0, -0x1.23d712a49c201p-3 },
    { 0x1.2492492492492p+0, -0x1.1178e8227e47ap-3 },
    { 0x1.21fb78121fb78p+0, -0x1.fe89139dbd565p-4 },
    { 0x1.1f7047dc11f70p+0, -0x1.da7276384469ep-4 },
    { 0x1.1cf06ada2811dp+0, -0x1.b6ac88dad5b1dp-4 },
    { 0x1.1a7b9611a7b96p+0, -0x1.9335e5d594988p-4 },
    { 0x1.1811811811812p+0, -0x1.700d30aeac0e8p-4 },
    { 0x1.15b1e5f75270dp+0, -0x1.4d3115d207eacp-4 },
    { 0x1.135c81135c811p+0, -0x1.2aa04a44717a1p-4 },
    { 0x1.1111111111111p+0, -0x1.08598b59e3a06p-4 },
    { 0x1.0ecf56be69c90p+0, -0x1.ccb73cdddb2d0p-5 },
    { 0x1.0c9714fbcda3bp+0, -0x1.894aa149fb34bp-5 },
    { 0x1.0a6810a6810a7p+0, -0x1.466aed42de3f9p-5 },
    { 0x1.0842108421084p+0, -0x1.0415d89e74440p-5 },
    { 0x1.0624dd2f1a9fcp+0, -0x1.8492528c8cac5p-6 },
    { 0x1.0410410410410p+0, -0x1.0205658935837p-6 },
    { 0x1.0204081020408p+0, -0x1.010157588de69p-7 },
    { 0x1.0000000000000p+0, 0.0 },
    { 0x1.f81f81f81f820p-1, 0x1.fc0a8b0fc03c4p-7 },
    { 0x1.f07c1f07c1f08p-1, 0x1.f829b0e7832f8p-6 },
    { 0x1.e9131abf0b767p-1, 0x1.77458f632dcffp-5 },
    { 0x1.e1e1e1e1e1e1ep-1, 0x1.f0a30c01162a8p-5 },
    { 0x1.dae6076b981dbp-1, 0x1.341d7961bd1d0p-4 },
    { 0x1.d41d41d41d41dp-1, 0x1.6f0d28ae56b4ep-4 },
    { 0x1.cd85689039b0bp-1, 0x1.a926d3a4ad562p-4 },
    { 0x1.c71c71c71c71cp-1, 0x1.e27076e2af2eap-4 },
    { 0x1.c0e070381c0e0p-1, 0x1.0d77e7cd08e5bp-3 },
    { 0x1.bacf914c1bad0p-1, 0x1.29552f81ff521p-3 },
    { 0x1.b4e81b4e81b4fp-1, 0x1.44d2b6ccb7d1cp-3 },
    { 0x1.af286bca1af28p-1, 0x1.5ff3070a793d6p-3 },
    { 0x1.a98ef606a63bep-1, 0x1.7ab890210d907p-3 },
    { 0x1.a41a41a41a41ap-1, 0x1.9525a9cf456b6p-3 },
    { 0x1.9ec8e951033d9p-1, 0x1.af3c94e80bff3p-3 },
    { 0x1.999999999999ap-1, 0x1.c8ff7c79a9a20p-3 },
    { 0x1.948b0fcd6e9e0p-1, 0x1.e27076e2af2e8p-3 },
    { 0x1.8f9c18f9c18fap-1, 0x1.fb9186d5e3e29p-3 },
    { 0x1.8acb90f6bf3aap-1, 0x1.0a324e27390e2p-2 },
    { 0x1.8618618618618p-1, 0x1.1675cababa60fp-2 },
    { 0x1.8181818181818p-1, 0x1.22941fbcf7966p-2 },
    { 0x1.7d05f417d05f4p-1, 0x1.2e8e2bae11d31p-2 },
    { 0x1.78a4c8178a4c8p-1, 0x1.3a64c556945eap-2 },
    { 0x1.745d1745d1746p-1, 0x1.4618bc21c5ec2p-2 },
    { 0x1.702e05c0b8170p-1, 0x1.51aad872df82ep-2 },
};

/** ln(1 + r) for |r| up to 1/128 by its series to r⁵ (error below 4e-14). */
inline double log1pSmall (double r) noexcept
{
    const double r2 = r * r;
    return r + r2 * ((-0.5 + r * (1.0 / 3.0)) + r2 * (-0.25 + r * 0.2));
}

/** ln(1 + r) for |r| up to 1/128 by its series to r³ (relative error below 1.3e-7, far less for
    the small steps it mostly sees): one step shorter than log1pSmall, for a sum of steps that is
    read to float precision and converted exactly again at regular intervals. */
inline double log1pCubic (double r) noexcept
{
    return r + (r * r) * (-0.5 + r * (1.0 / 3.0));
}
} // namespace detail

namespace detail
{
/** u = 2^exponent · centre · (1 + remainder), with the centre's table entry. */
struct Reduced
{
    double exponent;
    const LogEntry* entry;
    double remainder;
};

/** Splits a positive, finite, normal u into its exponent and a table interval of its mantissa
    (offset so that mantissas run from 0.699 to 1.398); |remainder| stays below 1/128. */
inline Reduced reduce (double u) noexcept
{
    std::uint64_t bits;
    std::memcpy (&bits, &u, sizeof bits);
    const std::uint64_t shifted = bits - 0x3fe6600000000000ull;
    const std::int64_t e = std::int64_t (shifted) >> 52;
    const LogEntry& entry = logTable[(shifted >> 46) & 63];
    const std::uint64_t mantissaBits = bits - (std::uint64_t (e) << 52);
    double m;
    std::memcpy (&m, &mantissaBits, sizeof m);
    return { double (e), &entry, m * entry.inverseCentre - 1.0 };
}
} // namespace detail

/** ln u for the detectors' per-sample level conversion, where the library's log is the slowest
    step of a feedback chain: u split into its exponent and a table interval of its mantissa
    (offset so that mantissas run from 0.699 to 1.398), then the series of the small remainder.
    Relative error below 1e-11 (see its test); the library's for values that are not positive,
    finite and normal. */
inline double fastLog (double u) noexcept
{
    if (!(u >= 0x1p-1022 && u <= 1.0e300))
        return std::log (u);

    const detail::Reduced reduced = detail::reduce (u);
    constexpr double ln2 = 0.69314718055994530941723212145818;
    return (reduced.exponent * ln2 + reduced.entry->lnCentre) + detail::log1pSmall (reduced.remainder);
}

/** 20·log10 u for the detectors' levels, which are floats: the table interval as in fastLog
    but the series only to r³, scaled to dB, which shortens the feedback chain it sits in.
    Absolute error below 1e-8 dB (see its test), far inside a float level's rounding; the
    library's for values that are not positive, finite and normal. */
inline double fastDecibels (double u) noexcept
{
    constexpr double dbPerNeper = 8.6858896380650365530225783783321; // 20 / ln 10
    if (!(u >= 0x1p-1022 && u <= 1.0e300))
        return dbPerNeper * std::log (u);

    const detail::Reduced reduced = detail::reduce (u);
    constexpr double dbPerOctave = 6.0205999132796239042747778944899; // 20·log10 2
    const double r = reduced.remainder;
    // The interval's dB join the linear term, so the square's term is the only one left to wait for.
    const double interval = reduced.exponent * dbPerOctave + dbPerNeper * reduced.entry->lnCentre;
    return (interval + dbPerNeper * r) + (r * r) * (dbPerNeper * -0.5 + r * (dbPerNeper / 3.0));
}

/** ln(1 + x) for the linear gain smoothing's per-sample conversion back to dB, where the
    library's log1p is the slowest step of the chain: the series directly for |x| below 1/128,
    else fastLog of 1 + x. Relative error below 1e-11 (see its test), far inside the float
    rounding of everything that uses it; the library's for x below -1/128 and for values that
    are not finite. */
inline double fastLog1p (double x) noexcept
{
    if (x > -0.0078125 && x < 0.0078125)
        return detail::log1pSmall (x);
    if (!(x >= 0.0078125 && x <= 1.0e300))
        return std::log1p (x);
    return fastLog (1.0 + x);
}

} // namespace kol::dynamics
