/*
 * Gives QML access to LocalisationTable and InterfaceCaptions through one object shared by all
 * callers.
 */
#include "settings/InterfaceTexts.h"

#include "settings/LocalisationTable.h"

Texts* Texts::create(QQmlEngine*, QJSEngine*)
{
    static Texts* one = [] {
        auto* t = new Texts(nullptr);
        // Keeps a QML engine from deleting the object that later calls return again.
        QJSEngine::setObjectOwnership(t, QJSEngine::CppOwnership);
        return t;
    }();
    return one;
}

QString Texts::at(int row, const QString& code) const
{
    return LocalisationTable::localisedText(row, code);
}

QString Texts::caption(const QString& name, const QString& code) const
{
    return InterfaceCaptions::caption(name, code);
}
