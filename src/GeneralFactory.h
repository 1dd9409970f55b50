#pragma once

#include "IGeneral.h"

#include <functional>
#include <memory>

class GeneralFactory
{
public:
    // A new implementation object on every call.
    static std::unique_ptr<IGeneral> getGeneralInstance();
    // True when the runtime reports the sandbox type "application".
    static bool isAir();
    // Tests put their own implementation in place; an empty function restores the real one.
    static void setFactoryOverride(std::function<std::unique_ptr<IGeneral>()> factory);
};
