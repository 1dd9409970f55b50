/*
 * Backs the settings screens: reads preferences from Settings as tick states, captions and callout
 * rows, and writes choices back. The constructor funnels several Settings signals into
 * preferencesChanged, so a stored change makes bound values re-read. Choices stored here are
 * flushed at once under their own key, while the phonetics and audio toggles go through the Quiz
 * object. The back lock, the back-key flag and the extra-settings flag live only in this object.
 * DeviceSpecsLogic stands apart and works out its texts once, when constructed.
 */
#include "screens/SettingsScreenLogic.h"

#include "Settings.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "settings/LocalisationTable.h"

#include <QLocale>
#include <cmath>

namespace {

const QString kText0 = QStringLiteral("text_target_0");
const QString kText1 = QStringLiteral("text_target_1");
// The interface text row that delayText puts after the number of seconds.
constexpr int kSecRow = 171;

QString shortest(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// One choice of the orientation callout. The position in kOrientations is the index orientSelected
// receives, so reordering the table changes what a tapped row stores only if the rows shown are
// not rebuilt from it too.
struct OrientationRow {
    const char* value;
    const char* caption; // the name of the layout's own caption
};
const OrientationRow kOrientations[] = {
    {"auto", "automatic"},
    {"phone", "phone"},
    {"tablet", "tablet"},
};

QString orientationText(const OrientationRow& row)
{
    // The caption is a lookup name, so the text shown depends on the native language at the moment
    // of the call.
    return InterfaceCaptions::caption(QString::fromLatin1(row.caption), Settings::nativeISO());
}

} // namespace

SettingsScreenLogic::SettingsScreenLogic(QObject* parent)
    : QObject(parent), m_quiz(new Quiz(this)), m_audio(new PlayAudio(this))
{
    Settings* s = Settings::instance();
    // The list compiles only while all these signals share one member-pointer type; a signal with
    // other parameters needs its own connect.
    for (auto signal : {&Settings::targetScriptTypeChanged, &Settings::disabledFontSizeMultiplierChanged,
                        &Settings::slowAudioChanged, &Settings::answerGroupDelayChanged,
                        &Settings::forceOrientationChanged, &Settings::nativeISOChanged,
                        &Settings::preferredGQChanged})
        connect(s, signal, this, &SettingsScreenLogic::preferencesChanged);
}

bool SettingsScreenLogic::phoneticChecked() const
{
    return Settings::targetScriptType() == kText1;
}

bool SettingsScreenLogic::largeFontsChecked() const
{
    // Exact comparison on purpose of the toggle, which writes this same constant: a stored 1.39
    // shows as unticked.
    return Settings::disabledFontSizeMultiplier() == largeFontFactor;
}

bool SettingsScreenLogic::slowAudio() const
{
    return Settings::slowAudio();
}

QString SettingsScreenLogic::label(int row, const QString& nativeIso)
{
    const QString text = Settings::localisedText(row, nativeIso);
    // A column without the text falls back to English rather than to nothing.
    return text.isEmpty() ? Settings::localisedText(row, QStringLiteral("en")) : text;
}

QString SettingsScreenLogic::delayText(double ms, const QString& nativeIso)
{
    // Dividing a double keeps fractions: 1500 gives "1.5" and 3000 gives "3", each followed by a
    // space and the unit text.
    return shortest(ms / 1000) + QLatin1Char(' ') + label(kSecRow, nativeIso);
}

QString SettingsScreenLogic::delayCaption() const
{
    return delayText(Settings::answerGroupDelay(), Settings::nativeISO());
}

QString SettingsScreenLogic::orientationCaption() const
{
    // Anything but the three choices starts as "auto" does.
    for (const auto& r : kOrientations)
        if (Settings::forceOrientation() == QLatin1String(r.value))
            return orientationText(r);
    return orientationText(kOrientations[0]);
}

// Rows keep the order of m_delays, because delaySelected takes the row's position and looks the
// value up there again.
QVariantList SettingsScreenLogic::delayRows() const
{
    QVariantList rows;
    for (int ms : m_delays)
        rows << QVariantMap{{QStringLiteral("value"), ms},
                            {QStringLiteral("caption"), delayText(ms, Settings::nativeISO())}};
    return rows;
}

QVariantList SettingsScreenLogic::orientationRows() const
{
    QVariantList rows;
    for (const auto& r : kOrientations)
        rows << QVariantMap{{QStringLiteral("value"), QString::fromUtf8(r.value)},
                            {QStringLiteral("caption"), orientationText(r)}};
    return rows;
}

QString SettingsScreenLogic::versionNumber() const
{
    IPlatform* p = Runtime::platform();
    // Without a platform object the version is an empty text.
    return p ? p->descriptorVersion() : QString();
}

int SettingsScreenLogic::quizStyle()
{
    const double gq = Settings::preferredGQ();
    // The stored value is a double and only exact matches count, so 1.5 shows as style 0.
    return gq == 1 ? 1 : gq == 2 ? 2 : 0;
}

void SettingsScreenLogic::setBackKeyTaken(bool on)
{
    if (on == m_backKeyTaken)
        return;
    m_backKeyTaken = on;
    emit backKeyTakenChanged();
}

void SettingsScreenLogic::toggleQuizStyle(int style)
{
    // A style of 5 skips both assignments but still reaches the flush below, which then writes the
    // value already held.
    if (style >= 0 && style <= 2) {
        // The flow is not stored: the launcher picks it from the style again.
        Settings::guidedQuizFlow = Settings::guidedQuizFlowFor(style);
        Settings::setPreferredGQ(style);
    }
    Settings::flushNow(QStringLiteral("preferredGQ"));
}

void SettingsScreenLogic::togglePhonetics()
{
    m_quiz->togglePhonetics();
}

void SettingsScreenLogic::toggleLargeFonts()
{
    // The box shows ticked only for exactly 1.4, so a tap on it ticks it
    // for any other stored value.
    Settings::setDisabledFontSizeMultiplier(largeFontsChecked() ? 1.0 : largeFontFactor);
    Settings::flushNow(QStringLiteral("disabledFontSizeMultiplier"));
}

void SettingsScreenLogic::setAudioSpeed()
{
    // The toggle runs before the example is requested; swapped, the example would be asked for
    // ahead of the change.
    m_quiz->toggleAudio();
    m_audio->PlayAudioExample(Settings::audio_example());
}

bool SettingsScreenLogic::delaySelected(int index)
{
    // Checked against the current list, which setDelays can replace. With the default six delays,
    // index 4 stores 5000 and index 6 is refused.
    if (index < 0 || index >= m_delays.size())
        return false;
    Settings::setAnswerGroupDelay(m_delays.at(index));
    Settings::flushNow(QStringLiteral("answerGroupDelay"));
    return true;
}

bool SettingsScreenLogic::orientSelected(int index)
{
    // The cast keeps the comparison signed. Index 1 stores "phone"; index 3 is past the end and
    // stores nothing.
    if (index < 0 || index >= int(std::size(kOrientations)))
        return false;
    Settings::setForceOrientation(QString::fromUtf8(kOrientations[index].value));
    Settings::flushNow(QStringLiteral("forceOrientation"));
    return true;
}

void SettingsScreenLogic::showExpSettings()
{
    // One way only: once shown, the flag stays set for the life of this object, and repeated calls
    // emit nothing.
    if (m_expSettingsVisible)
        return;
    m_expSettingsVisible = true;
    emit expSettingsVisibleChanged();
}

void SettingsScreenLogic::loadingNewNative()
{
    // Going back stays disabled until loadingNewNativeCompleted. This is a flag, not a count:
    // after two starts, one completion enables it again.
    setBackEnabled(false);
}

void SettingsScreenLogic::loadingNewNativeCompleted()
{
    setBackEnabled(true);
}

void SettingsScreenLogic::setBackEnabled(bool on)
{
    if (on == m_backEnabled)
        return;
    m_backEnabled = on;
    emit backEnabledChanged();
}

bool SettingsScreenLogic::keyDown(int key) const
{
    return key == Qt::Key_Menu || key == Qt::Key_Search || (m_backKeyTaken && key == Qt::Key_Back);
}

DeviceSpecsLogic::DeviceSpecsLogic(QObject* parent) : QObject(parent)
{
    // With no platform object all three texts stay empty, the density included.
    if (IPlatform* p = Runtime::platform())
        m_texts = compute(p->screenResolutionX(), p->screenResolutionY(), p->screenDpi());
}

DeviceSpecsLogic::Texts DeviceSpecsLogic::compute(int resolutionX, int resolutionY, double dpi)
{
    Texts t;
    t.dpi = shortest(dpi);
    // The density text is already set, so a density of 0 still shows as "0" beside empty sizes.
    // The negated test also catches NaN, which fails every comparison; isfinite rules out
    // infinity.
    if (!(dpi > 0) || !std::isfinite(dpi))
        return t;
    // Sorting the sides makes the result independent of rotation: 1080 by 1920 at 160 dpi gives
    // width "12" and height "6.75", the same as 1920 by 1080.
    const double longSide = std::max(resolutionX, resolutionY);
    const double shortSide = std::min(resolutionX, resolutionY);
    t.width = shortest(longSide / dpi);
    t.height = shortest(shortSide / dpi);
    return t;
}
