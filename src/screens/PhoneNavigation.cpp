/*
 * Gives the phone screens one way to push a screen, to turn menu keys into targets and to end the
 * application.
 */
#include "screens/PhoneNavigation.h"

#include "GeneralFactory.h"
#include "ui/Navigator.h"

namespace PhoneNavigation {

bool push(QObject* from, const QString& screen, int fadeMs)
{
    return Navigator::instance()->pushView(from, screen, {}, fadeMs);
}

QString menuTarget(const QString& subKey, bool withLessons)
{
    if (subKey == QLatin1String("settings"))
        return QStringLiteral("settingsPhone");
    if (subKey == QLatin1String("about"))
        return QStringLiteral("aboutPhone");
    // Not a screen name: callers must test for it before they push, as MainMenuLogic::menuChosen()
    // does.
    if (subKey == QLatin1String("exit"))
        return QStringLiteral("exit");
    if (withLessons && subKey == QLatin1String("lessons"))
        return QStringLiteral("startScreen");
    return {};
}

void exitApplication()
{
    if (auto general = GeneralFactory::getGeneralInstance())
        general->exitAirApplication();
}

} // namespace PhoneNavigation
