#pragma once

namespace kol
{

/** What the VST3 entry point asks a plug-in's processor before a host's state block reaches
    the framework's client: whether the processor would take the block's own part (the bytes
    before the trailer the client appends). The client applies the trailer's host bypass before
    it hands the processor its part, so a block whose part would be refused is refused whole:
    a damaged or foreign block changes nothing at all. */
class StateGate
{
public:
    /** The identifier under which the framework's component hands out its processor's gate.
        The gate is no interface object: it is never counted and never handed to a host. */
    static constexpr char interfaceId[16] = { '\x0b', '\xeb', '\x63', '\x47', '\x8b', '\xf6', '\x03', '\x5a', '\x52',
        '\x4e', '\x04', '\x01', '\xa3', '\xdd', '\x57', '\xda' };

    /** Whether setStateInformation would take the block; changes nothing. */
    virtual bool acceptsState (const void* data, int sizeInBytes) = 0;

protected:
    ~StateGate() = default;
};

} // namespace kol
