#pragma once

#include "settings/QuizFlowStep.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One row of the native-language list.
struct NativeLanguageEntry
{
    QString name_id; // the native code the row selects
    QString name_en;
    QString name_de;
    QString name_fr;
    QString name_es;
    QString name_jp;
    QString name_ko;
    QString name_cn;
    QString name_it;
    QString name_ar;
    QString name_pt;
    QString name_po;
    QString name_ru;
};

// The fixed per-language tables and the quiz flows. Settings derives from
// this class, so every table also reads as Settings::NAME().
//
// Each table is built once, on first use, from the data files under
// :/data/ and never changes afterwards; the accessors hand out references
// to the one copy. Tables keyed by a code are QHash: look up with
// value(code) (or the const operator[]), which gives a default-constructed
// value for a code that is not a key (empty text, 0, false, an invalid
// QVariant) and never inserts it; contains(code) tells an absent key from
// a real entry.
//
// A damaged or missing data file is a build fault: the first accessor that
// needs it throws QuveraError.
class ReferenceTables
{
public:
    // Target codes in the order the per-target tables list them (22).
    static const QStringList &targetCodes();
    // Native codes that key ISOCONVERT and the native name tables (12).
    static const QStringList &nativeCodes();

    // By target code.
    static const QHash<QString, int> &LANGUAGES();          // row in the languages file, from 1
    static const QHash<QString, bool> &WESTPICS();
    // Text, or the Boolean false ("cma", "jpn"): passed on unchanged as a
    // family name; as text it reads "false", which names no font.
    static const QHash<QString, QVariant> &TARGETFONTMOBILE();
    static const QHash<QString, QString> &PHOENTICFONTMOBILE();
    static const QHash<QString, double> &FONTSIZEMOBILETARGET0();
    static const QHash<QString, double> &FONTSIZEMOBILETARGET1();
    static const QHash<QString, bool> &MOBILEFONTLOADER();   // read without effect
    static const QHash<QString, bool> &HAVEAUDIOMP3FILES();  // unused
    static const QHash<QString, double> &FONTSIZEDESKTOP();  // unused
    static const QHash<QString, QString> &PHOENTICFONTDESKTOP(); // unused

    // Names by target code: 21 targets (all but "esp"); the romanised pair
    // only for the 8 targets whose phonetic script is a romanisation.
    static const QHash<QString, QString> &LANGUAGETARGET();
    static const QHash<QString, QString> &COUNTRYTARGET();
    static const QHash<QString, QString> &LANGUAGETARPHONETICS();
    static const QHash<QString, QString> &COUNTRYTARPHONETICS();

    // Names in a native language: [native code][target code].
    static const QHash<QString, QHash<QString, QString>> &LANGUAGENAMESNATIVE();
    static const QHash<QString, QHash<QString, QString>> &COUNTRYNAMESNATIVE();

    // By native code.
    static const QHash<QString, QString> &ISOCONVERT();  // item file column of the translations
    static const QHash<QString, int> &INDEX_NATIVEISO(); // unused; 10 codes, from 1

    static const QList<NativeLanguageEntry> &nativeIsoList();

    // The quiz flows. Each accessor returns the same shared flow every time.
    static const QuizFlow &PPQuizFlow();
    static const QuizFlow &PPQuizFlowIOS();
    static const QuizFlow &TRQuizFlow();
    static const QuizFlow &guidedQuizFlowExp();
    static const QuizFlow &guidedTrainingFlow();
    static const QuizFlow &guidedQuizFlowOnlyImmersion();
    static const QuizFlow &guidedQuizFlowOnlyTL();
    static const QuizFlow &guidedQuizFlowNormal();
    static const QuizFlow &guidedQuizFlowIOS();

    // The guided-quiz flow of a stored preference: 1 pictures only,
    // 2 translations only, 0 and every other value (NaN included) mixed.
    static const QuizFlow &guidedQuizFlowFor(double preferredGQ);

    // Font of a label that shows target-language text. scriptType is
    // Settings.targetScriptType: "text_target_0" is the standard script,
    // anything else the phonetic one.
    //
    // Family: the table value as text ("false" for the targets that leave
    // it to the default font); empty for an unknown target, which also
    // leaves it to the default font.
    static QString labelFontFamily(const QString &targetISO, const QString &scriptType);
    // Size factor of the script; 1 for an unknown target, so the label
    // keeps its base size instead of vanishing.
    static double labelFontSizeFactor(const QString &targetISO, const QString &scriptType);
    // baseSize * script factor * fontSizeMultiplier * scalingFactiorUI.
    // Phone labels and the small tablet labels pass scalingFactiorUI = 1.
    static double labelFontSize(double baseSize, const QString &targetISO, const QString &scriptType,
                                double fontSizeMultiplier, double scalingFactiorUI = 1.0);
};
