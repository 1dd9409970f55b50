#include "AirGeneralImplementation.h"

#include "QuveraError.h"
#include "Settings.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"

// Placeholder bodies until the asset layer lands.
void AirGeneralImplementation::exitAirApplication()
{
    Runtime::platform()->exitApplication(0);
}

QString AirGeneralImplementation::getApplicationParameters()
{
    const QString code = Runtime::platform()->applicationId().mid(11, 3);
    Settings::isMobileVersion = true;
    Settings::setTargetISO(code);
    return code;
}

QString AirGeneralImplementation::getApplicationParametersLessonsType()
{
    const QString version = Runtime::platform()->applicationId().mid(15, 3);
    Settings::setLessonVersion(version);
    return version;
}

void AirGeneralImplementation::loadSixPack() {}
void AirGeneralImplementation::decrSoundAsset(const QString&) {}
QString AirGeneralImplementation::getAudioPath(const QString&) { return {}; }
void AirGeneralImplementation::deleteSoundItem() {}
void AirGeneralImplementation::decFile(const QString&, const QString&) {}
void AirGeneralImplementation::unzip_file(const QString&) {}
void AirGeneralImplementation::deleteZipFile(const QString&) {}
