#pragma once

namespace kol
{

/** What the VST3 entry point asks and tells a plug-in's processor around the framework's
    client.

    Before a host's state block reaches the client: whether the processor would take the
    block's own part (the bytes before the trailer the client appends). The client applies the
    trailer's host bypass before it hands the processor its part, so a block whose part would
    be refused is refused whole: a damaged or foreign block changes nothing at all.

    After the client has taken a processing setup: that the processor now has the host's rate
    and block size (setRateAndBufferSizeDetails) but is not prepared. Hosts ask for the latency
    between the setup and the activation, so a processor whose latency depends on the rate
    reports the figure for the new rate here. */
class StateGate
{
public:
    /** The identifier under which the framework's component hands out its processor's gate.
        The gate is no interface object: it is never counted and never handed to a host. */
    static constexpr char interfaceId[16] = { '\x0b', '\xeb', '\x63', '\x47', '\x8b', '\xf6', '\x03', '\x5a', '\x52',
        '\x4e', '\x04', '\x01', '\xa3', '\xdd', '\x57', '\xda' };

    /** Whether setStateInformation would take the block; changes nothing. */
    virtual bool acceptsState (const void* data, int sizeInBytes) = 0;

    /** Called on the thread of the host's setupProcessing, after the client took the setup and
        while the processor is inactive; never on the audio thread. Reports the latency at the
        rate the processor now has. Nothing to do where the latency does not depend on it. */
    virtual void processingSetUp() { }

protected:
    ~StateGate() = default;
};

} // namespace kol
