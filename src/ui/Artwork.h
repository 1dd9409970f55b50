#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

// Where the screens find the interface artwork. Icons are named as in
// tools/artwork/icons.json and drawn there for the 160, 240 and 320 dpi
// classes; the device's density class picks the file.
class Artwork : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int densityClass READ densityClass CONSTANT)
    Q_PROPERTY(int applicationDensityClass READ applicationDensityClass CONSTANT)

public:
    using QObject::QObject;

    // The class of a screen of this many dots per inch (0: unknown, taken as 240).
    static int densityClassFor(double dpi);
    // The device's class, from the platform's screen density.
    int densityClass() const;
    // The layouts are drawn for 240 dpi.
    int applicationDensityClass() const { return 240; }

    // The icon `name` for the device's class; empty (and a warning) for a name the table lacks.
    // An arrow or chevron points the other way while the interface reads right to left;
    // a binding that must follow a change of direction passes Ui.rightToLeft itself.
    Q_INVOKABLE QUrl icon(const QString& name) const;
    Q_INVOKABLE QUrl icon(const QString& name, bool rightToLeft) const;
    // The icon that points the other way: back and forward swap; other names stay.
    static QString turned(const QString& name);
    Q_INVOKABLE QUrl iconFor(const QString& name, int densityClass) const;
    // A picture of our own: "logo", "background", "background160".
    Q_INVOKABLE QUrl picture(const QString& name) const;

    // Every name of the icon table.
    static QStringList iconNames();
    static const QList<int>& densityClasses();
};
