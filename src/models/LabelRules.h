#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

// Fonts and text sizes of the phone question and answer labels, and the
// folder of the plain course pictures. The static functions are pure (every
// input is an argument); the invokable ones read Settings for QML.
class LabelRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind {
        BigTarget,   // targetLabelBigPhone
        BigNative,   // nativeLabelBigPhone
        SmallTarget, // targetLabelSmallPhone
        SmallNative  // nativeLabelSmallPhone
    };
    Q_ENUM(Kind)

    static LabelRules* instance();
    static LabelRules* create(QQmlEngine*, QJSEngine*);

    // The size step for a text of `length` 16-bit code units: thresholds
    // tested from the smallest up, each as "length greater than".
    static double step(Kind kind, qsizetype length);
    // The pixel size, fraction kept. Target labels take the script's factor
    // and the multiplier; the big native label the multiplier only; the
    // small native label the bare step.
    static double size(Kind kind, qsizetype length, const QString& targetISO, const QString& scriptType,
                       double fontSizeMultiplier);
    // The family of a target text line; empty where the table leaves it to
    // the device's default font (or knows no such target).
    static QString targetFamily(const QString& targetISO, const QString& scriptType);
    // The family of a native text line (and of the target label's
    // correct-answer line): Korean has its own; the small native label
    // otherwise "engFont", the big labels "_sans".
    static QString nativeFamily(Kind kind, const QString& nativeISO);
    // The other script; anything unknown becomes the standard one.
    static QString toggledScript(const QString& scriptType);
    // Where a picture card's file lives inside the application directory.
    static QString imagePath(const QString& lessonVersion, const QString& fileName);

    // For the widgets, with the current Settings.
    Q_INVOKABLE double fontSize(int kind, const QString& text) const;
    Q_INVOKABLE QString targetFont() const;
    Q_INVOKABLE QString nativeFont(int kind) const;
    // The script switch of the question labels: not stored.
    Q_INVOKABLE void switchScript() const;
    Q_INVOKABLE QString imagePath(const QString& fileName) const;
    Q_INVOKABLE QUrl pictureUrl(const QString& fileName) const;

private:
    explicit LabelRules(QObject* parent) : QObject(parent) {}
};
