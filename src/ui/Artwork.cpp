/*
 * Turns icon and picture names into qrc URLs of PNG files. A request goes through icon(), which
 * swaps direction names for right-to-left reading and raises the density class to at least 240,
 * then iconFor(), which checks the name against the table from icons.json and builds the path.
 * Pictures skip both the table and the classes.
 */
#include "ui/Artwork.h"

#include "ui/Ui.h"

#include "platform/Platform.h"
#include "platform/Runtime.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kRoot = QStringLiteral("qrc:/qt/qml/Quvera/artwork/");

const QStringList& tableNames()
{
    // Read once, on first use; if the file cannot be opened the list stays empty and iconFor()
    // turns down every name.
    static const QStringList names = [] {
        QFile file(QStringLiteral(":/qt/qml/Quvera/artwork/icons.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("icons")).toObject().keys();
    }();
    return names;
}

} // namespace

int Artwork::densityClassFor(double dpi)
{
    // The artwork is drawn up to the 320 class; denser screens take that.
    return qMin(Ui::densityClassFor(dpi), 320);
}

int Artwork::densityClass() const
{
    return densityClassFor(Runtime::platform()->screenDpi());
}

QString Artwork::turned(const QString& name)
{
    static const QHash<QString, QString> pairs = {
        {QStringLiteral("back"), QStringLiteral("forward")},
        {QStringLiteral("forward"), QStringLiteral("back")},
        {QStringLiteral("back_ios"), QStringLiteral("forward_ios")},
        {QStringLiteral("forward_ios"), QStringLiteral("back_ios")},
        {QStringLiteral("back32"), QStringLiteral("forward32")},
        {QStringLiteral("forward32"), QStringLiteral("back32")},
    };
    return pairs.value(name, name);
}

QUrl Artwork::icon(const QString& name) const
{
    return icon(name, Ui::instance()->rightToLeft());
}

QUrl Artwork::icon(const QString& name, bool rightToLeft) const
{
    // Right to left on a 160-class screen, "back" becomes "forward" and the class 240, which leads
    // to icons/forward-240.png.
    const QString shown = rightToLeft ? turned(name) : name;
    // Screens are laid out in 240-class units and icons are never drawn
    // larger than their file (an icon image pads rather than blurs), so a
    // file below that class would show small.
    return iconFor(shown, qMax(densityClass(), applicationDensityClass()));
}

QUrl Artwork::iconFor(const QString& name, int densityClass) const
{
    if (!tableNames().contains(name)) {
        qWarning("Artwork: no icon named \"%s\"", qPrintable(name));
        return {};
    }
    // A value other than 160, 240 or 320 is taken as a dpi figure: 480 is mapped to a class, no
    // higher than 320.
    const int cls = densityClasses().contains(densityClass) ? densityClass : densityClassFor(densityClass);
    return QUrl(kRoot + QStringLiteral("icons/%1-%2.png").arg(name).arg(cls));
}

QUrl Artwork::picture(const QString& name) const
{
    return QUrl(kRoot + QStringLiteral("pictures/%1.png").arg(name));
}

QStringList Artwork::iconNames()
{
    return tableNames();
}

const QList<int>& Artwork::densityClasses()
{
    static const QList<int> classes{160, 240, 320};
    return classes;
}
