/*
 * Picks the IGeneral implementation for the running process: an installed override wins, otherwise
 * AirGeneralImplementation is made when the sandbox type fits, and any other runtime raises
 * QuveraError.
 */
#include "GeneralFactory.h"

#include "AirGeneralImplementation.h"
#include "platform/QuveraError.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"

namespace {
std::function<std::unique_ptr<IGeneral>()>& factoryOverride()
{
    static std::function<std::unique_ptr<IGeneral>()> f;
    return f;
}
} // namespace

void GeneralFactory::setFactoryOverride(std::function<std::unique_ptr<IGeneral>()> factory)
{
    factoryOverride() = std::move(factory);
}

bool GeneralFactory::isAir()
{
    return Runtime::platform()->sandboxType() == QLatin1String("application");
}

std::unique_ptr<IGeneral> GeneralFactory::getGeneralInstance()
{
    // Asked before isAir(), so an override works under any sandbox type.
    if (factoryOverride())
        return factoryOverride()();
    if (!isAir())
        throw QuveraError(QStringLiteral("no platform services for this runtime"));
    return std::make_unique<AirGeneralImplementation>();
}
