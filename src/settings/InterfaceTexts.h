#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// Interface texts for QML: bind with the native code as an argument, so a
// change of native language redraws the text (Texts.at(59, Settings.nativeISO)).
// The layouts' own captions go by name (Texts.caption("version", Settings.nativeISO)).
class Texts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Texts* create(QQmlEngine*, QJSEngine*);
    Q_INVOKABLE QString at(int row, const QString& code) const;
    Q_INVOKABLE QString caption(const QString& name, const QString& code) const;

private:
    explicit Texts(QObject* parent) : QObject(parent) {}
};
