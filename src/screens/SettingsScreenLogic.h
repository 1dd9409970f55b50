#pragma once

#include "models/PlayAudio.h"
#include "models/Quiz.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// What the settings screens do (settingsPhone, settingsTablet). Every control
// stores its preference the moment it is used; the check boxes and radio
// buttons show the stored values they toggle. The tablet screen sets
// backKeyTaken (its home buttons are the only way out) and offers the
// guided-quiz style.
class SettingsScreenLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Quiz* pictureQuizX READ pictureQuizX CONSTANT)
    Q_PROPERTY(PlayAudio* PlayAudioZ READ playAudioZ CONSTANT)
    Q_PROPERTY(bool phoneticChecked READ phoneticChecked NOTIFY preferencesChanged)
    Q_PROPERTY(bool largeFontsChecked READ largeFontsChecked NOTIFY preferencesChanged)
    Q_PROPERTY(bool slowAudio READ slowAudio NOTIFY preferencesChanged)
    Q_PROPERTY(QString delayCaption READ delayCaption NOTIFY preferencesChanged)
    Q_PROPERTY(QString orientationCaption READ orientationCaption NOTIFY preferencesChanged)
    // Rows {value, caption} of the two callouts; the value is what a row stores.
    Q_PROPERTY(QVariantList delayRows READ delayRows NOTIFY preferencesChanged)
    Q_PROPERTY(QVariantList orientationRows READ orientationRows NOTIFY preferencesChanged)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY backEnabledChanged)
    Q_PROPERTY(bool expSettingsVisible READ expSettingsVisible NOTIFY expSettingsVisibleChanged)
    Q_PROPERTY(QString versionNumber READ versionNumber CONSTANT)
    // The guided-quiz style shown checked: 0 mixed, 1 pictures only, 2
    // translations only; any other stored value starts the mixed flow, so
    // it shows as 0.
    Q_PROPERTY(int quizStyle READ quizStyle NOTIFY preferencesChanged)
    Q_PROPERTY(bool backKeyTaken READ backKeyTaken WRITE setBackKeyTaken NOTIFY backKeyTakenChanged)

public:
    static constexpr double largeFontFactor = 1.4;

    explicit SettingsScreenLogic(QObject* parent = nullptr);

    Quiz* pictureQuizX() const { return m_quiz; }
    PlayAudio* playAudioZ() const { return m_audio; }
    bool phoneticChecked() const;
    bool largeFontsChecked() const;
    bool slowAudio() const;
    QString delayCaption() const;
    QString orientationCaption() const;
    QVariantList delayRows() const;
    QVariantList orientationRows() const;
    bool backEnabled() const { return m_backEnabled; }
    bool expSettingsVisible() const { return m_expSettingsVisible; }
    QString versionNumber() const;
    static int quizStyle();
    bool backKeyTaken() const { return m_backKeyTaken; }
    void setBackKeyTaken(bool on);

    // The delays offered, in milliseconds (whole seconds: the quiz counts down by seconds).
    QList<int> delays() const { return m_delays; }
    void setDelays(const QList<int>& ms) { m_delays = ms; emit preferencesChanged(); }

    // An interface text by row, in the native language given (bind it to
    // Settings.nativeISO so the text follows a change).
    Q_INVOKABLE static QString label(int row, const QString& nativeIso);
    Q_INVOKABLE static QString delayText(double ms, const QString& nativeIso);

    // 0, 1, 2 set the style and the guided flow it starts; any other value
    // changes neither. The style is stored in every case.
    Q_INVOKABLE static void toggleQuizStyle(int style);
    Q_INVOKABLE void togglePhonetics();
    Q_INVOKABLE void toggleLargeFonts();
    Q_INVOKABLE void setAudioSpeed();
    // A callout's choice by row. False for no row: nothing changes, the
    // callout stays open. True once stored: the callout closes.
    Q_INVOKABLE bool delaySelected(int index);
    Q_INVOKABLE bool orientSelected(int index);
    Q_INVOKABLE void showExpSettings();

    // The native-language selector's two events.
    Q_INVOKABLE void loadingNewNative();
    Q_INVOKABLE void loadingNewNativeCompleted();

    // MENU and SEARCH are taken; BACK is taken only with backKeyTaken, else
    // it is left to the navigator (it pops).
    Q_INVOKABLE bool keyDown(int key) const;

signals:
    void preferencesChanged();
    void backEnabledChanged();
    void expSettingsVisibleChanged();
    void backKeyTakenChanged();

private:
    void setBackEnabled(bool on);

    Quiz* const m_quiz;
    PlayAudio* const m_audio;
    QList<int> m_delays{0, 1000, 2000, 3000, 5000, 8000};
    bool m_backEnabled = true;
    bool m_expSettingsVisible = false;
    bool m_backKeyTaken = false;
};

// The screen's size in inches and its density, as texts (deviceSpecs).
// Filled once, when made; the longer side is always the width.
class DeviceSpecsLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString deviceWidth READ deviceWidth CONSTANT)
    Q_PROPERTY(QString deviceHeight READ deviceHeight CONSTANT)
    Q_PROPERTY(QString deviceDPI READ deviceDPI CONSTANT)

public:
    explicit DeviceSpecsLogic(QObject* parent = nullptr);

    struct Texts {
        QString width, height, dpi;
    };
    // Shortest decimal form that reads back to the same number; without a
    // usable density the sizes stay empty.
    static Texts compute(int resolutionX, int resolutionY, double dpi);

    QString deviceWidth() const { return m_texts.width; }
    QString deviceHeight() const { return m_texts.height; }
    QString deviceDPI() const { return m_texts.dpi; }

private:
    Texts m_texts;
};
