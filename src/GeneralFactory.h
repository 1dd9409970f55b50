#pragma once

#include "IGeneral.h"

#include <memory>

class GeneralFactory
{
public:
    // A new implementation object on every call.
    static std::unique_ptr<IGeneral> getGeneralInstance();
    // True when the runtime reports the sandbox type "application".
    static bool isAir();
};
