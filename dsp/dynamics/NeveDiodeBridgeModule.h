#pragma once

#include "dsp/dynamics/DesignedControls.h"
#include "dsp/dynamics/DynamicsModule.h"
#include "dsp/dynamics/NeveBlockDesign.h"
#include "dsp/dynamics/NeveLoopState.h"
#include "dsp/dynamics/NeveModelTable.h"
#include "dsp/dynamics/StereoDcBlocker.h"

namespace kol
{

/** The Neve diode-bridge compressor/limiter: compressor and limiter sections on one linked
    feedback detector, program-dependent automatic recovery, a gain-dependent even-harmonic
    term and a 4 Hz DC blocker. The models differ only by their table; each model runs its
    blocks through runBlock with its table. */
class NeveDiodeBridgeModule : public DynamicsModule
{
public:
    /** Envelopes back to -120 dB, every other state value to 0. */
    void reset() override;

protected:
    /** The table must outlive the module (the models' tables are constants). */
    explicit NeveDiodeBridgeModule (const NeveModelTable& modelTable);

    /** One active block of the model whose table this module was made with (defined with the
        loop, in NeveDiodeBridgeLoop.h, for the models' own files). */
    template <const NeveModelTable& model> double runBlock (common::StereoPointers io, int n) noexcept;

private:
    void prepareForRate() override;
    bool stateIsFinite() const override;

    /** The block's design, made again only when a control or the rate changed. */
    const neve::BlockDesign& currentDesign() noexcept;

    const NeveModelTable& table;
    ParameterHandle compIn, compThreshold, compRatio, compRecovery, compMakeup;
    ParameterHandle limIn, limThreshold, limAttack, limRecovery;
    dynamics::DesignedControls<9> designedFor;
    neve::BlockDesign design;

    neve::LoopState state;
    dynamics::StereoDcBlocker dc;
};

} // namespace kol
