#include "dsp/ModuleFactory.h"

namespace kol
{

namespace
{
class DspModelFactory final : public ModelFactory
{
public:
    std::unique_ptr<Module> create (ChainStage stage, int model) const override
    {
        switch (stage)
        {
        case ChainStage::filter:
            return createFilterModule (model);
        case ChainStage::preamp:
            return createPreampModule (model);
        case ChainStage::eq:
            return createEqModule (model);
        case ChainStage::comp:
            return createCompModule (model);
        case ChainStage::tape:
            return createTapeModule (model);
        case ChainStage::exciter:
            return createExciterModule (model);
        case ChainStage::limiter:
            return createLimiterModule (model);
        }
        return nullptr;
    }
};
} // namespace

const ModelFactory& dspModelFactory()
{
    static const DspModelFactory factory;
    return factory;
}

} // namespace kol
