#include "GeneralFactory.h"

#include "AirGeneralImplementation.h"
#include "QuveraError.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"

bool GeneralFactory::isAir()
{
    return Runtime::platform()->sandboxType() == QLatin1String("application");
}

std::unique_ptr<IGeneral> GeneralFactory::getGeneralInstance()
{
    if (!isAir())
        throw QuveraError(QStringLiteral("no platform services for this runtime"));
    return std::make_unique<AirGeneralImplementation>();
}
