#pragma once

#include <QObject>
#include <QString>

// What the phone screens' navigation rows and keys have in common.
namespace PhoneNavigation {

// Asks the navigator for `screen` on behalf of `from` (a screen or an object
// inside it); false when the navigator refuses (not the live screen, a
// transition running, a screen the build lacks).
bool push(QObject* from, const QString& screen, int fadeMs);

// The screen an action-menu row leads to: "settings", "about" and, where the
// menu has it, "lessons"; "exit" for the exit row; empty for anything else.
QString menuTarget(const QString& subKey, bool withLessons);

// Ends the application through the platform services.
void exitApplication();

} // namespace PhoneNavigation
